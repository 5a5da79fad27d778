// The frame's two owner-drawn menus, the menu bar and the tray pop-up: their set-up, the
// check marks of the Settings items, and measuring and drawing routed to the right one.
#include "MainFrame.h"

#include "resource.h"

namespace {

// The colour scheme both menus are drawn in.
constexpr int kMenuColourScheme = 17;

}  // namespace

void CMainFrame::SetUpMenus() {
    // A failing step leaves the menus as far as they could be prepared.
    const HINSTANCE res = AfxGetResourceHandle();
    m_trayMenu.LoadFromResource(res, IDR_TRAYMENU, IDM_MAP_TRAY, IDB_TRAY_STRIP, m_hWnd, TRUE);
    m_trayMenu.SetColorScheme(kMenuColourScheme);
    m_menuBar.Attach(res, ::GetMenu(m_hWnd), IDM_MAP_MENUBAR, IDB_MENU_STRIP, m_hWnd, TRUE);
    m_menuBar.AddBitmaps(IDM_MAP_TOOLBAR, IDB_TOOLBAR_HOT);
    m_menuBar.SetCheckBitmap(::LoadBitmapA(res, MAKEINTRESOURCEA(IDB_MENU_CHECK)), FALSE);
    m_menuBar.SetItemBitmap(ID_SETTINGS_SHOWTIPS, IDB_MENU_SETTINGS);
    m_menuBar.ShareItemBitmap(ID_SETTINGS_MINIMIZETOTRAY, ID_SETTINGS_SHOWTIPS);
    m_menuBar.SetColorScheme(kMenuColourScheme);
}

HMENU CMainFrame::TrayPopup() const {
    return m_trayMenu.GetMenu() ? ::GetSubMenu(m_trayMenu.GetMenu(), 0) : nullptr;
}

bool CMainFrame::IsMenuItemChecked(UINT id) const {
    const UINT state = ::GetMenuState(GetMainMenuHandle(), id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

void CMainFrame::SetMenuCheck(UINT id, bool checked) {
    ::CheckMenuItem(GetMainMenuHandle(), id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    // One measure for both menus, the tray menu's items included.
    if (lpMeasureItemStruct->CtlType == ODT_MENU) {
        m_menuBar.MeasureItem(lpMeasureItemStruct);
        return;
    }
    CFrameWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CMainFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        const HMENU tray = TrayPopup();
        if (tray && reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem) == tray)
            m_trayMenu.DrawItem(lpDrawItemStruct);
        else
            m_menuBar.DrawItem(lpDrawItemStruct);
        return;
    }
    CFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}
