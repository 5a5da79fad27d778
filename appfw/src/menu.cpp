/*
 * Owns a menu handle and destroys it with the object unless Detach takes it out first. Loading
 * goes through Attach, which fails on a null handle or an occupied wrapper; FromHandle finds or
 * makes a temporary wrapper.
 */
#include "internal.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::GetSafeHmenu() const {
    return reinterpret_cast<uintptr_t>(this) == 0 ? nullptr : m_hMenu;
}

static CObject* NewTempMenu(void* h) {
    CMenu* p = new CMenu;
    p->m_hMenu = (HMENU)h;
    return p;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!hMenu) return nullptr;
    return static_cast<CMenu*>(AfxGetTempObject(kTempMenu, hMenu, NewTempMenu));
}

BOOL CMenu::Attach(HMENU hMenu) {
    if (!hMenu || m_hMenu) return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach() { return AfxTake(m_hMenu); }

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEA(nIDResource)); }

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    return ::DestroyMenu(AfxTake(m_hMenu));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    // With TPM_RETURNCMD in nFlags the result is the chosen command's identifier, or 0 for none,
    // instead of a success flag.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
