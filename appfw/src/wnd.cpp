#include "internal.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd() {
    // Only a window still bound to this very object is ours to destroy; a stale
    // handle value may name someone else's window by now.
    if (m_hWnd && AfxWndBinding::Lookup(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        // Another thread's window cannot be destroyed from here; at least make sure
        // its messages never reach this dead object.
        if (m_hWnd) AfxWndBinding::Unbind(this);
    }
    if (g_afxUnloading) AfxUnregisterWndClasses();
}

// Gives null for a null pointer, which lets callers here pass an optional parent or owner without
// a test.
HWND CWnd::GetSafeHwnd() const { return reinterpret_cast<uintptr_t>(this) == 0 ? nullptr : m_hWnd; }

// Stores the handle without binding it, so FromHandlePermanent does not find the wrapper.
static CObject* NewTempWnd(void* h) {
    CWnd* p = new CWnd;
    p->m_hWnd = (HWND)h;
    return p;
}

// Prefers the permanent object and otherwise returns the thread's temporary wrapper for the
// handle. The wrapper is deleted at idle time, so the result should be used at once and not
// stored.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd)) return p;
    return static_cast<CWnd*>(AfxGetTempObject(kTempWnd, hWnd, NewTempWnd));
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return AfxWndBinding::Lookup(hWnd); }

// Refuses a null handle, and also an object that already has a window, which would otherwise lose
// track of it.
BOOL CWnd::Attach(HWND hWndNew) {
    if (m_hWnd || !hWndNew) return FALSE;
    return AfxWndBinding::Bind(this, hWndNew, false);
}

HWND CWnd::Detach() {
    // Read before unbinding, because the object may no longer hold it afterwards.
    HWND hWnd = m_hWnd;
    AfxWndBinding::Unbind(this);
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // The object's own current handle is accepted, unlike in Attach.
    if (m_hWnd && m_hWnd != hWnd) return FALSE;
    return AfxWndBinding::Bind(this, hWnd, true);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hWnd = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    return hWnd ? SubclassWindow(hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

// ---- creation ----

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // Without a class name the window gets a default class with an arrow cursor and double clicks.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

// Adds WS_CHILD whatever the caller passes; other windows are made through CreateEx.
BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext*) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // Turns the rectangle's corners into a position and size: (10, 20, 110, 70) becomes a 100 x 50
    // window at (10, 20).
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, lpParam);
}

// Gathers the arguments in cs so that PreCreateWindow can change or veto them; creation then uses
// cs, not the parameters. The object must not have a window yet.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    if (m_hWnd) return FALSE;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) return FALSE;

    // The hook is set just around the creation call, so this object can be linked to the window
    // while it is being created and receive its early messages.
    AfxHookWindowCreate(this);
    HWND hWnd =
        ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y,
                          cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    // A failed creation has run WM_NCDESTROY, and PostNcDestroy may have deleted us.
    if (!hWnd) return FALSE;
    // Binds the window now if that did not happen during creation.
    if (m_hWnd != hWnd) return SubclassWindow(hWnd);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// ---- message handling ----

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // CallWindowProcA is needed because a saved procedure may be a special handle that cannot be
    // called directly. Without a saved one the system's default procedure is used.
    return ::CallWindowProcA(m_pfnSuper ? m_pfnSuper : ::DefWindowProcA, m_hWnd, message, wParam,
                             lParam);
}

// Repeats the default handling with the message as recorded for this thread, so changes a handler
// made to its own parameters have no effect here.
LRESULT CWnd::Default() {
    const MSG& m = AfxGetThreadState()->msgCur;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// The window a control notification comes from, for OnChildNotify.
static HWND NotifyingChild(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Null for the window's own scroll bars, which then take the normal route.
        return (HWND)lParam;
    case WM_DRAWITEM: {
        auto* p = (const DRAWITEMSTRUCT*)lParam;
        // wParam is 0 when a menu item is to be drawn, and a menu has no child window to notify.
        return wParam && p->CtlType != ODT_MENU ? p->hwndItem : nullptr;
    }
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        return nullptr;  // no window handle in these records for every control type
    default:
        return nullptr;
    }
}

// Returns TRUE when the message was handled, with the result in *pResult; FALSE makes WindowProc
// do the default handling. WM_COMMAND and WM_NOTIFY have their own routes and do not reach the
// message map lookup below.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT lResult = 0;
        if (!OnNotify(wParam, lParam, &lResult)) return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    if (HWND hChild = NotifyingChild(message, wParam, lParam)) {
        CWnd* pChild = FromHandlePermanent(hChild);
        // A window may be named in its own message, as a dialog is in WM_CTLCOLORDLG, so it must
        // not be treated as its own child.
        if (pChild && pChild != this && pChild->OnChildNotify(message, wParam, lParam, pResult))
            return TRUE;
    }
    const AFX_MSGMAP* pMap = GetMessageMap();
    // The seven colour messages are consecutive and share one WM_CTLCOLOR entry. The difference
    // becomes the control type: WM_CTLCOLOREDIT (0x0133) minus WM_CTLCOLORMSGBOX (0x0132) gives 1.
    // The handler gets the address of a local record, valid during the call only.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMap, WM_CTLCOLOR, 0, 0);
        if (!e) return FALSE;
        AFX_CTLCOLOR ctl = {(HWND)lParam, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
        *pResult = e->pfn(this, (WPARAM)&ctl, 0);
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMap, message, 0, 0);
    if (!e) return FALSE;
    *pResult = e->pfn(this, wParam, lParam);
    return TRUE;
}

