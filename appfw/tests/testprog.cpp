// A program on appfw_main's WinMain. Its exit code tells the test what the
// framework did; the command line picks the scenario:
//   init-fails  InitInstance makes a main window and returns FALSE
//   run         the message loop runs until the main window is closed
//   stay        shows its bound main window until it is closed
#include <appfw/appfw.h>

#include <cstring>

namespace {

const UINT WM_CHILD_NOTE = WM_APP + 9;

bool g_destroyed = false;
bool g_postNcDestroy = false;
int g_idle = 0;
int g_translated = 0;
int g_ticks = 0;

class CMainWindow : public CWnd {
public:
    HWND hChild = nullptr;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_CHILD_NOTE && pMsg->hwnd == hChild) ++g_translated;
        return FALSE;
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT) {
        hChild = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, m_hWnd, nullptr, nullptr,
                                 nullptr);
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR) {
        ::PostMessageA(hChild, WM_CHILD_NOTE, 0, 0);
        if (++g_ticks == 3) PostMessage(WM_CLOSE);
    }
    afx_msg void OnDestroy() {
        g_destroyed = true;
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override {
        g_postNcDestroy = true;
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class CTestProgApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        auto* pMain = new CMainWindow;
        m_pMainWnd = pMain;
        if (!pMain->CreateEx(0, AfxRegisterWndClass(0), "testprog", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                             100, nullptr, nullptr))
            return FALSE;
        if (std::strcmp(m_lpCmdLine, "init-fails") == 0) return FALSE;
        const bool stay = std::strcmp(m_lpCmdLine, "stay") == 0;
        if (!stay && std::strcmp(m_lpCmdLine, "run") != 0) return FALSE;
        pMain->ShowWindow(SW_SHOW);
        if (!stay) pMain->SetTimer(1, 20);
        return TRUE;
    }
    BOOL OnIdle(LONG lCount) override {
        ++g_idle;
        return CWinApp::OnIdle(lCount);
    }
    int ExitInstance() override {
        CWinApp::ExitInstance();
        int code = std::strcmp(m_lpCmdLine, "run") == 0 ? 200 : 100;
        if (g_destroyed && g_postNcDestroy) code += 1;
        if (m_pMainWnd == nullptr) code += 2;
        if (code >= 200 && g_idle > 0) code += 4;
        if (code >= 200 && g_translated > 0) code += 8;
        return code;
    }
};
CTestProgApp theApp;

}  // namespace
