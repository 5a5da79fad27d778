/*
 * Runs a status bar whose panes live in m_panes, with the system control as their display. Changes
 * go to m_panes first; UpdateParts then turns widths into part edges, and ShowPane sends one
 * pane's text and border. Update handlers reach the panes through a CCmdUI adapter that translates
 * enabling and checking into pane styles. Text messages sent to the window are served from pane 0.
 */
#include <appfw/appfw.h>

namespace {

// The update-UI view of one pane: disabled panes show no text.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        // The cast holds because OnUpdateCmdUI sets m_pOther to the bar itself.
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        const UINT style = bar->GetPaneStyle((int)m_nIndex);
        const UINT wanted = bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
        if (wanted != style) bar->SetPaneStyle((int)m_nIndex, wanted);
    }
    void SetCheck(int nCheck) override {
        auto* bar = static_cast<CStatusBar*>(m_pOther);
        const UINT style = bar->GetPaneStyle((int)m_nIndex);
        const UINT wanted = nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
        if (wanted != style) bar->SetPaneStyle((int)m_nIndex, wanted);
    }
    void SetText(LPCSTR lpszText) override {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, lpszText);
    }
};

const int kPaneGap = 2;  // between the panes, as the control draws them

}  // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
    ON_MESSAGE(WM_GETTEXT, &CStatusBar::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CStatusBar::OnGetTextLength)
END_MESSAGE_MAP()

CStatusBar::CStatusBar() {}

CStatusBar::~CStatusBar() {}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    // Registers the status bar window class, which must exist before the window is created.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    SetBorders(0, 2, 0, 0);
    const DWORD dwWndStyle = TakeBarStyle(dwStyle);
    // The frame places and sizes the bar.
    DWORD style = dwWndStyle | (dwCtrlStyle & 0xFFFF) | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                  CCS_NODIVIDER | CCS_NORESIZE;
    // A size grip only where the frame can be sized.
    if (pParentWnd && (pParentWnd->GetStyle() & WS_THICKFRAME)) style |= SBARS_SIZEGRIP;
    return CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, style, 0, 0, 0, 0,
                          pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID);
}

// Measures in the control's own font. A null WM_GETFONT result means none was set, and the default
// GUI font stands in. The old font goes back before the DC is released.
int CStatusBar::TextWidth(const char* text) const {
    HDC dc = ::GetDC(m_hWnd);
    HFONT font = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ old = ::SelectObject(dc, font ? (HGDIOBJ)font : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return size.cx;
}

// Rebuilds the panes from resource strings named by the ids. A string that fails to load leaves an
// empty pane and makes the result FALSE, but the remaining panes are still set up.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_panes.clear();
    BOOL bOk = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane = {lpIDArray ? lpIDArray[i] : 0, SBPS_NORMAL, 0, std::string()};
        if (pane.nID == ID_SEPARATOR) {
            // A leading separator becomes the message pane, without borders and taking the spare
            // width; later separators are ordinary empty panes.
            if (i == 0) pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
        } else {
            char text[256] = "";
            if (::LoadStringA(AfxGetResourceHandle(), pane.nID, text, sizeof text) <= 0) {
                text[0] = '\0';
                bOk = FALSE;
            }
            pane.text = text;
            pane.cxText = TextWidth(text);
        }
        m_panes.push_back(pane);
    }
    // The parts must exist before ShowPane can put text into them.
    UpdateParts();
    for (int i = 0; i < GetCount(); ++i) ShowPane(i);
    return bOk;
}

// Computes the right edge of each part. With a client width of 400, a border of 8 and a gap of 2,
// a stretch pane followed by texts of 30 and 40 has 40 + 50 = 90 fixed, so 310 is spare. The edges
// become 310, 350 and -1.
void CStatusBar::UpdateParts() {
    if (!m_hWnd || m_panes.empty()) return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int border = 2 * ::GetSystemMetrics(SM_CXEDGE) + 4;
    int fixed = 0;
    int nStretch = -1;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // The first stretch pane takes the spare width; further ones are laid out by their text
        // width.
        if ((m_panes[i].nStyle & SBPS_STRETCH) && nStretch < 0)
            nStretch = (int)i;
        else
            fixed += m_panes[i].cxText + border + kPaneGap;
    }
    int stretch = client.right - fixed;
    // On a bar too narrow for the fixed panes the stretch pane shrinks to nothing.
    if (stretch < 0) stretch = 0;
    std::vector<int> edges(m_panes.size());
    int x = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        x += ((int)i == nStretch) ? stretch : m_panes[i].cxText + border + kPaneGap;
        edges[i] = x;
    }
    edges.back() = -1;  // the last pane runs to the bar's end
    ::SendMessageA(m_hWnd, SB_SETPARTS, edges.size(), (LPARAM)edges.data());
}

