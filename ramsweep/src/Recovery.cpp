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

void EmptyTheClipboard() {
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

    uint32_t status = kRecoveryCompleted;
    HGLOBAL block = g_platform.globalAlloc(GMEM_FIXED, before.dwTotalPhys);
    volatile uint8_t* bytes =
        block ? static_cast<volatile uint8_t*>(g_platform.globalLock(block)) : nullptr;
    if (!bytes) {
        if (block) g_platform.globalFree(block);
        status = kRecoveryOutOfMemory;
    } else {
        const uint64_t count = TouchByteCount(percent, before.dwTotalPhys);
        for (uint64_t i = 0; i < count; i += kTouchStride) bytes[i] = static_cast<uint8_t>(i % 255);
        g_platform.globalUnlock(block);
        g_platform.globalFree(block);
        if (g_tray.ClearClipboard == 1) EmptyTheClipboard();
    }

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
