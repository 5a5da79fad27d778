// Tray icon mode: with it on, the frame has an icon in the notification area, leaves the
// task bar when minimised and comes back from the icon.
#include "MainFrame.h"

#include <framework/RegistryHelpers.h>
#include "resource.h"

void CMainFrame::LoadTraySetting() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegReadValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "MinimizeToTray", &value, nullptr,
                     &size) != ERROR_SUCCESS)
        value = 0;
    m_bMinimizeToTray = static_cast<BOOL>(value);
    SetMenuCheck(ID_SETTINGS_MINIMIZETOTRAY, m_bMinimizeToTray != 0);
}

void CMainFrame::ToggleMinimizeToTray() {
    const bool on = !IsMenuItemChecked(ID_SETTINGS_MINIMIZETOTRAY);
    SetMenuCheck(ID_SETTINGS_MINIMIZETOTRAY, on);
    m_bMinimizeToTray = on ? 1 : 0;
    if (on)
        m_trayIcon.Add();
    else
        m_trayIcon.Delete();
}

void CMainFrame::ApplyTrayMode(UINT sizeType) {
    // In tray mode a minimised frame leaves the task bar; only the icon remains.
    if (!m_bMinimizeToTray) return;
    if (sizeType == SIZE_RESTORED)
        ShowWindow(SW_SHOW);
    else if (sizeType == SIZE_MINIMIZED)
        ShowWindow(SW_HIDE);
}

void CMainFrame::RestoreFromTray() {
    ShowWindow(SW_RESTORE);
    SetForegroundWindow();
}

LRESULT CMainFrame::OnTrayIcon(WPARAM, LPARAM lParam) {
    switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONDBLCLK:
        RestoreFromTray();
        break;
    case WM_RBUTTONDOWN: {
        const HMENU popup = TrayPopup();
        if (!popup) break;
        POINT at;
        ::GetCursorPos(&at);
        ::TrackPopupMenu(popup, TPM_CENTERALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
        break;
    }
    default:
        break;
    }
    return 0;
}
