/*
 * Brings the recovery settings from the registry into g_tray and puts them into effect as timers,
 * hotkey, process priority and icon objects. Loading only fills the fields; ApplyRecoverySettings
 * acts on them, and RevokeRecoverySettings takes back what it set up. Revoke before loading new
 * values: both sides decide from the current fields whether the CPU statistic is involved. In a
 * shortcut launch applying and revoking do nothing.
 */
#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "TrayState.h"

namespace {

// Takes the value's first bytes as they are, whatever its type; a missing value, or
// one longer than the member, leaves the member unchanged.
void ReadSetting(HKEY key, const char* name, void* member, DWORD size) {
    // The largest member is a DWORD; size must not exceed these four bytes.
    BYTE buffer[4];
    // Starts from the current value, so bytes a shorter value doesn't supply are kept: a single
    // byte 2 read over 256 gives 258.
    std::memcpy(buffer, member, size);
    DWORD got = size;
    if (RegQueryValueExA(key, name, nullptr, nullptr, buffer, &got) == ERROR_SUCCESS)
        std::memcpy(member, buffer, size);
}

bool CpuStatisticWanted() { return g_tray.ShowInTray == 3 || g_tray.Auto_MaxCPUEnabled == 1; }

}  // namespace

void LoadRecoverySettings() {
    HKEY key;
    // Without the key, the fields keep their defaults or what was loaded earlier.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRecoverySettingsKey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return;
    ReadSetting(key, "Hotkey", g_tray.Hotkey, sizeof(g_tray.Hotkey));
    ReadSetting(key, "HotkeyEnabled", &g_tray.HotkeyEnabled, 4);
    ReadSetting(key, "AppPriority", &g_tray.AppPriority, 4);
    ReadSetting(key, "ShowInTray", &g_tray.ShowInTray, 4);
    ReadSetting(key, "ClearClipboard", &g_tray.ClearClipboard, 4);
    ReadSetting(key, "AmountToRecover", &g_tray.AmountToRecover, 4);
    ReadSetting(key, "Auto_Enable", &g_tray.Auto_Enable, 4);
    ReadSetting(key, "Auto_Interval", &g_tray.Auto_Interval, 4);
    ReadSetting(key, "Auto_MaxRAM", &g_tray.Auto_MaxRAM, 4);
    ReadSetting(key, "Auto_MaxCPU", &g_tray.Auto_MaxCPU, 4);
    ReadSetting(key, "Auto_MaxCPUEnabled", &g_tray.Auto_MaxCPUEnabled, 4);
    ReadSetting(key, "Auto_AmountToRecover", &g_tray.Auto_AmountToRecover, 4);
    RegCloseKey(key);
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
    // Comes first, while the window that owns the timers and the hotkey is still in g_tray.
    RevokeRecoverySettings();
    if (g_tray.runMode == TrayRunMode::Resident) {
        NOTIFYICONDATAA data = {};
        data.cbSize = NOTIFYICONDATAA_V2_SIZE;
        data.hWnd = g_tray.window;
        data.uID = kTrayIconId;
        // The icon leaves the tray before ReleaseNumberIcon destroys its picture.
        Shell_NotifyIconA(NIM_DELETE, &data);
        if (g_tray.menu) DestroyMenu(g_tray.menu);
        // trayMenu is cleared along with menu and not destroyed separately.
        g_tray.menu = g_tray.trayMenu = nullptr;
        ReleaseNumberIcon();
    } else if (g_tray.splashBitmap) {
        DeleteObject(g_tray.splashBitmap);
        g_tray.splashBitmap = nullptr;
    }
}
