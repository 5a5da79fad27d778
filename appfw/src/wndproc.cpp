// Binding windows to objects and routing their messages.
#include "internal.h"

// The bound object is kept in the window twice. GWLP_USERDATA is read without a
// round trip to the window server, which a property lookup costs under Wine on every
// message; the property, which only this layer sets, tells our user data from a
// value someone else stored in a window we did not bind.
const char kAfxPropObject[] = "appfw.CWnd";
const char kAfxPropSuper[] = "appfw.Super";

static WNDPROC SuperOf(HWND hWnd) {
    WNDPROC p = (WNDPROC)::GetPropA(hWnd, kAfxPropSuper);
    return p ? p : ::DefWindowProcA;
}

static CWnd* UserDataOf(HWND hWnd) { return (CWnd*)::GetWindowLongPtrA(hWnd, GWLP_USERDATA); }

CWnd* AfxWndBinding::Lookup(HWND hWnd) {
    if (!hWnd) return nullptr;
    CWnd* pHint = UserDataOf(hWnd);
    if (!pHint) return nullptr;  // every bound window holds its object there
    // Another program's object is no address of ours (asked only of windows with data).
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid != ::GetCurrentProcessId()) return nullptr;
    // Our own procedure means this copy of the layer bound the window, and then the
    // user data is ours (Bind refuses a window whose user data is taken).
    if ((WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == AfxWndProc)
        return pHint->m_hWnd == hWnd ? pHint : nullptr;
    CWnd* pBound = (CWnd*)::GetPropA(hWnd, kAfxPropObject);
    return pBound == pHint ? pBound : nullptr;
}

BOOL AfxWndBinding::Bind(CWnd* pWnd, HWND hWnd, bool bSubclass) {
    if (!hWnd || !::IsWindow(hWnd)) return FALSE;
    CWnd* pBound = Lookup(hWnd);
    if (pBound && pBound != pWnd) return FALSE;
    if (!pBound) {
        if (UserDataOf(hWnd)) return FALSE;  // someone else's data: the window is not ours
        if (!::SetPropA(hWnd, kAfxPropObject, pWnd)) return FALSE;
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)pWnd);
        pWnd->m_hWnd = hWnd;
    }
    if (bSubclass) {
        WNDPROC current = (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC);
        if (current != AfxWndProc) {
            pWnd->PreSubclassWindow();
            ::SetPropA(hWnd, kAfxPropSuper, (HANDLE)current);
            pWnd->m_pfnSuper = current;
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
        }
    }
    return TRUE;
}

void AfxWndBinding::Unbind(CWnd* pWnd) {
    HWND hWnd = pWnd->m_hWnd;
    if (!hWnd) return;
    if (Lookup(hWnd) == pWnd) {
        // Someone may have subclassed on top of us; then our procedure stays in the
        // chain and forwards through the saved super procedure.
        if ((WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == AfxWndProc && pWnd->m_pfnSuper) {
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)pWnd->m_pfnSuper);
            ::RemovePropA(hWnd, kAfxPropSuper);
        }
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        ::RemovePropA(hWnd, kAfxPropObject);
    }
    pWnd->m_hWnd = nullptr;
    pWnd->m_pfnSuper = nullptr;
}

