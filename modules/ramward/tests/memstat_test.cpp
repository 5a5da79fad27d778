// The memory module as the main program loads it, and its memory status page: the
// recovery log list read from logs written through the log library, the refresh
// options, and "R&ecover now" with the real tray program.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <thread>
#include <atomic>

#include <common/BrisvaneNames.h>
#include <framework/VEK_Chart.h>

#include <bvtest/chartwatch.h>
#include <bvtest/watch.h>

#include "memstat_ids.h"
#include "ramward_test.h"
#include <bvtest/boxes.h>

using namespace ramward_test;

namespace {

// Lies below the SOFTWARE\Halvorn tree that SetUp deletes, so each test meets the page's options
// as a new user would unless it writes them before Load.
constexpr char kStatusKey[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings\\Ramward.Statistics";

// struct tm counts years from 1900 and months from 0, so February 2006 goes in as 106 and 1. With
// tm_isdst at -1 the runtime works out daylight saving for that date itself, so the expected texts
// of the list can be written as plain wall clock times in any time zone.
int64_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return _mktime64(&t);
}

// The fields not set here stay zero. The percent of 1 is the amount a run was asked to recover,
// the same as SetUp stores, and not what the list shows in its "%" column.
RecoveryLogRecord Record(int64_t time, int32_t reason, uint32_t status, int32_t before,
                         int32_t after) {
    RecoveryLogRecord r = {};
    r.time = time;
    r.reason = reason;
    r.status = status;
    r.percent = 1;
    r.freeBeforeMB = before;
    r.freeAfterMB = after;
    return r;
}

// Writes the records through the log library, so the first one given ends up first.
void WriteLog(const std::vector<RecoveryLogRecord>& newestFirst) {
    // Goes backwards, since the library puts each new record in front of the older ones. An ASSERT
    // that fails here ends only this helper: the calling test goes on with the records written so
    // far.
    for (auto r = newestFirst.rbegin(); r != newestFirst.rend(); ++r)
        ASSERT_TRUE(WriteRecoveryLogRecord(LogPath().c_str(), *r));
}

// Puts bytes into the log past the library, for sizes the library would not write. CREATE_ALWAYS
// replaces whatever log was there, and a size of 0 leaves an empty file.
void WriteRawLog(const void* data, size_t size) {
    HANDLE f = CreateFileA(LogPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, data, static_cast<DWORD>(size), &written, nullptr);
    // Closed before the size is checked, because a failing ASSERT returns at once and would leave
    // the log open and unshared for the code that reads it next.
    CloseHandle(f);
    ASSERT_EQ(written, size);
}

class MemoryStatus : public ::testing::Test {
protected:
    void SetUp() override {
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        DeleteFileA(LogPath().c_str());
        // Every run the tray program makes here touches 1 % of the memory at most.
        ASSERT_TRUE(
            bvtest::WriteDword(HKEY_CURRENT_USER, kRecoverySettingsKey, "AmountToRecover", 1));
        ASSERT_EQ(FindWindowA(kTrayWindowClass, kTrayWindowTitle), nullptr)
            << "a tray program was left behind";
    }

    // The assertion ends only Load itself, not the test that called it, though the test is still
    // marked as failed.
    void Load() { ASSERT_TRUE(host_.Load(ModulePath())) << host_.Error(); }

    CTaskDialogTmpl* Page() { return host_.Page(kMemoryStatusPage); }
    HWND List() { return host_.Control(kMemoryStatusPage, IDC_MEMSTAT_LOG); }
    // Reads the cells from the control on each call, so a wait can poll it until a reload shows.
    std::vector<std::vector<std::string>> Rows() { return ListRows(List()); }
    std::string Text(int id) { return host_.Text(kMemoryStatusPage, id); }

