/*
 * Wraps the common-controls toolbar as a control bar and fills it from a toolbar resource. Loading
 * parses the resource into image sizes and command ids, turns the ids into buttons, sets the sizes
 * and finally adds the bitmap, whose image count depends on those sizes. The control itself holds
 * the buttons and their states, so the query methods ask it by message; the object keeps the sizes
 * and the bitmap handle. At idle time each button that is not a separator is passed through a
 * command-update object that writes enabled and checked states back to the control.
 */
#include <appfw/appfw.h>

#include <vector>

namespace {

// An RT_TOOLBAR resource: WORDs of version 1, image width and height, item count, then
// the items' command ids (0 for a separator). windres's TOOLBAR statement writes another
// layout: DWORDs of width, height and count, then DWORD items. Both are read, within the
// resource's size.
struct ToolBarResource {
    UINT width = 0;
    UINT height = 0;
    std::vector<UINT> items;
};

// Tells the two layouts apart by their headers and fills *out only when one fits. In the DWORD
// layout word(1) is the upper half of the width, so it is 0 for any width below 65536 and the
// first test fails. Sizes are checked before the items are read: a WORD resource with 3 items
// needs 8 + 2 * 3 = 14 bytes.
bool ParseToolBar(const BYTE* p, DWORD cb, ToolBarResource* out) {
    auto word = [p](DWORD i) { return (UINT)(p[2 * i] | (p[2 * i + 1] << 8)); };
    // The top byte is cast to UINT before the shift, because shifting a promoted int by 24 could
    // run into the sign bit.
    auto dword = [p](DWORD i) {
        return (UINT)(p[4 * i] | (p[4 * i + 1] << 8) | (p[4 * i + 2] << 16) |
                      ((UINT)p[4 * i + 3] << 24));
    };
    if (cb >= 8 && word(0) == 1 && word(1) != 0 && word(2) != 0 && cb >= 8 + 2 * (DWORD)word(3)) {
        out->width = word(1);
        out->height = word(2);
        for (DWORD i = 0; i < word(3); ++i) out->items.push_back(word(4 + i));
        return true;
    }
    // The count must match the resource size: 3 items take 12 + 3 * 4 = 24 bytes, and (24 - 12) /
    // 4 gives 3 again.
    if (cb >= 12 && dword(0) != 0 && dword(1) != 0 && dword(2) == (cb - 12) / 4) {
        out->width = dword(0);
        out->height = dword(1);
        for (DWORD i = 0; i < dword(2); ++i) out->items.push_back(dword(3 + i));
        return true;
    }
    return false;
}

#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCEA(241)
#endif

// Toolbar button state/style to the TBBS_ form and back.
UINT ToBarStyle(const TBBUTTON& b) {
    // A separator has no state worth reporting, so the remaining bits are ignored.
    if (b.fsStyle & TBSTYLE_SEP) return TBBS_SEPARATOR;
    UINT s = TBBS_BUTTON;
    if (b.fsStyle & TBSTYLE_CHECK) s |= TBBS_CHECKBOX;
    if (b.fsState & TBSTATE_CHECKED) s |= TBBS_CHECKED;
    if (b.fsState & TBSTATE_PRESSED) s |= TBBS_PRESSED;
    // The control flags enabled buttons while the TBBS_ form flags disabled ones, so this bit is
    // inverted.
    if (!(b.fsState & TBSTATE_ENABLED)) s |= TBBS_DISABLED;
    if (b.fsState & TBSTATE_INDETERMINATE) s |= TBBS_INDETERMINATE;
    return s;
}

// The update-UI view of one toolbar button.
class CToolCmdUI : public CCmdUI {
public:
    // Records that the enabled state was set even if it stays the same. The message is sent only
    // on a real change, which spares the control needless work at each idle update; the ! on both
    // sides makes any nonzero BOOL compare equal to TRUE.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        HWND hBar = m_pOther->GetSafeHwnd();
        const BOOL bEnabled = (BOOL)::SendMessageA(hBar, TB_ISBUTTONENABLED, m_nID, 0);
        if (!bOn != !bEnabled)
            ::SendMessageA(hBar, TB_ENABLEBUTTON, m_nID, MAKELONG(bOn ? TRUE : FALSE, 0));
    }
    // 1 means checked and 2 indeterminate. Both messages are sent each time, so moving from one
    // state to the other clears the old one, and 0 clears both.
    void SetCheck(int nCheck) override {
        HWND hBar = m_pOther->GetSafeHwnd();
        ::SendMessageA(hBar, TB_CHECKBUTTON, m_nID, MAKELONG(nCheck == 1, 0));
        ::SendMessageA(hBar, TB_INDETERMINATE, m_nID, MAKELONG(nCheck == 2, 0));
    }
    void SetText(LPCSTR) override {}  // buttons show no text
};

}  // namespace

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::CToolBar() {}

