#include "MainFrame.h"

#include <iterator>

#include "ShellMessages.h"
#include "resource.h"

namespace {

// Created this small, and fitted to page 0 before it is shown.
constexpr SIZE kCreatedSize = {200, 100};

constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER;
constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP;
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                ID_INDICATOR_SCRL};

// The toolbar's 16 x 16 images, 24-bit with black as the transparent colour.
constexpr int kToolImageSize = 16;
constexpr COLORREF kToolImageMask = RGB(0, 0, 0);

// The task pane's gradient, top to bottom.
constexpr BYTE kPaneTop[] = {155, 175, 202};
constexpr BYTE kPaneBottom[] = {100, 120, 147};

// The groups' look.
constexpr LONG kGroupFontHeight = -11;
constexpr COLORREF kGroupItemText = RGB(0, 0, 0);
constexpr COLORREF kGroupHoverText = RGB(0x96, 0x96, 0x96);
constexpr COLORREF kGroupCaptionText = RGB(0, 0, 0);
constexpr COLORREF kGroupItemArea = RGB(0xF5, 0xF5, 0xF5);
constexpr COLORREF kGroupCaption = RGB(0xAF, 0xC1, 0xDA);

// Fitting: the view's client edge and the bars' borders around the pane and the page.
constexpr int kFitExtraWidth = 3;
constexpr int kFitExtraHeight = 4;

void ResizeUnlessSized(HWND window, int cx, int cy) {
    RECT now;
    ::GetWindowRect(window, &now);
    if (now.right - now.left != cx || now.bottom - now.top != cy)
        ::SetWindowPos(window, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    // Every command id the menus and the toolbar can carry: they are handled in
    // OnCommand, not by entries of their own, and must stay enabled.
    ON_UPDATE_COMMAND_UI_RANGE(0, 0x869F, &CMainFrame::OnUpdateCommandRange)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_WM_HELPINFO()
    ON_MESSAGE(WM_TASK_SELECTED, &CMainFrame::ShowPage)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_MODULE_NOTIFY, &CMainFrame::OnModuleNotify)
    ON_MESSAGE(WM_TRAY_ICON, &CMainFrame::OnTrayIcon)
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_mode(FrameMode::Normal), m_pCurrentPage(nullptr), m_bMinimizeToTray(0), m_bClosing(false),
      m_bRestartAfterClose(false), m_dwPlatformId(0) {}

CMainFrame::~CMainFrame() {
    UnloadModules();
    m_pCurrentPage = nullptr;
    std::vector<CTaskDialogTmpl*>().swap(m_pages);
    std::vector<TaskModuleLibrary>().swap(m_modules);
    if (m_bRestartAfterClose) RestartWindows();
}

void CMainFrame::SetUninstallMode() { m_mode = FrameMode::Uninstall; }

HMENU CMainFrame::GetMainMenuHandle() const { return ::GetMenu(m_hWnd); }

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    m_hIcon = CIconHandle::Owned(
        static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME),
                                        IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = m_hIcon;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kMainWindowClass;
    AfxRegisterClass(&wc);

    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = kMainWindowClass;
    cs.style = kMainFrameStyle;
    cs.cx = kCreatedSize.cx;
    cs.cy = kCreatedSize.cy;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!CreateView() || !CreateToolBar() || !CreateStatusBar()) return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    SetUpToolBarImages();
    SetUpMenus();
    m_trayIcon.Init(m_hWnd, kTrayIconId, WM_TRAY_ICON, m_hIcon, "Brisvane");
    LoadTraySetting();
    RecalcLayout(TRUE);
    CreateTaskPane();
    SetUpGroupLook();

    LoadModules();
    ShowPage(0, 0);
    // The sizes that came while the frame was created found no page: it takes page 0's
    // size now, before it is first shown. The uninstall run shows nothing.
    if (m_mode == FrameMode::Normal) FitToPage(-1);
    // The bars as the first idle would leave them ("Ready", the lock keys): a modal tip
    // dialog keeps that idle away until it closes.
    SendIdleUpdate();

    if (m_mode == FrameMode::Uninstall)
        NotifyUninstall();
    else if (m_bMinimizeToTray)
        m_trayIcon.Add();
    return 0;
}

bool CMainFrame::CreateView() {
    return m_wndView.Create(nullptr, nullptr, kViewStyle, CRect(0, 0, 0, 0), this,
                            AFX_IDW_PANE_FIRST, nullptr) != FALSE;
}

bool CMainFrame::CreateToolBar() {
    return m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(0, 0, 0, 0),
                                 AFX_IDW_TOOLBAR) &&
           m_wndToolBar.LoadToolBar(IDR_TOOLBAR);
}

bool CMainFrame::CreateStatusBar() {
    return m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) &&
           m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));
}

