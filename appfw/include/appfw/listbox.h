/*
 * Turns list box calls into LB_ messages sent to the control's window, which keeps the strings,
 * selection and item data itself. The window must therefore exist before they are used. Failures
 * come back as negative values such as LB_ERR (-1), so compare results with 0 or LB_ERR rather
 * than testing them as true or false.
 */
#pragma once
#include <appfw/wnd.h>

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)SendMessage(LB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return (int)SendMessage(LB_GETCURSEL, 0, 0); }
    int SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)nSelect, 0); }
    int GetSel(int nIndex) const { return (int)SendMessage(LB_GETSEL, (WPARAM)nIndex, 0); }
    /* This message takes the flag first and the index second, unlike its neighbours. It is for
       multiple-selection lists, where index -1 changes all items. */
    int SetSel(int nIndex, BOOL bSelect = TRUE) {
        return (int)SendMessage(LB_SETSEL, bSelect, nIndex);
    }
    int GetSelCount() const { return (int)SendMessage(LB_GETSELCOUNT, 0, 0); }
    int AddString(LPCSTR lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    int InsertString(int nIndex, LPCSTR lpszItem) {
        return (int)SendMessage(LB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszItem);
    }
    int DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex, 0); }
    void ResetContent() { SendMessage(LB_RESETCONTENT, 0, 0); }
    /* No buffer size is passed, so lpszBuffer must hold GetTextLen(nIndex) + 1 characters. */
    int GetText(int nIndex, LPSTR lpszBuffer) const {
        return (int)SendMessage(LB_GETTEXT, (WPARAM)nIndex, (LPARAM)lpszBuffer);
    }
    int GetTextLen(int nIndex) const { return (int)SendMessage(LB_GETTEXTLEN, (WPARAM)nIndex, 0); }
    /* Matches by prefix, starting after nStartAfter and wrapping round; -1 searches from the top. */
    int FindString(int nStartAfter, LPCSTR lpszItem) const {
        return (int)SendMessage(LB_FINDSTRING, (WPARAM)nStartAfter, (LPARAM)lpszItem);
    }
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
        return (int)SendMessage(LB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
    }
    /* An error also reads as LB_ERR, so a stored value of -1 cannot be told from a failure. */
    DWORD_PTR GetItemData(int nIndex) const {
        return (DWORD_PTR)SendMessage(LB_GETITEMDATA, (WPARAM)nIndex, 0);
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return (int)SendMessage(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
    }
    int GetTopIndex() const { return (int)SendMessage(LB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return (int)SendMessage(LB_SETTOPINDEX, (WPARAM)nIndex, 0); }
};