// The window goes first, so the control is no longer using the bitmap when it is deleted.
CToolBar::~CToolBar() {
    DestroyWindow();
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

// The low word of dwCtrlStyle joins the window style and the high word becomes the toolbar's
// extended style. TB_BUTTONSTRUCTSIZE has to reach the control before any button or bitmap is
// added, as it tells the control which TBBUTTON layout the program uses.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                        UINT nID) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    SetBorders(rcBorders);
    const DWORD dwWndStyle = TakeBarStyle(dwStyle);
    // The frame places and sizes the bar; the control keeps its tool tips, which the
    // bar style switches on and off.
    const DWORD style = dwWndStyle | (dwCtrlStyle & 0xFFFF) | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN |
                        CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        (HMENU)(UINT_PTR)nID))
        return FALSE;
    ::SendMessageA(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    if (dwCtrlStyle >> 16) ::SendMessageA(m_hWnd, TB_SETEXTENDEDSTYLE, 0, dwCtrlStyle >> 16);
    // Applied again now that the control exists, because its tool tip window can be switched only
    // from here on.
    SetBarStyle(m_dwStyle);
    // Hands over sizes that may have been set before the window was created.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

void CToolBar::SetBarStyle(DWORD dwStyle) {
    CControlBar::SetBarStyle(dwStyle);
    if (HWND hTips = (HWND)::SendMessageA(m_hWnd, TB_GETTOOLTIPS, 0, 0))
        ::SendMessageA(hTips, TTM_ACTIVATE, (m_dwStyle & CBRS_TOOLTIPS) ? TRUE : FALSE, 0);
}

// Works without a window too: the sizes are kept and CreateEx sends them later.
void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (!m_hWnd) return;
    ::SendMessageA(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    ::SendMessageA(m_hWnd, TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCEA(nIDResource)); }

BOOL CToolBar::LoadToolBar(LPCSTR lpszResourceName) {
    return LoadToolBarFrom(AfxGetResourceHandle(), lpszResourceName);
}

// Needs a created window. SetSizes has to run before LoadBitmap, because AddBitmapHandle divides
// the bitmap's width by the image width stored there.
BOOL CToolBar::LoadToolBarFrom(HINSTANCE hInst, LPCSTR lpszResourceName) {
    if (!m_hWnd) return FALSE;
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, RT_TOOLBAR);
    if (!hRsrc) return FALSE;
    const DWORD cb = ::SizeofResource(hInst, hRsrc);
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const BYTE* data = hGlobal ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    ToolBarResource bar;
    if (!data || !ParseToolBar(data, cb, &bar)) return FALSE;
    if (!SetButtons(bar.items.data(), (int)bar.items.size())) return FALSE;
    // The button is 7 pixels larger than its image each way, so 16 x 15 images give 23 x 22
    // buttons.
    SetSizes(CSize((int)bar.width + 7, (int)bar.height + 7),
             CSize((int)bar.width, (int)bar.height));
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName) {
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), lpszResourceName, IMAGE_BITMAP,
                                            0, 0, LR_CREATEDIBSECTION);
    if (!hBitmap) return FALSE;
    // On failure the handle still belongs to this function, which deletes it; on success the
    // toolbar owns it.
    if (!AddBitmapHandle(hBitmap)) {
        ::DeleteObject(hBitmap);
        return FALSE;
    }
    return TRUE;
}

