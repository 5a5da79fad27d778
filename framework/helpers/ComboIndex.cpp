/*
 * Selects a combo item only after a range check, otherwise clears the selection.
 */
#include <framework/ComboIndex.h>

bool SelectComboIndex(HWND combo, DWORD index) {
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    // Without count > 0, a CB_ERR count (-1) would cast to 4294967295 and admit nearly every
    // index.
    if (count > 0 && index < static_cast<DWORD>(count) &&
        SendMessageA(combo, CB_SETCURSEL, index, 0) == static_cast<LRESULT>(index))
        return true;
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return false;
}
