// Shared internals of the layer (not installed).
#pragma once
#include <appfw/appfw.h>

#include <unordered_map>

// Window properties: the bound object and the window procedure it replaced.
extern const char kAfxPropObject[];
extern const char kAfxPropSuper[];

// Temporary wrappers of one thread, by handle. inMessage: made while a message
// was being dispatched, so freed when the outermost dispatch returns.
struct AfxTempEntry {
    CObject* pObject;
    bool bInMessage;
};
enum AfxTempKind { kTempWnd, kTempDC, kTempGdi, kTempMenu, kTempKinds };

struct AfxThreadState {
    CWnd* pWndInit = nullptr;  // object whose window is being created
    HHOOK hHookCbt = nullptr;
    int nHookRefs = 0;
    int nDispatchDepth = 0;
    MSG msgCur = {};
    std::unordered_map<void*, AfxTempEntry> temps[kTempKinds];
};

AfxThreadState* AfxGetThreadState();
void AfxFreeThreadState();

// The temporary wrapper of handle h of the given kind, made by create() on first use.
CObject* AfxGetTempObject(AfxTempKind kind, void* h, CObject* (*create)(void* h));
// Frees temporaries; bInMessageOnly: only those made during the dispatch that ends.
void AfxDeleteTempObjects(bool bInMessageOnly);

// Window binding (wndproc.cpp).
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void AfxHookWindowCreate(CWnd* pWnd);
// TRUE when the hook bound the object (its window was created).
BOOL AfxUnhookWindowCreate();

struct AfxWndBinding {
    // Binds pWnd to hWnd; bSubclass also routes the window's messages to it.
    static BOOL Bind(CWnd* pWnd, HWND hWnd, bool bSubclass);
    // Undoes Bind: restores the window procedure when it is still ours.
    static void Unbind(CWnd* pWnd);
    // The object bound to hWnd by any copy of the layer, or null.
    static CWnd* Lookup(HWND hWnd);
    static void PostNcDestroy(CWnd* pWnd) { pWnd->PostNcDestroy(); }
};

// Module state (globals.cpp).
extern CWinApp* g_afxApp;
extern bool g_afxIsLibrary;  // set by the layer's DllMain
extern bool g_afxOleInited;
void AfxOleTerm();
// Unregisters this binary's classes that no window uses any more; the others
// stay listed for the next call.
void AfxUnregisterWndClasses();
// Set while a module unloads. Its global objects destroy their windows only
// after the layer's DllMain, so each CWnd destructor then tries the classes again.
extern bool g_afxUnloading;

// Hands back a wrapper's handle and leaves the wrapper empty, so that nothing
// deletes or releases the handle twice.
template <class T>
static inline T AfxTake(T& h) {
    T old = h;
    h = nullptr;
    return old;
}
