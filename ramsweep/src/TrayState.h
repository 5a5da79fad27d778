// The tray program's one state record and the operations on it. One process, one
// thread, one window.
#pragma once
#include <windows.h>

#include <cstdint>

#include <common/BrisvaneNames.h>
#include <common/RecoverySettings.h>
#include "RecoveryLog.h"
#include "ramsweep/TrayRules.h"

// Identifiers shared with the main program and the memory module.
constexpr UINT WM_TRAY_NOTIFY = WM_APP + 1;

constexpr UINT_PTR TIMER_MONITOR = 2;
constexpr UINT_PTR TIMER_CPU_SAMPLE = 3;
constexpr int HOTKEY_RECOVER = 1;
constexpr UINT kTrayIconId = 1;

// The recovery settings (at their defaults until loaded), the window and what the tray shows.
struct TrayState : RecoverySettings {
    TrayRunMode runMode = TrayRunMode::Resident;
    volatile LONG busyCount = 0;
    char windowClassName[50] = "";
    char windowTitle[50] = "";
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HMENU menu = nullptr;
    HMENU trayMenu = nullptr;
    HICON trayIcon = nullptr;
    bool trayIconIsNumber = false;  // number icons are ours to destroy; resource icons are shared
    HICON busyIcon = nullptr;
    HBITMAP splashBitmap = nullptr;

    // Number-icon drawing objects, alive while ShowInTray is not 0.
    HDC iconDC = nullptr;
    HBITMAP iconColorBitmap = nullptr;
    HBITMAP iconMaskBitmap = nullptr;
    HBRUSH iconBrush = nullptr;
    HFONT iconFont = nullptr;
    HGDIOBJ previousFont = nullptr;
    ICONINFO iconInfo = {};

    uint32_t cpuSamples[5] = {100, 100, 100, 100, 100};
    uint32_t cpuSampleIndex = 0;
    uint32_t cpuAverage = 100;
};

extern TrayState g_tray;

// System calls whose results a test may need to fake (memory size, allocation, the
// program's own path, icon creation). The program itself never changes them.
struct TrayPlatform {
    void(WINAPI* globalMemoryStatus)(LPMEMORYSTATUS status);
    HGLOBAL(WINAPI* globalAlloc)(UINT flags, SIZE_T bytes);
    LPVOID(WINAPI* globalLock)(HGLOBAL block);
    BOOL(WINAPI* globalUnlock)(HGLOBAL block);
    HGLOBAL(WINAPI* globalFree)(HGLOBAL block);
    DWORD(WINAPI* getModuleFileName)(HMODULE module, LPSTR path, DWORD size);
    HICON(WINAPI* createIconIndirect)(PICONINFO info);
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
void ReleaseNumberIcon();
LRESULT OnTimerTick(WPARAM timerId);
void StartCpuStatistic();
void StopCpuStatistic();

// Shortcut launch: recover, close the splash, start the program. commandLine is
// lower-cased in place.
void RunShortcutLaunch(char* commandLine);
