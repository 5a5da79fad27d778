// Start-up, page switching and idle cost of the installed programs, each beside its
// floor: a bare window program of the same size built the same way.
// The second floor, for start-up only, is a plain program that creates the same pages.
//   bench_programs <install dir> <bare.exe> <pages floor.exe> [rounds] [idle seconds]
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <common/BrisvaneNames.h>

#include "stats.h"

namespace {

constexpr UINT WM_TASK_SELECTED = WM_APP + 1;
constexpr WPARAM kTrayExitCommand = 32776;

struct Started {
    PROCESS_INFORMATION pi = {};
    HWND window = nullptr;
    double ms = 0;
};

HWND FindVisible(const char* cls, const char* title, DWORD pid) {
    HWND w = nullptr;
    while ((w = FindWindowExA(nullptr, w, cls, title)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

// From CreateProcess to the window visible and the process waiting for input.
bool Start(const std::string& commandLine, const char* folder, const char* cls, const char* title,
           bool visible, Started* out) {
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    std::string cmd = commandLine;
    Stopwatch watch;
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder, &si,
                        &out->pi))
        return false;
    while (watch.Ms() < 20000) {
        HWND w = visible ? FindVisible(cls, title, out->pi.dwProcessId) : FindWindowA(cls, title);
        if (w && WaitForInputIdle(out->pi.hProcess, 0) == 0) {
            out->window = w;
            out->ms = watch.Ms();
            return true;
        }
        Sleep(1);
    }
    return false;
}

void Stop(Started* s, UINT message = WM_CLOSE, WPARAM wParam = 0) {
    if (s->window) PostMessageA(s->window, message, wParam, 0);
    if (s->pi.hProcess && WaitForSingleObject(s->pi.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(s->pi.hProcess, 1);
    if (s->pi.hProcess) CloseHandle(s->pi.hProcess);
    if (s->pi.hThread) CloseHandle(s->pi.hThread);
    *s = Started();
}

double CpuMs(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    auto ms = [](FILETIME f) {
        return ((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

double WorkingSetKb(HANDLE process) {
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    return GetProcessMemoryInfo(process, &pmc, sizeof(pmc)) ? pmc.WorkingSetSize / 1024.0 : 0;
}

void PrepareSettings() {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kBrisvaneRegRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return;
    const DWORD zero = 0;
    RegSetValueExA(key, "ShowTipsAtStartup", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&zero),
                   4);
    RegSetValueExA(key, "MinimizeToTray", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&zero), 4);
    RegDeleteValueA(key, "WndPos");
    RegCloseKey(key);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: bench_programs <install dir> <bare.exe> <pages floor.exe> [rounds] "
                     "[idle seconds]\n");
        return 2;
    }
    const std::string install = argv[1];
    const std::string bare = argv[2];
    const std::string pagesFloor = argv[3];
    const int pairs = argc > 4 ? std::atoi(argv[4]) : 11;
    const int idleSeconds = argc > 5 ? std::atoi(argv[5]) : 60;
    PrepareSettings();
    const std::string brisvane = "\"" + install + "\\Brisvane.exe\"";

    // The bare program takes the main window's outer size.
    Started probe;
    if (!Start(brisvane, install.c_str(), kMainWindowClass, kMainWindowTitle, true, &probe)) {
        std::fprintf(stderr, "bench: Brisvane did not start\n");
        return 1;
    }
    RECT r;
    GetWindowRect(probe.window, &r);
    Stop(&probe);
    char size[64];
    std::snprintf(size, sizeof(size), " %ld %ld", r.right - r.left, r.bottom - r.top);
    const std::string bareCommand = "\"" + bare + "\"" + size;

    // The second floor creates the same page templates as the product, and nothing else.
    const std::string pagesCommand =
        "\"" + pagesFloor + "\"" + size + " \"" + install + "\\modules\"";

    Samples product, floor, pages;
    for (int i = 0; i < pairs + 1; ++i) {  // the first round warms the caches and is dropped
        for (int order = 0; order < 3; ++order) {
            const int which = (i + order) % 3;
            Started s;
            const bool ok =
                which == 0
                    ? Start(brisvane, install.c_str(), kMainWindowClass, kMainWindowTitle, true, &s)
                : which == 1
                    ? Start(bareCommand, nullptr, "BvBenchBare", "Bare", true, &s)
                    : Start(pagesCommand, nullptr, "BvBenchPagesFloor", "Pages floor", true, &s);
            if (!ok) {
                std::fprintf(stderr, "bench: a start failed\n");
                return 1;
            }
            if (i > 0) (which == 0 ? product : which == 1 ? floor : pages).Add(s.ms);
            Stop(&s);
        }
    }
    PrintPair("start-up to visible, idle", "ms", product, floor);
    PrintPair("  against the pages alone", "ms", product, pages);
    PrintPair("  pages alone against bare", "ms", pages, floor);

    // Page switching, and then the idle figures of the running programs side by side.
    Started main, plain, tray;
    Start(brisvane, install.c_str(), kMainWindowClass, kMainWindowTitle, true, &main);
    Start(bareCommand, nullptr, "BvBenchBare", "Bare", true, &plain);
    Samples switches;
    for (int i = 0; i < 40 && main.window; ++i) {
        Stopwatch watch;
        SendMessageA(main.window, WM_TASK_SELECTED, 0, (i % 2) ? 1 : 0);
        RedrawWindow(main.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (i >= 2) switches.Add(watch.Ms());
    }
    PrintOne("page switch", "ms", switches);

    const std::string ramsweep = "\"" + install + "\\" + kTrayProgramPath + "\"";
    if (!Start(ramsweep, nullptr, kTrayWindowClass, kTrayWindowTitle, false, &tray))
        std::fprintf(stderr, "bench: Ramsweep did not start\n");
    Sleep(1000);
    HANDLE processes[3] = {main.pi.hProcess, plain.pi.hProcess, tray.pi.hProcess};
    double before[3];
    for (int i = 0; i < 3; ++i) before[i] = processes[i] ? CpuMs(processes[i]) : 0;
    Stopwatch idle;
    Sleep(static_cast<DWORD>(idleSeconds) * 1000);
    const double wall = idle.Ms();
    const char* names[3] = {"Brisvane", "bare program", "Ramsweep"};
    for (int i = 0; i < 3; ++i) {
        if (!processes[i]) continue;
        std::printf("idle CPU %-19s %8.3f %% of a core over %d s, working set %8.0f KB\n", names[i],
                    100.0 * (CpuMs(processes[i]) - before[i]) / wall, idleSeconds,
                    WorkingSetKb(processes[i]));
    }
    Stop(&tray, WM_COMMAND, kTrayExitCommand);
    Stop(&plain);
    Stop(&main);
    return 0;
}
