// Frame windows, control bars and command-UI updates.
#include <appfw/appfw.h>

#include <cstring>

// ---- CCmdUI ----

void CCmdUI::Enable(BOOL bOn) {
    // Without a menu handle nothing visible changes here, but the call is still recorded below.
    if (m_hMenu) {
        ::EnableMenuItem(m_hMenu, m_nIndex,
                         MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    // Set for FALSE as well as TRUE: it tells DoUpdate that a handler has decided the state, so
    // the automatic enabling must not override it.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_hMenu)
        ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

// A radio item gets the ordinary check mark, and the other items of its group are not cleared:
// each needs its own SetRadio(FALSE).
void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCSTR lpszText) {
    if (!m_hMenu || !lpszText) return;
    // ModifyMenuA replaces the item's flags as a whole, so the present check, grey and break bits
    // are read first and handed back with the new text. Otherwise a handler that calls Enable or
    // SetCheck before SetText would lose its effect.
    const UINT state = ::GetMenuState(m_hMenu, m_nIndex, MF_BYPOSITION) &
                       (MF_CHECKED | MF_DISABLED | MF_GRAYED | MF_MENUBARBREAK | MF_MENUBREAK);
    ::ModifyMenuA(m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    // Separators and popups carry no command.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || !pTarget) return TRUE;
    // Must be cleared for each query, because OnInitMenuPopup uses one CCmdUI for a whole popup. A
    // TRUE left by the item before would keep this one from being greyed.
    m_bEnableChanged = FALSE;
    const BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    // No update handler called Enable, so the state follows from whether the target has a handler
    // for the command itself: found enables the item, not found greys it. The return value still
    // reports only the first query, so an item enabled this way can return FALSE.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return bResult;
}

// Moves a child to place (parent client coordinates), deferred when hDWP is set.
// A child already there is left alone: under Wine even a move to the same place
// is several round trips to the window server, and layout runs on every size.
static void PlaceChild(HDWP* hDWP, HWND hChild, const RECT& place) {
    // GetWindowRect answers in screen coordinates while place is in the parent's; the two corners
    // are mapped as two points before comparing.
    RECT now;
    ::GetWindowRect(hChild, &now);
    ::MapWindowPoints(nullptr, ::GetParent(hChild), reinterpret_cast<POINT*>(&now), 2);
    if (::EqualRect(&now, &place)) return;
    const int cx = place.right - place.left, cy = place.bottom - place.top;
    const UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
    // DeferWindowPos may return a different handle, which has to replace the old one for the next
    // child; hence the pointer to the handle.
    if (*hDWP)
        *hDWP = ::DeferWindowPos(*hDWP, hChild, nullptr, place.left, place.top, cx, cy, flags);
    else
        ::SetWindowPos(hChild, nullptr, place.left, place.top, cx, cy, flags);
}

// ---- CControlBar ----

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

DWORD CControlBar::TakeBarStyle(DWORD dwStyle) {
    // Splits the caller's style: the CBRS_ bits stay with the bar, and the rest is returned as the
    // plain window style.
    m_dwStyle = dwStyle & CBRS_ALL;
    return dwStyle & ~CBRS_ALL;
}

// Replaces the whole set of CBRS_ bits. This version moves nothing; a new alignment shows at the
// frame's next RecalcLayout.
void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle & CBRS_ALL; }

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

CFrameWnd* CControlBar::GetParentFrame() const {
    // Only a parent bound to an object counts, so no temporary CWnd is made. The IsKindOf test has
    // to come before the cast: for a bar in some other window the result is null, and
    // OnIdleUpdateCmdUI then skips the update.
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (!pParent || !pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return nullptr;
    return static_cast<CFrameWnd*>(pParent);
}

// Cuts this bar's strip from the rectangle that RepositionBars passes from bar to bar. With a
// client area of 400 by 300, a top bar 28 high takes 0 to 28 and leaves top at 28; a bottom bar 20
// high then takes 280 to 300, leaving 28 to 280 for the rest.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // The style bit is tested, not IsWindowVisible, which is also FALSE while a parent is hidden.
    // Bars are thus laid out before the frame is first shown, and a hidden bar takes no room.
    if (!layout || !(GetStyle() & WS_VISIBLE)) return 0;
    RECT& r = layout->rect;
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    const BOOL bHorz = (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const CSize size = CalcFixedLayout(layout->bStretch, bHorz);
    RECT place = r;
    if (align & CBRS_ALIGN_TOP) {
        place.bottom = place.top + size.cy;
        r.top = place.bottom;
    } else if (align & CBRS_ALIGN_BOTTOM) {
        place.top = place.bottom - size.cy;
        r.bottom = place.top;
    } else if (align & CBRS_ALIGN_LEFT) {
        place.right = place.left + size.cx;
        r.left = place.right;
    } else if (align & CBRS_ALIGN_RIGHT) {
        place.left = place.right - size.cx;
        r.right = place.left;
    } else {
        // A bar without an alignment bit stays where it is and takes nothing from the rectangle.
        return 0;
    }
    if (bHorz)
        layout->sizeTotal.cy += size.cy;
    else
        layout->sizeTotal.cx += size.cx;
    PlaceChild(&layout->hDWP, m_hWnd, place);
    return 0;
}

// wParam carries the flag for disabling commands that have no handler, passed on to the bar's
// OnUpdateCmdUI.
LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    if (CFrameWnd* pTarget = GetParentFrame()) OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}

// ---- CFrameWnd ----

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The low word of lParam is the popup's position in its parent menu, the high word is nonzero for
// the window menu.
#define AFX_ON_INITMENUPOPUP()                                                                 \
    AFX_MSG_ENTRY(WM_INITMENUPOPUP, 0, 0, 0,                                                   \
                  pThis->OnInitMenuPopup((HMENU)wParam, LOWORD(lParam), (BOOL)HIWORD(lParam)); \
                  return 0;)
#define AFX_ON_MENUSELECT()                                                           \
    AFX_MSG_ENTRY(WM_MENUSELECT, 0, 0, 0,                                             \
                  pThis->OnMenuSelect(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam); \
                  return 0;)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_SIZE()
    AFX_ON_INITMENUPOPUP()
    AFX_ON_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnFrameIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
    ON_NOTIFY_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_NOTIFY_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_NOTIFY_RANGE(TBN_HOTITEMCHANGE, AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST,
                    &CFrameWnd::OnHotItemChange)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_nIDTracking(AFX_IDS_IDLEMESSAGE), m_nIDLastMessage(0) {}

CFrameWnd::~CFrameWnd() {}

void CFrameWnd::SetTitle(LPCSTR lpszTitle) {
    // lstrcpynA cuts a long title to the buffer and still terminates it.
    lstrcpynA(m_szTitle, lpszTitle ? lpszTitle : "", sizeof m_szTitle);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    const HINSTANCE hRes = AfxGetResourceHandle();
    char full[256] = "";
    ::LoadStringA(hRes, nIDResource, full, sizeof full);
    // Only the part of the resource string before the first line feed is the title.
    if (char* lf = std::strchr(full, '\n')) *lf = '\0';
    SetTitle(full);

    // A frame with an icon resource gets a class of its own that carries it.
    LPCSTR lpszClass = nullptr;
    // Without an icon lpszClass stays null, and PreCreateWindow supplies the default class.
    if (HICON hIcon = ::LoadIconA(hRes, MAKEINTRESOURCEA(nIDResource)))
        lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                        ::LoadCursorA(nullptr, IDC_ARROW),
                                        (HBRUSH)(COLOR_WINDOW + 1), hIcon);
    return Create(lpszClass, m_szTitle, dwDefaultStyle, rectDefault, pParentWnd,
                  MAKEINTRESOURCEA(nIDResource), 0, pContext);
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext) {
    // LoadFrame passes m_szTitle itself; the pointer comparison avoids copying the buffer onto
    // itself.
    if (lpszWindowName && lpszWindowName != m_szTitle) SetTitle(lpszWindowName);
    // A frame without a menu resource simply has no menu.
    HMENU hMenu = lpszMenuName ? ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName) : nullptr;
    int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // rectDefault is recognised by its left edge alone; the differences computed above mean
    // nothing for it, so all four values are replaced.
    if (rect.left == CW_USEDEFAULT) x = y = cx = cy = CW_USEDEFAULT;
    // After a failure only locals may be used, so the clean-up relies on hMenu and asks IsMenu
    // whether the menu still exists.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd->GetSafeHwnd(), hMenu, pContext)) {
        // A window that existed took its menu with it; `this` may be gone as well.
        if (hMenu && ::IsMenu(hMenu)) ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass)
        cs.lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    if (cs.style & FWS_ADDTOTITLE) cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