// The index must be valid, as it is not checked here. A disabled pane is drawn empty while its
// text stays in m_panes, ready for when it is enabled again.
void CStatusBar::ShowPane(int nIndex) {
    const Pane& p = m_panes[(size_t)nIndex];
    const char* text = (p.nStyle & SBPS_DISABLED) ? "" : p.text.c_str();
    // These style bits go into the message beside the part index, so they must match the control's
    // own drawing flags. Disabled and stretch are left out, being handled here.
    const UINT drawStyle = p.nStyle & (SBPS_NOBORDERS | SBPS_POPOUT | SBPS_OWNERDRAW);
    ::SendMessageA(m_hWnd, SB_SETTEXTA, (WPARAM)((UINT)nIndex | drawStyle), (LPARAM)text);
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].nID : 0;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[(size_t)i].nID == nIDFind) return i;
    return -1;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!::SendMessageA(m_hWnd, SB_GETRECT, nIndex, (LPARAM)lpRect)) ::SetRectEmpty(lpRect);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    Pane& p = m_panes[(size_t)nIndex];
    const char* text = lpszNewText ? lpszNewText : "";
    // Unchanged text is not sent again, which spares a repaint when update handlers repeat it.
    if (p.text == text) return TRUE;
    p.text = text;
    if (bUpdate) ShowPane(nIndex);
    return TRUE;
}

// nMax counts the terminator: with nMax 3, "CAP" is returned as "CA" and the result is 2.
int CStatusBar::GetPaneText(int nIndex, LPSTR lpszText, int nMax) const {
    if (nMax <= 0) return 0;
    lpszText[0] = '\0';
    if (nIndex < 0 || nIndex >= GetCount()) return 0;
    lstrcpynA(lpszText, m_panes[(size_t)nIndex].text.c_str(), nMax);
    return lstrlenA(lpszText);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    nID = 0;
    nStyle = 0;
    cxWidth = 0;
    if (nIndex < 0 || nIndex >= GetCount()) return;
    const Pane& p = m_panes[(size_t)nIndex];
    nID = p.nID;
    nStyle = p.nStyle;
    cxWidth = p.cxText;
}

// cxWidth is the text width; UpdateParts adds border and gap to it, except for the pane that
// stretches.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Pane& p = m_panes[(size_t)nIndex];
    p.nID = nID;
    p.nStyle = nStyle;
    p.cxText = cxWidth;
    UpdateParts();
    ShowPane(nIndex);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[(size_t)nIndex].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Pane& p = m_panes[(size_t)nIndex];
    if (p.nStyle == nStyle) return;
    // XOR leaves the bits that differ. A new layout is needed only when the stretch bit is among
    // them; other changes just redraw the pane.
    const bool stretchChanged = ((p.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    p.nStyle = nStyle;
    if (stretchChanged) UpdateParts();
    ShowPane(nIndex);
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    HDC dc = ::GetDC(m_hWnd);
    HFONT font = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    HGDIOBJ old = ::SelectObject(dc, font ? (HGDIOBJ)font : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc, &tm);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // With a text height of 13 and an edge of 2 this is 13 + 4 + 4 = 21, plus the bar's own
    // borders.
    const int cy =
        tm.tmHeight + 2 * ::GetSystemMetrics(SM_CYEDGE) + 4 + m_cyTopBorder + m_cyBottomBorder;
    return bHorz ? CSize(32767, cy) : CSize(cy, 32767);
}

void CStatusBar::OnSize(UINT, int, int) {
    // The control handles its new size first; the edges are then recomputed, since the stretch
    // pane depends on the client width.
    Default();
    UpdateParts();
}

// Panes are no commands: only an update handler decides, never the absence of one.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        state.DoUpdate(pTarget, FALSE);
    }
}

// Stored through SetPaneText instead of being left to the control, so m_panes and the display stay
// in step.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    if (GetCount() == 0) return FALSE;
    return SetPaneText(0, (LPCSTR)lParam);
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
    if (!lParam || wParam == 0) return 0;
    return GetPaneText(0, (LPSTR)lParam, (int)wParam);
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) {
    return GetCount() ? (LRESULT)m_panes[0].text.size() : 0;
}
