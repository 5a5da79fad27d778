#include <framework/HtmlHelp.h>

#include <appfw/handles.h>
#include <framework/ProgramFolder.h>

#include <cstring>

namespace {
using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

HtmlHelpFn LoadHtmlHelp() {
    // Kept loaded: the viewer windows it opens live on after the call.
    static HtmlHelpFn fn = []() -> HtmlHelpFn {
        CLibrary library;
        if (!library.LoadSystem("hhctrl.ocx")) return nullptr;
        const HtmlHelpFn helpA = library.GetProc<HtmlHelpFn>("HtmlHelpA");
        if (helpA) library.Detach();
        return helpA;
    }();
    return fn;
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
    const std::string beside = HelpPathBesideProgram(MainProgramFolder(), path);
    return fn(caller, beside.c_str(), command, data);
}