// Frames must therefore be created with new and must not be deleted by their owner once the window
// has existed.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnClose() {
    if (InModalState()) {
        BringModalWindowToFront();
        return;
    }
    DestroyWindow();  // `this` is deleted now
}

BOOL CFrameWnd::OnQueryEndSession() {
    // Refuses the end of the session while a modal window is open and shows that window instead.
    if (InModalState()) {
        BringModalWindowToFront();
        return FALSE;
    }
    return (BOOL)Default();
}

// There is no separate flag: a modal dialog disables its owner, so a disabled frame counts as
// modal. Disabling the frame for another reason also blocks OnClose.
BOOL CFrameWnd::InModalState() const { return m_hWnd && !::IsWindowEnabled(m_hWnd); }

void CFrameWnd::BringModalWindowToFront() {
    // A minimised frame hides the windows it owns.
    if (::IsIconic(m_hWnd)) ::ShowWindow(m_hWnd, SW_RESTORE);
    // The frame comes up with the windows it owns above it (an active window that is
    // made the foreground again is not raised); the modal one takes the focus.
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetForegroundWindow(::GetLastActivePopup(m_hWnd));
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    Default();
    // A minimised frame has an empty client area, and laying out into it would collapse the
    // children. Restoring sends another WM_SIZE.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL) { RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST); }

// Children are visited in Z order, so an earlier bar gets the outer strip and later ones share
// what remains. Each WM_SIZEPARENT is sent, not posted, so the rectangle is already reduced when
// the next bar sees it.
void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver) {
    AFX_SIZEPARENTPARAMS layout = {};
    ::GetClientRect(m_hWnd, &layout.rect);
    layout.bStretch = TRUE;
    // The 8 is only a starting size; the structure grows when more windows are added.
    layout.hDWP = ::BeginDeferWindowPos(8);
    HWND hLeftOver = nullptr;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild;
         hChild = ::GetNextWindow(hChild, GW_HWNDNEXT)) {
        const UINT nID = (UINT)::GetDlgCtrlID(hChild);
        // The pane is only remembered here, since its place is known once every bar has taken its
        // strip.
        if (nID == nIDLeftOver)
            hLeftOver = hChild;
        else if (nID >= nIDFirst && nID <= nIDLast)
            ::SendMessageA(hChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    const RECT& r = layout.rect;
    if (hLeftOver) {
        // Bars may need more room than there is. In a client area 30 high, a top bar of 28 and a
        // bottom bar of 20 leave top 28 and bottom 10; the pane then gets height 0, not -18.
        const RECT place = {r.left, r.top, r.right > r.left ? r.right : r.left,
                            r.bottom > r.top ? r.bottom : r.top};
        PlaceChild(&layout.hDWP, hLeftOver, place);
    }
    if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    // The frame's own map goes first, so its handler hides one for the same command in the
    // application object. The second step is also how menu items handled by the application are
    // found and enabled in DoUpdate.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- menus and the status bar prompt ----

void CFrameWnd::OnInitMenuPopup(HMENU hPopup, UINT, BOOL bSysMenu) {
    if (bSysMenu || !hPopup) return;
    CCmdUI state;
    state.m_hMenu = hPopup;
    state.m_nIndexMax = (UINT)::GetMenuItemCount(hPopup);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = ::GetMenuItemID(hPopup, (int)state.m_nIndex);  // 0 separator, -1 popup
        if (state.m_nID == 0 || state.m_nID == (UINT)-1) continue;
        // With m_bAutoMenuEnable FALSE, items without an update handler keep the state they have.
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

// Id 0 stands for an empty prompt. It is used for popups too, because nItemID is then a position
// in the menu and not a command whose string could be loaded.
void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hMenu) {
    if (nFlags == 0xFFFF && !hMenu)
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;  // the menu closed
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK)))
        m_nIDTracking = 0;
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        m_nIDTracking = 0;  // system commands have no prompts of ours
    else
        m_nIDTracking = nItemID;
    if (m_nIDTracking != m_nIDLastMessage) SetMessageText(m_nIDTracking);
}

