// The memory status page: memory and swap figures with a scrolling chart, the tray
// program's recovery log, and a recovery on request.
#include <windows.h>
#include <commctrl.h>

#include <cinttypes>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <appfw/handles.h>
#include <common/BrisvaneNames.h>
#include <framework/DlgNumber.h>
#include <framework/PageChart.h>
#include <framework/PageScale.h>
#include <framework/VEK_Chart.h>

#include "Pages.h"
#include "RecoveryLog.h"
#include "TrayProgram.h"
#include "resource.h"

namespace {

// OnTimer handles only this id and passes other timers on to the base class.
constexpr UINT_PTR kRefreshTimer = 1;
// Chart series, by the index AddSeries gives them.
constexpr int kSeriesFree = 0;
constexpr int kSeriesUsed = 1;
constexpr int kSeriesSwap = 2;
// The legend squares in OnPaint use these three colours too, so a change here keeps chart and
// legend in step.
constexpr COLORREF kFreeBrush = kChartAreaFill;
constexpr COLORREF kUsedPen = kChartFirstLine;
constexpr COLORREF kSwapPen = kChartSecondLine;
// Bitmaps of the main program drawn beside the section captions.
constexpr int kHostChartBitmap = 214;
constexpr int kHostSwapBitmap = 129;
constexpr int kHostLogBitmap = 202;

// The width is unscaled; OnInitDialog passes it through PageScale.
struct LogColumn {
    const char* header;
    int width;
};
// The order is tied to LoadRecoveryLog: the item's own text fills column 0 and cells[0] to
// cells[5] fill columns 1 to 6.
constexpr LogColumn kLogColumns[] = {
    {"Date and Time", 110}, {"Reason", 60}, {"Result", 55}, {"Before", 65},
    {"After", 65},          {"Freed", 65},  {"%", 30},
};

// A byte count as whole megabytes, the way the total is shown: rounded up after the
// single-precision step.
int TotalMegabytes(uint64_t bytes) {
    // The factor is 1/1048576. For example 17,100,000,000 bytes give about 16307.83, shown as
    // 16308.
    const float mb = static_cast<float>(static_cast<double>(bytes) * 9.5367431640625e-07);
    return static_cast<int>(std::ceil(mb));
}

// Grid lines every 64 MB, or every power-of-two multiple of it that keeps them apart on
// a machine with much memory (at most 16 lines over the chart's height).
double GridStepMB(double topMB) {
    // With a top of 16448 the step doubles from 64 to 2048, since 1024 would still give 16.06
    // intervals. A top of exactly 1024 keeps 64.
    double step = 64.0;
    while (topMB / step > 16.0) step *= 2.0;
    return step;
}

// The refresh period; a large interval is held at the longest period a timer takes.
UINT RefreshPeriodMs(DWORD seconds) {
    // The product needs 64 bits: 5,000,000 seconds are 5,000,000,000 ms, which would wrap in a
    // DWORD. That value is then held at USER_TIMER_MAXIMUM.
    const uint64_t ms = static_cast<uint64_t>(seconds) * 1000u;
    return ms > USER_TIMER_MAXIMUM ? USER_TIMER_MAXIMUM : static_cast<UINT>(ms);
}

// The record's time as local time in the C locale's date form; empty when it cannot be
// converted.
std::string RecordTime(int64_t time) {
    __time64_t t = time;
    struct tm local = {};
    // The conversion fails for a negative time or one beyond the range of the C runtime.
    // LoadRecoveryLog still lists such a record, with an empty first column.
    if (_localtime64_s(&local, &t) != 0) return std::string();
    char text[128];
    const size_t n = std::strftime(text, sizeof(text), "%m/%d/%y %H:%M:%S", &local);
    return std::string(text, n);
}

// The number comes straight from the log file, so it may match no enumerator; such a value falls
// through the switch to the last return.
const char* ReasonText(int32_t reason) {
    switch (static_cast<RecoveryReason>(reason)) {
    case RecoveryReason::Manual:
        return "Manual";
    case RecoveryReason::Auto:
        return "Auto";
    case RecoveryReason::Shortcut:
        return "Shortcut";
    }
    return "Unknown";
}

// The freed megabytes as a share of a fixed 512 MB, rounded up.
int FreedPercent(const RecoveryLogRecord& r) {
    // 200 MB before and 300 MB after give 100 * 100 / 512 = 19.53, so 20. A loss of 3 MB gives
    // -0.59, which rounds up to 0. More than 512 MB freed gives a figure above 100.
    const double freed = static_cast<double>(static_cast<uint32_t>(r.freeAfterMB)) -
                         static_cast<double>(static_cast<uint32_t>(r.freeBeforeMB));
    return static_cast<int>(std::ceil(static_cast<float>(freed * 100.0 * 0.001953125)));
}

// UndoChanges loads the stored options and ApplyChanges saves them; both end in RestartRefresh,
// which sets the timer that drives Refresh. The recovery list is separate: it is filled when the
// page opens and again when the host passes on a logged run.
class CMemoryStateDialog : public CTaskDialogTmpl {
    DECLARE_DYNAMIC(CMemoryStateDialog)

public:
    CMemoryStateDialog() : CTaskDialogTmpl(MEMSTAT_DIALOG, nullptr) {
        // This id is also the last part of the registry key holding the page's options, so
        // changing it would leave stored options behind.
        SetTaskId("Ramward.Statistics");
    }

