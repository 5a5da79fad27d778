// The "Ping center" page: a ping on demand or repeated at an interval (AutoPing), each
// on a worker thread of its own that posts its outcome back to the page window.
#include "NetPingWork.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include <framework/PageScale.h>
#include <framework/RegistryHelpers.h>

#include "Pages.h"
#include "resource.h"

namespace {

constexpr UINT_PTR kAutoPingTimer = 1;
constexpr int kHostTextSize = 255;  // the edits' texts: 254 characters and the zero
static_assert(sizeof(SYSTEMTIME) == 16, "\"AutoPing_Interval\" is a 16-byte SYSTEMTIME");

// Each ping leaves as a PINGJOB from StartPing and comes back as a WM_PING_RESULT message, so the
// controls are read and written on the window thread. Automatic pings are driven by a timer. The
// settings live in the controls while the page is open: OnInitDialog loads them and OnDestroy
// stores them.
class CNetPingDialog : public CTaskDialogTmpl {
    DECLARE_DYNAMIC(CNetPingDialog)

public:
    CNetPingDialog();

    BOOL OnInitDialog() override;
    void GetTaskInfo(TASKINFO* info) override {
        FillTaskInfo(info, PING_TASK_BITMAP, PING_CAPTION);
    }
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("InternetAndNetwork", "stayconnected"); }

protected:
    void DoDataExchange(CDataExchange*) override {}

    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnPing();
    afx_msg void OnCheckConnectionClicked();
    afx_msg void OnStartAutoPing();
    afx_msg void OnStopAutoPing();
    afx_msg LRESULT OnPingStarted(WPARAM, LPARAM);
    afx_msg LRESULT OnPingResult(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void StartPing(PingKind kind, int hostId);
    void SetAutoPingRunning(bool running);
    void ReadText(const char* name, char (&text)[kHostTextSize]);

    // Holds the timer's id from construction on, so it does not tell whether automatic pinging is
    // running.
    UINT_PTR m_nTimerId;
    // Follows the check box and is copied into each job, so that the worker need not read the
    // control.
    BOOL m_bCheckConnection;
};

IMPLEMENT_DYNAMIC(CNetPingDialog, CTaskDialogTmpl)

BEGIN_MESSAGE_MAP(CNetPingDialog, CTaskDialogTmpl)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_PING_PING, OnPing)
    ON_BN_CLICKED(IDC_PING_CHECK_CONNECTION, OnCheckConnectionClicked)
    ON_BN_CLICKED(IDC_PING_START, OnStartAutoPing)
    ON_BN_CLICKED(IDC_PING_STOP, OnStopAutoPing)
    ON_MESSAGE(WM_PING_STARTED, OnPingStarted)
    ON_MESSAGE(WM_PING_RESULT, OnPingResult)
END_MESSAGE_MAP()

CNetPingDialog::CNetPingDialog()
    : CTaskDialogTmpl(PING_DIALOG, nullptr), m_nTimerId(kAutoPingTimer), m_bCheckConnection(1) {
    SetTaskId("Network.PingModule");
}

// Leaves text terminated whatever the registry held: a failed read gives an empty text, and a
// value that fills all 255 bytes loses its last one to the zero.
void CNetPingDialog::ReadText(const char* name, char (&text)[kHostTextSize]) {
    DWORD size = sizeof(text);
    if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, name, text, nullptr, &size) != ERROR_SUCCESS)
        size = 0;
    // A stored text need not end with its zero.
    text[size < sizeof(text) ? size : sizeof(text) - 1] = '\0';
}