void CMainFrame::SetUpToolBarImages() {
    // The toolbar's own images give way to the 24-bit ones, normal and hot.
    const struct {
        UINT bitmapId;
        CImageList* list;
        UINT message;
    } sets[] = {{IDB_TOOLBAR, &m_imlToolBar, TB_SETIMAGELIST},
                {IDB_TOOLBAR_HOT, &m_imlToolBarHot, TB_SETHOTIMAGELIST}};
    for (const auto& set : sets) {
        CBitmap strip;
        if (!strip.LoadBitmap(set.bitmapId)) continue;
        set.list->Create(kToolImageSize, kToolImageSize, ILC_COLOR24 | ILC_MASK, 0, 2);
        set.list->Add(&strip, kToolImageMask);
        m_wndToolBar.SendMessage(set.message, 0, (LPARAM)set.list->GetSafeHandle());
    }
}

void CMainFrame::CreateTaskPane() {
    RECT view;
    m_wndView.GetClientRect(&view);
    m_paneSkin.SetColors(kPaneTop[0], kPaneTop[1], kPaneTop[2], kPaneBottom[0], kPaneBottom[1],
                         kPaneBottom[2]);
    const RECT pane = {0, 0, kTaskPaneWidth, view.bottom};
    m_taskPane.Create(&m_paneSkin, &pane, &m_wndView, 0);
}

void CMainFrame::SetUpGroupLook() {
    // The font, brushes, bitmaps and cursor pass to the skin, which deletes them.
    LOGFONTA lf = {};
    lf.lfHeight = kGroupFontHeight;
    lf.lfWeight = FW_NORMAL;
    lstrcpynA(lf.lfFaceName, "MS Shell Dlg", sizeof(lf.lfFaceName));
    HFONT font = ::CreateFontIndirectA(&lf);
    if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_groupSkin.SetFont(font);
    m_groupSkin.SetColors(kGroupItemText, kGroupHoverText, kGroupCaptionText,
                          ::CreateSolidBrush(kGroupItemArea), ::CreateSolidBrush(kGroupCaption));
    const HINSTANCE res = AfxGetResourceHandle();
    m_groupSkin.SetBitmaps(::LoadBitmapA(res, MAKEINTRESOURCEA(IDB_GROUP_COLLAPSED)),
                           ::LoadBitmapA(res, MAKEINTRESOURCEA(IDB_GROUP_EXPANDED)),
                           static_cast<HCURSOR>(::LoadImageA(res, MAKEINTRESOURCEA(IDC_HAND_CURSOR),
                                                             IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
}

// ---- pages ----

void CMainFrame::SwitchToPage(CTaskDialogTmpl* page) {
    if (m_pCurrentPage) ::ShowWindow(m_pCurrentPage->m_hWnd, SW_HIDE);
    m_pCurrentPage = page;
    ::ShowWindow(page->m_hWnd, SW_SHOW);
}

LRESULT CMainFrame::ShowPage(WPARAM, LPARAM lParam) {
    const INT_PTR index = static_cast<INT_PTR>(lParam);
    if (index < 0 || index >= static_cast<INT_PTR>(m_pages.size())) return 0;
    SwitchToPage(m_pages[static_cast<size_t>(index)]);
    return 0;
}

void CMainFrame::FitToPage(int index) {
    CTaskDialogTmpl* page = nullptr;
    if (index == -1)
        page = m_pCurrentPage;
    else if (index >= 0 && static_cast<size_t>(index) < m_pages.size())
        page = m_pages[static_cast<size_t>(index)];
    // Nothing to fit to: the frame keeps the size it has.
    if (!page || !::IsWindow(page->m_hWnd)) return;

    RECT pageRect, paneRect, statusRect, toolRect;
    ::GetClientRect(page->m_hWnd, &pageRect);
    m_taskPane.GetClientRect(&paneRect);
    m_wndStatusBar.GetClientRect(&statusRect);
    m_wndToolBar.GetClientRect(&toolRect);
    RECT frame = {0, 0, paneRect.right + pageRect.right + kFitExtraWidth,
                  toolRect.bottom + statusRect.bottom + pageRect.bottom + kFitExtraHeight};
    ::AdjustWindowRect(&frame, kMainFrameStyle, TRUE);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Every size and every show comes here; what already fits is not moved again.
    ResizeUnlessSized(m_hWnd, width, height);
    ResizeUnlessSized(m_taskPane.m_hWnd, paneRect.right, height);
    RecalcLayout(TRUE);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_RESTORED) FitToPage(-1);
    ApplyTrayMode(nType);
}

BOOL CMainFrame::OnHelpInfo(HELPINFO* pHelpInfo) {
    if (m_pCurrentPage) m_pCurrentPage->ShowHelp(pHelpInfo);
    return TRUE;
}

void CMainFrame::OnSetFocus(CWnd*) { m_wndView.SetFocus(); }

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (m_wndView.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::OnUpdateCommandRange(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
    // Keyboard navigation inside the modeless page.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_pCurrentPage) {
        const HWND page = m_pCurrentPage->m_hWnd;
        if (page && (pMsg->hwnd == page || ::IsChild(page, pMsg->hwnd)) &&
            ::IsDialogMessageA(page, pMsg))
            return TRUE;
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}
