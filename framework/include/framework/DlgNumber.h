// The one rule for "a valid unsigned number" typed into a dialog control: optional
// blanks (spaces, tabs) around decimal digits whose value is at most 4294967295.
// A sign, letters, an empty text or a larger value are not a number.
#pragma once
#include <windows.h>

// true and *value set when text is such a number; *value untouched otherwise.
bool ParseUnsignedNumber(const char* text, DWORD* value);

// The same rule applied to the whole text of control id of dlg.
bool GetDlgItemUnsigned(HWND dlg, int id, DWORD* value);
