#include "MainFrame.h"

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <framework/HtmlHelp.h>
#include <framework/RegistryHelpers.h>
#include "ShellMessages.h"
#include <framework/TaskModule.h>
#include "WindowPlacementStore.h"
#include "resource.h"

namespace {

const char kHelpStartTopic[] = "bvxhelp.chm::/Using Brisvane/howtostart.html";
const char kHomepageUrl[] = "http://www.halvorn.example/brisvane/";
const char kSupportDeskUrl[] = "http://support.halvorn.example/";

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Entries that the message-map macros of the layer do not name.
#define BV_ON_UPDATE_COMMAND_RANGE(first, last, fn)                                  \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, first, last,                     \
                  pThis->fn((CCmdUI*)lParam); return TRUE;)

bool HasDllExtension(const char* name) {
    const size_t len = std::strlen(name);
    return len >= 4 && lstrcmpiA(name + len - 4, ".dll") == 0;
}

template <class Fn>
Fn ProcAs(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// The exit questions: Yes, No or Cancel.
int AskYesNoCancel(HWND owner, UINT textId) {
    char text[512] = "";
    ::LoadStringA(AfxGetResourceHandle(), textId, text, sizeof(text));
    return ::MessageBoxA(owner, text, "Brisvane", MB_YESNOCANCEL | MB_ICONINFORMATION);
}

}  // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    BV_ON_UPDATE_COMMAND_RANGE(0, 0x869F, OnUpdateCommandRange)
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
    : m_hIcon(nullptr),
      m_mode(FrameMode::Normal),
      m_pCurrentPage(nullptr),
      m_bMinimizeToTray(0),
      m_bClosing(false),
      m_bRestartAfterClose(false),
      m_dwPlatformId(0) {}

CMainFrame::~CMainFrame() {
    if (m_hIcon) ::DestroyIcon(m_hIcon);
    UnloadModules();
    m_pCurrentPage = nullptr;
    std::vector<CTaskDialogTmpl*>().swap(m_pages);
    std::vector<HMODULE>().swap(m_modules);
    if (m_bRestartAfterClose) RestartWindows();
}

void CMainFrame::SetUninstallMode() { m_mode = FrameMode::Uninstall; }

HMENU CMainFrame::GetMainMenuHandle() const { return ::GetMenu(m_hWnd); }

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
    m_hIcon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME),
                                              IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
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
    cs.cx = 200;
    cs.cy = 100;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;

    if (!m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0),
                          this, AFX_IDW_PANE_FIRST, nullptr))
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_TOOLBAR))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, 4))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);

    // The toolbar's own images give way to the 24-bit ones, normal and hot.
    CBitmap normal;
    if (normal.LoadBitmap(IDB_TOOLBAR)) {
        m_imlToolBar.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 2);
        m_imlToolBar.Add(&normal, RGB(0, 0, 0));
        m_wndToolBar.SendMessage(TB_SETIMAGELIST, 0, (LPARAM)m_imlToolBar.GetSafeHandle());
        normal.DeleteObject();
    }
    CBitmap hot;
    if (hot.LoadBitmap(IDB_TOOLBAR_HOT)) {
        m_imlToolBarHot.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 2);
        m_imlToolBarHot.Add(&hot, RGB(0, 0, 0));
        m_wndToolBar.SendMessage(TB_SETHOTIMAGELIST, 0, (LPARAM)m_imlToolBarHot.GetSafeHandle());
        hot.DeleteObject();
    }

    SetUpMenus();
    LoadTraySetting();
    RecalcLayout(TRUE);

    RECT view;
    m_wndView.GetClientRect(&view);
    m_paneSkin.SetColors(155, 175, 202, 100, 120, 147);
    const RECT pane = {0, 0, kTaskPaneWidth, view.bottom};
    m_taskPane.Create(&m_paneSkin, &pane, &m_wndView, 0);

    LOGFONTA lf = {};
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lstrcpynA(lf.lfFaceName, "MS Shell Dlg", sizeof(lf.lfFaceName));
    HFONT font = ::CreateFontIndirectA(&lf);
    if (!font) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_groupSkin.SetFont(font);
    m_groupSkin.SetColors(0x000000, 0x969696, 0x000000, ::CreateSolidBrush(0xF5F5F5),
                          ::CreateSolidBrush(0xDAC1AF));
    const HINSTANCE res = AfxGetResourceHandle();
    m_groupSkin.SetBitmaps(::LoadBitmapA(res, MAKEINTRESOURCEA(IDB_GROUP_COLLAPSED)),
                           ::LoadBitmapA(res, MAKEINTRESOURCEA(IDB_GROUP_EXPANDED)),
                           static_cast<HCURSOR>(::LoadImageA(res, MAKEINTRESOURCEA(IDC_HAND_CURSOR),
                                                             IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));

    LoadModules();
    ShowPage(0, 0);
    // The sizes that came while the frame was created found no page: it takes page 0's
    // size now, before it is first shown. The uninstall run shows nothing.
    if (m_mode == FrameMode::Normal) FitToPage(-1);
    UpdateBarsNow();

    if (m_mode == FrameMode::Uninstall) NotifyUninstall();
    else if (m_bMinimizeToTray) AddTrayIcon();
    return 0;
}

