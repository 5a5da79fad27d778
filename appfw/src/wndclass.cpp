// Window classes registered by this copy of the layer, for its own binary.
#include "internal.h"

#include <cstdio>
#include <set>
#include <string>

namespace {
// Names handed out stay valid for the binary's life; std::set nodes never move.
std::set<std::string>& RegisteredNames() {
  static std::set<std::string> names;
  return names;
}
}  // namespace

BOOL AfxRegisterClass(WNDCLASSA* lpWndClass) {
  if (!lpWndClass->hInstance) lpWndClass->hInstance = AfxGetInstanceHandle();
  WNDCLASSA existing;
  if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
  if (!::RegisterClassA(lpWndClass)) return FALSE;
  if (lpWndClass->hInstance == AfxGetInstanceHandle() && !IS_INTRESOURCE(lpWndClass->lpszClassName))
    RegisteredNames().insert(lpWndClass->lpszClassName);
  return TRUE;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  char name[128];
  std::snprintf(name, sizeof name, "Bv:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), nClassStyle,
                (void*)hCursor, (void*)hbrBackground, (void*)hIcon);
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
  for (const std::string& name : RegisteredNames())
    ::UnregisterClassA(name.c_str(), AfxGetInstanceHandle());
  RegisteredNames().clear();
}
