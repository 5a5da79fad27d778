// The Internet Explorer settings page: browser options and policies bound to the
// registry, the browser's version, and the count and clean-up of its cache.
#include <windows.h>
#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include <controls/VEK_Label2.h>
#include <framework/ByteSize.h>
#include <framework/PageScale.h>
#include <framework/RegBindingTable.h>
#include <framework/RegistryHelpers.h>
#include <framework/WorkerResult.h>

#include "IESetingsCache.h"
#include "Pages.h"
#include "resource.h"

namespace {

// Paths without a hive: each binding names its own. kMain is used under both, the current user for
// most rows and the local machine for "Enable_Disk_Cache".
const char kMain[] = "SOFTWARE\\Microsoft\\Internet Explorer\\Main";
const char kRestrictions[] = "SOFTWARE\\Policies\\Microsoft\\Internet Explorer\\Restrictions";
const char kControlPanel[] = "SOFTWARE\\Policies\\Microsoft\\Internet Explorer\\Control Panel";
const char kExplorerPolicies[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const char kCache[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache";
const char kToolbar[] = "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";
const char kVersionKey[] = "Software\\Microsoft\\Internet Explorer";

// The rows take their data by address and size, so these have to be objects and not literals.
const DWORD kOne = 1;
const DWORD kZero = 0;
const DWORD kCleanupDefault = 86400;
const char kYes[] = "yes";
const char kNo[] = "no";
const char kTitleDefault[] = "Microsoft Internet Explorer";

HKEY const kCU = HKEY_CURRENT_USER;
HKEY const kLM = HKEY_LOCAL_MACHINE;

RegBinding YesNo(int id, const char* value) {
    return RegBinding::Check(id, kCU, kMain, value, REG_SZ, kYes, sizeof(kYes), kNo, sizeof(kNo),
                             1);
}
RegBinding OneZero(int id, const char* value, int defaultState) {
    return RegBinding::Check(id, kCU, kMain, value, REG_DWORD, &kOne, 4, &kZero, 4, defaultState);
}
// A policy: 1 while checked, no value otherwise; the key is made on save.
RegBinding Policy(int id, const char* key, const char* value) {
    return RegBinding::Check(id, kCU, key, value, REG_DWORD, &kOne, 4, nullptr, 0, -1, 1);
}

// In the order of every load and save.
const RegBinding kBindings[] = {
    YesNo(IDC_IES_PICTURES, "Display Inline Images"),
    OneZero(IDC_IES_PLACEHOLDERS, "Show image placeholders", 0),
    YesNo(IDC_IES_ANIMATIONS, "Play_Animations"),
    YesNo(IDC_IES_VIDEO, "Display Inline Videos"),
    YesNo(IDC_IES_SOUND, "Play_Background_Sounds"),
    OneZero(IDC_IES_NOUPDATECHECK, "NoUpdateCheck", -1),
    OneZero(IDC_IES_NOJITSETUP, "NoJITSetup", -1),
    OneZero(IDC_IES_NOWEBJITSETUP, "NoWebJITSetup", -1),
    RegBinding::Check(IDC_IES_DISKCACHE, kLM, kMain, "Enable_Disk_Cache", REG_SZ, nullptr, 0, kNo,
                      sizeof(kNo)),
    RegBinding::Edit(IDC_IES_CLEANUPINTERVAL, 0, kLM, kCache, "CleanupInterval", REG_BINARY,
                     &kCleanupDefault, 4),
    RegBinding::Check(IDC_IES_NODESKTOP, kCU, kExplorerPolicies, "NoDesktop", REG_DWORD, &kOne, 4,
                      nullptr, 0),
    RegBinding::Edit(IDC_IES_TITLE, IDC_IES_TITLE_ON, kCU, kMain, "Window Title", REG_SZ,
                     kTitleDefault, sizeof(kTitleDefault)),
    RegBinding::Edit(IDC_IES_BACKBITMAP, IDC_IES_BACKBITMAP_ON, kCU, kToolbar, "BackBitmap",
                     REG_SZ),
    Policy(IDC_IES_NOBROWSEROPTIONS, kRestrictions, "NoBrowserOptions"),
    Policy(IDC_IES_GENERALTAB, kControlPanel, "GeneralTab"),
    Policy(IDC_IES_SECURITYTAB, kControlPanel, "SecurityTab"),
    Policy(IDC_IES_PRIVACYTAB, kControlPanel, "PrivacyTab"),
    Policy(IDC_IES_CONTENTTAB, kControlPanel, "ContentTab"),
    Policy(IDC_IES_CONNECTIONSTAB, kControlPanel, "ConnectionsTab"),
    Policy(IDC_IES_PROGRAMSTAB, kControlPanel, "ProgramsTab"),
    Policy(IDC_IES_ADVANCEDTAB, kControlPanel, "AdvancedTab"),
    Policy(IDC_IES_NODOWNLOADDIR, kRestrictions, "NoSelectDownloadDir"),
    Policy(IDC_IES_NOCONTEXTMENU, kRestrictions, "NoBrowserContextMenu"),
    Policy(IDC_IES_NOFAVORITES, kRestrictions, "NoFavorites"),
};

// Results the workers post to the page window.
const UINT WM_IES_COUNTED = WM_PAGE_WORKER_FIRST;
// Has to differ from WM_IES_COUNTED: the two messages carry different objects in lParam, and each
// handler casts to its own type.
const UINT WM_IES_CLEARED = WM_PAGE_WORKER_FIRST + 1;

// What a clean-up worker needs, copied on the window's thread. It belongs to the worker once the
// thread has started.
struct ClearJob {
    HWND page;
    bool history;
    bool cookies;
    bool temporaryFiles;
};

struct ClearDone {
    bool historyRefused = false;
};

// Runs on a worker thread. The cache is walked to its end before anything is posted, so the page
// gets one complete result and no partial figures.
void PostCounts(HWND page) {
    PostWorkerResult(page, WM_IES_COUNTED, std::make_unique<IECacheCounts>(CountUrlCache()));
}

// The parameter is the window handle itself, so there is nothing to free here.
UINT CacheStatisticsThread(LPVOID param) {
    PostCounts(static_cast<HWND>(param));
    return 0;
}

UINT ClearCacheThread(LPVOID param) {
    std::unique_ptr<ClearJob> job(static_cast<ClearJob*>(param));
    auto done = std::make_unique<ClearDone>();
    done->historyRefused = job->history && ClearUrlHistory() == HistoryClearResult::Refused;
    DeleteUrlCacheEntries(job->cookies, job->temporaryFiles);
    // The page unchecks its boxes and counts as busy before the recount arrives.
    if (PostWorkerResult(job->page, WM_IES_CLEARED, std::move(done))) PostCounts(job->page);
    return 0;
}

class CIESetingsDialog : public CTaskDialogTmpl {
    DECLARE_DYNAMIC(CIESetingsDialog)

public:
    CIESetingsDialog() : CTaskDialogTmpl(IESETTINGS_DIALOG, nullptr) {
        SetTaskId("Network.IESettings");
        SetTipRange(IESETTINGS_FIRST_TIP, 7);
    }

    void GetTaskInfo(TASKINFO* info) override {
        FillTaskInfo(info, IESETTINGS_TASK_BITMAP, IESETTINGS_CAPTION);
    }
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("InternetAndNetwork", "iesettings"); }

    // Also does the first load: OnInitDialog calls it once the bindings are set up.
    void UndoChanges() override {
        m_bindings.Load();
        ShowVersion();
        // Comes last because text written to an edit control raises EN_CHANGE at once, and
        // OnSettingChanged would mark the freshly loaded page as changed.
        ClearChanged(IDC_IES_APPLY);
    }

    void ApplyChanges() override {
        RegCheckCtrl* desktop = m_bindings.CheckAt(m_bindings.Find(IDC_IES_NODESKTOP));
        const bool desktopChanges = desktop && !desktop->IsUnchanged();
        const bool saved = m_bindings.SaveAndReport(m_hWnd);
        // Only a desktop value that was written needs the restart.
        if (desktopChanges && desktop->IsUnchanged()) {
            m_bRebootNeeded = 1;
            m_lblRestartNote.ShowWindow(SW_SHOW);
        }
        if (saved) ClearChanged(IDC_IES_APPLY);
    }

protected:
    // MFC calls this while the dialog initialises, which ties the label to its control before
    // OnInitDialog attaches the picture and colour to it.
    void DoDataExchange(CDataExchange* pDX) override {
        CTaskDialogTmpl::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_IES_RESTARTNOTE, m_lblRestartNote);
    }

    BOOL OnInitDialog() override {
        CTaskDialogTmpl::OnInitDialog();
        m_nCountsRunning = 0;  // counts of an earlier window post nowhere
        m_bindings.Setup(m_hWnd);
        UndoChanges();

        VEK_LABEL2_INFO_STRUCT info = {};
        info.flags = VEK_LABEL2_IMAGELEFT | VEK_LABEL2_TRANSPARENT | VEK_LABEL2_AUTOSIZE;
        info.resources = m_hHostResources;
        info.normal.bitmapId = PageScale(m_hWnd).NearestBitmapId(m_hHostResources, 200, 16);
        info.normal.textColour = 0x00000032;
        m_lblRestartNote.AttachToControl(&info, this, nullptr);

        if (!(m_dwFlags & TaskPageFlags::UninstallMode)) StartCount();
        return TRUE;
    }

    afx_msg void OnPaint() {
        CPaintDC dc(this);
        // The icons of the section headings, from the main program's resources.
        static const struct {
            UINT id;
            int x, y;
        } kIcons[] = {
            {203, 10, 36},  {212, 10, 136}, {213, 10, 207},
            {211, 10, 258}, {206, 250, 36}, {225, 250, 232},
        };
        const PageScale scale(m_hWnd);
        for (const auto& icon : kIcons)
            DrawPageBitmap(dc.GetSafeHdc(), icon.id, icon.x, icon.y, 16, 16, m_hHostResources,
                           scale);
    }

    // The buttons use the same virtual methods as the framework, so both ways of applying or
    // undoing behave alike.
    afx_msg void OnApply() { ApplyChanges(); }
    afx_msg void OnReset() { UndoChanges(); }
    afx_msg void OnSettingChanged() { SetChanged(IDC_IES_APPLY); }
    // Serves the two ON_CONTROL_RANGE entries, whose handlers must accept the control id. They
    // rely on the ids between the first and last control being consecutive: a control numbered
    // outside the range would not mark the page as changed.
    afx_msg void OnSettingRangeChanged(UINT) { SetChanged(IDC_IES_APPLY); }

    // These three boxes choose an action and are not settings, so they leave Apply alone and only
    // decide whether "Clear now" can be pressed.
    afx_msg void OnPrivacyOptionChanged() {
        const bool any = IsChecked(IDC_IES_CLEARHISTORY) || IsChecked(IDC_IES_CLEARCOOKIES) ||
                         IsChecked(IDC_IES_CLEARFILES);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_IES_CLEARNOW), any);
    }

    afx_msg void OnBrowseToolbarBitmap() {
        // Has to start out empty: the file dialog reads this buffer as the initial file name
        // before it writes the chosen path to it.
        char path[260] = "";
        OPENFILENAMEA ofn = {};
        ofn.lStructSize = sizeof(ofn);
        ofn.hwndOwner = m_hWnd;
        // Pairs of label and pattern, each ended by a zero. The list ends at two zeros: the one
        // written last and the literal's own.
        ofn.lpstrFilter = "Bitmaps\0*.bmp\0All files\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = path;
        ofn.nMaxFile = sizeof(path);
        ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
        // Cancelling leaves the edit as it was. A chosen path raises EN_CHANGE, which marks the
        // page as changed without a call here.
        if (GetOpenFileNameA(&ofn) == 1) ::SetDlgItemTextA(m_hWnd, IDC_IES_BACKBITMAP, path);
    }

    afx_msg void OnClearNow() {
        // The choices go with the job: the worker reads no window.
        auto job = std::make_unique<ClearJob>();
        job->page = m_hWnd;
        job->history = IsChecked(IDC_IES_CLEARHISTORY);
        job->cookies = IsChecked(IDC_IES_CLEARCOOKIES);
        job->temporaryFiles = IsChecked(IDC_IES_CLEARFILES);
        // If the thread cannot start, the unique_ptr still owns the job and frees it. If it
        // starts, the worker may already have deleted the job by now; release only forgets the
        // pointer and does not touch the object.
        if (AfxBeginThread(ClearCacheThread, job.get())) job.release();
    }

    afx_msg void OnRefreshStatistics() { StartCount(); }

    afx_msg LRESULT OnCounted(WPARAM, LPARAM lParam) {
        std::unique_ptr<IECacheCounts> counts = TakeWorkerResult<IECacheCounts>(lParam);
        char text[kByteSizeTextSize];
        std::snprintf(text, sizeof(text), "%u", static_cast<unsigned>(counts->files));
        ::SetDlgItemTextA(m_hWnd, IDC_IES_FILESCOUNT, text);
        ::SetDlgItemTextA(m_hWnd, IDC_IES_FILESSIZE,
                          FormatByteSize(text, static_cast<float>(counts->filesBytes)));
        std::snprintf(text, sizeof(text), "%u", static_cast<unsigned>(counts->cookies));
        ::SetDlgItemTextA(m_hWnd, IDC_IES_COOKIESCOUNT, text);
        ::SetDlgItemTextA(m_hWnd, IDC_IES_COOKIESSIZE,
                          FormatByteSize(text, static_cast<float>(counts->cookiesBytes)));
        CountEnded();
        return 0;
    }

    afx_msg LRESULT OnCleared(WPARAM, LPARAM lParam) {
        const std::unique_ptr<ClearDone> done = TakeWorkerResult<ClearDone>(lParam);
        for (int id : {IDC_IES_CLEARCOOKIES, IDC_IES_CLEARFILES})
            ::CheckDlgButton(m_hWnd, id, BST_UNCHECKED);
        // A history still there keeps its box ticked, so "Clear now" can try again.
        if (!done->historyRefused) ::CheckDlgButton(m_hWnd, IDC_IES_CLEARHISTORY, BST_UNCHECKED);
        OnPrivacyOptionChanged();
        // The worker's recount follows; it may arrive while the message is shown.
        CountStarted();
        if (done->historyRefused) {
            const std::string text = LoadModuleString(IDS_IES_HISTORY_NOT_CLEARED);
            ::MessageBoxA(m_hWnd, text.c_str(), "Brisvane", MB_ICONERROR);
        }
        return 0;
    }

    DECLARE_MESSAGE_MAP()

