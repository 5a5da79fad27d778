/*
 * Moves values between a dialog's controls and variables. m_bSaveAndValidate sets the direction:
 * true reads the control into the variable, false writes the variable to the control. Each
 * function gets its control through PrepareCtrl, and a missing control marks the exchange as
 * failed without stopping it, so later fields are still processed; CDialog::UpdateData reports the
 * failure at the end.
 */
#include "internal.h"

#include <cstdio>

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND hWnd = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (!hWnd) Fail();
    return hWnd;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd) return;  // bound once
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd && !rControl.SubclassWindow(hWnd)) pDX->Fail();
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!hWnd) return;
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(hWnd, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(hWnd, BM_SETCHECK, (WPARAM)value, 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!hWnd) return;
    // nIDC must name the first button of the group. The value is the index of the checked button,
    // or -1 if none is checked. Controls that are not radio buttons are passed over without being
    // counted: with radio, label, checked radio the result is 1.
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    do {
        if (::SendMessageA(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
            } else {
                ::SendMessageA(hWnd, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        // The group ends at the next sibling with WS_GROUP. The style is tested only after
        // stepping on, since the first button normally carries it too.
        hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
    } while (hWnd && !(::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_GROUP));
}

static void FailNumber(CDataExchange* pDX, HWND hCtl) {
    // The focus is set after the box has closed, because closing it gives the focus back to
    // wherever it was before.
    AfxMessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
    ::SetFocus(hCtl);
    pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!hWnd) return;
    if (pDX->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        int v = (int)::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &ok, TRUE);
        // Empty, non-numeric or out-of-range text leaves the variable unchanged.
        if (!ok) return FailNumber(pDX, hWnd);
        value = v;
    } else {
        ::SetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, (UINT)value, TRUE);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!hWnd) return;
    if (pDX->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        // Read as unsigned, so "-5" is rejected here but accepted by the int version.
        UINT v = ::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &ok, FALSE);
        if (!ok) return FailNumber(pDX, hWnd);
        value = v;
    } else {
        ::SetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, value, FALSE);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen) {
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // nMaxLen counts the terminator, so a size of 10 reads at most 9 characters and cuts longer
    // text without failing.
    if (!hWnd || nMaxLen <= 0) return;
    if (pDX->m_bSaveAndValidate)
        ::GetWindowTextA(hWnd, value, nMaxLen);
    else
        ::SetWindowTextA(hWnd, value);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    // An index of -1 stands for no selection in both directions: it is read when nothing is
    // chosen, and writing it clears the choice.
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!hWnd) return;
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWnd, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWnd, CB_SETCURSEL, (WPARAM)index, 0);
}
