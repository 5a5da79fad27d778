// Opens the help viewer through the HTML Help control, loaded at run time from
// the system directory only. Returns the viewer window or NULL; callers show
// nothing on failure.
#pragma once

#include <windows.h>

HWND OpenHtmlHelp(HWND caller, const char* path, UINT command, DWORD_PTR data);

constexpr UINT kHelpDisplayTopic = 0;  // HH_DISPLAY_TOPIC