void CFrameWnd::GetMessageString(UINT nID, LPSTR lpszText, int nMax) const {
    if (nMax <= 0) return;
    lpszText[0] = '\0';
    if (nID == 0) return;
    // A command without a string gets an empty prompt; only the idle message has a built-in text.
    if (::LoadStringA(AfxGetResourceHandle(), nID, lpszText, nMax) <= 0) {
        lpszText[0] = '\0';
        if (nID == AFX_IDS_IDLEMESSAGE) lstrcpynA(lpszText, "Ready", nMax);
    }
    // A command string holds prompt and tool tip: "Open a file\nOpen" gives "Open a file" here and
    // "Open" in OnToolTipText.
    if (char* lf = std::strchr(lpszText, '\n')) *lf = '\0';
}

CWnd* CFrameWnd::GetMessageBar() const {
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR));
}

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
    ::SendMessageA(m_hWnd, WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}

// Both overloads go through the message, so OnSetMessageString is where the text and the two ids
// change together.
void CFrameWnd::SetMessageText(UINT nID) { ::SendMessageA(m_hWnd, WM_SETMESSAGESTRING, nID, 0); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    // The previous id is returned so that a sender can put that prompt back later.
    const UINT nPrevious = m_nIDLastMessage;
    char text[512] = "";
    LPCSTR lpsz = (LPCSTR)lParam;
    if (!lpsz) {
        GetMessageString((UINT)wParam, text, sizeof text);
        lpsz = text;
    }
    // Both ids are set alike so that the idle update sees no difference. For a literal text wParam
    // is 0, so the text stays until a menu or button asks for another prompt.
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    // A status bar's window text is its first pane.
    if (HWND hBar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)) ::SetWindowTextA(hBar, lpsz);
    return nPrevious;
}