void CMainFrame::UpdateBarsNow() {
    // A modal tip dialog keeps the first idle away until it closes.
    SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CMainFrame::AddTrayIcon() {
    // The record's size is the platform's own: the 32-bit byte count would make the
    // 64-bit shell refuse it.
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAY_ICON;
    data.hIcon = m_hIcon;
    lstrcpynA(data.szTip, "Brisvane", sizeof(data.szTip));
    ::Shell_NotifyIconA(NIM_ADD, &data);
}

void CMainFrame::DeleteTrayIcon() {
    NOTIFYICONDATAA data = {};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    ::Shell_NotifyIconA(NIM_DELETE, &data);
}

void CMainFrame::ToggleMinimizeToTray() {
    const UINT state = ::GetMenuState(GetMainMenuHandle(), ID_SETTINGS_MINIMIZETOTRAY, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && (state & MF_CHECKED)) {
        ::CheckMenuItem(GetMainMenuHandle(), ID_SETTINGS_MINIMIZETOTRAY, MF_BYCOMMAND | MF_UNCHECKED);
        m_bMinimizeToTray = 0;
        DeleteTrayIcon();
    } else {
        ::CheckMenuItem(GetMainMenuHandle(), ID_SETTINGS_MINIMIZETOTRAY, MF_BYCOMMAND | MF_CHECKED);
        m_bMinimizeToTray = 1;
        AddTrayIcon();
    }
}

LRESULT CMainFrame::OnTrayIcon(WPARAM, LPARAM lParam) {
    switch (static_cast<UINT>(lParam)) {
        case WM_LBUTTONDBLCLK:
            ShowWindow(SW_RESTORE);
            SetForegroundWindow();
            break;
        case WM_RBUTTONDOWN: {
            if (!m_trayMenu.GetMenu()) break;
            POINT at;
            ::GetCursorPos(&at);
            ::TrackPopupMenu(::GetSubMenu(m_trayMenu.GetMenu(), 0), TPM_CENTERALIGN | TPM_RIGHTBUTTON, at.x,
                             at.y, 0, m_hWnd, nullptr);
            break;
        }
        default:
            break;
    }
    return 0;
}

void CMainFrame::SetUpMenus() {
    // A failing step leaves the menus as far as they could be prepared.
    const HINSTANCE res = AfxGetResourceHandle();
    m_trayMenu.LoadFromResource(res, IDR_TRAYMENU, IDM_MAP_TRAY, IDB_TRAY_STRIP, m_hWnd, TRUE);
    m_trayMenu.SetColorScheme(17);
    m_menuBar.Attach(res, ::GetMenu(m_hWnd), IDM_MAP_MENUBAR, IDB_MENU_STRIP, m_hWnd, TRUE);
    m_menuBar.AddBitmaps(IDM_MAP_TOOLBAR, IDB_TOOLBAR_HOT);
    m_menuBar.SetCheckBitmap(::LoadBitmapA(res, MAKEINTRESOURCEA(IDB_MENU_CHECK)), FALSE);
    m_menuBar.SetItemBitmap(ID_SETTINGS_SHOWTIPS, IDB_MENU_SETTINGS);
    m_menuBar.ShareItemBitmap(ID_SETTINGS_MINIMIZETOTRAY, ID_SETTINGS_SHOWTIPS);
    m_menuBar.SetColorScheme(17);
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
        const HMENU tray = m_trayMenu.GetMenu() ? ::GetSubMenu(m_trayMenu.GetMenu(), 0) : nullptr;
        if (tray && reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem) == tray)
            m_trayMenu.DrawItem(lpDrawItemStruct);
        else
            m_menuBar.DrawItem(lpDrawItemStruct);
        return;
    }
    CFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CMainFrame::LoadTraySetting() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegReadValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "MinimizeToTray", &value, nullptr, &size) !=
        ERROR_SUCCESS)
        value = 0;
    m_bMinimizeToTray = static_cast<BOOL>(value);
    ::CheckMenuItem(GetMainMenuHandle(), ID_SETTINGS_MINIMIZETOTRAY,
                    MF_BYCOMMAND | (m_bMinimizeToTray ? MF_CHECKED : MF_UNCHECKED));
}

