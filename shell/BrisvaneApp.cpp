#include "BrisvaneApp.h"

// Before resource.h, which names the tip command as a macro.
#include "controls/VEK_TipOfTheDayDlg.h"

#include <objbase.h>

#include <cstring>
#include <memory>

#include "MainFrame.h"
#include <framework/RegistryHelpers.h>
#include "WindowPlacementStore.h"
#include "resource.h"

CBrisvaneApp theApp;

// An empty map names no handler of the class.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-local-typedefs"
BEGIN_MESSAGE_MAP(CBrisvaneApp, CWinApp)
END_MESSAGE_MAP()
#pragma GCC diagnostic pop

namespace {

// The longest call a page's worker makes: an echo's time-out.
constexpr DWORD kEchoTimeoutAtExitMs = 5000;

// Creates the frame as the application's main window. On failure the frame is gone and
// the application has no main window.
CMainFrame* CreateMainFrame(CWinApp* app, bool uninstall) {
    CMainFrame* frame = new CMainFrame;
    app->m_pMainWnd = frame;
    if (uninstall) frame->SetUninstallMode();
    if (frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) return frame;
    // A window that existed took the object with it; one that never did leaves it to us.
    if (app->m_pMainWnd == frame) {
        app->m_pMainWnd = nullptr;
        delete frame;
    }
    return nullptr;
}

// The tip of the day at start-up, when the setting asks for it (missing counts as set).
void StartupTips(CMainFrame* frame) {
    DWORD show = 1;
    DWORD size = sizeof(show);
    if (RegReadValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "ShowTipsAtStartup", &show, nullptr,
                     &size) != ERROR_SUCCESS)
        show = 1;
    if (show == 0) return;

    VEK_TIPOFTHEDAY_INFO_STRUCT info = {};
    info.flags = VEK_TIPOFTHEDAY_LABELS | VEK_TIPOFTHEDAY_MORETIPS;
    info.modal = 1;
    info.resources = AfxGetResourceHandle();
    info.backgroundBitmapId = IDB_TIP_BACKGROUND;
    info.nextTipCommandId = ID_GET_NEXT_TIP;
    info.tipX = 100;
    info.tipY = 40;
    info.tipWidth = 290;
    info.tipHeight = 155;
    info.okX = 350;
    info.okY = 208;
    info.okWidth = 60;
    info.okHeight = 20;
    info.okText = "Ok";
    info.okBitmapId = IDB_TIP_OK;
    info.moreX = 270;
    info.moreY = 208;
    info.moreWidth = 60;
    info.moreHeight = 20;
    info.moreText = "More tips";
    info.moreBitmapId = IDB_TIP_MORE;
    info.checkX = 5;
    info.checkY = 208;
    info.checkWidth = 120;
    info.checkHeight = 20;
    info.checkText = "Show tips at start-up";
    info.checkedBitmapId = IDB_TIP_CHECKED;
    info.uncheckedBitmapId = IDB_TIP_UNCHECKED;
    info.hoverBitmapId = IDB_TIP_HOVER;
    info.initialCheck = show;

    const HWND frameWnd = frame->m_hWnd;
    auto dialog = std::make_unique<VEK_TipOfTheDayDlg>(frame);
    dialog->Setup(&info);
    frame->SetTipDialog(dialog.get());
    dialog->DoModal();
    show = static_cast<DWORD>(dialog->GetShowAtStartup());

    RegWriteValue(HKEY_CURRENT_USER, kBrisvaneRegRoot, "ShowTipsAtStartup", &show, REG_BINARY,
                  sizeof(show), TRUE);
    // Only a frame that outlived the dialog is touched.
    if (AfxGetApp()->m_pMainWnd != frame || !::IsWindow(frameWnd)) return;
    frame->SetTipDialog(nullptr);
    ::CheckMenuItem(frame->GetMainMenuHandle(), ID_SETTINGS_SHOWTIPS,
                    MF_BYCOMMAND | (show ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

CBrisvaneApp::CBrisvaneApp() {}

BOOL CBrisvaneApp::InitInstance() {
    ::InitCommonControls();
    CWinApp::InitInstance();
    ::CoInitialize(nullptr);
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
        return FALSE;
    }
    AfxEnableControlContainer();

    // Exactly the word: no other letter case, nothing before or after it.
    if (m_lpCmdLine && std::strcmp(m_lpCmdLine, "uninstall") == 0) return RunUninstall();

    SetRegistryKey("Brisvane");
    CMainFrame* frame = CreateMainFrame(this, false);
    if (!frame) return FALSE;

    auto store = std::make_unique<WindowPlacementStore>();
    store->Init(kBrisvaneRegRoot, HKEY_CURRENT_USER);
    // Whatever was stored, the frame is seen: a program without a visible window could be
    // neither used nor closed.
    if (store->Restore(frame->m_hWnd, "WndPos", TRUE) != ERROR_SUCCESS || !frame->IsWindowVisible())
        frame->ShowWindow(SW_SHOW);
    store.reset();
    frame->UpdateWindow();

    StartupTips(frame);
    return TRUE;
}

BOOL CBrisvaneApp::RunUninstall() {
    // The frame loads the modules in uninstall mode and tells every page; the framework
    // then destroys it, which saves the values and frees the modules.
    CreateMainFrame(this, true);
    return FALSE;
}

int CBrisvaneApp::ExitInstance() {
    // The windows are gone, but a page's worker may still wait in an echo to a host that
    // does not answer: the end of the process must not cut that call off.
    CMainFrame::WaitForWorkersOfFreedModules(kEchoTimeoutAtExitMs);
    ::CoUninitialize();
    return CWinApp::ExitInstance();
}
