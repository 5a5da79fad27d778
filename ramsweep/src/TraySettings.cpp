#include <windows.h>
#include <shellapi.h>

#include "TrayState.h"

namespace {

bool CpuStatisticWanted() { return g_tray.ShowInTray == 3 || g_tray.Auto_MaxCPUEnabled == 1; }

}  // namespace

void LoadRecoverySettings() {
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, kRecoverySettingsKey, KEY_QUERY_VALUE) != ERROR_SUCCESS) return;
    ReadRecoverySettings(key, &g_tray);
}

void ApplyRecoverySettings() {
    if (g_tray.runMode == TrayRunMode::ShortcutLaunch) return;
    // Set even when Auto_Enable is off, because the same tick draws the tray number.
    SetTimer(g_tray.window, TIMER_MONITOR, MonitorPeriodMs(g_tray.Auto_Interval), nullptr);
    if (g_tray.HotkeyEnabled == 1)
        RegisterHotKey(g_tray.window, HOTKEY_RECOVER, MOD_ALT | MOD_CONTROL, g_tray.Hotkey[0]);
    // The samples serve the automatic test as well as the CPU display, so either one needs this
    // timer.
    if (g_tray.Auto_Enable == 1 || g_tray.ShowInTray == 3)
        SetTimer(g_tray.window, TIMER_CPU_SAMPLE, 1000, nullptr);
    SetPriorityClass(GetCurrentProcess(), PriorityClassFor(g_tray.AppPriority));
    // Modes of 4 and above also come here, but they get no brush and thus no number.
    if (g_tray.ShowInTray != 0)
        CreateNumberIconObjects();  // the first number comes with the first monitor tick
    else
        ShowIdleTrayIcon();
    if (CpuStatisticWanted()) StartCpuStatistic();
}

void RevokeRecoverySettings() {
    if (g_tray.runMode == TrayRunMode::ShortcutLaunch) return;
    // Called without asking whether the hotkey or the timers were set; for absent ones these calls
    // just fail.
    UnregisterHotKey(g_tray.window, HOTKEY_RECOVER);
    KillTimer(g_tray.window, TIMER_MONITOR);
    KillTimer(g_tray.window, TIMER_CPU_SAMPLE);
    DeleteNumberIconObjects();
    if (CpuStatisticWanted()) StopCpuStatistic();
}

void ShutdownTrayProgram() {
    RevokeRecoverySettings();
    if (g_tray.runMode == TrayRunMode::Resident) {
        NOTIFYICONDATAA data = {};
        data.cbSize = NOTIFYICONDATAA_V2_SIZE;
        data.hWnd = g_tray.window;
        data.uID = kTrayIconId;
        g_platform.shellNotifyIcon(NIM_DELETE, &data);
        g_tray.trayMenu = nullptr;
        g_tray.menu.Reset();
        g_tray.trayIcon.Reset();  // a number icon is ours; icon 2 is shared and stays
    } else {
        g_tray.splashBitmap.Reset();
    }
}
