// The layer's DllMain, pulled into every DLL that links appfw. The C runtime
// calls it after the library's static objects are constructed and before they
// are destroyed, so the application object exists in both calls.
#include "internal.h"

namespace {
bool g_bAppStarted = false;

void ShutDownModule(bool bProcessEnding) {
    if (g_bAppStarted) {
        g_bAppStarted = false;
        if (CWinApp* pApp = AfxGetApp()) pApp->ExitInstance();
    }
    AfxFreeThreadState();
    // At process end the classes vanish anyway, and other threads are gone.
    if (!bProcessEnding) {
        g_afxUnloading = true;
        AfxUnregisterWndClasses();
    }
}
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
    switch (dwReason) {
    case DLL_PROCESS_ATTACH:
        g_afxIsLibrary = true;
        if (CWinApp* pApp = AfxGetApp()) {
            pApp->m_hInstance = hInstance;
            g_bAppStarted = true;
            if (!pApp->InitInstance()) {
                ShutDownModule(false);
                return FALSE;
            }
        }
        return TRUE;
    case DLL_PROCESS_DETACH:
        ShutDownModule(lpReserved != nullptr);
        return TRUE;
    case DLL_THREAD_DETACH:
        AfxFreeThreadState();
        return TRUE;
    default:
        return TRUE;
    }
}