    void GetTaskInfo(TASKINFO* info) override {
        FillTaskInfo(info, MEMSTAT_TASK_BITMAP, MEMSTAT_CAPTION);
    }
    void ApplyChanges() override;
    void UndoChanges() override;
    void ShowHelp(HELPINFO*) override { ShowHelpTopic("MemoryOptimization", "memorystatus"); }
    // TRUE means the notice was handled here; other codes leave the list as it is.
    BOOL OnHostNotify(WPARAM wParam, LPARAM) override {
        if (wParam != MN_RECOVERY_LOGGED) return FALSE;
        LoadRecoveryLog();
        return TRUE;
    }

protected:
    BOOL OnInitDialog() override;

    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPaint();
    afx_msg void OnReset() { UndoChanges(); }
    afx_msg void OnApply() { ApplyChanges(); }
    afx_msg void OnSettingChanged() { SetChanged(IDC_MEMSTAT_APPLY); }
    afx_msg void OnRecoverNow();
    DECLARE_MESSAGE_MAP()

private:
    void SetUpChart();
    void RestartRefresh(DWORD enable, DWORD interval);
    void Refresh();
    void LoadRecoveryLog();
    void SetText(int id, const char* format, ...);

    // Set by UndoChanges, then used by Refresh for the used figure and by SetUpChart for the
    // height of the chart.
    int m_nTotalMB = 0;
    VEK_Chart m_chart;
    // The x position of the next points; Refresh raises it by one after adding a point to each
    // series.
    unsigned m_nPointCount = 0;
};

IMPLEMENT_DYNAMIC(CMemoryStateDialog, CTaskDialogTmpl)

BEGIN_MESSAGE_MAP(CMemoryStateDialog, CTaskDialogTmpl)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_MEMSTAT_RESET, OnReset)
    ON_BN_CLICKED(IDC_MEMSTAT_APPLY, OnApply)
    ON_BN_CLICKED(IDC_MEMSTAT_REFRESH, OnSettingChanged)
    ON_EN_CHANGE(IDC_MEMSTAT_INTERVAL, OnSettingChanged)
    ON_BN_CLICKED(IDC_MEMSTAT_RECOVER, OnRecoverNow)
END_MESSAGE_MAP()

