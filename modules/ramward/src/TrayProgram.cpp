/*
 * Builds the tray program's paths from the main program's folder, passing an empty folder on as an
 * empty path, and finds a running instance by its window.
 */
#include "TrayProgram.h"

#include <common/BrisvaneNames.h>

std::string TrayProgramFolder() {
    const std::string folder = MainProgramFolder();
    return folder.empty() ? folder : folder + "\\" + kTrayProgramFolder;
}

std::string TrayProgramPath() {
    const std::string folder = MainProgramFolder();
    return folder.empty() ? folder : folder + "\\" + kTrayProgramPath;
}

std::string RecoveryLogPath() {
    const std::string folder = TrayProgramFolder();
    return folder.empty() ? folder : folder + "\\" + kRecoveryLogName;
}

bool PostToTrayProgram(WPARAM code) {
    HWND tray = FindWindowA(kTrayWindowClass, kTrayWindowTitle);
    if (!tray) return false;
    // Posting does not wait, so a busy tray program cannot block the page.
    PostMessageA(tray, WM_MODULE_NOTIFY, code, 0);
    return true;
}
