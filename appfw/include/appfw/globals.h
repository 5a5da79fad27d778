// Framework-wide functions. Each binary has its own copy of their state.
#pragma once
#include <windows.h>

class CWnd;

// The binary that holds this copy of the layer (its &__ImageBase).
HINSTANCE AfxGetInstanceHandle();
// Where dialog templates, strings, bitmaps, menus and icons are loaded from;
// starts as AfxGetInstanceHandle().
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// A window class with these attributes, registered once for this binary (and
// unregistered when a module unloads); returns its generated name, valid for
// the life of the binary.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                           HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
// Registers lpWndClass (hInstance null: this binary) unless a class of that name
// already exists for its instance; classes of this binary are unregistered when
// a module unloads.
BOOL AfxRegisterClass(WNDCLASSA* lpWndClass);

// Caption: the application's m_pszAppName. The UINT form loads the text from
// the resource handle's string table.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = 0);

// OleInitialize for this thread; the program's WinMain calls OleUninitialize
// after ExitInstance.
BOOL AfxOleInit();
void AfxEnableControlContainer();

// Sets a window's text only when it differs from what the window holds: a control
// repaints on every WM_SETTEXT, even one that changes nothing.
void AfxSetWindowText(HWND hWndCtrl, LPCSTR lpszNew);

// Frees the calling thread's temporary CWnd/CDC/GDI/menu wrappers.
void AfxDeleteTempObjects();
// The message being dispatched on this thread (null outside a window procedure).
const MSG* AfxGetCurrentMessage();
