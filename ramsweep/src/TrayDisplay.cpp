#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "TrayState.h"
#include "ramsweep/MemoryFigures.h"
#include "../res/resource.h"

namespace {

constexpr int kIconSize = 16;
constexpr RECT kIconSquare = {0, 0, kIconSize, kIconSize};

void QueryCpuUsage(const char* statKey, uint32_t* sample) {
    CRegKey key;
    if (key.Open(HKEY_DYN_DATA, statKey, KEY_READ) != ERROR_SUCCESS) return;
    uint32_t value = *sample;
    DWORD size = sizeof(value);
    if (key.QueryValue("KERNEL\\CPUUsage", nullptr, &value, &size) == ERROR_SUCCESS)
        *sample = value;
}

// Puts next in trayIcon and the tray, and only then lets the icon it replaces go.
void ReplaceTrayIcon(CIconHandle next) {
    const CIconHandle replaced = std::exchange(g_tray.trayIcon, std::move(next));
    ShowTrayIcon(g_tray.trayIcon);
}

}  // namespace

NumberIconObjects::NumberIconObjects(HDC windowDC, DWORD showInTray) : dc(windowDC) {
    SetBkMode(dc, TRANSPARENT);
    colorBitmap.Reset(CreateCompatibleBitmap(windowDC, kIconSize, kIconSize));
    maskBitmap.Reset(CreateCompatibleBitmap(windowDC, kIconSize, kIconSize));
    {
        // An all-black mask: the number icon is an opaque square.
        const CSelectObject mask(dc, maskBitmap);
        FillRect(dc, &kIconSquare, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExA(&version);
    const TrayIconColors colors =
        TrayIconColorsFor(showInTray, version.dwMajorVersion, version.dwMinorVersion);
    if (colors.drawn) {
        brush.Reset(CreateSolidBrush(colors.background));
        SetTextColor(dc, colors.text);
    }

    font.Reset(CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, "Arial"));
    fontSelection.emplace(dc, font);

    info.fIcon = TRUE;
    info.hbmMask = maskBitmap;
    info.hbmColor = colorBitmap;
}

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
    g_platform.shellNotifyIcon(NIM_MODIFY, &data);
}

void ShowIdleTrayIcon() { ReplaceTrayIcon(CIconHandle::Borrowed(LoadSmallIcon(IDI_TRAY_IDLE))); }

void CreateNumberIconObjects() {
    const CGetDC windowDC(g_tray.window);
    g_tray.numberIcon = std::make_unique<NumberIconObjects>(windowDC, g_tray.ShowInTray);
}

void DeleteNumberIconObjects() { g_tray.numberIcon.reset(); }

void DrawTrayNumber(int value) {
    NumberIconObjects* objects = g_tray.numberIcon.get();
    if (!objects || !objects->brush) return;
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%d", value);
    {
        const CSelectObject color(objects->dc, objects->colorBitmap);
        FillRect(objects->dc, &kIconSquare, objects->brush);
        TextOutA(objects->dc, 1, 3, text, length);
    }
    HICON icon = g_platform.createIconIndirect(&objects->info);
    if (!icon) return;  // the tray keeps the picture it shows
    ReplaceTrayIcon(CIconHandle::Owned(icon));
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
    // On these systems reading the value under StartStat is itself what starts the counter; the
    // number read is of no use.
    uint32_t discarded = 0;
    QueryCpuUsage("PerfStats\\StartStat", &discarded);
}

void StopCpuStatistic() {
    uint32_t discarded = 0;
    QueryCpuUsage("PerfStats\\StopData", &discarded);
}
