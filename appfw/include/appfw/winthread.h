// CWinThread and worker threads.
#pragma once
#include <appfw/cmdtarget.h>

class CWnd;

typedef UINT (*AFX_THREADPROC)(LPVOID pParam);

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() {}
    ~CWinThread() override;

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    CWnd* m_pMainWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;  // a worker's object deletes itself when the thread ends

    operator HANDLE() const { return m_hThread; }
    int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance();
    // The message loop: PreTranslateMessage, then translate and dispatch; OnIdle
    // with a rising count while it returns TRUE and the queue is empty. Returns
    // ExitInstance's result when WM_QUIT arrives.
    virtual int Run();
    // Walks from the message's window up through its parents and gives the first
    // bound window that wants it the message (its PreTranslateMessage is TRUE).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Count 0: idle-time update of the main window and its bound children
    // (WM_IDLEUPDATECMDUI); count 1: frees the thread's temporary objects. TRUE
    // while more idle work is wanted.
    virtual BOOL OnIdle(LONG lCount);
    // One message: FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Whether msg restarts idle processing (paints, caret timers and repeated
    // mouse moves do not).
    virtual BOOL IsIdleMessage(MSG* pMsg);

    MSG m_msgCur = {};  // the message being pumped; WM_QUIT's wParam after the loop

protected:
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
    POINT m_ptCursorLast = {-1, -1};
    UINT m_nMsgLast = 0;
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD,
                                      LPSECURITY_ATTRIBUTES);
    friend struct AfxThreadStart;
};

// Starts pfnThreadProc(pParam) on a new thread. The thread pins the module that
// holds pfnThreadProc and ends with FreeLibraryAndExitThread, so the module may
// be freed while it runs: its code stays mapped until the procedure returns.
// The returned object deletes itself when the thread ends (m_bAutoDelete); with
// CREATE_SUSPENDED, set it before ResumeThread to keep the object.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Inside a thread started by AfxBeginThread: ends it with nExitCode, releasing
// the pinned module.
void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
