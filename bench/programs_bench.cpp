// Start-up and page switching of the installed programs, each beside its floors: a bare
// window program of the same size built the same way, and a plain program that creates
// the same pages. The idle cost is measured from the Linux side (scripts/bench): this
// program only starts one program, makes it ready and holds it.
//   bench_programs startup <install dir> <bare.exe> <pages floor.exe> [rounds]
//   bench_programs hold none|brisvane|bare|ramsweep <install dir> <bare.exe>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <common/BrisvaneNames.h>

#include "stats.h"

namespace {

// Both numbers are sent to other programs, so they must agree with what the receivers handle. The
// exit command travels as the wParam of WM_COMMAND, whose low word is the command id.
constexpr UINT WM_TASK_SELECTED = WM_APP + 1;
constexpr WPARAM kTrayExitCommand = 32776;

// The defaults describe a program that never started, which Stop accepts and leaves alone.
struct Started {
    PROCESS_INFORMATION pi = {};
    HWND window = nullptr;
    double ms = 0;
};

// Each hit is passed back as the starting point of the next search, so the loop walks through
// every top-level window of this class and title. The process check keeps a window of another
// running instance from being taken for the one just started.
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

// Asks the program to close, allows it ten seconds and then ends it by force. Each step checks its
// handle, and the reset at the end clears them, so stopping an entry twice or one that never
// started does nothing.
void Stop(Started* s, UINT message = WM_CLOSE, WPARAM wParam = 0) {
    if (s->window) PostMessageA(s->window, message, wParam, 0);
    if (s->pi.hProcess && WaitForSingleObject(s->pi.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(s->pi.hProcess, 1);
    if (s->pi.hProcess) CloseHandle(s->pi.hProcess);
    if (s->pi.hThread) CloseHandle(s->pi.hThread);
    *s = Started();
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

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string BrisvaneCommand(const std::string& install) {
    return Quoted(install + "\\Brisvane.exe");
}

// The main window's outer size as " width height": the floors take it.
bool MainWindowSize(const std::string& install, std::string* size) {
    Started probe;
    if (!Start(BrisvaneCommand(install), install.c_str(), kMainWindowClass, kMainWindowTitle, true,
               &probe))
        return false;
    RECT r;
    GetWindowRect(probe.window, &r);
    Stop(&probe);
    char text[64];
    std::snprintf(text, sizeof(text), " %ld %ld", r.right - r.left, r.bottom - r.top);
    *size = text;
    return true;
}

int StartUp(const std::string& install, const std::string& bare, const std::string& pagesFloor,
            int pairs) {
    const std::string brisvane = BrisvaneCommand(install);
    std::string size;
    if (!MainWindowSize(install, &size)) {
        std::fprintf(stderr, "bench: Brisvane did not start\n");
        return 1;
    }
    const std::string bareCommand = Quoted(bare) + size;
    // The second floor creates the same page templates as the product, and nothing else.
    const std::string pagesCommand =
        Quoted(pagesFloor) + size + " " + Quoted(install + "\\modules");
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
    return 0;
}

void PageSwitches(const std::string& install) {
    Started main;
    if (!Start(BrisvaneCommand(install), install.c_str(), kMainWindowClass, kMainWindowTitle, true,
               &main))
        return;
    Samples switches;
    for (int i = 0; i < 40; ++i) {
        Stopwatch watch;
        SendMessageA(main.window, WM_TASK_SELECTED, 0, (i % 2) ? 1 : 0);
        RedrawWindow(main.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (i >= 2) switches.Add(watch.Ms());
    }
    PrintOne("page switch", "ms", switches);
    Stop(&main);
}

// The network statistic page: the page dialog that holds its received total (1054) and
// its "Keep after disconnect" box (1059).
HWND StatisticPage(HWND frame) {
    struct Search {
        HWND found;
    } search = {nullptr};
    EnumChildWindows(
        frame,
        [](HWND w, LPARAM l) -> BOOL {
            if (GetDlgItem(w, 1054) && GetDlgItem(w, 1059)) {
                reinterpret_cast<Search*>(l)->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Brisvane with every page created and the network statistic page shown.
bool StartWithStatisticPage(const std::string& install, Started* s) {
    if (!Start(BrisvaneCommand(install), install.c_str(), kMainWindowClass, kMainWindowTitle, true,
               s))
        return false;
    HWND page = StatisticPage(s->window);
    for (LPARAM i = 0; page && i < 32 && !IsWindowVisible(page); ++i)
        SendMessageA(s->window, WM_TASK_SELECTED, 0, i);
    return page && IsWindowVisible(page);
}

// Starts one program, says "ready" on stdout, and closes it when stdin gives a line or ends.
int Hold(const std::string& what, const std::string& install, const std::string& bare) {
    Started s;
    bool ok = true;
    UINT closeMessage = WM_CLOSE;
    WPARAM closeParam = 0;
    if (what == "brisvane") {
        ok = StartWithStatisticPage(install, &s);
    } else if (what == "bare") {
        std::string size;
        ok = MainWindowSize(install, &size) &&
             Start(Quoted(bare) + size, nullptr, "BvBenchBare", "Bare", true, &s);
    } else if (what == "ramsweep") {
        ok = Start(Quoted(install + "\\" + kTrayProgramPath), nullptr, kTrayWindowClass,
                   kTrayWindowTitle, false, &s);
        closeMessage = WM_COMMAND;
        closeParam = kTrayExitCommand;
    } else if (what != "none") {
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "bench: %s did not start\n", what.c_str());
        Stop(&s, closeMessage, closeParam);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    DWORD read = 0;
    ReadFile(GetStdHandle(STD_INPUT_HANDLE), line, sizeof(line), &read, nullptr);
    Stop(&s, closeMessage, closeParam);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "startup" && argc >= 5) {
        PrepareSettings();
        const int rounds = argc > 5 ? std::atoi(argv[5]) : 11;
        const int rc = StartUp(argv[2], argv[3], argv[4], rounds);
        if (rc == 0) PageSwitches(argv[2]);
        return rc;
    }
    if (mode == "hold" && argc >= 5) {
        PrepareSettings();
        return Hold(argv[2], argv[3], argv[4]);
    }
    std::fprintf(
        stderr,
        "usage: bench_programs startup <install dir> <bare.exe> <pages floor.exe> "
        "[rounds]\n"
        "       bench_programs hold none|brisvane|bare|ramsweep <install dir> <bare.exe>\n");
    return 2;
}
