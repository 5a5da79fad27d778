// The tray program's one state record and the operations on it. One process, one
// thread, one window.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <optional>

#include <appfw/handles.h>
#include <common/BrisvaneNames.h>
#include <common/RecoverySettings.h>
#include "RecoveryLog.h"
#include "ramsweep/TrayRules.h"

// The tray program's own identifiers, known to no other program (the main program's
// tray icon has an id of its own).
constexpr UINT WM_TRAY_NOTIFY = WM_APP + 1;

constexpr UINT_PTR TIMER_MONITOR = 2;
constexpr UINT_PTR TIMER_CPU_SAMPLE = 3;
constexpr int HOTKEY_RECOVER = 1;
constexpr UINT kTrayIconId = 1;

// What the number icon is drawn with, alive while ShowInTray is not 0. The members are
// declared so that they go in the order the drawing objects are taken down: the old font
// back into the DC, then the font, brush and bitmaps, then the DC.
struct NumberIconObjects {
    NumberIconObjects(HDC windowDC, DWORD showInTray);

    CCompatibleDC dc;
    CGdiHandle<HBITMAP> maskBitmap;
    CGdiHandle<HBITMAP> colorBitmap;
    CGdiHandle<HBRUSH> brush;  // none for modes above 3: nothing is drawn
    CGdiHandle<HFONT> font;
    std::optional<CSelectObject> fontSelection;
    ICONINFO info = {};
};

// The recovery settings (at their defaults until loaded), the window and what the tray shows.
struct TrayState : RecoverySettings {
    TrayRunMode runMode = TrayRunMode::Resident;
    volatile LONG busyCount = 0;
    char windowClassName[50] = "";
    char windowTitle[50] = "";
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    CMenuHandle menu;
    HMENU trayMenu = nullptr;  // sub-menu 0 of menu, which holds it
    CIconHandle trayIcon;      // icon 2, shared, or a number icon of our own
    HICON busyIcon = nullptr;  // shared
    CGdiHandle<HBITMAP> splashBitmap;
    std::unique_ptr<NumberIconObjects> numberIcon;

    uint32_t cpuSamples[5] = {100, 100, 100, 100, 100};
    uint32_t cpuSampleIndex = 0;
    uint32_t cpuAverage = 100;
};

extern TrayState g_tray;

// System calls whose results a test may need to fake or watch (memory size, allocation,
// the program's own path, icon creation, the tray icon). The program itself never changes them.
struct TrayPlatform {
    void(WINAPI* globalMemoryStatus)(LPMEMORYSTATUS status);
    HGLOBAL(WINAPI* globalAlloc)(UINT flags, SIZE_T bytes);
    LPVOID(WINAPI* globalLock)(HGLOBAL block);
    BOOL(WINAPI* globalUnlock)(HGLOBAL block);
    HGLOBAL(WINAPI* globalFree)(HGLOBAL block);
    DWORD(WINAPI* getModuleFileName)(HMODULE module, LPSTR path, DWORD size);
    HICON(WINAPI* createIconIndirect)(PICONINFO info);
    BOOL(WINAPI* shellNotifyIcon)(DWORD message, PNOTIFYICONDATAA data);
};
extern TrayPlatform g_platform;
TrayPlatform SystemTrayPlatform();

// Start-up, window, settings and messages.
BOOL CreateTrayWindow(HINSTANCE instance, int showCommand);
void LoadRecoverySettings();
void ApplyRecoverySettings();
void RevokeRecoverySettings();
void ShutdownTrayProgram();
LRESULT CALLBACK TrayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnTrayMenuCommand(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnTrayIconNotify(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT OnModuleCommand(HWND window, WPARAM wParam, LPARAM lParam);
void PaintSplash(HWND window, WPARAM wParam, LPARAM lParam);

// Recovery and its log.
void RecoverMemory(RecoveryReason reason);

// Tray display and CPU sampling.
HICON LoadSmallIcon(int id);
void CreateNumberIconObjects();
void DeleteNumberIconObjects();
void DrawTrayNumber(int value);
void ShowTrayIcon(HICON icon);
void ShowIdleTrayIcon();
LRESULT OnTimerTick(WPARAM timerId);
void StartCpuStatistic();
void StopCpuStatistic();

// Shortcut launch: recover, close the splash, start the program. commandLine is
// lower-cased in place.
void RunShortcutLaunch(char* commandLine);