// A control gets the first chance to handle its own command; if it declines, the command goes on
// to OnCmdMsg under its id and notification code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    HWND hCtl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (!hCtl) {
        // Replaces the high word, which merely tells a menu (0) from an accelerator (1), so one
        // handler serves both.
        nCode = CN_COMMAND;  // menu item or accelerator
    } else {
        CWnd* pChild = FromHandlePermanent(hCtl);
        LRESULT lResult = 0;
        if (pChild && pChild != this && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &lResult))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    NMHDR* pNMHDR = (NMHDR*)lParam;
    if (!pNMHDR) return FALSE;
    CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
    if (pChild && pChild != this && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // Packs the code and WM_NOTIFY into one number so notifications cannot be mistaken for plain
    // command codes: NM_CLICK (-2) becomes 0x004EFFFE.
    return OnCmdMsg((UINT)pNMHDR->idFrom, (int)MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// ---- helpers ----

static BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD dwOld = (DWORD)::GetWindowLongPtrA(hWnd, nIndex);
    DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    if (dwOld == dwNew) return FALSE;
    ::SetWindowLongPtrA(hWnd, nIndex, (LONG_PTR)dwNew);
    // Frame changes show only after SetWindowPos, so callers pass SWP_FRAMECHANGED here; the fixed
    // flags keep position, size and order.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle((HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
}

// Treats the rectangle as its two corner points, hence the count of 2.
void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)lpRect, 2);
}
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, nullptr, (LPPOINT)lpRect, 2);
}

// A child is centred in its parent's client area. Any other window is centred on the given window
// or its owner, or else in the monitor's work area, and is then kept inside that area.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    HWND hCenter = pAlternateOwner->GetSafeHwnd();
    DWORD dwStyle = GetStyle();
    RECT rcArea;
    if (dwStyle & WS_CHILD) {
        HWND hParent = ::GetParent(m_hWnd);
        ::GetClientRect(hParent, &rcArea);
        RECT rc;
        ::GetWindowRect(m_hWnd, &rc);
        ::MapWindowPoints(nullptr, hParent, (LPPOINT)&rc, 2);
        int x = (rcArea.left + rcArea.right - (rc.right - rc.left)) / 2;
        int y = (rcArea.top + rcArea.bottom - (rc.bottom - rc.top)) / 2;
        ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (!hCenter) hCenter = ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden or minimized window has no useful place on screen, so the monitor is used instead.
    if (hCenter && (!::IsWindowVisible(hCenter) || ::IsIconic(hCenter))) hCenter = nullptr;
    HMONITOR hMon = ::MonitorFromWindow(hCenter ? hCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(hMon, &mi);
    RECT rcCenter = mi.rcWork;
    if (hCenter) ::GetWindowRect(hCenter, &rcCenter);
    rcArea = mi.rcWork;
    RECT rc;
    ::GetWindowRect(m_hWnd, &rc);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int x = (rcCenter.left + rcCenter.right - w) / 2;
    int y = (rcCenter.top + rcCenter.bottom - h) / 2;
    // With a 400-pixel window, an owner from 1700 to 1900 and a work area ending at 1920, x is
    // 1600 and moves back to 1520. The left and top checks come last, so a window larger than the
    // area keeps its upper left corner visible.
    if (x + w > rcArea.right) x = rcArea.right - w;
    if (x < rcArea.left) x = rcArea.left;
    if (y + h > rcArea.bottom) y = rcArea.bottom - h;
    if (y < rcArea.top) y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

// Climbs while the window is a child, so it stops at a popup and does not go on to its owner. The
// result may be a temporary object.
CWnd* CWnd::GetTopLevelParent() const {
    if (!m_hWnd) return nullptr;
    HWND hWnd = m_hWnd;
    while (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) {
        HWND hParent = ::GetParent(hWnd);
        if (!hParent) break;
        hWnd = hParent;
    }
    return FromHandle(hWnd);
}

// Sends to each child before its own children. bOnlyPerm limits who receives the message but not
// the descent, so permanent windows below a plain one are still reached.
static void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                              BOOL bOnlyPerm) {
    for (HWND hChild = ::GetTopWindow(hWnd); hChild;
         hChild = ::GetNextWindow(hChild, GW_HWNDNEXT)) {
        if (!bOnlyPerm || CWnd::FromHandlePermanent(hChild))
            ::SendMessageA(hChild, message, wParam, lParam);
        if (bDeep && ::GetTopWindow(hChild))
            SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::SendIdleUpdate() {
    // Not deeper: that would cost two window-server round trips for every control of
    // every page, each idle.
    ::SendMessageA(m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    // Direct children with a permanent object only.
    SendToDescendants(m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0, FALSE, TRUE);
}

// Tries the ids in ascending order and returns the first checked one, or 0 if there is none; the
// ids must therefore form one unbroken range.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id)) return id;
    return 0;
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    // Without an application object the caption stays null and the system shows its own default
    // title.
    if (!lpszCaption && g_afxApp) lpszCaption = g_afxApp->m_pszAppName;
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}
