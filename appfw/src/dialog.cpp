/*
 * Runs modal and modeless dialogs from a named resource or a template in memory. Both ways store
 * the initialisation data in the object and then call the system, bracketed by the creation hook.
 * WM_INITDIALOG arrives inside that call and leads through HandleInitDialog to OnInitDialog, which
 * loads the controls with UpdateData(FALSE). OnOK reads them back with UpdateData(TRUE) and closes
 * the dialog only if that works.
 */
#include "internal.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

namespace {
struct DialogResources {
    LPCDLGTEMPLATEA lpTemplate = nullptr;
    const void* lpInit = nullptr;
    // 0 means the size is unknown: AfxExecuteDlgInit then has no end to check against and reads
    // until it meets a zero control id.
    SIZE_T nInitSize = 0;
};

DialogResources FindDialogResources(HINSTANCE hInst, LPCSTR lpszName) {
    // Template and initialisation data are stored under the same name with different resource
    // types. Either may be absent: callers must test lpTemplate, while a null lpInit just means
    // there are no lists to fill.
    DialogResources r;
    if (HRSRC hRes = ::FindResourceA(hInst, lpszName, MAKEINTRESOURCEA(5) /* RT_DIALOG */))
        if (HGLOBAL hMem = ::LoadResource(hInst, hRes))
            r.lpTemplate = (LPCDLGTEMPLATEA)::LockResource(hMem);
    if (HRSRC hRes = ::FindResourceA(hInst, lpszName, MAKEINTRESOURCEA(RT_DLGINIT_ID))) {
        if (HGLOBAL hMem = ::LoadResource(hInst, hRes)) {
            r.lpInit = ::LockResource(hMem);
            r.nInitSize = ::SizeofResource(hInst, hRes);
        }
    }
    return r;
}
}  // namespace

BOOL CDialog::CreateFromTemplate(HINSTANCE hInst, LPCDLGTEMPLATEA lpTemplate, HWND hWndParent,
                                 const void* lpDialogInit, SIZE_T nDialogInitSize) {
    if (m_hWnd || !lpTemplate) return FALSE;
    // Has to be set before the window is created, because WM_INITDIALOG is handled before the
    // create call returns.
    m_lpInitData = lpDialogInit;
    m_nInitDataSize = nDialogInitSize;
    AfxHookWindowCreate(this);
    HWND hWnd =
        ::CreateDialogIndirectParamA(hInst, lpTemplate, hWndParent, AfxDlgProc, (LPARAM)this);
    AfxUnhookWindowCreate();
    if (!hWnd) return FALSE;
    m_lpInitData = nullptr;
    m_nInitDataSize = 0;
    return TRUE;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
    if (pParentWnd) m_pParentWnd = pParentWnd;
    if (lpszTemplateName) m_lpszTemplateName = lpszTemplateName;
    HINSTANCE hInst = AfxGetResourceHandle();
    DialogResources r = FindDialogResources(hInst, lpszTemplateName);
    return CreateFromTemplate(hInst, r.lpTemplate, m_pParentWnd->GetSafeHwnd(), r.lpInit,
                              r.nInitSize);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd,
                             void* lpDialogInit) {
    if (pParentWnd) m_pParentWnd = pParentWnd;
    // No size is known for data passed in this way, so it must end with a zero control id.
    return CreateFromTemplate(AfxGetResourceHandle(), lpDialogTemplate, m_pParentWnd->GetSafeHwnd(),
                              lpDialogInit, 0);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd,
                                void* lpDialogInit) {
    // Only the pointers are kept, so the template and the data must stay valid until DoModal has
    // returned. DoModal prefers this template to the resource name.
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpDialogInit = lpDialogInit;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd) return -1;
    HINSTANCE hInst = AfxGetResourceHandle();
    DialogResources r;
    if (m_lpDialogTemplate) {
        r.lpTemplate = m_lpDialogTemplate;
        r.lpInit = m_lpDialogInit;
    } else if (m_lpszTemplateName) {
        r = FindDialogResources(hInst, m_lpszTemplateName);
    }
    if (!r.lpTemplate) return -1;

    HWND hOwner = m_pParentWnd->GetSafeHwnd();
    // Without a parent window the application's main window becomes the owner, so that it is
    // disabled while the dialog is up.
    if (!hOwner && g_afxApp && g_afxApp->m_pMainWnd) hOwner = g_afxApp->m_pMainWnd->GetSafeHwnd();
    if (hOwner) {
        // A child window cannot own a dialog, so this climbs to its top-level window. A control
        // inside a frame, for instance, leads to the frame itself.
        while (::GetWindowLongPtrA(hOwner, GWL_STYLE) & WS_CHILD) {
            HWND hParent = ::GetParent(hOwner);
            if (!hParent) break;
            hOwner = hParent;
        }
    }
    m_lpInitData = r.lpInit;
    m_nInitDataSize = r.nInitSize;
    // The system's dialog loop does the keyboard handling and passes a WM_QUIT on.
    AfxHookWindowCreate(this);
    INT_PTR nResult =
        ::DialogBoxIndirectParamA(hInst, r.lpTemplate, hOwner, AfxDlgProc, (LPARAM)this);
    AfxUnhookWindowCreate();
    m_lpInitData = nullptr;
    m_nInitDataSize = 0;
    // This is the value given to EndDialog, such as IDOK or IDCANCEL, or -1 if the dialog could
    // not be created.
    return nResult;
}

// This ends a modal loop. A modeless dialog is merely hidden by it, so such a class needs its own
// OnOK and OnCancel that call DestroyWindow.
void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    // The lists must be filled before OnInitDialog: its UpdateData(FALSE) may select a combo box
    // entry by index, which needs the entries to exist.
    if (m_lpInitData) AfxExecuteDlgInit(m_hWnd, m_lpInitData, m_nInitDataSize);
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    // TRUE lets the system give the focus to the first control. An override that sets the focus
    // itself has to return FALSE.
    return TRUE;
}

void CDialog::OnOK() {
    // A failed exchange keeps the dialog open so that the user can correct the entry.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    // Without a window there is nothing to exchange, and the bound variables are left as they are.
    if (!m_hWnd) return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // Unlike a plain SetFocus, this message also updates the default button's border. The TRUE
    // says that wParam holds a window handle.
    if (pWndCtrl) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, TRUE);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // Child dialogs are left to their host's loop (see dialog.h).
    if (!m_hWnd || (GetStyle() & WS_CHILD)) return FALSE;
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    // Keys meant for other windows are left alone; otherwise Tab or Enter typed elsewhere would
    // act on this dialog.
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
