// The application object: one global CWinApp-derived object per binary.
//
// In a program, link the target appfw_main: its WinMain runs InitInstance; when
// that returns FALSE it destroys m_pMainWnd (if any), runs ExitInstance and ends
// the process with its result; otherwise Run() runs the message loop.
//
// In a library (any DLL linking appfw), the layer's DllMain runs the module's
// application object: InitInstance when the library is loaded (FALSE fails the
// load), ExitInstance when it is freed. It also unregisters the window classes
// the layer registered for the library.
#pragma once
#include <appfw/winthread.h>

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    HINSTANCE m_hInstance;        // the binary holding this object
    LPSTR m_lpCmdLine = nullptr;  // the command line after the program's path
    int m_nCmdShow = SW_SHOWNORMAL;
    // The name for message box captions; defaults to the binary's file name
    // without extension. May be set to a literal.
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;  // set by SetRegistryKey
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_pszExeName = nullptr;

    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;

    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCSTR lpszResourceName) const;
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const {
        return ::LoadCursorA(nullptr, lpszCursorName);
    }
    HICON LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }
    HCURSOR LoadOEMCursor(UINT nIDCursor) const {
        return ::LoadCursorA(nullptr, MAKEINTRESOURCEA(nIDCursor));
    }

    // Records the key below HKCU\Software for the framework's profile store
    // (which nothing else in the layer uses).
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);

protected:
    // ID_APP_EXIT: WM_CLOSE to the main window.
    afx_msg void OnAppExit();
    DECLARE_MESSAGE_MAP()

private:
    char* m_pszOwnedAppName = nullptr;
    char* m_pszOwnedRegistryKey = nullptr;
    char* m_pszOwnedExeName = nullptr;
};

// The running program's (or module's) application object, if one was constructed.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Runs the program's application object; the body of appfw_main's WinMain.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