BOOL CMemoryStateDialog::OnInitDialog() {
    CTaskDialogTmpl::OnInitDialog();
    // The first refresh comes before the chart exists and adds no point.
    UndoChanges();
    // This must follow UndoChanges, which sets the total that the axis and grid are sized from.
    SetUpChart();
    // If refresh is on, UndoChanges has already counted one refresh, so the count goes back to 0
    // for the chart to start at its left edge.
    m_nPointCount = 0;

    HWND list = ::GetDlgItem(m_hWnd, IDC_MEMSTAT_LOG);
    const PageScale scale(m_hWnd);
    for (int i = 0; i < static_cast<int>(sizeof(kLogColumns) / sizeof(kLogColumns[0])); ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        // The list view keeps column 0 left-aligned whatever is asked for here.
        column.fmt = LVCFMT_CENTER;
        column.cx = scale.X(kLogColumns[i].width);
        column.pszText = const_cast<char*>(kLogColumns[i].header);
        ::SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    LoadRecoveryLog();
    return TRUE;
}

void CMemoryStateDialog::SetUpChart() {
    // Free and used memory cannot normally exceed the total, so 64 MB more keeps their curves
    // below the upper edge.
    const double top = m_nTotalMB + 64.0;
    const VEK_CHART_RANGE initial = {0.0, 20.0, 0.0, top};
    const RECT place = PageScale(m_hWnd).Rect(5, 52, 5 + 330, 52 + 150);
    m_chart.Create(WS_CHILD | WS_VISIBLE, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, kTaskPageColour, this, &initial, WS_EX_TOOLWINDOW);

    VEK_CHART_TITLE_INFO title = {};
    title.flags = VEK_CHART_TITLE_CENTER | VEK_CHART_TITLE_TOP;
    lstrcpynA(title.text, "Memory usage", sizeof(title.text));
    m_chart.SetTitle(&title, 0);

    SetPageChartAxes(m_chart, 5.0, GridStepMB(top), 0);

    // One structure serves all three series, so fields not set again carry over: the swap line
    // takes its flags and empty brush from the used line. The calls must stay in the order of the
    // kSeries constants, because Refresh addresses the series by those indexes.
    VEK_CHART_SERIES_INFO series = {};
    series.visible = 1;
    series.capacity = 20;
    series.flags = VEK_CHART_SERIES_AREA | VEK_CHART_SERIES_SCROLL;
    series.pen = CreatePen(PS_SOLID, 0, kChartAreaPen);
    series.brush = CreateSolidBrush(kFreeBrush);
    m_chart.AddSeries(&series);
    series.flags = VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL;
    series.pen = CreatePen(PS_SOLID, 2, kUsedPen);
    series.brush = nullptr;
    m_chart.AddSeries(&series);
    series.pen = CreatePen(PS_SOLID, 2, kSwapPen);
    m_chart.AddSeries(&series);

    // Only the vertical range is fixed; the horizontal one is automatic because x keeps growing
    // while the page refreshes.
    const VEK_CHART_RANGE fixed = {0.0, 0.0, 0.0, top};
    m_chart.SetAxisRange(VEK_CHART_RANGE_AUTO, VEK_CHART_RANGE_FIXED, 0, 0, &fixed);
}

void CMemoryStateDialog::UndoChanges() {
    // These defaults stand when the key cannot be opened, so a new user gets a refresh every
    // second.
    DWORD enable = 1;
    DWORD interval = 1;
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, m_szRegKey, KEY_QUERY_VALUE) == ERROR_SUCCESS) {
        key.QueryDword("EnableChart", &enable);
        // ApplyChanges writes the same spelling; changing it in one place alone would cut the page
        // off from the stored interval.
        key.QueryDword("ChatInterval", &interval);
        key.Close();
    }
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    GlobalMemoryStatusEx(&status);

    // Only 1 turns the refresh on, so only 1 shows the box checked.
    CheckDlgButton(IDC_MEMSTAT_REFRESH, enable == 1 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(IDC_MEMSTAT_INTERVAL, interval, TRUE);
    m_nTotalMB = TotalMegabytes(status.ullTotalPhys);
    SetText(IDC_MEMSTAT_TOTAL, "%i MB", m_nTotalMB);

    // The total must be set by now, because with refresh on this call runs Refresh at once.
    RestartRefresh(enable, interval);
    // Setting the interval text raises EN_CHANGE, which marks the page as changed, so the mark is
    // cleared last.
    ClearChanged(IDC_MEMSTAT_APPLY);
}

