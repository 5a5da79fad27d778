/*
 * Runs a thread's message loop and starts and ends worker threads. Run alternates between idle
 * work while the queue is empty and pumping messages until GetMessage reports the end.
 * AfxBeginThread hands a heap-allocated start record to the new thread, which keeps it in t_pStart
 * so that Finish can clean up whether the procedure returns or calls AfxEndThread.
 */
#include "internal.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::~CWinThread() {
    // The pseudo handle of GetCurrentThread is not ours to close.
    if (m_hThread && m_hThread != ::GetCurrentThread()) ::CloseHandle(m_hThread);
}

// After the loop m_msgCur holds WM_QUIT, whose wParam is the exit code given to PostQuitMessage.
int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }

// Decides whether a message warrants another round of idle work. A mouse move repeated at the same
// point does not: the first move at (10, 20) returns TRUE, the next one there FALSE.
BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        bool same = m_nMsgLast == pMsg->message && m_ptCursorLast.x == pMsg->pt.x &&
                    m_ptCursorLast.y == pMsg->pt.y;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return !same;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118 /* caret blink timer */;
}

// Offers the message to the target window and then to each parent in turn, skipping windows
// without a permanent object. The first TRUE stops the walk and keeps the message from being
// dispatched.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage() {
    MSG msg;
    // 0 means WM_QUIT and -1 an error; both end the loop.
    if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) {
        m_msgCur = msg;
        return FALSE;
    }
    m_msgCur = msg;
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

// Step 0 updates the user interface and asks for another call; step 1 frees temporary objects and
// ends the idle round. Pointers from FromHandle therefore must not be kept across idle time.
BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd && pMainWnd->m_hWnd && ::IsWindowVisible(pMainWnd->m_hWnd))
            pMainWnd->SendIdleUpdate();
        return TRUE;
    }
    if (lCount == 1) AfxDeleteTempObjects();
    return FALSE;
}

int CWinThread::Run() {
    LONG lIdleCount = 0;
    bool bIdle = true;
    MSG peek;
    for (;;) {
        // Once OnIdle returns FALSE the loop blocks in PumpMessage instead of spinning, until an
        // idle-worthy message sets bIdle again.
        while (bIdle && !::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++)) bIdle = false;
        }
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// ---- worker threads ----

namespace {
struct ThreadStart {
    CWinThread* pThread;
    AFX_THREADPROC pfn;
    LPVOID pParam;
    HMODULE hProcModule;  // pinned module of the thread procedure (null: the program)
    HMODULE hOwnModule;   // pinned module of this code (null: the program)
};
thread_local ThreadStart* t_pStart = nullptr;

// Pins the module holding address; null for the program itself, which is never unloaded.
HMODULE PinModule(const void* address) {
    HMODULE hModule = nullptr;
    // This call raises the module's reference count, so each non-null result needs a matching
    // FreeLibrary.
    if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCSTR)address, &hModule))
        return nullptr;
    if (hModule == ::GetModuleHandleA(nullptr)) {
        ::FreeLibrary(hModule);
        return nullptr;
    }
    return hModule;
}

DWORD WINAPI ThreadEntry(LPVOID p);
}  // namespace

struct AfxThreadStart {
    // Ends the current thread and does not return, so locals further up the stack are not
    // destroyed. A thread without a start record just loses its thread state. With bDelete FALSE
    // the CWinThread object survives for its holder.
    static void Finish(UINT nExitCode, BOOL bDelete) {
        ThreadStart* s = t_pStart;
        AfxFreeThreadState();
        if (!s) ::ExitThread(nExitCode);
        t_pStart = nullptr;
        if (bDelete && s->pThread->m_bAutoDelete) delete s->pThread;
        // Copied out because the record is deleted before the pins are released.
        HMODULE hProc = s->hProcModule, hOwn = s->hOwnModule;
        delete s;
        // This code lives in hOwn: release the other pin first, ours last and atomically.
        if (hProc) ::FreeLibrary(hProc);
        if (hOwn) ::FreeLibraryAndExitThread(hOwn, nExitCode);
        ::ExitThread(nExitCode);
    }
};

namespace {
DWORD WINAPI ThreadEntry(LPVOID p) {
    t_pStart = static_cast<ThreadStart*>(p);
    UINT nExitCode = t_pStart->pfn(t_pStart->pParam);
    AfxThreadStart::Finish(nExitCode, TRUE);
    return nExitCode;
}
}  // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority,
                           UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (!pfnThreadProc) return nullptr;
    CWinThread* pThread = new CWinThread;
    pThread->m_pfnThreadProc = pfnThreadProc;
    pThread->m_pThreadParams = pParam;
    auto* s = new ThreadStart{pThread, pfnThreadProc, pParam, PinModule((const void*)pfnThreadProc),
                              PinModule((const void*)&ThreadEntry)};
    DWORD tid = 0;
    // Created suspended in every case, so the handle, id and priority are in place before the
    // thread can run and perhaps delete pThread.
    HANDLE h = ::CreateThread(lpSecurityAttrs, nStackSize, ThreadEntry, s, CREATE_SUSPENDED, &tid);
    // No thread took over the record, so both pins and both objects are released here.
    if (!h) {
        if (s->hProcModule) ::FreeLibrary(s->hProcModule);
        if (s->hOwnModule) ::FreeLibrary(s->hOwnModule);
        delete s;
        delete pThread;
        return nullptr;
    }
    pThread->m_hThread = h;
    pThread->m_nThreadID = tid;
    if (nPriority != THREAD_PRIORITY_NORMAL) ::SetThreadPriority(h, nPriority);
    // A caller that passed CREATE_SUSPENDED must resume the thread itself.
    if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(h);
    return pThread;
}

void AfxEndThread(UINT nExitCode, BOOL bDelete) { AfxThreadStart::Finish(nExitCode, bDelete); }