// ---- modules ----

void CMainFrame::LoadModules() {
    char exe[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, exe, sizeof(exe));
    if (n == 0 || n >= sizeof(exe)) return;  // a cut path would name another folder
    if (char* slash = std::strrchr(exe, '\\')) *slash = '\0';
    char folder[MAX_PATH];
    char pattern[MAX_PATH];
    const int nf = std::snprintf(folder, sizeof(folder), "%s\\modules\\", exe);
    if (nf < 0 || nf >= static_cast<int>(sizeof(folder))) return;
    const int np = std::snprintf(pattern, sizeof(pattern), "%s*.dll", folder);
    if (np < 0 || np >= static_cast<int>(sizeof(pattern))) return;

    WIN32_FIND_DATAA fd;
    HANDLE find = ::FindFirstFileA(pattern, &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        // The pattern also matches short names: "x.dllx" is no library of ours.
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !HasDllExtension(fd.cFileName))
            continue;
        char path[MAX_PATH];
        const int len = std::snprintf(path, sizeof(path), "%s%s", folder, fd.cFileName);
        if (len < 0 || len >= static_cast<int>(sizeof(path))) continue;
        LoadModule(path);
    } while (::FindNextFileA(find, &fd));
    ::FindClose(find);
}

void CMainFrame::LoadModule(const char* path) {
    HMODULE module = ::LoadLibraryA(path);
    if (!module) return;
    auto initialize = ProcAs<TaskModuleInitializeFn>(module, "Initialize");
    auto getTaskCount = ProcAs<TaskModuleGetTaskCountFn>(module, "GetTaskCount");
    auto getTask = ProcAs<TaskModuleGetTaskFn>(module, "GetTask");
    // Not a module: it stays loaded, unrecorded, never initialised.
    if (!initialize || !getTaskCount || !getTask) return;

    char caption[kTaskModuleCaptionSize] = {};
    initialize(&m_wndView, kSettingsRoot, m_mode == FrameMode::Uninstall ? 1 : 0, module,
               AfxGetResourceHandle(), caption);
    caption[sizeof(caption) - 1] = '\0';
    const int count = getTaskCount();

    VEK_TaskWindow* group = new VEK_TaskWindow;
    if (group->Create(&m_taskPane, &m_groupSkin, caption, 0)) {
        group->SetNotify(m_hWnd, WM_TASK_SELECTED, 0);
    } else {
        delete group;  // not added to the pane, so not the pane's to delete
        group = nullptr;
    }

    for (int i = 0; i < count; ++i) {
        CTaskDialogTmpl* page = getTask(static_cast<unsigned>(i));
        if (!page) continue;
        // The item's id is the page's real position, whatever the module skipped.
        const size_t index = m_pages.size();
        m_pages.push_back(page);
        ::SetWindowPos(page->m_hWnd, nullptr, kTaskPaneWidth, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        TASKINFO info = {};
        page->GetTaskInfo(&info);
        info.caption[sizeof(info.caption) - 1] = '\0';
        if (group) group->AddItem(info.bitmap, info.caption, 0, static_cast<DWORD>(index), nullptr);
    }
    m_modules.push_back(module);
}

void CMainFrame::UnloadModules() {
    // One module completely before the next: its farewell, then its pages with the library.
    for (HMODULE module : m_modules) {
        if (auto uninitialize = ProcAs<TaskModuleUninitializeFn>(module, "Uninitialize"))
            uninitialize();
        ::FreeLibrary(module);
    }
    m_modules.clear();
    m_pages.clear();
}

// ---- pages ----

LRESULT CMainFrame::ShowPage(WPARAM, LPARAM lParam) {
    const INT_PTR index = static_cast<INT_PTR>(lParam);
    if (index < 0 || index >= static_cast<INT_PTR>(m_pages.size())) return 0;
    if (m_pCurrentPage) ::ShowWindow(m_pCurrentPage->m_hWnd, SW_HIDE);
    m_pCurrentPage = m_pages[static_cast<size_t>(index)];
    ::ShowWindow(m_pCurrentPage->m_hWnd, SW_SHOW);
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
    RECT frame = {0, 0, paneRect.right + pageRect.right + 3,
                  toolRect.bottom + statusRect.bottom + pageRect.bottom + 4};
    ::AdjustWindowRect(&frame, kMainFrameStyle, TRUE);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    ::SetWindowPos(m_taskPane.m_hWnd, nullptr, 0, 0, paneRect.right, height, SWP_NOMOVE | SWP_NOZORDER);
    RecalcLayout(TRUE);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_RESTORED) FitToPage(-1);
    // In tray mode a minimised frame leaves the task bar; only the icon remains.
    if (m_bMinimizeToTray) {
        if (nType == SIZE_RESTORED) ShowWindow(SW_SHOW);
        else if (nType == SIZE_MINIMIZED) ShowWindow(SW_HIDE);
    }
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

// ---- commands ----

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The whole wParam: an id with a notification code in the high word is not ours.
    switch (wParam) {
        case ID_TRAYMENU_SHOWBVX:
            ShowWindow(SW_RESTORE);
            SetForegroundWindow();
            return TRUE;
        case ID_TRAYMENU_EXITBVX:
            OnClose();  // may destroy the frame: nothing touches it afterwards
            return TRUE;
        case ID_TASKS_SHOWNEXTCHANGED:
            ShowNextChanged();
            return TRUE;
        case ID_TASKS_APPLYALL:
            ApplyAll();
            return TRUE;
        case ID_TASKS_UNDOALL:
            UndoAll();
            return TRUE;
        case ID_SETTINGS_SHOWTIPS:
            ToggleShowTips();
            return TRUE;
        case ID_SETTINGS_MINIMIZETOTRAY:
            ToggleMinimizeToTray();
            return TRUE;
        case ID_GET_NEXT_TIP:
            // The answer is written through lParam: only the frame's own tip dialog may ask.
            if (IsOwnTipRequest(lParam)) {
                m_bAnsweringTip = true;
                GetNextTip(reinterpret_cast<char**>(lParam));
                m_bAnsweringTip = false;
            }
            return TRUE;
        case ID_HELP_BRISVANEHELPINDEX:
            OpenHtmlHelp(m_hWnd, kHelpStartTopic, kHelpDisplayTopic, 0);
            return TRUE;
        case ID_HELP_SHOWCONTEXTHELP:
            if (m_pCurrentPage) m_pCurrentPage->ShowHelp(nullptr);
            return TRUE;
        case ID_HELP_HOMEPAGE:
            ::ShellExecuteA(nullptr, "open", kHomepageUrl, "", "", SW_SHOW);
            return TRUE;
        case ID_HELP_FORUM:
            ::ShellExecuteA(nullptr, "open", kSupportDeskUrl, "", "", SW_SHOW);
            return TRUE;
        default:
            return CFrameWnd::OnCommand(wParam, lParam);
    }
}