void CMemoryStateDialog::ApplyChanges() {
    const DWORD enable = IsDlgButtonChecked(IDC_MEMSTAT_REFRESH);
    DWORD interval = 0;
    if (!GetDlgItemUnsigned(m_hWnd, IDC_MEMSTAT_INTERVAL, &interval)) interval = 0;
    // An entry that cannot be read is treated like a typed 0: the interval becomes 1, in the edit
    // as well as in the registry.
    if (interval == 0) {
        interval = 1;
        SetDlgItemInt(IDC_MEMSTAT_INTERVAL, interval, FALSE);
    }
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, m_szRegKey, KEY_WRITE) == ERROR_SUCCESS) {
        key.SetValue("EnableChart", REG_BINARY, &enable, sizeof(enable));
        key.SetValue("ChatInterval", REG_BINARY, &interval, sizeof(interval));
        key.Close();
    }
    RestartRefresh(enable, interval);
    ClearChanged(IDC_MEMSTAT_APPLY);
}

void CMemoryStateDialog::RestartRefresh(DWORD enable, DWORD interval) {
    // The old timer goes first, so switching refresh off stops it and a new interval starts a full
    // period from now.
    KillTimer(kRefreshTimer);
    if (enable != 1) return;
    SetTimer(kRefreshTimer, RefreshPeriodMs(interval));
    // The figures are filled now; otherwise they would wait for the first tick, which a long
    // interval puts far off.
    Refresh();
}

void CMemoryStateDialog::OnTimer(UINT_PTR id) {
    if (id == kRefreshTimer)
        Refresh();
    else
        CTaskDialogTmpl::OnTimer(id);
}

void CMemoryStateDialog::Refresh() {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    GlobalMemoryStatusEx(&status);

    const int64_t freeMB = static_cast<int64_t>(status.ullAvailPhys >> 20);
    // Free is rounded down and the total up, and used is the difference, so the figures shown add
    // up. With a total of 16308 and 9000 free, used is 7308 MB (45%).
    const int64_t usedMB = m_nTotalMB - freeMB;
    const double percent = m_nTotalMB > 0 ? usedMB * 100.0 / m_nTotalMB : 0.0;
    // The values are unsigned: without the comparison, an available figure above the total would
    // wrap to a huge number.
    const uint64_t swapBytes = status.ullTotalPageFile > status.ullAvailPageFile
                                   ? status.ullTotalPageFile - status.ullAvailPageFile
                                   : 0;
    const int64_t swapMB = static_cast<int64_t>(swapBytes >> 20);
    SetText(IDC_MEMSTAT_FREE, "%" PRId64 " MB", freeMB);
    SetText(IDC_MEMSTAT_USED, "%" PRId64 " MB (%3.0f%%)", usedMB, percent);
    SetText(IDC_MEMSTAT_SWAP, "%" PRId64 " MB", swapMB);

    const double x = m_nPointCount;
    m_chart.AddPoint(kSeriesFree, x, static_cast<double>(freeMB));
    m_chart.AddPoint(kSeriesUsed, x, static_cast<double>(usedMB));
    m_chart.AddPoint(kSeriesSwap, x, static_cast<double>(swapMB));
    m_chart.RedrawIfVisible();
    ++m_nPointCount;
}

// Text beyond 127 characters is cut off, and a formatting error shows as an empty text.
// AfxSetWindowText leaves a control alone when it already shows the text, which avoids flicker at
// each refresh.
void CMemoryStateDialog::SetText(int id, const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (n < 0) text[0] = '\0';
    AfxSetWindowText(::GetDlgItem(m_hWnd, id), text);
}

