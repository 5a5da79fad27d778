/*
 * Holds the application object and drives the program from start to end. Constructing a CWinApp
 * registers it in g_afxApp, and AfxWinMain later finds it there, so the object must exist before
 * WinMain runs. AfxWinMain fills in the start parameters, calls InitInstance and then either runs
 * the message loop or goes straight to ExitInstance, and finally frees temporary objects and shuts
 * OLE down.
 */
#include "internal.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

static char* DupString(LPCSTR s) {
    if (!s) return nullptr;
    size_t n = std::strlen(s) + 1;
    char* p = static_cast<char*>(std::malloc(n));
    if (p) std::memcpy(p, s, n);
    return p;
}

CWinApp::CWinApp(LPCSTR lpszAppName) : m_hInstance(AfxGetInstanceHandle()) {
    g_afxApp = this;
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();
    // Keeps thread cleanup from deleting this object.
    m_bAutoDelete = FALSE;

    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(m_hInstance, path, MAX_PATH);
    char* name = std::strrchr(path, '\\');
    name = name ? name + 1 : path;
    // Cuts the extension in the local buffer: a path ending in \edit.exe leaves "edit". The names
    // are then copied, as the buffer ends with the constructor.
    if (char* dot = std::strrchr(name, '.')) *dot = '\0';
    m_pszExeName = m_pszOwnedExeName = DupString(name);
    m_pszAppName = m_pszOwnedAppName = DupString(lpszAppName ? lpszAppName : name);
}

// Frees the owned copies, not the plain name pointers, so a program may point those at its own
// strings.
CWinApp::~CWinApp() {
    if (g_afxApp == this) g_afxApp = nullptr;
    std::free(m_pszOwnedAppName);
    std::free(m_pszOwnedRegistryKey);
    std::free(m_pszOwnedExeName);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

int CWinApp::Run() {
    // Nothing could ever end a loop without a main window.
    if (!m_pMainWnd) ::PostQuitMessage(0);
    return CWinThread::Run();
}

HICON CWinApp::LoadIcon(LPCSTR lpszResourceName) const {
    return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}
HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCEA(nIDResource)); }
HCURSOR CWinApp::LoadCursor(LPCSTR lpszResourceName) const {
    return ::LoadCursorA(AfxGetResourceHandle(), lpszResourceName);
}
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
    return LoadCursor(MAKEINTRESOURCEA(nIDResource));
}

// The profile name borrows the application name's pointer and is not freed separately.
void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    std::free(m_pszOwnedRegistryKey);
    m_pszRegistryKey = m_pszOwnedRegistryKey = DupString(lpszRegistryKey);
    m_pszProfileName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    // A string that cannot be loaded leaves an empty key; one longer than 255 characters is cut.
    char key[256] = "";
    ::LoadStringA(AfxGetResourceHandle(), nIDRegistryKey, key, sizeof key);
    SetRegistryKey(key);
}

void CWinApp::OnAppExit() {
    // Sent as WM_CLOSE so the window's own close handling runs and can still refuse.
    if (m_pMainWnd && m_pMainWnd->m_hWnd) ::SendMessageA(m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
}

CWinApp* AfxGetApp() { return g_afxApp; }

CWnd* AfxGetMainWnd() { return g_afxApp ? g_afxApp->GetMainWnd() : nullptr; }

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    // Without an application object there is nothing to run.
    if (!pApp) return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    pApp->m_hThread = ::GetCurrentThread();
    pApp->m_nThreadID = ::GetCurrentThreadId();

    int nReturnCode;
    if (!pApp->InitInstance()) {
        // A program that ends in InitInstance still gets its main window destroyed
        // (saving what it saves on close) before ExitInstance.
        if (pApp->m_pMainWnd) pApp->m_pMainWnd->DestroyWindow();
        nReturnCode = pApp->ExitInstance();
    } else {
        nReturnCode = pApp->Run();
    }
    AfxDeleteTempObjects();
    AfxOleTerm();
    return nReturnCode;
}