    bvtest::ModuleHost host_;
};

TEST_F(MemoryStatus, ModuleHandsOutThreePagesUnderItsCaption) {
    Load();
    EXPECT_STREQ(host_.Caption(), "Memory management");
    ASSERT_EQ(host_.Count(), 3);
    EXPECT_EQ(host_.Page(3), nullptr);
    EXPECT_EQ(host_.Page(0xFFFFFFFFu), nullptr);
    const char* ids[] = {"Ramward.Statistics", "Ramward.Recovery",
                         "Ramward.CreateOptimizedShortcut"};
    for (unsigned i = 0; i < 3; ++i) {
        ASSERT_NE(host_.Page(i), nullptr);
        EXPECT_STREQ(host_.Page(i)->GetTaskId(), ids[i]);
        EXPECT_NE(host_.Page(i)->m_hWnd, nullptr);
        EXPECT_EQ(host_.Page(i), host_.Page(i)) << "the same object every time";
    }
    TASKINFO info = {};
    Page()->GetTaskInfo(&info);
    EXPECT_STREQ(info.caption, "Memory status");
    EXPECT_NE(info.bitmap, nullptr);
    EXPECT_EQ(Page()->GetFlags(), 0u);
    EXPECT_FALSE(Page()->IsRebootNeeded());
    char* tip = reinterpret_cast<char*>(1);
    Page()->GetTip(&tip);
    EXPECT_EQ(tip, nullptr) << "the page has no tips";
}

TEST_F(MemoryStatus, ListShowsEveryFilledRecordWithItsSevenTexts) {
    // The empty slot stands in the middle on purpose: the three records behind it must still be
    // listed, so a time of 0 skips a record and does not end the list. The last record has a time
    // that cannot be converted and a reason outside the known ones, and must keep its row all the
    // same.
    WriteLog({
        Record(LocalTime(2006, 2, 14, 13, 45, 10), 0, kRecoveryCompleted, 200, 300),
        Record(0, 0, 0, 0, 0),  // an empty slot
        Record(LocalTime(2006, 2, 15, 8, 5, 0), 1, kRecoveryOutOfMemory, 203, 200),
        Record(LocalTime(2007, 12, 31, 23, 59, 59), 2, kRecoveryCompleted, 100, 612),
        Record(INT64_MAX, 7, kRecoveryCompleted, 50, 50),  // no local time for it
    });
    // The log is complete before the module loads, so the rows come from the page's own first
    // reading and not from a notice.
    Load();

    HWND header = reinterpret_cast<HWND>(SendMessageA(List(), LVM_GETHEADER, 0, 0));
    ASSERT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 7);
    const char* headers[] = {"Date and Time", "Reason", "Result", "Before", "After", "Freed", "%"};
    const int widths[] = {110, 60, 55, 65, 65, 65, 30};
    for (int c = 0; c < 7; ++c) {
        char text[64] = "";
        // cchTextMax tells the control how much room the text buffer has; the mask asks for the
        // text, the width and the alignment together.
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = text;
        column.cchTextMax = sizeof(text);
        ASSERT_TRUE(SendMessageA(List(), LVM_GETCOLUMNA, c, reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(text, headers[c]);
        EXPECT_EQ(column.cx, widths[c]) << headers[c];
        // The first column is left out because a list view keeps its leftmost column left-aligned
        // whatever it is asked for.
        if (c > 0) {
            EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER) << headers[c];
        }
    }

    // Four rows for five records, the empty slot being gone. "Freed" is after minus before and may
    // be negative, as 200 - 203 gives -3. The "%" texts fit a share of the largest amount freed in
    // the list: 512 MB is 100, and 100 of 512 is 19.5, shown as 20. The run that lost memory shows
    // 0 and not a negative share.
    const std::vector<std::vector<std::string>> expected = {
        {"02/14/06 13:45:10", "Manual", "Success", "200 MB", "300 MB", "100 MB", "20"},
        // A run that found no memory for its work block failed, whatever it measured.
        {"02/15/06 08:05:00", "Auto", "Failed", "203 MB", "200 MB", "-3 MB", "0"},
        {"12/31/07 23:59:59", "Shortcut", "Success", "100 MB", "612 MB", "512 MB", "100"},
        {"", "Unknown", "Success", "50 MB", "50 MB", "0 MB", "0"},
    };
    EXPECT_EQ(Rows(), expected);
}

TEST_F(MemoryStatus, FilesWithoutRecordsListNothingAndOnlyWholeRecordsCount) {
    struct Case {
        const char* what;
        size_t bytes;  // of a file of records dated now; 0: no file at all
        int rows;
    };
    const Case cases[] = {
        {"no file", 0, 0},
        {"an empty file", 1, 0},  // written as zero bytes below
        {"less than a record", 287, 0},
        {"one record and a part", 288 + 100, 1},
        {"eleven records: the log holds ten", 288 * 11, 10},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(LogPath().c_str());
        if (c.bytes) {
            std::vector<RecoveryLogRecord> records(c.bytes / 288 + 1,
                                                   Record(_time64(nullptr), 0, 0, 10, 20));
            WriteRawLog(records.data(), c.bytes == 1 ? 0 : c.bytes);
        }
        EXPECT_EQ(Page()->OnHostNotify(MN_RECOVERY_LOGGED, 1), TRUE);
        EXPECT_EQ(static_cast<int>(Rows().size()), c.rows);
    }
}

// A damaged log far longer than its ten records, made cheap as a sparse file: a reload
// reads only the records, so it is quick whatever the file holds, and the tray program's
// writes meanwhile find the file free.
TEST_F(MemoryStatus, AHugeLogIsReadOnlyAsFarAsItsRecords) {
    const int64_t now = _time64(nullptr);
    const struct {
        const char* what;
        LONGLONG size;
    } cases[] = {
        {"one byte more", 2881},
        {"256 MB", 256LL << 20},
        {"4 GB and a part", (4LL << 30) + 5},
    };
    Load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(LogPath().c_str());
        for (int i = 0; i < 10; ++i) WriteLog({Record(now - i, 0, 0, 10, 20 + i)});
        {
            HANDLE f = CreateFileA(LogPath().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(f, INVALID_HANDLE_VALUE);
            DWORD sparse = 0;
            DeviceIoControl(f, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &sparse, nullptr);
            // A record's worth of damage far behind the ten.
            const RecoveryLogRecord stray = Record(now, 1, 0, 1, 2);
            LARGE_INTEGER at;
            at.QuadPart = c.size - static_cast<LONGLONG>(sizeof(stray));
            ASSERT_TRUE(SetFilePointerEx(f, at, nullptr, FILE_BEGIN));
            DWORD written = 0;
            ASSERT_TRUE(WriteFile(f, &stray, sizeof(stray), &written, nullptr));
            CloseHandle(f);
        }
        const DWORD start = GetTickCount();
        EXPECT_EQ(Page()->OnHostNotify(MN_RECOVERY_LOGGED, 1), TRUE);
        EXPECT_LT(GetTickCount() - start, 500u) << "one reload";
        EXPECT_EQ(Rows().size(), 10u);

        // Records written while the page reloads again and again.
        std::atomic<int> written(0);
        std::atomic<bool> done(false);
        std::thread writer([&] {
            for (int i = 0; i < 5; ++i)
                if (WriteRecoveryLogRecord(LogPath().c_str(), Record(now + 1 + i, 2, 0, 10, 20)))
                    ++written;
            done = true;
        });
        while (!done) Page()->OnHostNotify(MN_RECOVERY_LOGGED, 1);
        writer.join();
        EXPECT_EQ(written.load(), 5) << "records lost";
        Page()->OnHostNotify(MN_RECOVERY_LOGGED, 1);
        const auto rows = Rows();
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_EQ(rows[4][1], "Shortcut") << "the five written meanwhile come first";
        EXPECT_EQ(rows[5][1], "Manual");
    }
    DeleteFileA(LogPath().c_str());
}

TEST_F(MemoryStatus, OnlyTheLoggedNoticeReloadsTheList) {
    Load();
    ASSERT_TRUE(Rows().empty());
    // Written after the load and before the notices, so that a reload by any wrong code would show
    // up as a row.
    WriteLog({Record(_time64(nullptr), 0, 0, 10, 20)});
    for (WPARAM other : {WPARAM(0), WPARAM(1), WPARAM(3), MN_RECOVER_NOW, MN_RELOAD_SETTINGS}) {
        EXPECT_EQ(Page()->OnHostNotify(other, 1), FALSE) << other;
        EXPECT_TRUE(Rows().empty()) << other;
    }
    // The lParam is 0 here and 1 in the test above; the page reloads on the code alone.
    EXPECT_EQ(Page()->OnHostNotify(MN_RECOVERY_LOGGED, 0), TRUE);
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(MemoryStatus, FiguresAndOptions) {
    Load();
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    GlobalMemoryStatusEx(&status);
    const int totalMB =
        static_cast<int>(std::ceil(static_cast<double>(status.ullTotalPhys) / 1048576.0));
    // A new user: refresh on every second, the figures filled at once.
    EXPECT_TRUE(host_.Checked(kMemoryStatusPage, IDC_MEMSTAT_REFRESH));
    EXPECT_EQ(Text(IDC_MEMSTAT_INTERVAL), "1");
    EXPECT_EQ(Text(IDC_MEMSTAT_TOTAL), std::to_string(totalMB) + " MB");
    EXPECT_NE(Text(IDC_MEMSTAT_FREE), "0 MB");
    int used = -1, percent = -1;
    EXPECT_EQ(std::sscanf(Text(IDC_MEMSTAT_USED).c_str(), "%d MB (%d%%)", &used, &percent), 2)
        << Text(IDC_MEMSTAT_USED);
    EXPECT_GT(used, 0);
    EXPECT_LE(used, totalMB);
    EXPECT_FALSE(host_.Enabled(kMemoryStatusPage, IDC_MEMSTAT_APPLY));
    EXPECT_FALSE(Page()->IsChanged());

    // A typed 0 is stored and shown as 1.
    host_.SetText(kMemoryStatusPage, IDC_MEMSTAT_INTERVAL, "0");
    EXPECT_TRUE(Page()->IsChanged());
    EXPECT_TRUE(host_.Enabled(kMemoryStatusPage, IDC_MEMSTAT_APPLY));
    host_.Click(kMemoryStatusPage, IDC_MEMSTAT_REFRESH);
    host_.Click(kMemoryStatusPage, IDC_MEMSTAT_APPLY);
    EXPECT_EQ(Text(IDC_MEMSTAT_INTERVAL), "1");
    EXPECT_FALSE(Page()->IsChanged());
    EXPECT_FALSE(host_.Enabled(kMemoryStatusPage, IDC_MEMSTAT_APPLY));
    std::vector<BYTE> value;
    DWORD type = 0;
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kStatusKey, "ChatInterval", &value, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(value, (std::vector<BYTE>{1, 0, 0, 0}));
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kStatusKey, "EnableChart", &value, &type));
    EXPECT_EQ(value, (std::vector<BYTE>{0, 0, 0, 0}));