void CMainFrame::ShowNextChanged() {
    // Always from page 0, not after the current page; the frame is not refitted.
    for (CTaskDialogTmpl* page : m_pages) {
        if (!page->IsChanged()) continue;
        if (m_pCurrentPage) ::ShowWindow(m_pCurrentPage->m_hWnd, SW_HIDE);
        m_pCurrentPage = page;
        ::ShowWindow(page->m_hWnd, SW_SHOW);
        return;
    }
}

void CMainFrame::ApplyAll() {
    for (CTaskDialogTmpl* page : m_pages) page->ApplyChanges();
}

void CMainFrame::UndoAll() {
    for (CTaskDialogTmpl* page : m_pages) page->UndoChanges();
}

bool CMainFrame::IsOwnTipRequest(LPARAM lParam) const {
    // The dialog asks by a direct call on this thread and names the address it waits on;
    // nothing else can arrive during that call except while the answer runs (a page that
    // pumps messages), and then it is refused. So a command from another thread or
    // process, posted or sent, at any time, is never answered. (Whether the thread is
    // inside a message sent from elsewhere cannot tell: the dialog's own request is, when
    // its "More tips" was sent to it from another thread.)
    return m_pTipDialog && lParam != 0 && !m_bAnsweringTip &&
           ::GetWindowThreadProcessId(m_pTipDialog->m_hWnd, nullptr) == ::GetCurrentThreadId() &&
           m_pTipDialog->GetPendingTipRequest() == reinterpret_cast<const void*>(lParam);
}

