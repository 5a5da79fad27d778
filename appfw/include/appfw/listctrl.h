/*
 * Drives a list view by sending LVM_ messages to its window, which holds the rows, columns and
 * selection, and adds a scope object that stops redrawing during bulk inserts. Columns come first
 * in report view, then rows through InsertItem, then the other cells through SetItemText. Rows are
 * addressed by index, and indexes shift when rows are inserted, deleted or sorted.
 */
#pragma once
#include <appfw/wnd.h>

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() {}
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT, 0, 0); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS, 0, 0); }
    BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)nItem, 0); }
    // Inserts a whole row, so iSubItem must be 0. Returns the row's actual index, which can differ
    // from iItem in a sorted list, or -1.
    int InsertItem(const LVITEMA* pItem) {
        return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)pItem);
    }
    int InsertItem(int nItem, LPCSTR lpszItem);
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage);
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
    int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const;
    BOOL GetItem(LVITEMA* pItem) const { return (BOOL)SendMessage(LVM_GETITEMA, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEMA* pItem) { return (BOOL)SendMessage(LVM_SETITEMA, 0, (LPARAM)pItem); }
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const {
        return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)nItem, nMask);
    }
    // The search starts after nItem, so pass -1 to begin and then each result until -1 returns.
    // With rows 2 and 5 selected, LVNI_SELECTED gives 2, 5, -1.
    int GetNextItem(int nItem, int nFlags) const {
        return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)nItem, MAKELPARAM(nFlags, 0));
    }
    UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT, 0, 0); }
    int InsertColumn(int nCol, const LVCOLUMNA* pColumn) {
        return (int)SendMessage(LVM_INSERTCOLUMNA, (WPARAM)nCol, (LPARAM)pColumn);
    }
    int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)nCol, 0); }
    int GetColumnWidth(int nCol) const {
        return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)nCol, 0);
    }
    BOOL SetColumnWidth(int nCol, int cx) {
        return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)nCol, MAKELPARAM(cx, 0));
    }
    DWORD GetExtendedStyle() const {
        return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    }
    // The zero mask replaces the whole set of extended styles. To add one, combine it with
    // GetExtendedStyle() first.
    DWORD SetExtendedStyle(DWORD dwNewStyle) {
        return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)dwNewStyle);
    }
    // Returns the previous list. Without LVS_SHAREIMAGELISTS the control destroys its image lists
    // with itself, so a CImageList that also owns the handle must Detach it.
    HIMAGELIST SetImageList(HIMAGELIST hImageList, int nImageListType) {
        return (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, (WPARAM)nImageListType,
                                       (LPARAM)hImageList);
    }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
        return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)nItem, bPartialOK);
    }
    BOOL SetBkColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, (LPARAM)cr); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, (LPARAM)cr); }
    BOOL SetTextBkColor(COLORREF cr) {
        return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, (LPARAM)cr);
    }
    // The wrapper may be a temporary one, so use it at once and do not store it.
    CWnd* GetHeaderCtrl() const { return FromHandle((HWND)SendMessage(LVM_GETHEADER, 0, 0)); }
};

// Holds a list view's layout and painting off while rows go in: without it every
// inserted row or cell lays out the header again. The list repaints itself once when
// the fill ends.
class CListFill {
public:
    // WM_SETREDRAW is a switch, not a counter: with two of these nested on one list, the inner
    // one's end turns drawing on again.
    explicit CListFill(HWND hList) : m_hList(hList) {
        ::SendMessageA(m_hList, WM_SETREDRAW, FALSE, 0);
    }
    // Copies the handle now, so the control's window must already exist and should outlast this
    // object.
    explicit CListFill(CListCtrl& list) : CListFill(list.m_hWnd) {}
    // Runs on early returns as well, so a fill that stops halfway does not leave the list frozen.
    ~CListFill() { ::SendMessageA(m_hList, WM_SETREDRAW, TRUE, 0); }
    CListFill(const CListFill&) = delete;
    CListFill& operator=(const CListFill&) = delete;

private:
    HWND m_hList;
};