    // Reset shows what is stored.
    host_.SetText(kMemoryStatusPage, IDC_MEMSTAT_INTERVAL, "25");
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kStatusKey, "ChatInterval", 7));
    host_.Click(kMemoryStatusPage, IDC_MEMSTAT_RESET);
    EXPECT_EQ(Text(IDC_MEMSTAT_INTERVAL), "7");
    EXPECT_FALSE(host_.Checked(kMemoryStatusPage, IDC_MEMSTAT_REFRESH));
    EXPECT_FALSE(Page()->IsChanged());
}

// The chart: the page's child at 5, 52 with 330 x 150 pixels.
HWND ChartOf(HWND page) {
    for (HWND h : bvtest::Children(page)) {
        const RECT r = bvtest::RectInParent(h);
        if (r.left == 5 && r.top == 52 && r.right - r.left == 330 && r.bottom - r.top == 150)
            return h;
    }
    return nullptr;
}

using bvtest::CountScreenColour;

TEST_F(MemoryStatus, ChartShowsFreeUsedAndSwapOverAReadableGrid) {
    Load();
    HWND page = host_.Show(kMemoryStatusPage);
    HWND chart = ChartOf(page);
    ASSERT_NE(chart, nullptr);
    // The free memory area and the used memory and swap lines after a few refreshes
    // (without swap the two lines coincide, the swap line drawn over the other).
    EXPECT_TRUE(bvtest::WaitFor(
        [&] {
            return CountScreenColour(chart, 0x00D26E50) > 1000 &&
                   CountScreenColour(chart, 0x00505AE6) + CountScreenColour(chart, 0x0050E65A) > 10;
        },
        8000))
        << CountScreenColour(chart, 0x00D26E50) << " free, " << CountScreenColour(chart, 0x00505AE6)
        << " used, " << CountScreenColour(chart, 0x0050E65A) << " swap pixels";
    // Grid lines stay apart, whatever the memory size: most of the plot is the area or
    // the background, not grid.
    EXPECT_LT(CountScreenColour(chart, 0x00AAAAAA), 330 * 150 / 4);
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\ramward_memory_chart.bmp", chart);
}