// The constructor makes the two ids differ, so the first idle pass puts up the idle prompt.
LRESULT CFrameWnd::OnFrameIdleUpdateCmdUI(WPARAM, LPARAM) {
    // Back to the idle prompt once nothing is tracked any more.
    if (m_nIDTracking != m_nIDLastMessage) SetMessageText(m_nIDTracking);
    return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    int nVK = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS:
        nVK = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        nVK = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        nVK = VK_SCROLL;
        break;
    default:
        return;
    }
    // The low bit of GetKeyState is the toggle state; the high bit, whether the key is held down,
    // must not count.
    pCmdUI->Enable(::GetKeyState(nVK) & 1);
}

// A bar's tool tip: the part of the command's string after the line feed.
void CFrameWnd::OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    char full[512] = "";
    if (nID != 0 && ::LoadStringA(AfxGetResourceHandle(), nID, full, sizeof full) <= 0)
        full[0] = '\0';
    const char* lf = std::strchr(full, '\n');
    // A string without a line feed gives an empty tip, not the prompt.
    const char* tip = lf ? lf + 1 : "";
    if (pNMHDR->code == TTN_NEEDTEXTA) {
        auto* p = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        lstrcpynA(p->szText, tip, sizeof p->szText);
        p->lpszText = p->szText;
        // A null hinst marks lpszText as a pointer to text instead of a string resource id.
        p->hinst = nullptr;
    } else {
        auto* p = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        ::MultiByteToWideChar(CP_ACP, 0, tip, -1, p->szText,
                              sizeof p->szText / sizeof p->szText[0]);
        // MultiByteToWideChar does not terminate the text when it is too long for the buffer, so
        // the last element is set by hand.
        p->szText[sizeof p->szText / sizeof p->szText[0] - 1] = 0;
        p->lpszText = p->szText;
        p->hinst = nullptr;
    }
}

// Fly-by: the prompt of the button under the pointer, the idle prompt when it leaves.
void CFrameWnd::OnHotItemChange(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    CWnd* pBar = CWnd::FromHandlePermanent(pNMHDR->hwndFrom);
    // Checked before the cast below, since a plain toolbar control may send this notification with
    // an id in the same range.
    if (!pBar || !pBar->IsKindOf(RUNTIME_CLASS(CControlBar))) return;
    if (!(static_cast<CControlBar*>(pBar)->GetBarStyle() & CBRS_FLYBY)) return;
    auto* hot = reinterpret_cast<NMTBHOTITEM*>(pNMHDR);
    const UINT nID = (hot->dwFlags & HICF_LEAVING) ? AFX_IDS_IDLEMESSAGE : (UINT)hot->idNew;
    // Moving within the same prompt needs no new message; otherwise OnSetMessageString also
    // updates m_nIDTracking, so the idle update leaves the button's prompt in place.
    if (nID != m_nIDLastMessage) SetMessageText(nID);
}