// Runs after the message map saw WM_NCDESTROY: unbind, forget the main window,
// then let the object finish (a frame deletes itself there).
static void AfterNcDestroy(CWnd* pWnd, HWND hWnd) {
    if (AfxWndBinding::Lookup(hWnd) != pWnd) {
        // The handler unbound it already; only drop what is left on the window.
        ::RemovePropA(hWnd, kAfxPropSuper);
        return;
    }
    AfxWndBinding::Unbind(pWnd);
    ::RemovePropA(hWnd, kAfxPropSuper);
    if (g_afxApp && g_afxApp->m_pMainWnd == pWnd) {
        g_afxApp->m_pMainWnd = nullptr;
        if (!g_afxIsLibrary) ::PostQuitMessage(0);
    }
    AfxWndBinding::PostNcDestroy(pWnd);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AfxThreadState* ts = AfxGetThreadState();
    MSG saved = ts->msgCur;
    ts->msgCur.hwnd = hWnd;
    ts->msgCur.message = message;
    ts->msgCur.wParam = wParam;
    ts->msgCur.lParam = lParam;
    ++ts->nDispatchDepth;

    // From here on pWnd may be deleted by its own handler: it is touched again
    // only for WM_NCDESTROY, whose handlers must leave the deleting to PostNcDestroy.
    LRESULT lResult = pWnd->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) AfterNcDestroy(pWnd, hWnd);

    --ts->nDispatchDepth;
    ts->msgCur = saved;
    if (ts->nDispatchDepth == 0) AfxDeleteTempObjects(true);
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only this layer's windows come here, so their user data is the bound object.
    CWnd* pWnd = UserDataOf(hWnd);
    if (!pWnd || pWnd->m_hWnd != hWnd) {
        // Orphaned: unbound while another subclass sat on top of ours.
        if (message == WM_NCDESTROY) {
            WNDPROC super = SuperOf(hWnd);
            ::RemovePropA(hWnd, kAfxPropSuper);
            return ::CallWindowProcA(super, hWnd, message, wParam, lParam);
        }
        return ::CallWindowProcA(SuperOf(hWnd), hWnd, message, wParam, lParam);
    }
    return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

// Dialogs are bound by the creation hook, so their messages reach the map
// through AfxWndProc before the dialog manager sees them; this procedure only
// answers what the dialog manager still asks. WM_INITDIALOG arrives here only
// when the hook could not bind the dialog: bind it now.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    CWnd* pWnd = reinterpret_cast<CWnd*>(lParam);
    if (pWnd && !CWnd::FromHandlePermanent(hWnd) && AfxWndBinding::Bind(pWnd, hWnd, true))
        return (INT_PTR)AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
    return TRUE;
}

// ---- creation hook ----

static bool IsImeWindow(HWND hWnd) {
    char cls[32] = "";
    ::GetClassNameA(hWnd, cls, sizeof cls);
    return lstrcmpiA(cls, "IME") == 0 || lstrcmpiA(cls, "MSCTFIME UI") == 0;
}

static void RemoveCbtHook(AfxThreadState* ts) {
    if (!ts->hHookCbt) return;
    ::UnhookWindowsHookEx(ts->hHookCbt);
    ts->hHookCbt = nullptr;
}

static LRESULT CALLBACK AfxCbtHook(int nCode, WPARAM wParam, LPARAM lParam) {
    AfxThreadState* ts = AfxGetThreadState();
    if (nCode == HCBT_CREATEWND && ts->pWndInit) {
        HWND hWnd = (HWND)wParam;
        if (!IsImeWindow(hWnd)) {
            CWnd* pWnd = ts->pWndInit;
            ts->pWndInit = nullptr;
            AfxWndBinding::Bind(pWnd, hWnd, true);
        }
    }
    const LRESULT lResult = ::CallNextHookEx(ts->hHookCbt, nCode, wParam, lParam);
    // Once bound, the hook has nothing left to do; left in place it would be called
    // (a round trip to the window server each) for every control a dialog creates.
    if (!ts->pWndInit) RemoveCbtHook(ts);
    return lResult;
}

void AfxHookWindowCreate(CWnd* pWnd) {
    AfxThreadState* ts = AfxGetThreadState();
    ++ts->nHookRefs;
    if (!ts->hHookCbt)
        ts->hHookCbt = ::SetWindowsHookExA(WH_CBT, AfxCbtHook, nullptr, ::GetCurrentThreadId());
    ts->pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate() {
    AfxThreadState* ts = AfxGetThreadState();
    BOOL bBound = ts->pWndInit == nullptr;
    ts->pWndInit = nullptr;
    if (--ts->nHookRefs == 0) RemoveCbtHook(ts);
    return bBound;
}
