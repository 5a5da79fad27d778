/*
 * Keeps one state record per thread, made on first request and freed on demand along with the
 * thread's temporary objects and hook.
 */
#include "internal.h"

namespace {
thread_local AfxThreadState* t_pState = nullptr;
}

AfxThreadState* AfxGetThreadState() {
    if (!t_pState) t_pState = new AfxThreadState;
    return t_pState;
}

void AfxFreeThreadState() {
    if (!t_pState) return;
    // Must precede the delete, since it reads the state through AfxGetThreadState.
    AfxDeleteTempObjects(false);
    if (t_pState->hHookCbt) ::UnhookWindowsHookEx(t_pState->hHookCbt);
    delete t_pState;
    t_pState = nullptr;
}

const MSG* AfxGetCurrentMessage() {
    AfxThreadState* ts = AfxGetThreadState();
    return ts->nDispatchDepth > 0 ? &ts->msgCur : nullptr;
}
