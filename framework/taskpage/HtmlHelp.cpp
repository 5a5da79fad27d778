#include <framework/HtmlHelp.h>

#include <cstdio>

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
}  // namespace

HWND OpenHtmlHelp(HWND caller, const char* path, UINT command, DWORD_PTR data) {
    HtmlHelpFn fn = LoadHtmlHelp();
    return fn ? fn(caller, path, command, data) : nullptr;
}