void CMainFrame::GetNextTip(char** out) {
    if (!out) return;
    *out = nullptr;
    const DWORD count = static_cast<DWORD>(m_pages.size());
    if (count == 0) return;

    DWORD i = 0;
    DWORD size = sizeof(i);
    if (RegReadValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "LastTipModule", &i, nullptr, &size) !=
            ERROR_SUCCESS ||
        size != sizeof(i) || i >= count)
        i = 0;
    const DWORD start = i;
    while (!(m_pages[i]->GetFlags() & TaskPageFlags::HasTips)) {
        if (++i == count) i = 0;
        if (i == start) return;
    }

    // The page's text lives on its module's heap: the dialog gets a copy on ours, and the
    // page frees its own.
    char* tip = nullptr;
    m_pages[i]->GetTip(&tip);
    if (tip) {
        const size_t length = std::strlen(tip) + 1;
        char* copy = static_cast<char*>(std::malloc(length));
        if (copy) std::memcpy(copy, tip, length);
        *out = copy;
        m_pages[i]->FreeTip(&tip);
    }

    DWORD next = i + 1 == count ? 0 : i + 1;
    RegWriteValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "LastTipModule", &next, REG_BINARY,
                  sizeof(next), TRUE);
}

void CMainFrame::ToggleShowTips() {
    const HMENU menu = GetMainMenuHandle();
    const UINT state = ::GetMenuState(menu, ID_SETTINGS_SHOWTIPS, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) return;
    ::CheckMenuItem(menu, ID_SETTINGS_SHOWTIPS,
                    MF_BYCOMMAND | ((state & MF_CHECKED) ? MF_UNCHECKED : MF_CHECKED));
}