private:
    bool IsChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

    void StartCount() {
        CountStarted();
        // Without a thread no WM_IES_COUNTED would come, so the count is taken back here to free
        // "Refresh".
        if (!AfxBeginThread(CacheStatisticsThread, m_hWnd)) CountEnded();
    }
    // "Refresh" stays disabled while any count runs.
    void CountStarted() {
        // A number and not a flag, because counts can overlap: a clean-up during a refresh makes
        // it 2, the first result brings it to 1 with the button still disabled, and the second to
        // 0.
        ++m_nCountsRunning;
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_IES_REFRESH), FALSE);
    }
    void CountEnded() {
        // Stops at 0, so an unmatched ending cannot make the number negative and upset later
        // counts.
        if (m_nCountsRunning > 0) --m_nCountsRunning;
        if (m_nCountsRunning == 0) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_IES_REFRESH), TRUE);
    }

    void ShowVersion() {
        char version[128 + 1] = {};
        DWORD size = sizeof(version) - 1;  // the last byte stays the terminator
        DWORD type = REG_NONE;
        // A failed read or a value that is no string is wiped whole, which leaves the label with
        // its prefix alone.
        if (RegReadValue(kLM, kVersionKey, "Version", version, &type, &size) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            std::memset(version, 0, sizeof(version));
        // Room for the longest case: 12 characters of prefix, 128 of version and the terminator
        // make 141.
        char text[160];
        std::snprintf(text, sizeof(text), "IE version: %s", version);
        ::SetDlgItemTextA(m_hWnd, IDC_IES_VERSION, text);

        unsigned major = 0, minor = 0, build = 0, revision = 0;
        // Two numbers are enough, so "6.0" is taken as 6 and 0. With fewer the members keep their
        // values; on a first load these are 0 and 0, and the test below then disables the history
        // box.
        if (std::sscanf(version, "%u.%u.%u.%u", &major, &minor, &build, &revision) >= 2) {
            m_nIEMajorVersion = major;
            m_nIEMinorVersion = minor;
        }
        // History clearing needs version 5.5; once off, the box stays off.
        if (m_nIEMajorVersion <= 5 && m_nIEMinorVersion < 5)
            ::EnableWindow(::GetDlgItem(m_hWnd, IDC_IES_CLEARHISTORY), FALSE);
    }

    UINT m_nIEMajorVersion = 0;
    UINT m_nIEMinorVersion = 0;
    VEK_Label2 m_lblRestartNote;
    // Built from the whole table while s_page is constructed. kBindings stands above s_page in the
    // same file, so it is initialised first.
    RegBindingTable m_bindings{kBindings};
    // Counts whose result is still to come. Changed only on the window's thread, so it needs no
    // lock.
    int m_nCountsRunning = 0;
};