BOOL CNetPingDialog::OnInitDialog() {
    CTaskDialogTmpl::OnInitDialog();

    char host[kHostTextSize] = "";
    char autoHost[kHostTextSize] = "";
    SYSTEMTIME interval = {};
    DWORD intervalSize = 0;
    DWORD autoPing = 0;
    m_bCheckConnection = 1;

    CRegKey key;
    // The key is opened just to see whether it exists, since the reads below name it by path.
    // Without it the defaults stand: empty hosts, no interval, no automatic start and the
    // connection check on.
    if (key.Open(HKEY_CURRENT_USER, m_szRegKey, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
        key.Close();
        ReadText("URL", host);
        ReadText("AutoPing_URL", autoHost);
        intervalSize = sizeof(interval);
        if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, "Autoping_Interval", &interval, nullptr,
                         &intervalSize) != ERROR_SUCCESS) {
            // A failed read becomes size 0, so the one size comparison further down covers both a
            // missing value and one of the wrong length.
            intervalSize = 0;
        }
        DWORD value = 0;
        DWORD size = sizeof(value);
        if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, "AutoPing_Enable", &value, nullptr,
                         &size) == ERROR_SUCCESS &&
            size == sizeof(value)) {
            autoPing = value;
        }
        // The size goes in as the room available and may have been changed by the read before, so
        // it is set again.
        size = sizeof(value);
        if (RegReadValue(HKEY_CURRENT_USER, m_szRegKey, "CheckForConnect", &value, nullptr,
                         &size) == ERROR_SUCCESS &&
            size == sizeof(value)) {
            m_bCheckConnection = static_cast<BOOL>(value);
        }
    }

    SetDlgItemText(IDC_PING_HOST, host);
    SetDlgItemText(IDC_PING_AUTO_HOST, autoHost);
    CWnd* picker = GetDlgItem(IDC_PING_INTERVAL);
    // A missing or unusable interval shows as 00:00:00 of today, which "&Start" ignores.
    if (intervalSize != sizeof(interval) ||
        !picker->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&interval))) {
        SYSTEMTIME midnight;
        // The picker refuses a SYSTEMTIME without a valid date, so today's date is kept and just
        // the time of day is cleared.
        GetLocalTime(&midnight);
        midnight.wHour = midnight.wMinute = midnight.wSecond = midnight.wMilliseconds = 0;
        picker->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&midnight));
    }
    // Text in single quotes is shown literally: five past two reads as 02 hours 05 min 00 sec.
    picker->SendMessage(DTM_SETFORMATA, 0,
                        reinterpret_cast<LPARAM>("HH 'hours' mm 'min' ss 'sec'"));
    CheckDlgButton(IDC_PING_CHECK_CONNECTION, m_bCheckConnection ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PING_START_WITH_BRISVANE, autoPing ? BST_CHECKED : BST_UNCHECKED);

    // Has to come last, because OnStartAutoPing reads the interval and the host back from the
    // controls filled above. Only the value 1 starts pinging, although any nonzero value ticks the
    // box.
    if (autoPing == 1 && !(m_dwFlags & TaskPageFlags::UninstallMode)) OnStartAutoPing();
    return TRUE;
}

// Gathers all the worker needs while still on the window thread, so later edits to the page do not
// affect a ping already started.
void CNetPingDialog::StartPing(PingKind kind, int hostId) {
    auto job = std::make_unique<PINGJOB>();
    job->kind = kind;
    std::memset(job->host, 0, sizeof(job->host));
    GetDlgItemText(hostId, job->host, kHostTextSize);
    job->page = m_hWnd;
    job->checkConnection = m_bCheckConnection;
    // AfxBeginThread returns null on failure, and then job still owns the PINGJOB and frees it. On
    // success the thread may have freed it before release runs, which does no harm because release
    // gives up the pointer without reading through it.
    if (AfxBeginThread(PingThread, job.get())) job.release();  // the thread frees it
}

void CNetPingDialog::OnPing() { StartPing(PingKind::Manual, IDC_PING_HOST); }

void CNetPingDialog::OnCheckConnectionClicked() {
    m_bCheckConnection = IsDlgButtonChecked(IDC_PING_CHECK_CONNECTION) == BST_CHECKED ? 1 : 0;
}

// OnTimer reads the host edit anew for each ping, so the host and the interval are locked while
// the timer runs.
void CNetPingDialog::SetAutoPingRunning(bool running) {
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PING_AUTO_HOST), !running);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PING_INTERVAL), !running);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PING_START), !running);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PING_STOP), running);
}

void CNetPingDialog::OnStartAutoPing() {
    SYSTEMTIME t = {};
    if (GetDlgItem(IDC_PING_INTERVAL)
            ->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID)
        return;
    // Only the time of day counts, in milliseconds: 01:30:00 gives (60 + 30) * 60 * 1000 =
    // 5,400,000. The largest value, 23:59:59, gives 86,399,000 and fits a UINT.
    const UINT interval = ((t.wHour * 60u + t.wMinute) * 60u + t.wSecond) * 1000u;
    if (interval == 0) return;
    SetTimer(m_nTimerId, interval);
    // The first WM_TIMER comes a whole interval later, so one ping goes out at once.
    StartPing(PingKind::Auto, IDC_PING_AUTO_HOST);
    SetAutoPingRunning(true);
}

