// CDialog: modeless (Create, CreateIndirect) and modal (DoModal) dialogs.
//
// The dialog window is bound like any CWnd (hooked at creation, messages through
// the map), so every handler's result is the window procedure's own result:
// WM_CTLCOLOR* handlers return their brush directly, other results need no
// DWLP_MSGRESULT juggling. WM_INITDIALOG fills the dialog's initialisation data
// (below) and then calls OnInitDialog. Controls of the template are not bound to
// objects; DDX_Control or SubclassDlgItem binds one.
//
// Keyboard navigation: a modal dialog runs the system's dialog loop. A modeless
// top-level dialog calls IsDialogMessage from its PreTranslateMessage. A child
// dialog (WS_CHILD, such as a task page) does not: the program that hosts it gives
// keyboard messages aimed into it to IsDialogMessage on its handle itself, so no
// message is handled twice.
//
// Dialog initialisation data: a resource of type 240 (RT_DLGINIT_ID) with the
// dialog's own id, read when the dialog is created from a resource. Its bytes are
// records, one after another without padding:
//     WORD  control id
//     WORD  message: CB_ADDSTRING (0x0143) or LB_ADDSTRING (0x0180)
//     BYTE  text[]: the item text, zero-terminated
// and a WORD 0 in place of the next control id ends the data. Items are appended
// in record order and never sorted (CB_INSERTSTRING/LB_INSERTSTRING at the end),
// even in a sorted box. In a resource script (windres), as a user-defined resource:
//     #include <appfw/afxres.h>
//     159 RT_DLGINIT_ID
//     BEGIN
//       1001, 0x0143, "Modem\0",
//       1001, 0x0143, "LAN\0",
//       0
//     END
// (numbers are WORDs, "\0" ends each text). appfw/dlginit.rh has macros for it.
#pragma once
#include <appfw/wnd.h>

class CDialog;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
    // Validation failures mark this; UpdateData then returns FALSE.
    BOOL m_bFailed = FALSE;
    HWND PrepareCtrl(int nIDC);
    void Fail() { m_bFailed = TRUE; }
};

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() {}
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Modeless, from the current resource handle (AfxGetResourceHandle).
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    // Modeless, from a template in memory; lpDialogInit: initialisation data or null.
    virtual BOOL CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd = nullptr,
                                void* lpDialogInit = nullptr);

    // Modal: from the template id given to the constructor (current resource
    // handle), or from the one given to InitModalIndirect. Returns the EndDialog
    // code, or -1 when the dialog cannot be created. A WM_QUIT that arrives while
    // it runs ends it and stays in the queue for the outer loop.
    virtual INT_PTR DoModal();
    BOOL InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd = nullptr,
                           void* lpDialogInit = nullptr);

    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
    void SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The dialog's init: UpdateData(FALSE) (so DDX_Control binds the controls),
    // then TRUE to let the system set the focus.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE) and, when that succeeds, EndDialog(IDOK).
    virtual void OnOK();
    // EndDialog(IDCANCEL).
    virtual void OnCancel();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    LPCSTR m_lpszTemplateName = nullptr;  // a MAKEINTRESOURCE id or a name
    LPCDLGTEMPLATEA m_lpDialogTemplate = nullptr;
    void* m_lpDialogInit = nullptr;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    BOOL CreateFromTemplate(HINSTANCE hInst, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                            const void* lpDialogInit, SIZE_T nDialogInitSize);
    const void* m_lpInitData = nullptr;  // the data of the creation in progress
    SIZE_T m_nInitDataSize = 0;
};

// Fills the controls of hDlg from initialisation data in the format above;
// nSize bounds the data (0 for "ends at its WORD 0"). FALSE on malformed data,
// after adding what came before the fault.
BOOL AfxExecuteDlgInit(HWND hDlg, const void* lpData, SIZE_T nSize);

// Binds rControl to the dialog's control nIDC the first time (subclassing it).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Check box state: 0, 1 or 2.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Radio group starting at nIDC: index of the checked button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
// A char buffer of nMaxLen characters including the terminating zero.
void DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
