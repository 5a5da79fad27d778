// Dialog initialisation data; the format is described in appfw/dialog.h.
#include "internal.h"

#include <cstring>

BOOL AfxExecuteDlgInit(HWND hDlg, const void* lpData, SIZE_T nSize) {
    const BYTE* p = static_cast<const BYTE*>(lpData);
    const BYTE* end = nSize ? p + nSize : nullptr;
    auto left = [&](SIZE_T n) { return !end || (SIZE_T)(end - p) >= n; };
    while (left(sizeof(WORD))) {
        WORD nIDC, nMsg;
        std::memcpy(&nIDC, p, sizeof nIDC);
        if (nIDC == 0) return TRUE;
        if (!left(2 * sizeof(WORD))) return FALSE;
        std::memcpy(&nMsg, p + 2, sizeof nMsg);
        p += 2 * sizeof(WORD);
        const char* text = reinterpret_cast<const char*>(p);
        SIZE_T nLen = end ? strnlen(text, (SIZE_T)(end - p)) : std::strlen(text);
        if (!left(nLen + 1)) return FALSE;  // unterminated text
        p += nLen + 1;
        UINT nInsert;
        if (nMsg == CB_ADDSTRING || nMsg == CB_INSERTSTRING)
            nInsert = CB_INSERTSTRING;
        else if (nMsg == LB_ADDSTRING || nMsg == LB_INSERTSTRING)
            nInsert = LB_INSERTSTRING;
        else
            return FALSE;
        // Insert at the end: the given order, never sorted.
        ::SendDlgItemMessageA(hDlg, nIDC, nInsert, (WPARAM)-1, (LPARAM)text);
    }
    // Resources are padded; running out right after a record is a clean end too.
    return TRUE;
}
