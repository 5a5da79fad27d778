// A module library for the layer's tests: an application object that counts
// its start and end, a page dialog made from the module's own resources, a
// window class and a worker thread.
#include <appfw/appfw.h>

#include "testmod_ids.h"

namespace {
int g_nInitCount = 0;
volatile LONG* g_pExitCounter = nullptr;

class CTestModApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        ++g_nInitCount;
        return TRUE;
    }
    int ExitInstance() override {
        if (g_pExitCounter) InterlockedIncrement(g_pExitCounter);
        return CWinApp::ExitInstance();
    }
};
CTestModApp theApp;

class CTestPage : public CDialog {
    DECLARE_DYNAMIC(CTestPage)
public:
    CTestPage() : CDialog(IDD_TESTPAGE, nullptr) {}

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { return TESTMOD_PAGE_ANSWER; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(CTestPage, CDialog)
BEGIN_MESSAGE_MAP(CTestPage, CDialog)
    ON_MESSAGE(WM_TESTMOD_PING, OnPing)
END_MESSAGE_MAP()

// A global page, as the real modules keep them.
CTestPage g_page;
CWnd g_classWindow;

struct WorkerArgs {
    HANDLE hGo;
    volatile LONG* pDone;
};

UINT Worker(LPVOID p) {
    WorkerArgs args = *static_cast<WorkerArgs*>(p);
    delete static_cast<WorkerArgs*>(p);
    WaitForSingleObject(args.hGo, 20000);
    InterlockedExchange(args.pDone, 1);
    return 0;
}
}  // namespace

extern "C" {

int TestMod_InitCount() { return g_nInitCount; }

void TestMod_SetExitCounter(volatile LONG* pCounter) { g_pExitCounter = pCounter; }

// Registers one generated and one named class; returns the generated name.
const char* TestMod_RegisterClasses() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "AppfwTest.ModuleClass";
    if (!AfxRegisterClass(&wc)) return nullptr;
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW));
}

// Creates the page as a child of parent (null: top-level); returns its window.
HWND TestMod_CreatePage(HWND hParent) {
    if (!g_page.m_hWnd) {
        if (hParent) {
            CWnd* pParent = CWnd::FromHandle(hParent);
            g_page.Create(IDD_TESTPAGE, pParent);
        } else {
            g_page.Create(IDD_TESTPAGE);
        }
    }
    return g_page.m_hWnd;
}

CObject* TestMod_GetPage() { return &g_page; }

// A window of a generated class held by a global object, so it is still there
// when the library is freed; returns the class name.
const char* TestMod_CreateClassWindow() {
    const char* name = AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW));
    if (!name || !g_classWindow.CreateEx(0, name, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
        return nullptr;
    return name;
}

HINSTANCE TestMod_ResourceHandle() { return AfxGetResourceHandle(); }

BOOL TestMod_StartWorker(HANDLE hGo, volatile LONG* pDone) {
    return AfxBeginThread(Worker, new WorkerArgs{hGo, pDone}) != nullptr;
}

}  // extern "C"
