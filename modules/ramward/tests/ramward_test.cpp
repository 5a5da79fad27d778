#include "ramward_test.h"

#include <commctrl.h>

#include <common/BrisvaneNames.h>

namespace ramward_test {

namespace {
constexpr WPARAM kTrayExitCommand = 32776;
}

bool TrayProgram::Start(const std::string& args) {
    // Ends an instance still held, whose handles would otherwise be overwritten. If no window
    // appears below, the process is still held and Stop can end it.
    Stop();
    const std::string commandLine = "\"" + TrayExe() + "\"" + args;
    if (!bvtest::StartProcess(commandLine, TrayFolder().c_str(), &pi_)) return false;
    window_ = bvtest::WaitForWindow(kTrayWindowClass, kTrayWindowTitle, 10000);
    return window_ != nullptr;
}

bool TrayProgram::Adopt(DWORD timeoutMs) {
    window_ = bvtest::WaitForWindow(kTrayWindowClass, kTrayWindowTitle, timeoutMs);
    if (!window_) return false;
    DWORD pid = 0;
    GetWindowThreadProcessId(window_, &pid);
    pi_.hProcess =
        OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    pi_.dwProcessId = pid;
    return pi_.hProcess != nullptr;
}

void TrayProgram::Stop() {
    if (!pi_.hProcess) return;
    if (window_ && IsWindow(window_)) PostMessageA(window_, WM_COMMAND, kTrayExitCommand, 0);
    if (bvtest::WaitExit(pi_.hProcess, 10000) == STILL_ACTIVE) TerminateProcess(pi_.hProcess, 1);
    CloseHandle(pi_.hProcess);
    // An adopted instance has no thread handle.
    if (pi_.hThread) CloseHandle(pi_.hThread);
    pi_ = {};
    window_ = nullptr;
}

FrameStandIn::FrameStandIn(bvtest::ModuleHost* host) : host_(host) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kMainWindowClass;
    RegisterClassA(&wc);  // already registered after the first stand-in
    window_ = CreateWindowExA(0, kMainWindowClass, kMainWindowTitle, WS_POPUP, 0, 0, 10, 10,
                              nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

FrameStandIn::~FrameStandIn() {
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK FrameStandIn::Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // Null for the messages sent while the window is being created, as the user data is set only
    // afterwards.
    auto* self = reinterpret_cast<FrameStandIn*>(GetWindowLongPtrA(w, GWLP_USERDATA));
    if (m == WM_MODULE_NOTIFY && self) {
        self->notices_.push_back(wp);
        for (int i = 0; i < self->host_->Count(); ++i)
            if (CTaskDialogTmpl* page = self->host_->Page(static_cast<unsigned>(i)))
                page->OnHostNotify(wp, lp);
        return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

std::vector<RecoveryLogRecord> Records() {
    std::vector<RecoveryLogRecord> records;
    ReadRecoveryLog(LogPath().c_str(), &records);
    return records;
}

std::vector<std::vector<std::string>> ListRows(HWND list, int columns) {
    std::vector<std::vector<std::string>> rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) row.push_back(bvtest::ListItemText(list, r, c));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace ramward_test