TEST_F(MemoryStatus, AnUnseenChartGetsEveryPointAndIsDrawnOnlyOnceSeen) {
    Load();
    HWND page = host_.Show(kMemoryStatusPage);
    HWND window = ChartOf(page);
    ASSERT_NE(window, nullptr);
    auto* chart = static_cast<VEK_Chart*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(chart, nullptr);
    bvtest::ExpectChartDrawnOnlyWhileSeen(host_, kMemoryStatusPage, 1, chart);
}

TEST_F(MemoryStatus, ARefreshSetsOnlyTheFiguresThatChanged) {
    Load();
    host_.Show(kMemoryStatusPage);
    bvtest::SetTextWatch watch;
    // Each reload refreshes at once; the total and, as good as always, the other
    // figures come out as they were.
    Page()->UndoChanges();
    Page()->UndoChanges();
    for (int id : {IDC_MEMSTAT_TOTAL, IDC_MEMSTAT_FREE, IDC_MEMSTAT_USED, IDC_MEMSTAT_SWAP}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(watch.RepeatsOf(host_.Control(kMemoryStatusPage, id)), 0)
            << "a refresh set the text it already showed";
    }
    EXPECT_NE(Text(IDC_MEMSTAT_TOTAL), "0 MB");
    EXPECT_NE(Text(IDC_MEMSTAT_FREE), "0 MB");
}

