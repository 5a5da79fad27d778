#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "TrayState.h"
#include "ramsweep/MemoryFigures.h"
#include "../res/resource.h"

namespace {

constexpr int kIconSize = 16;

void QueryCpuUsage(const char* statKey, uint32_t* sample) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_DYN_DATA, statKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    uint32_t value = *sample;
    DWORD size = sizeof(value);
    if (RegQueryValueExA(key, "KERNEL\\CPUUsage", nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                         &size) == ERROR_SUCCESS)
        *sample = value;
    RegCloseKey(key);
}

}  // namespace

HICON LoadSmallIcon(int id) {
    // Shared: the system owns resource icons, the program never destroys them.
    return static_cast<HICON>(LoadImageA(g_tray.instance, MAKEINTRESOURCEA(id), IMAGE_ICON,
                                         GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

void ShowTrayIcon(HICON icon) {
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = g_tray.window;
    data.uID = kTrayIconId;
    data.uFlags = NIF_ICON;
    data.hIcon = icon;
    Shell_NotifyIconA(NIM_MODIFY, &data);
}

void ReleaseNumberIcon() {
    if (g_tray.trayIconIsNumber && g_tray.trayIcon) DestroyIcon(g_tray.trayIcon);
    if (g_tray.trayIconIsNumber) g_tray.trayIcon = nullptr;
    g_tray.trayIconIsNumber = false;
}

void ShowIdleTrayIcon() {
    ReleaseNumberIcon();
    g_tray.trayIcon = LoadSmallIcon(IDI_TRAY_IDLE);
    ShowTrayIcon(g_tray.trayIcon);
}

void CreateNumberIconObjects() {
    HDC windowDC = GetDC(g_tray.window);
    g_tray.iconDC = CreateCompatibleDC(windowDC);
    SetBkMode(g_tray.iconDC, TRANSPARENT);
    g_tray.iconColorBitmap = CreateCompatibleBitmap(windowDC, kIconSize, kIconSize);
    g_tray.iconMaskBitmap = CreateCompatibleBitmap(windowDC, kIconSize, kIconSize);
    ReleaseDC(g_tray.window, windowDC);

    // An all-black mask: the number icon is an opaque square.
    const RECT square = {0, 0, kIconSize, kIconSize};
    HGDIOBJ previous = SelectObject(g_tray.iconDC, g_tray.iconMaskBitmap);
    FillRect(g_tray.iconDC, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(g_tray.iconDC, previous);

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExA(&version);
    const TrayIconColors colors =
        TrayIconColorsFor(g_tray.ShowInTray, version.dwMajorVersion, version.dwMinorVersion);
    if (colors.drawn) {
        g_tray.iconBrush = CreateSolidBrush(colors.background);
        SetTextColor(g_tray.iconDC, colors.text);
    }

    g_tray.iconFont =
        CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    g_tray.previousFont = SelectObject(g_tray.iconDC, g_tray.iconFont);

    g_tray.iconInfo = {};
    g_tray.iconInfo.fIcon = TRUE;
    g_tray.iconInfo.hbmMask = g_tray.iconMaskBitmap;
    g_tray.iconInfo.hbmColor = g_tray.iconColorBitmap;
}

void DeleteNumberIconObjects() {
    if (!g_tray.iconDC) return;
    SelectObject(g_tray.iconDC, g_tray.previousFont);
    DeleteObject(g_tray.iconFont);
    if (g_tray.iconBrush) DeleteObject(g_tray.iconBrush);
    DeleteObject(g_tray.iconColorBitmap);
    DeleteObject(g_tray.iconMaskBitmap);
    DeleteDC(g_tray.iconDC);
    g_tray.iconDC = nullptr;
    g_tray.iconFont = nullptr;
    g_tray.previousFont = nullptr;
    g_tray.iconBrush = nullptr;
    g_tray.iconColorBitmap = g_tray.iconMaskBitmap = nullptr;
    g_tray.iconInfo = {};
}

void DrawTrayNumber(int value) {
    if (!g_tray.iconDC || !g_tray.iconBrush) return;
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%d", value);
    const RECT square = {0, 0, kIconSize, kIconSize};
    HGDIOBJ previous = SelectObject(g_tray.iconDC, g_tray.iconColorBitmap);
    FillRect(g_tray.iconDC, &square, g_tray.iconBrush);
    TextOutA(g_tray.iconDC, 1, 3, text, length);
    SelectObject(g_tray.iconDC, previous);

    HICON icon = g_platform.createIconIndirect(&g_tray.iconInfo);
    if (!icon) return;  // the tray keeps the picture it shows
    ReleaseNumberIcon();
    g_tray.trayIcon = icon;
    g_tray.trayIconIsNumber = true;
    ShowTrayIcon(icon);
}

LRESULT OnTimerTick(WPARAM timerId) {
    if (timerId == TIMER_MONITOR) {
        MEMORYSTATUS status = {};
        status.dwLength = sizeof(status);
        g_platform.globalMemoryStatus(&status);
        const uint64_t freeMB = WholeMegabytes(status.dwAvailPhys);
        switch (static_cast<ShowInTrayMode>(g_tray.ShowInTray)) {
        case ShowInTrayMode::MemoryFree:
            DrawTrayNumber(static_cast<int>(freeMB));
            break;
        case ShowInTrayMode::MemoryUsed:
            DrawTrayNumber(MegabytesRoundedUp(status.dwTotalPhys) - static_cast<int>(freeMB));
            break;
        case ShowInTrayMode::CpuUsage:
            DrawTrayNumber(static_cast<int>(g_tray.cpuAverage));
            break;
        default:
            break;
        }
        if (g_tray.Auto_Enable == 1 &&
            ShouldRecoverAutomatically(freeMB, g_tray.Auto_MaxRAM, g_tray.Auto_MaxCPUEnabled,
                                       g_tray.cpuAverage, g_tray.Auto_MaxCPU))
            RecoverMemory(RecoveryReason::Auto);
        return 1;
    }
    if (timerId == TIMER_CPU_SAMPLE) {
        uint32_t sample = 100;
        QueryCpuUsage("PerfStats\\StatData", &sample);
        g_tray.cpuSamples[g_tray.cpuSampleIndex] = sample;
        g_tray.cpuAverage = CpuAverage(g_tray.cpuSamples);
        g_tray.cpuSampleIndex = (g_tray.cpuSampleIndex + 1) % 5;
        return 1;
    }
    return 0;
}

void StartCpuStatistic() {
    uint32_t discarded = 0;
    QueryCpuUsage("PerfStats\\StartStat", &discarded);
}

void StopCpuStatistic() {
    uint32_t discarded = 0;
    QueryCpuUsage("PerfStats\\StopData", &discarded);
}
