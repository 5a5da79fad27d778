// What the main program, the memory module and the tray program say to each other,
// and the class and title by which the main window is found.
#pragma once
#include <windows.h>

constexpr UINT WM_MODULE_NOTIFY = WM_APP + 20;
constexpr WPARAM MN_RECOVERY_LOGGED = 2;     // tray program to the main window, lParam 1
constexpr WPARAM MN_RECOVER_NOW = 1034;      // to the tray program, lParam 0
constexpr WPARAM MN_RELOAD_SETTINGS = 1035;  // to the tray program, lParam 0

constexpr char kMainWindowClass[] = "Brisvane.MainFrameWindowClass";
constexpr char kMainWindowTitle[] = "Brisvane";