TEST_F(MemoryStatus, WithRefreshOffOnlyTheTotalIsShown) {
    // Stored before Load, since the page decides by it whether to start refreshing.
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kStatusKey, "EnableChart", 0));
    Load();
    EXPECT_FALSE(host_.Checked(kMemoryStatusPage, IDC_MEMSTAT_REFRESH));
    EXPECT_NE(Text(IDC_MEMSTAT_TOTAL), "0 MB");
    host_.Show(kMemoryStatusPage);
    // This wait is meant to run out. 1500 ms is longer than the default interval of one second, so
    // a timer that was running would have filled the figure by then.
    EXPECT_FALSE(bvtest::WaitFor([&] { return Text(IDC_MEMSTAT_FREE) != "0 MB"; }, 1500))
        << "the timer ran";
    EXPECT_EQ(Text(IDC_MEMSTAT_USED), "0 MB");
    EXPECT_EQ(Text(IDC_MEMSTAT_SWAP), "0 MB");
}

TEST_F(MemoryStatus, RecoverNowAsksTheRunningTrayProgram) {
    TrayProgram tray;
    ASSERT_TRUE(tray.Start());
    Load();
    FrameStandIn frame(&host_);
    ASSERT_TRUE(Rows().empty());

    for (size_t run = 1; run <= 2; ++run) {
        host_.Click(kMemoryStatusPage, IDC_MEMSTAT_RECOVER);
        ASSERT_TRUE(bvtest::WaitFor([&] { return Rows().size() == run; }, 20000))
            << "run " << run << ": " << Records().size() << " records, " << frame.Notices().size()
            << " notices";
        const std::vector<RecoveryLogRecord> records = Records();
        ASSERT_GE(records.size(), 1u);
        EXPECT_EQ(records[0].reason, 0);
        EXPECT_EQ(records[0].percent, 1u);
        // This machine has no swap, so a run gets no work block as large as the memory.
        EXPECT_EQ(Rows()[0][2], records[0].status == kRecoveryCompleted ? "Success" : "Failed");
        EXPECT_EQ(Rows()[0][1], "Manual");
    }
    EXPECT_EQ(FindWindowA(kTrayWindowClass, kTrayWindowTitle), tray.Window())
        << "no second instance";
}