void CMemoryStateDialog::LoadRecoveryLog() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_MEMSTAT_LOG);
    CListFill fill(list);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    const std::string path = RecoveryLogPath();
    std::vector<RecoveryLogRecord> records;
    // The list has been emptied already, so a missing or unreadable log shows no rows rather than
    // old ones.
    if (path.empty() || !ReadRecoveryLog(path.c_str(), &records)) return;

    for (const RecoveryLogRecord& r : records) {
        // A time of 0 marks an empty slot in the log.
        if (r.time == 0) continue;
        char cells[6][32];
        std::snprintf(cells[0], sizeof(cells[0]), "%s", ReasonText(r.reason));
        // A run that could not get its work block freed nothing: say so.
        std::snprintf(cells[1], sizeof(cells[1]), "%s",
                      r.status == kRecoveryCompleted ? "Success" : "Failed");
        std::snprintf(cells[2], sizeof(cells[2]), "%i MB", static_cast<int>(r.freeBeforeMB));
        std::snprintf(cells[3], sizeof(cells[3]), "%i MB", static_cast<int>(r.freeAfterMB));
        // The subtraction is done in 64 bits, so two distant 32-bit values cannot overflow it.
        // Less free memory afterwards gives a negative figure, such as -3 MB for 203 and 200.
        std::snprintf(cells[4], sizeof(cells[4]), "%" PRId64 " MB",
                      static_cast<int64_t>(r.freeAfterMB) - r.freeBeforeMB);
        std::snprintf(cells[5], sizeof(cells[5]), "%i", FreedPercent(r));

        std::string when = RecordTime(r.time);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        // Using the current count as the index appends the row, which keeps the order of the log
        // even when records were skipped.
        item.iItem = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = &when[0];
        const int row = static_cast<int>(
            ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        // Without a row there is nowhere to put the other six texts.
        if (row < 0) continue;
        for (int column = 1; column <= 6; ++column) {
            LVITEMA cell = {};
            cell.iSubItem = column;
            cell.pszText = cells[column - 1];
            ::SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
        }
    }
}

// The list is not touched here on either path; the new row appears when OnHostNotify receives
// MN_RECOVERY_LOGGED.
void CMemoryStateDialog::OnRecoverNow() {
    // A running tray program is asked; it reports back when the run is logged.
    if (PostToTrayProgram(MN_RECOVER_NOW)) return;

    const std::string program = TrayProgramPath();
    const std::string folder = TrayProgramFolder();
    // The quotes keep a path with spaces in one piece, since CreateProcessA gets no separate
    // program name and takes it from this line.
    std::string commandLine = "\"" + program + "\" " + kCmdStartAndOptimize;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    if (!program.empty() && CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0,
                                           nullptr, folder.c_str(), &startup, &started)) {
        // The wrappers close both handles on return; the started program runs on without them.
        CHandle process(started.hProcess);
        CHandle thread(started.hThread);
        return;
    }
    // No recovery will run: say so, naming the program that was to run it.
    const std::string name = program.empty() ? std::string(kTrayProgramPath) : program;
    const std::string format = LoadModuleString(IDS_MEMSTAT_START_FAILED);
    // The resource text must hold one place for a string, as name is the only argument. The two
    // lengths plus the terminator are then enough.
    std::vector<char> text(format.size() + name.size() + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), name.c_str());
    MessageBox(text.data(), "Brisvane", MB_ICONERROR);
}

void CMemoryStateDialog::OnPaint() {
    CPaintDC dc(this);
    const HDC hdc = dc.GetSafeHdc();
    const PageScale scale(m_hWnd);
    // Positions are unscaled page units. The module handle matters: the kHost bitmaps lie in the
    // main program's resources, MEMSTAT_TASK_BITMAP in this module's.
    DrawPageBitmap(hdc, kHostChartBitmap, 10, 35, 16, 16, m_hHostResources, scale);
    DrawPageBitmap(hdc, MEMSTAT_TASK_BITMAP, 348, 68, 16, 16, m_hModuleInstance, scale);
    DrawPageBitmap(hdc, kHostSwapBitmap, 348, 135, 16, 16, m_hHostResources, scale);
    DrawPageBitmap(hdc, kHostLogBitmap, 10, 203, 16, 16, m_hHostResources, scale);

    struct Legend {
        int top;
        COLORREF colour;
    };
    const Legend legends[] = {{103, kFreeBrush}, {120, kUsedPen}, {154, kSwapPen}};
    for (const Legend& legend : legends) {
        const RECT square = scale.Rect(387, legend.top, 400, legend.top + 12);
        // The wrapper deletes the brush after each square; otherwise every repaint would use up
        // GDI handles.
        CGdiHandle<HBRUSH> brush = CGdiHandle<HBRUSH>::Owned(CreateSolidBrush(legend.colour));
        FillRect(hdc, &square, brush);
    }
}

CMemoryStateDialog s_page;

}  // namespace

// The page is a static object, so callers get the same pointer each time and must not delete it.
CTaskDialogTmpl* MemoryStatusPage() { return &s_page; }
