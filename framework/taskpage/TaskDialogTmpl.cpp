#include <framework/TaskDialogTmpl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <framework/HtmlHelp.h>
#include <framework/PageScale.h>
#include <framework/RegistryHelpers.h>
#include <framework/WorkerResult.h>

IMPLEMENT_DYNAMIC(CTaskDialogTmpl, CDialog)

BEGIN_MESSAGE_MAP(CTaskDialogTmpl, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CTaskDialogTmpl::CTaskDialogTmpl(UINT dialogId, CWnd* parent)
    : CDialog(dialogId, parent), m_szTaskId(), m_hModuleInstance(nullptr),
      m_hHostResources(nullptr),
      m_hPageBrush(CGdiHandle<HBRUSH>::Owned(CreateSolidBrush(kTaskPageColour))),
      m_bCustomBackground(1), m_dwFlags(0), m_szRegKey(), m_bChanged(0), m_bRebootNeeded(0),
      m_nFirstTip(0), m_nLastTip(0) {}

CTaskDialogTmpl::~CTaskDialogTmpl() = default;

void CTaskDialogTmpl::SetTaskId(const char* taskId) {
    lstrcpynA(m_szTaskId, taskId, sizeof(m_szTaskId));
}

// lastIndex is an inclusive offset, not a resource id: a first tip of 100 and a last index of 4
// cover strings 100 to 104.
void CTaskDialogTmpl::SetTipRange(UINT firstTip, unsigned lastIndex) {
    m_nFirstTip = static_cast<int>(firstTip);
    m_nLastTip = lastIndex;
    m_dwFlags |= TaskPageFlags::HasTips;
}

void CTaskDialogTmpl::FillTaskInfo(TASKINFO* info, UINT bitmapId, UINT captionId) {
    if (!m_hTaskBitmap)
        m_hTaskBitmap.Reset(LoadBitmapA(m_hModuleInstance, MAKEINTRESOURCEA(bitmapId)));
    info->bitmap = m_hTaskBitmap;
    info->caption[0] = '\0';
    LoadStringA(m_hModuleInstance, captionId, info->caption, sizeof(info->caption));
}

void CTaskDialogTmpl::ShowHelpTopic(const char* group, const char* topic) {
    char path[MAX_PATH];
    const int n = std::snprintf(path, sizeof(path),
                                "bvxhelp.chm::/Using Brisvane/Modules/%s/%s.html", group, topic);
    if (n < 0 || n >= static_cast<int>(sizeof(path))) return;
    OpenHtmlHelp(m_hWnd, path, kHelpDisplayTopic, 0);
}

void CTaskDialogTmpl::SetChanged(int applyButtonId) {
    m_bChanged = 1;
    if (applyButtonId) ::EnableWindow(::GetDlgItem(m_hWnd, applyButtonId), TRUE);
}

void CTaskDialogTmpl::ClearChanged(int applyButtonId) {
    m_bChanged = 0;
    if (applyButtonId) ::EnableWindow(::GetDlgItem(m_hWnd, applyButtonId), FALSE);
}

std::string CTaskDialogTmpl::LoadModuleString(UINT id) const {
    char buffer[1024];
    // On failure the buffer is not relied upon: the returned count of 0 gives an empty string.
    const int n = LoadStringA(m_hModuleInstance, id, buffer, sizeof(buffer));
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

BOOL CTaskDialogTmpl::CreatePage(UINT dialogId, CWnd* parent, const char* settingsRoot,
                                 BOOL uninstallMode) {
    // The key name is set before the window exists: dialog initialisation reads from it.
    const int n = std::snprintf(m_szRegKey, sizeof(m_szRegKey), "%s\\%s",
                                settingsRoot ? settingsRoot : "", m_szTaskId);
    if (n < 0) m_szRegKey[0] = '\0';
    if (uninstallMode) m_dwFlags |= TaskPageFlags::UninstallMode;
    // Page templates hold common controls (progress bars, list views, trackbars, date
    // pickers) whose classes the host need not have registered.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    return CDialog::Create(dialogId, parent);
}

void CTaskDialogTmpl::SetInstances(HINSTANCE module, HINSTANCE hostResources) {
    m_hModuleInstance = module;
    m_hHostResources = hostResources;
}

// From here on, most bodies are neutral defaults: they do nothing or report that there is nothing.
void CTaskDialogTmpl::GetTaskInfo(TASKINFO*) {}
DWORD CTaskDialogTmpl::GetFlags() { return m_dwFlags; }
void CTaskDialogTmpl::Reserved1() {}
void CTaskDialogTmpl::Reserved2() {}
bool CTaskDialogTmpl::SaveState(void**, int*) { return false; }
bool CTaskDialogTmpl::LoadState(const void*, int) { return false; }
void CTaskDialogTmpl::ApplyChanges() {}
void CTaskDialogTmpl::UndoChanges() {}
bool CTaskDialogTmpl::IsChanged() { return m_bChanged != 0; }
bool CTaskDialogTmpl::IsRebootNeeded() { return m_bRebootNeeded != 0; }
void CTaskDialogTmpl::Reserved3() {}

// Hands out a malloc block that the caller returns through FreeTip, or null when no tip range is
// set or memory runs out. Each tip request advances the stored counter.
void CTaskDialogTmpl::GetTip(char** text) {
    if (m_nFirstTip == 0) {
        *text = nullptr;
        return;
    }
    DWORD last = 0;
    DWORD size = sizeof(last);
    if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, "LastTip", &last, nullptr, &size) !=
        ERROR_SUCCESS) {
        // A failed read may have touched the variable. Starting from 0 makes index 1 the first tip
        // shown, provided the range has one.
        last = 0;
    }
    unsigned index = last + 1u;
    // Wraps after the last tip: with a last index of 4, a stored 4 becomes 5 and then 0. A larger
    // stored number also ends at 0.
    if (index > m_nLastTip) index = 0;

    char buffer[1024];
    if (LoadStringA(m_hModuleInstance, static_cast<UINT>(m_nFirstTip) + index, buffer,
                    sizeof(buffer)) <= 0) {
        buffer[0] = '\0';
    }
    DWORD stored = index;
    // The index is stored even if its string could not be loaded, so one missing string does not
    // hold up the rotation.
    RegWriteValue(HKEY_CURRENT_USER, m_szRegKey, "LastTip", &stored, REG_BINARY, sizeof(stored), 1);

    const size_t length = std::strlen(buffer) + 1;
    *text = static_cast<char*>(std::malloc(length));
    if (*text) std::memcpy(*text, buffer, length);
}