LRESULT CMainFrame::OnModuleNotify(WPARAM wParam, LPARAM lParam) {
    for (CTaskDialogTmpl* page : m_pages)
        if (page->OnHostNotify(wParam, lParam)) return 1;
    return 0;
}

void CMainFrame::NotifyUninstall() {
    for (CTaskDialogTmpl* page : m_pages) page->OnUninstall();
}

// ---- closing ----

void CMainFrame::OnClose() {
    // A close that arrives while one of the questions is open (tray menu, a posted
    // WM_CLOSE) must not run a second close inside the first.
    if (m_bClosing) return;
    const size_t count = m_pages.size();
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    ::GetVersionExA(&version);

    m_bClosing = true;
    size_t firstChanged = count;
    for (size_t i = 0; i < count; ++i)
        if (m_pages[i]->IsChanged() && firstChanged == count) firstChanged = i;
    if (firstChanged < count) {
        const int answer = AskYesNoCancel(m_hWnd, IDS_UNAPPLIED_CHANGES);
        if (answer == IDCANCEL) {
            m_bClosing = false;
            ShowPage(0, static_cast<LPARAM>(firstChanged));
            return;
        }
        if (answer == IDYES) {
            for (size_t i = 0; i < count; ++i)
                if (m_pages[i]->IsChanged()) m_pages[i]->ApplyChanges();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (!m_pages[i]->IsRebootNeeded()) continue;
        const int answer = AskYesNoCancel(m_hWnd, IDS_REBOOT_NEEDED);
        if (answer == IDCANCEL) {
            m_bClosing = false;
            return;
        }
        if (answer == IDYES) {
            m_bRestartAfterClose = true;
            m_dwPlatformId = version.dwPlatformId;
        }
        break;
    }
    if (m_bMinimizeToTray) DeleteTrayIcon();
    CFrameWnd::OnClose();  // the frame is gone now
}

void CMainFrame::OnDestroy() {
    SaveSettings();
    CFrameWnd::OnDestroy();
}

void CMainFrame::SaveSettings() {
    const UINT tipsState = ::GetMenuState(GetMainMenuHandle(), ID_SETTINGS_SHOWTIPS, MF_BYCOMMAND);
    DWORD tips = (tipsState != static_cast<UINT>(-1) && (tipsState & MF_CHECKED)) ? 1 : 0;
    RegWriteValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "ShowTipsAtStartup", &tips, REG_BINARY,
                  sizeof(tips), TRUE);
    DWORD tray = static_cast<DWORD>(m_bMinimizeToTray);
    RegWriteValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "MinimizeToTray", &tray, REG_BINARY,
                  sizeof(tray), TRUE);
    WindowPlacementStore store;
    store.Init(kBrisvaneRegRoot, HKEY_CURRENT_USER);
    store.Save(m_hWnd, "WndPos", FALSE, TRUE);
}

// Runs from the destructor, after the values were saved and the modules freed.
void CMainFrame::RestartWindows() {
    if (m_dwPlatformId == VER_PLATFORM_WIN32_NT) {
        HANDLE token = nullptr;
        if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
            TOKEN_PRIVILEGES tp = {};
            tp.PrivilegeCount = 1;
            tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
            if (::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &tp.Privileges[0].Luid))
                ::AdjustTokenPrivileges(token, FALSE, &tp, 0, nullptr, nullptr);
            ::CloseHandle(token);
        }
        // Hung programs may be ended; programs that answer keep the chance to save.
        ::ExitWindowsEx(EWX_REBOOT | EWX_FORCEIFHUNG, 0);
    } else {
        ::ExitWindowsEx(EWX_REBOOT, 0);
    }
}
