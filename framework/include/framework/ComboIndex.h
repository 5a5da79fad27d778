// A stored index shown as a combo box's selection.
#pragma once
#include <windows.h>

// Selects the item of that index, or leaves the box without a selection when it has no
// such item: CB_SETCURSEL alone keeps the old selection on some platforms for an index
// past the list. True when an item is selected.
bool SelectComboIndex(HWND combo, DWORD index);
