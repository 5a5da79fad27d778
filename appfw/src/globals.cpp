#include "internal.h"

#include <cstring>

extern "C" IMAGE_DOS_HEADER __ImageBase;

CWinApp* g_afxApp = nullptr;
bool g_afxIsLibrary = false;
bool g_afxOleInited = false;

static HINSTANCE g_hResource = nullptr;

// The linker places this symbol at the start of the binary the code is linked into, and that
// address is its module handle.
HINSTANCE AfxGetInstanceHandle() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

HINSTANCE AfxGetResourceHandle() { return g_hResource ? g_hResource : AfxGetInstanceHandle(); }

void AfxSetResourceHandle(HINSTANCE hInstResource) { g_hResource = hInstResource; }

static HWND MessageBoxOwner() {
    CWnd* pMain = AfxGetMainWnd();
    HWND hMain = pMain->GetSafeHwnd();
    // A hidden or disabled main window cannot serve as owner; the thread's active window is used
    // then.
    if (hMain && ::IsWindowVisible(hMain) && ::IsWindowEnabled(hMain)) {
        HWND hPopup = ::GetLastActivePopup(hMain);
        return hPopup ? hPopup : hMain;
    }
    return ::GetActiveWindow();
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
    LPCSTR caption = g_afxApp ? g_afxApp->m_pszAppName : nullptr;
    return ::MessageBoxA(MessageBoxOwner(), lpszText, caption, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    char text[4096] = "";
    ::LoadStringA(AfxGetResourceHandle(), nIDPrompt, text, sizeof text);
    return AfxMessageBox(text, nType, nIDHelp ? nIDHelp : nIDPrompt);
}

BOOL AfxOleInit() {
    if (g_afxOleInited) return TRUE;
    // S_FALSE, meaning OLE was already initialised on this thread, passes as success and still
    // needs its own OleUninitialize.
    if (FAILED(::OleInitialize(nullptr))) return FALSE;
    g_afxOleInited = true;
    return TRUE;
}

void AfxOleTerm() {
    if (!g_afxOleInited) return;
    g_afxOleInited = false;
    ::OleUninitialize();
}

void AfxEnableControlContainer() {}

void AfxSetWindowText(HWND hWndCtrl, LPCSTR lpszNew) {
    if (!lpszNew) lpszNew = "";
    // Texts up to this length are compared; a longer one is simply set.
    char old[256];
    const size_t n = std::strlen(lpszNew);
    if (n < sizeof(old) - 1 &&
        ::GetWindowTextA(hWndCtrl, old, sizeof(old)) == static_cast<int>(n) &&
        std::memcmp(old, lpszNew, n) == 0)
        return;
    ::SetWindowTextA(hWndCtrl, lpszNew);
}
