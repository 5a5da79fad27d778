// The tray program as the memory pages see it: where it lies below the main program and
// how a running instance is told something.
#pragma once
#include <windows.h>

#include <string>

// The main program's folder: its executable's path cut at the last backslash. Empty
// when the path cannot be had whole.
std::string MainProgramFolder();
// The tray program's folder and its executable, below the main program's folder;
// empty when that folder is.
std::string TrayProgramFolder();
std::string TrayProgramPath();
// The tray program's log beside it; empty as above.
std::string RecoveryLogPath();

// Posts WM_MODULE_NOTIFY with code (lParam 0) to the tray program's window; false,
// with nothing posted, when no instance runs.
bool PostToTrayProgram(WPARAM code);