// Takes ownership of hBitmap only when it returns TRUE. The earlier bitmap is deleted after the
// control has accepted the new one, so a failed call leaves the old handle in place.
BOOL CToolBar::AddBitmapHandle(HBITMAP hBitmap) {
    BITMAP bm = {};
    ::GetObjectA(hBitmap, sizeof bm, &bm);
    // The bitmap is one horizontal strip: 160 pixels with 16-pixel images hold 10. An image width
    // of 0 gives 0 images rather than a division by zero.
    const int nImages = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
    TBADDBITMAP add = {nullptr, (UINT_PTR)hBitmap};
    if (::SendMessageA(m_hWnd, TB_ADDBITMAP, nImages, (LPARAM)&add) == -1) return FALSE;
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = hBitmap;
    return TRUE;
}

// Replaces all buttons. A count of zero or less just empties the bar and succeeds, and a null
// array gives each entry command id 0.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    if (!m_hWnd) return FALSE;
    // Deleting index 0 moves the rest down, so this repeats until the control reports nothing left
    // to delete.
    while (::SendMessageA(m_hWnd, TB_DELETEBUTTON, 0, 0)) {}
    std::vector<TBBUTTON> buttons((size_t)(nIDCount > 0 ? nIDCount : 0));
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& b = buttons[(size_t)i];
        b.idCommand = lpIDArray ? (int)lpIDArray[i] : 0;
        if (b.idCommand == ID_SEPARATOR) {
            b.fsStyle = TBSTYLE_SEP;
            b.iBitmap = 0;
        } else {
            b.fsStyle = TBSTYLE_BUTTON;
            b.fsState = TBSTATE_ENABLED;
            // Separators use up no image: button, separator, button get images 0, none and 1.
            b.iBitmap = image++;
        }
    }
    return buttons.empty() ||
           ::SendMessageA(m_hWnd, TB_ADDBUTTONSA, buttons.size(), (LPARAM)buttons.data()) != FALSE;
}

int CToolBar::GetCount() const { return (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0); }

// Returns 0 if the control does not deliver the button, for instance for an index out of range.
UINT CToolBar::GetItemID(int nIndex) const {
    TBBUTTON b = {};
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b)) return 0;
    return (b.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : (UINT)b.idCommand;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    return (int)::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, nIDFind, 0);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!::SendMessageA(m_hWnd, TB_GETITEMRECT, nIndex, (LPARAM)lpRect)) ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
    TBBUTTON b = {};
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b)) return 0;
    return ToBarStyle(b);
}

// Rebuilds the whole state byte from nStyle, so a flag left out is cleared. Separators and unknown
// indexes are left alone.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    TBBUTTON b = {};
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b) || (b.fsStyle & TBSTYLE_SEP))
        return;
    BYTE state = 0;
    if (!(nStyle & TBBS_DISABLED)) state |= TBSTATE_ENABLED;
    if (nStyle & TBBS_CHECKED) state |= TBSTATE_CHECKED;
    if (nStyle & TBBS_PRESSED) state |= TBSTATE_PRESSED;
    if (nStyle & TBBS_INDETERMINATE) state |= TBSTATE_INDETERMINATE;
    ::SendMessageA(m_hWnd, TB_SETSTATE, b.idCommand, MAKELONG(state, 0));
}

// Reports 32767 along the bar's direction, meaning as long as possible, and the real thickness
// across it. A 22-pixel button with borders of 2 and 2 gives a height of 26.
CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    LRESULT size = ::SendMessageA(m_hWnd, TB_GETBUTTONSIZE, 0, 0);
    int cxButton = LOWORD(size), cyButton = HIWORD(size);
    // A zero height means the control gave no size, so the stored button size stands in.
    if (!cyButton) {
        cxButton = m_sizeButton.cx;
        cyButton = m_sizeButton.cy;
    }
    if (bHorz) return CSize(32767, cyButton + m_cyTopBorder + m_cyBottomBorder);
    return CSize(cxButton + m_cxLeftBorder + m_cxRightBorder, 32767);
}

// One CToolCmdUI serves all buttons; its index and id are set anew before each DoUpdate.
void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetItemID((int)state.m_nIndex);
        if (state.m_nID == ID_SEPARATOR) continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
