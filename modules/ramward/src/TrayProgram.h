// The tray program as the memory pages see it: where it lies below the main program and
// how a running instance is told something.
#pragma once
#include <windows.h>

#include <string>

#include <framework/ProgramFolder.h>

// The tray program's folder and its executable, below the main program's folder;
// empty when that folder is.
std::string TrayProgramFolder();
std::string TrayProgramPath();
// The tray program's log beside it; empty as above.
std::string RecoveryLogPath();

// Posts WM_MODULE_NOTIFY with code (lParam 0) to the tray program's window; false,
// with nothing posted, when no instance runs.
bool PostToTrayProgram(WPARAM code);
