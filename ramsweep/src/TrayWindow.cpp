#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>

#include "TrayState.h"
#include "../res/resource.h"

namespace {

constexpr int kWindowWidth = 200;
constexpr int kWindowHeight = 60;

void AddTrayIcon() {
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = g_tray.window;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAY_NOTIFY;
    data.hIcon = g_tray.trayIcon;
    LoadStringA(g_tray.instance, IDS_TRAY_TIP, data.szTip, sizeof(data.szTip));
    g_platform.shellNotifyIcon(NIM_ADD, &data);
}

// Brings up the main program, or starts it from two folders above this program.
void OpenMainProgram() {
    if (HWND mainWindow = FindWindowA(kMainWindowClass, kMainWindowTitle)) {
        ShowWindow(mainWindow, SW_RESTORE);
        SetForegroundWindow(mainWindow);
        return;
    }
    char exePath[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, exePath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    std::string folder(exePath, length);
    const size_t slash = folder.find_last_of('\\');
    if (slash != std::string::npos) folder.resize(slash);
    folder += "\\..\\..";
    const std::string program = folder + "\\" + kMainProgramFile;

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_RESTORE;
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                       folder.c_str(), &startup, &process)) {
        // Nothing here waits for the program: both handles go at once.
        const CHandle child(process.hProcess), thread(process.hThread);
    }
}

}  // namespace

BOOL CreateTrayWindow(HINSTANCE instance, int showCommand) {
    g_tray.instance = instance;

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = TrayWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_RAMSWEEP));
    windowClass.hIconSm = LoadSmallIcon(IDI_TRAY_IDLE);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = g_tray.windowClassName;
    if (!RegisterClassExA(&windowClass)) return FALSE;

    const int x = GetSystemMetrics(SM_CXVIRTUALSCREEN) / 2 - kWindowWidth / 2;
    const int y = GetSystemMetrics(SM_CYVIRTUALSCREEN) / 2 - kWindowHeight / 2;
    g_tray.window =
        CreateWindowExA(0, g_tray.windowClassName, g_tray.windowTitle, WS_POPUP | WS_BORDER, x, y,
                        kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
    if (!g_tray.window) return FALSE;

    if (g_tray.runMode == TrayRunMode::Resident) {
        g_tray.trayIcon = CIconHandle::Borrowed(LoadSmallIcon(IDI_TRAY_IDLE));
        g_tray.busyIcon = LoadSmallIcon(IDI_TRAY_BUSY);
        ShowWindow(g_tray.window, SW_MINIMIZE);
        ShowWindow(g_tray.window, SW_HIDE);
        AddTrayIcon();
        g_tray.menu = CMenuHandle::Owned(LoadMenuA(instance, MAKEINTRESOURCEA(IDR_TRAY_MENU)));
        g_tray.trayMenu = g_tray.menu ? GetSubMenu(g_tray.menu, 0) : nullptr;
    } else {
        g_tray.splashBitmap.Reset(LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_SPLASH)));
        SetWindowPos(g_tray.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ShowWindow(g_tray.window, showCommand);
        UpdateWindow(g_tray.window);
    }
    return TRUE;
}

void PaintSplash(HWND, WPARAM wParam, LPARAM) {
    if (!g_tray.splashBitmap) return;
    HDC target = reinterpret_cast<HDC>(wParam);
    const CCompatibleDC memory(target);
    const CSelectObject splash(memory, g_tray.splashBitmap);
    BitBlt(target, 0, 0, kWindowWidth, kWindowHeight, memory, 0, 0, SRCCOPY);
}

LRESULT OnTrayMenuCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case ID_TRAY_OPTIMIZE:
        RecoverMemory(RecoveryReason::Manual);
        return 1;
    case ID_TRAY_CLEARCLIPBOARD:
        if (OpenClipboard(g_tray.window)) {
            EmptyClipboard();
            CloseClipboard();
        }
        return 1;
    case ID_TRAY_OPENMAIN:
        OpenMainProgram();
        return 1;
    case ID_TRAY_EXIT:
        DestroyWindow(g_tray.window);
        return 1;
    default:
        return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
    }
}

LRESULT OnTrayIconNotify(HWND window, WPARAM, LPARAM lParam) {
    if (LOWORD(lParam) != WM_RBUTTONDOWN) return 0;
    POINT cursor = {};
    GetCursorPos(&cursor);
    TrackPopupMenu(g_tray.trayMenu, TPM_RIGHTALIGN | TPM_VERNEGANIMATION, cursor.x, cursor.y, 0,
                   window, nullptr);
    return 1;
}

LRESULT OnModuleCommand(HWND, WPARAM wParam, LPARAM) {
    switch (wParam) {
    case MN_RECOVER_NOW:
        RecoverMemory(RecoveryReason::Manual);
        return 1;
    case MN_RELOAD_SETTINGS:
        RevokeRecoverySettings();
        LoadRecoverySettings();
        ApplyRecoverySettings();
        return 1;
    default:
        return 0;
    }
}

LRESULT CALLBACK TrayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_ERASEBKGND:
        PaintSplash(window, wParam, lParam);
        return 1;
    case WM_COMMAND:
        return OnTrayMenuCommand(window, wParam, lParam);
    case WM_TIMER:
        return OnTimerTick(wParam);
    case WM_HOTKEY:
        if (static_cast<int>(wParam) == HOTKEY_RECOVER) RecoverMemory(RecoveryReason::Manual);
        return 0;
    case WM_TRAY_NOTIFY:
        return OnTrayIconNotify(window, wParam, lParam);
    case WM_MODULE_NOTIFY:
        return OnModuleCommand(window, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