void CTaskDialogTmpl::FreeTip(char** text) {
    if (!text || !*text) return;
    std::free(*text);
    *text = nullptr;
}

void CTaskDialogTmpl::ShowHelp(HELPINFO*) {}
BOOL CTaskDialogTmpl::OnHostNotify(WPARAM, LPARAM) { return FALSE; }
void CTaskDialogTmpl::OnUninstall() {}
void CTaskDialogTmpl::Reserved4(void*) {}

BOOL CTaskDialogTmpl::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    FitHeaderBitmap(m_hWnd, &m_headerBitmap);
    return result;
}

void CTaskDialogTmpl::OnNcDestroy() {
    // Results that workers posted and the page never took would be lost with the window.
    FreeWorkerResults(m_hWnd);
    CDialog::OnNcDestroy();
}

// CDialog's own handlers would end the dialog on Enter or Escape; a page has to stay open inside
// its host.
void CTaskDialogTmpl::OnOK() {}
void CTaskDialogTmpl::OnCancel() {}

HBRUSH CTaskDialogTmpl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (m_bCustomBackground && (nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_STATIC)) {
        // Without transparent mode the text would be drawn on a box in the DC's background colour
        // instead of the page colour.
        pDC->SetBkMode(TRANSPARENT);
        return m_hPageBrush;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CTaskDialogTmpl::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillRect(&client, m_hPageBrush);
    // TRUE reports the background as erased, so no further erasing takes place.
    return TRUE;
}
