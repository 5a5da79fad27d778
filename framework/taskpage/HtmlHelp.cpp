#include <framework/HtmlHelp.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

HtmlHelpFn LoadHtmlHelp() {
    // Kept loaded: the viewer windows it opens live on after the call.
    static HtmlHelpFn fn = []() -> HtmlHelpFn {
        char dir[MAX_PATH];
        const UINT n = GetSystemDirectoryA(dir, sizeof(dir));
        if (n == 0 || n >= sizeof(dir)) return nullptr;
        char path[MAX_PATH];
        if (std::snprintf(path, sizeof(path), "%s\\hhctrl.ocx", dir) >=
            static_cast<int>(sizeof(path)))
            return nullptr;
        HMODULE lib = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!lib) return nullptr;
        return reinterpret_cast<HtmlHelpFn>(
            reinterpret_cast<void*>(GetProcAddress(lib, "HtmlHelpA")));
    }();
    return fn;
}

// The folder of the process's executable (the main program, also inside a module);
// empty when it cannot be had whole.
std::string ProgramFolder() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return std::string();
        if (n < path.size()) {
            const std::string full(path.data(), n);
            const size_t slash = full.find_last_of('\\');
            return slash == std::string::npos ? std::string() : full.substr(0, slash);
        }
        if (path.size() >= 32768) return std::string();
        path.resize(path.size() * 2);
    }
}
}  // namespace

std::string HelpPathBesideProgram(const std::string& programFolder, const char* path) {
    const char* topic = std::strstr(path, "::");
    const size_t fileLength = topic ? static_cast<size_t>(topic - path) : std::strlen(path);
    const std::string file(path, fileLength);
    if (programFolder.empty() || file.find_first_of("\\/:") != std::string::npos) return path;
    return programFolder + "\\" + path;
}

HWND OpenHtmlHelp(HWND caller, const char* path, UINT command, DWORD_PTR data) {
    HtmlHelpFn fn = LoadHtmlHelp();
    if (!fn) return nullptr;
    // The viewer looks for a bare file name in the current folder only.
    if (!path) return fn(caller, path, command, data);
    const std::string beside = HelpPathBesideProgram(ProgramFolder(), path);
    return fn(caller, beside.c_str(), command, data);
}
