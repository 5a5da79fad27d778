// Opens the help viewer through the HTML Help control, loaded at run time from
// the system directory only. A help file named without a folder, as the pages and the
// main program name it, is the one beside the main program, whatever the current folder
// is. Returns the viewer window or NULL; callers show nothing on failure.
#pragma once

#include <windows.h>

#include <string>

HWND OpenHtmlHelp(HWND caller, const char* path, UINT command, DWORD_PTR data);

constexpr UINT kHelpDisplayTopic = 0;  // HH_DISPLAY_TOPIC

// The path OpenHtmlHelp hands the viewer: a help file named without a folder gets
// programFolder and a backslash in front of it; the topic after "::" stays as it is, and a
// file that names its folder, or an empty programFolder, leaves the path unchanged.
std::string HelpPathBesideProgram(const std::string& programFolder, const char* path);
