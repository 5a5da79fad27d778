/*
 * Wraps a combo box: apart from Create, each method packs its arguments into one synchronous CB_
 * message and casts the reply. Items, selection and text live in the control, so nothing here can
 * go stale, and failures arrive as the control's own negative codes (CB_ERR, CB_ERRSPACE).
 */
#pragma once
#include <appfw/wnd.h>

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL, 0, 0); }
    int SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)nSelect, 0); }
    // In a CBS_SORT box the item lands at its sorted place, so use the returned index for
    // SetItemData.
    int AddString(LPCSTR lpszString) {
        return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString);
    }
    // Index -1 appends; unlike AddString this never sorts.
    int InsertString(int nIndex, LPCSTR lpszString) {
        return (int)SendMessage(CB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszString);
    }
    // Later items move down by one, so delete from the end when looping.
    int DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, nIndex, 0); }
    void ResetContent() { SendMessage(CB_RESETCONTENT, 0, 0); }
    // lpszText must hold GetLBTextLen(nIndex) + 1 characters.
    int GetLBText(int nIndex, LPSTR lpszText) const {
        return (int)SendMessage(CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)lpszText);
    }
    int GetLBTextLen(int nIndex) const {
        return (int)SendMessage(CB_GETLBTEXTLEN, (WPARAM)nIndex, 0);
    }
    int FindString(int nStartAfter, LPCSTR lpszString) const {
        return (int)SendMessage(CB_FINDSTRING, (WPARAM)nStartAfter, (LPARAM)lpszString);
    }
    // Start -1 searches the whole list; the match ignores case but must cover the entire string.
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
        return (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
    }
    int SelectString(int nStartAfter, LPCSTR lpszString) {
        return (int)SendMessage(CB_SELECTSTRING, (WPARAM)nStartAfter, (LPARAM)lpszString);
    }
    // An item whose data is -1 cannot be told from CB_ERR.
    DWORD_PTR GetItemData(int nIndex) const {
        return (DWORD_PTR)SendMessage(CB_GETITEMDATA, (WPARAM)nIndex, 0);
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return (int)SendMessage(CB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
    }
    BOOL LimitText(int nMaxChars) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)nMaxChars, 0); }
    DWORD GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL, 0, 0); }
    // Start goes in the low word and end in the high word; (0, -1) selects all the text.
    BOOL SetEditSel(int nStartChar, int nEndChar) {
        return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar));
    }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt, 0); }
    BOOL GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE, 0, 0); }
    int SetDroppedWidth(UINT nWidth) { return (int)SendMessage(CB_SETDROPPEDWIDTH, nWidth, 0); }
};
