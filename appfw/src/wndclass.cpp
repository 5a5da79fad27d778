// Window classes registered by this copy of the layer, for its own binary.
#include "internal.h"

#include <cstdio>
#include <set>
#include <string>

bool g_afxUnloading = false;

namespace {
// Names handed out stay valid until the module unloads; std::set nodes never move.
// Held by a plain pointer, not a static object: a module's global objects destroy
// their windows after its DllMain, among the static destructors, and the names
// must outlive them all for those classes to go then.
std::set<std::string>* g_pNames = nullptr;

std::set<std::string>& RegisteredNames() {
    if (!g_pNames) g_pNames = new std::set<std::string>;
    return *g_pNames;
}
}  // namespace

BOOL AfxRegisterClass(WNDCLASSA* lpWndClass) {
    if (!lpWndClass->hInstance) lpWndClass->hInstance = AfxGetInstanceHandle();
    WNDCLASSA existing;
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
    if (!::RegisterClassA(lpWndClass)) return FALSE;
    if (lpWndClass->hInstance == AfxGetInstanceHandle() &&
        !IS_INTRESOURCE(lpWndClass->lpszClassName))
        RegisteredNames().insert(lpWndClass->lpszClassName);
    return TRUE;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    char name[128];
    std::snprintf(name, sizeof name, "Bv:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(),
                  nClassStyle, (void*)hCursor, (void*)hbrBackground, (void*)hIcon);
    auto it = RegisteredNames().find(name);
    if (it != RegisteredNames().end()) return it->c_str();
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcA;  // the creation hook puts the layer's procedure in
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    if (!AfxRegisterClass(&wc)) return nullptr;
    return RegisteredNames().insert(name).first->c_str();
}

void AfxUnregisterWndClasses() {
    if (!g_pNames) return;
    const HINSTANCE hInst = AfxGetInstanceHandle();
    for (auto it = g_pNames->begin(); it != g_pNames->end();) {
        WNDCLASSA wc;
        if (::UnregisterClassA(it->c_str(), hInst) || !::GetClassInfoA(hInst, it->c_str(), &wc))
            it = g_pNames->erase(it);
        else
            ++it;  // still has windows
    }
    if (g_pNames->empty()) {
        delete g_pNames;
        g_pNames = nullptr;
    }
}