// A ping already under way is not cancelled; its result is still shown when it arrives.
void CNetPingDialog::OnStopAutoPing() {
    KillTimer(m_nTimerId);
    SetAutoPingRunning(false);
}

void CNetPingDialog::OnTimer(UINT_PTR id) {
    if (id != m_nTimerId) {
        Default();
        return;
    }
    StartPing(PingKind::Auto, IDC_PING_AUTO_HOST);
}

// Posted for a manual ping that has passed the host and connection checks. The button then stays
// off until a result with enablePing arrives.
LRESULT CNetPingDialog::OnPingStarted(WPARAM, LPARAM) {
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PING_PING), FALSE);
    return 0;
}

LRESULT CNetPingDialog::OnPingResult(WPARAM, LPARAM lParam) {
    // The page takes over the posted result here, and it is freed when the method returns.
    const std::unique_ptr<PINGRESULT> result = TakeWorkerResult<PINGRESULT>(lParam);
    char stamp[128] = "";
    struct tm local;
    if (_localtime64_s(&local, &result->time) == 0)
        strftime(stamp, sizeof(stamp), "%d %b %Y %H:%M:%S", &local);
    const std::string format = LoadModuleString(result->messageId);
    char text[512];
    // The text for success takes the average after the time stamp and the others take the stamp
    // alone, so the arguments must match the string chosen by messageId.
    if (result->messageId == IDS_PING_SUCCESS)
        std::snprintf(text, sizeof(text), format.c_str(), stamp, result->averageMs);
    else
        std::snprintf(text, sizeof(text), format.c_str(), stamp);
    SetDlgItemText(result->kind == PingKind::Manual ? IDC_PING_RESULT : IDC_PING_AUTO_RESULT, text);
    // An automatic result must not turn the button back on while a manual ping is still running.
    if (result->enablePing) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PING_PING), TRUE);
    return 0;
}

// The child controls still exist during WM_DESTROY, so the settings can be read from them here.
void CNetPingDialog::OnDestroy() {
    KillTimer(m_nTimerId);
    char host[kHostTextSize] = {};
    char autoHost[kHostTextSize] = {};
    GetDlgItemText(IDC_PING_HOST, host, kHostTextSize);
    GetDlgItemText(IDC_PING_AUTO_HOST, autoHost, kHostTextSize);
    SYSTEMTIME interval = {};
    GetDlgItem(IDC_PING_INTERVAL)
        ->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&interval));
    m_bCheckConnection = IsDlgButtonChecked(IDC_PING_CHECK_CONNECTION) == BST_CHECKED ? 1 : 0;
    const DWORD autoPing = IsDlgButtonChecked(IDC_PING_START_WITH_BRISVANE) == BST_CHECKED ? 1 : 0;
    const DWORD check = static_cast<DWORD>(m_bCheckConnection);

    const HKEY root = HKEY_CURRENT_USER;
    // The length counts the zero, so an empty host is stored as one byte.
    RegWriteValue(root, m_szRegKey, "URL", host, REG_BINARY,
                  static_cast<DWORD>(std::strlen(host) + 1), 1);
    // Registry value names ignore case, so the capitals that differ from those in OnInitDialog
    // still name the same value.
    RegWriteValue(root, m_szRegKey, "Autoping_URL", autoHost, REG_BINARY,
                  static_cast<DWORD>(std::strlen(autoHost) + 1), 1);
    RegWriteValue(root, m_szRegKey, "AutoPing_Interval", &interval, REG_BINARY, sizeof(interval),
                  1);
    RegWriteValue(root, m_szRegKey, "AutoPing_Enable", &autoPing, REG_BINARY, sizeof(autoPing), 1);
    RegWriteValue(root, m_szRegKey, "CheckForConnect", &check, REG_BINARY, sizeof(check), 1);
    CTaskDialogTmpl::OnDestroy();
}

void CNetPingDialog::OnPaint() {
    CPaintDC dc(this);
    const PageScale scale(m_hWnd);
    DrawPageBitmap(dc.m_hDC, 226, 10, 36, 16, 16, m_hHostResources, scale);
    DrawPageBitmap(dc.m_hDC, 227, 10, 135, 16, 16, m_hHostResources, scale);
    DrawPageBitmap(dc.m_hDC, 210, 10, 276, 16, 16, m_hHostResources, scale);
}

// Constructed during static initialisation, before the page has a window, which is why the
// settings are loaded in OnInitDialog and not in the constructor.
CNetPingDialog s_page;

}  // namespace

CTaskDialogTmpl* PingCenterPage() { return &s_page; }