TEST_F(MemoryStatus, RecoverNowStartsTheTrayProgramWhenNoneRuns) {
    Load();
    FrameStandIn frame(&host_);
    host_.Click(kMemoryStatusPage, IDC_MEMSTAT_RECOVER);
    // Adopting the instance the page started gives the test a handle to it, so the destructor ends
    // it. Otherwise it would still be running when the next test's SetUp looks for one.
    TrayProgram tray;
    ASSERT_TRUE(tray.Adopt(15000)) << "the tray program did not start";
    // Only its command word makes a fresh instance recover before anything else.
    ASSERT_TRUE(bvtest::WaitFor([&] { return Rows().size() == 1; }, 20000));
    EXPECT_EQ(Records()[0].reason, 0);
    // Exactly one notice: a run reports itself once.
    EXPECT_EQ(frame.Notices(), std::vector<WPARAM>{MN_RECOVERY_LOGGED});
}

// The tray program moved aside for one case, and put back after it once what ran in its
// place has let go of the file.
struct TrayProgramSetAside {
    const std::string saved = TrayFolder() + "\\Ramsweep.saved";
    const bool moved = MoveFileA(TrayExe().c_str(), saved.c_str()) != 0;
    ~TrayProgramSetAside() {
        if (!moved) return;
        bvtest::WaitFor(
            [] { return DeleteFileA(TrayExe().c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; },
            10000);
        MoveFileA(saved.c_str(), TrayExe().c_str());
    }
};

// The exact command line and folder, seen by a program standing in for the tray program.
TEST_F(MemoryStatus, RecoverNowStartsTheTrayProgramQuotedWithItsCommandWord) {
    const TrayProgramSetAside aside;
    ASSERT_TRUE(aside.moved);
    ASSERT_TRUE(
        CopyFileA((OriginDir() + "\\ramsweep_marker.exe").c_str(), TrayExe().c_str(), FALSE));
    DeleteFileA((TrayFolder() + "\\marker.log").c_str());
    Load();
    host_.Click(kMemoryStatusPage, IDC_MEMSTAT_RECOVER);
    std::string text;
    ASSERT_TRUE(bvtest::WaitFor(
        [&] {
            text = bvtest::ReadTextFile(TrayFolder() + "\\marker.log");
            return std::count(text.begin(), text.end(), '\n') >= 3;
        },
        15000));
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "\"C:\\Brisvane\\modules\\Ramward.Recovery\\Ramsweep.exe\" cmd_startandoptimize");
    const size_t second = text.find('\n') + 1;
    EXPECT_EQ(text.substr(second, text.find('\n', second) - second),
              "C:\\Brisvane\\modules\\Ramward.Recovery");
}

// A tray program that cannot be started is said, with the path that was tried.
TEST_F(MemoryStatus, RecoverNowSaysWhenTheTrayProgramCannotStart) {
    const TrayProgramSetAside aside;
    ASSERT_TRUE(aside.moved);
    Load();
    bvtest::BoxAnswerer box(IDOK);
    host_.Click(kMemoryStatusPage, IDC_MEMSTAT_RECOVER);
    box.Stop();
    ASSERT_TRUE(box.Seen()) << "nothing said";
    EXPECT_EQ(box.caption, "Brisvane");
    EXPECT_EQ(box.text,
              "Can't start the memory recovery program\n"
              "\"C:\\Brisvane\\modules\\Ramward.Recovery\\Ramsweep.exe\".\n"
              "Check help for more info.");
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
