// What the memory module's tests share: the installed module loaded in a test host, the
// real tray program started and ended, and a window playing the main program's frame.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "RecoveryLog.h"
#include "bvtest/module_host.h"
#include "bvtest/support.h"

namespace ramward_test {

constexpr unsigned kMemoryStatusPage = 0;
constexpr unsigned kRecoverySettingsPage = 1;

// The test program's build folder (the copy runs in the installed tree).
std::string OriginDir();

inline std::string Install() { return bvtest::InstallDir(); }
inline std::string TrayFolder() { return Install() + "\\modules\\Ramward.Recovery"; }
inline std::string TrayExe() { return TrayFolder() + "\\Ramsweep.exe"; }
inline std::string LogPath() { return TrayFolder() + "\\memrecovery.log"; }
inline std::string ModulePath() { return Install() + "\\modules\\Ramward.dll"; }

// The real tray program, resident, ended by its own "Exit" command.
class TrayProgram {
public:
    ~TrayProgram() { Stop(); }
    bool Start(const std::string& args = "");
    // The instance whose window exists, whoever started it.
    bool Adopt(DWORD timeoutMs);
    void Stop();
    HWND Window() const { return window_; }

private:
    PROCESS_INFORMATION pi_ = {};
    HWND window_ = nullptr;
};

// A top-level window with the main frame's class and title that hands WM_MODULE_NOTIFY
// to the host's pages, as the frame broadcasts it.
class FrameStandIn {
public:
    explicit FrameStandIn(bvtest::ModuleHost* host);
    ~FrameStandIn();
    // Every answer the pages gave, per message.
    const std::vector<WPARAM>& Notices() const { return notices_; }

private:
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp);
    bvtest::ModuleHost* host_;
    HWND window_ = nullptr;
    std::vector<WPARAM> notices_;
};

// The log's records as the file holds them now.
std::vector<RecoveryLogRecord> Records();

// A list view's cell texts, row by row.
std::vector<std::vector<std::string>> ListRows(HWND list, int columns = 7);

}  // namespace ramward_test
