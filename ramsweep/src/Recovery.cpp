#include <windows.h>

#include <ctime>

#include "TrayState.h"
#include "ramsweep/MemoryFigures.h"

namespace {

constexpr uint64_t kTouchStride = 1024;  // four writes per 4096-byte page

void WriteRunToLog(RecoveryReason reason, uint32_t status, uint32_t percent,
                   const MEMORYSTATUS& before, const MEMORYSTATUS& after) {
    char exePath[MAX_PATH];
    const DWORD length = g_platform.getModuleFileName(nullptr, exePath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    char logPath[MAX_PATH + sizeof(kRecoveryLogName)];
    if (!RecoveryLogPathBeside(exePath, logPath, sizeof(logPath))) return;
    const RecoveryLogRecord record =
        MakeRecoveryLogRecord(static_cast<int64_t>(std::time(nullptr)), reason, status, percent,
                              before.dwAvailPhys, after.dwAvailPhys);
    WriteRecoveryLogRecord(logPath, record);
}

// The run's work block, through the platform table: allocated and locked here, unlocked
// and freed when the object goes.
class WorkBlock {
public:
    explicit WorkBlock(SIZE_T bytes)
        : m_block(g_platform.globalAlloc(GMEM_FIXED, bytes)),
          m_bytes(m_block ? static_cast<volatile uint8_t*>(g_platform.globalLock(m_block))
                          : nullptr) {}
    ~WorkBlock() {
        if (m_bytes) g_platform.globalUnlock(m_block);
        if (m_block) g_platform.globalFree(m_block);
    }
    WorkBlock(const WorkBlock&) = delete;
    WorkBlock& operator=(const WorkBlock&) = delete;
    volatile uint8_t* Bytes() const { return m_bytes; }  // null when it could not be had

private:
    HGLOBAL m_block;
    volatile uint8_t* m_bytes;
};

// Touches percent of a block as large as the physical memory, so the system must give
// that share of the block memory; the block is freed again on return.
uint32_t TouchPhysicalMemory(uint32_t percent, SIZE_T totalBytes) {
    const WorkBlock block(totalBytes);
    volatile uint8_t* bytes = block.Bytes();
    if (!bytes) return kRecoveryOutOfMemory;
    const uint64_t count = TouchByteCount(percent, totalBytes);
    for (uint64_t i = 0; i < count; i += kTouchStride) bytes[i] = static_cast<uint8_t>(i % 255);
    return kRecoveryCompleted;
}

void EmptyTheClipboard() {
    // Fails while another window holds the clipboard open; its contents then stay.
    if (OpenClipboard(g_tray.window)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

}  // namespace

void RecoverMemory(RecoveryReason reason) {
    // A call that reaches here during a run (a message delivered inside one of its system
    // calls) is refused.
    if (InterlockedCompareExchange(&g_tray.busyCount, 1, 0) != 0) return;
    const bool resident = g_tray.runMode == TrayRunMode::Resident;
    if (resident) ShowTrayIcon(g_tray.busyIcon);
    if (g_tray.Auto_Enable == 1) KillTimer(g_tray.window, TIMER_MONITOR);

    const uint32_t percent =
        reason == RecoveryReason::Auto ? g_tray.Auto_AmountToRecover : g_tray.AmountToRecover;
    MEMORYSTATUS before = {};
    before.dwLength = sizeof(before);
    g_platform.globalMemoryStatus(&before);

    const uint32_t status = TouchPhysicalMemory(percent, before.dwTotalPhys);
    if (status == kRecoveryCompleted && g_tray.ClearClipboard == 1) EmptyTheClipboard();

    MEMORYSTATUS after = {};
    after.dwLength = sizeof(after);
    g_platform.globalMemoryStatus(&after);
    WriteRunToLog(reason, status, percent, before, after);

    if (HWND mainWindow = FindWindowA(kMainWindowClass, kMainWindowTitle))
        PostMessageA(mainWindow, WM_MODULE_NOTIFY, MN_RECOVERY_LOGGED, 1);
    if (resident) ShowTrayIcon(g_tray.trayIcon);
    if (g_tray.Auto_Enable == 1)
        SetTimer(g_tray.window, TIMER_MONITOR, MonitorPeriodMs(g_tray.Auto_Interval), nullptr);
    InterlockedDecrement(&g_tray.busyCount);
}