IMPLEMENT_DYNAMIC(CIESetingsDialog, CTaskDialogTmpl)

BEGIN_MESSAGE_MAP(CIESetingsDialog, CTaskDialogTmpl)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_IES_APPLY, OnApply)
    ON_BN_CLICKED(IDC_IES_RESET, OnReset)
    ON_BN_CLICKED(IDC_IES_BROWSE, OnBrowseToolbarBitmap)
    ON_EN_CHANGE(IDC_IES_CLEANUPINTERVAL, OnSettingChanged)
    ON_EN_CHANGE(IDC_IES_TITLE, OnSettingChanged)
    ON_EN_CHANGE(IDC_IES_BACKBITMAP, OnSettingChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_IES_PICTURES, IDC_IES_DISKCACHE, OnSettingRangeChanged)
    ON_BN_CLICKED(IDC_IES_NODESKTOP, OnSettingChanged)
    ON_BN_CLICKED(IDC_IES_TITLE_ON, OnSettingChanged)
    ON_BN_CLICKED(IDC_IES_BACKBITMAP_ON, OnSettingChanged)
    ON_BN_CLICKED(IDC_IES_NOBROWSEROPTIONS, OnSettingChanged)
    ON_BN_CLICKED(IDC_IES_GENERALTAB, OnSettingChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_IES_SECURITYTAB, IDC_IES_NOFAVORITES, OnSettingRangeChanged)
    ON_BN_CLICKED(IDC_IES_CLEARHISTORY, OnPrivacyOptionChanged)
    ON_BN_CLICKED(IDC_IES_CLEARCOOKIES, OnPrivacyOptionChanged)
    ON_BN_CLICKED(IDC_IES_CLEARFILES, OnPrivacyOptionChanged)
    ON_BN_CLICKED(IDC_IES_CLEARNOW, OnClearNow)
    ON_BN_CLICKED(IDC_IES_REFRESH, OnRefreshStatistics)
    ON_MESSAGE(WM_IES_COUNTED, OnCounted)
    ON_MESSAGE(WM_IES_CLEARED, OnCleared)
END_MESSAGE_MAP()

CIESetingsDialog s_page;

}  // namespace

// The page is a static object: the caller must not delete it.
CTaskDialogTmpl* IESettingsPage() { return &s_page; }
