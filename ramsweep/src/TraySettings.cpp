#include <windows.h>
#include <shellapi.h>

#include "TrayState.h"

namespace {

bool CpuStatisticWanted() { return g_tray.ShowInTray == 3 || g_tray.Auto_MaxCPUEnabled == 1; }

}  // namespace

void LoadRecoverySettings() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRecoverySettingsKey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return;
    ReadRecoverySettings(key, &g_tray);
    RegCloseKey(key);
}

void ApplyRecoverySettings() {
    if (g_tray.runMode == TrayRunMode::ShortcutLaunch) return;
    SetTimer(g_tray.window, TIMER_MONITOR, MonitorPeriodMs(g_tray.Auto_Interval), nullptr);
    if (g_tray.HotkeyEnabled == 1)
        RegisterHotKey(g_tray.window, HOTKEY_RECOVER, MOD_ALT | MOD_CONTROL, g_tray.Hotkey[0]);
    if (g_tray.Auto_Enable == 1 || g_tray.ShowInTray == 3)
        SetTimer(g_tray.window, TIMER_CPU_SAMPLE, 1000, nullptr);
    SetPriorityClass(GetCurrentProcess(), PriorityClassFor(g_tray.AppPriority));
    if (g_tray.ShowInTray != 0)
        CreateNumberIconObjects();  // the first number comes with the first monitor tick
    else
        ShowIdleTrayIcon();
    if (CpuStatisticWanted()) StartCpuStatistic();
}

void RevokeRecoverySettings() {
    if (g_tray.runMode == TrayRunMode::ShortcutLaunch) return;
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
        Shell_NotifyIconA(NIM_DELETE, &data);
        if (g_tray.menu) DestroyMenu(g_tray.menu);
        g_tray.menu = g_tray.trayMenu = nullptr;
        ReleaseNumberIcon();
    } else if (g_tray.splashBitmap) {
        DeleteObject(g_tray.splashBitmap);
        g_tray.splashBitmap = nullptr;
    }
}
