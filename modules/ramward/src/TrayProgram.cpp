#include "TrayProgram.h"

#include <vector>

#include <common/BrisvaneNames.h>

std::string MainProgramFolder() {
    // Long paths are possible: grow the buffer until the whole path fits.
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
    PostMessageA(tray, WM_MODULE_NOTIFY, code, 0);
    return true;
}
