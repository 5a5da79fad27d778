// The memory module in the real main program: the staged Brisvane.exe loads Ramward.dll
// from its modules folder, shows its three pages in one group, and the memory status
// page's "R&ecover now" goes through the real tray program and back through the frame.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <common/BrisvaneNames.h>

#include "RecoveryLog.h"
#include "bvtest/support.h"
#include "memstat_ids.h"
#include "recovery_ids.h"

namespace {

constexpr UINT kTaskSelected = WM_APP + 1;
constexpr WPARAM kTrayExitCommand = 32776;

using bvtest::AskText;
using bvtest::Children;
using bvtest::ClassOf;

// Pixels of one colour in the memory chart (the page's child at 5, 52, 330 x 150) as the
// screen shows it.
int ChartPixels(HWND page, COLORREF colour) {
    for (HWND h : Children(page)) {
        const RECT r = bvtest::RectInParent(h);
        if (r.left != 5 || r.top != 52 || r.right - r.left != 330 || r.bottom - r.top != 150)
            continue;
        return bvtest::CountScreenColour(h, colour);
    }
    return -1;
}

LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeoutA(h, msg, wp, lp, SMTO_NORMAL, 10000, &result));
    return static_cast<LRESULT>(result);
}

class RamwardInMainProgram : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = bvtest::InstallDir();
        ASSERT_FALSE(install_.empty()) << "needs BV_INSTALL_STAGE=1";
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        ASSERT_TRUE(
            bvtest::WriteDword(HKEY_CURRENT_USER, kBrisvaneRegRoot, "ShowTipsAtStartup", 0));
        ASSERT_TRUE(
            bvtest::WriteDword(HKEY_CURRENT_USER, kRecoverySettingsKey, "AmountToRecover", 1));
        logPath_ = install_ + "\\modules\\Ramward.Recovery\\memrecovery.log";
        DeleteFileA(logPath_.c_str());
        // Only the memory module, so its group is the pane's only one.
        bvtest::KeepOnlyModule(install_, "Ramward.dll");
    }

    void TearDown() override {
        if (HWND tray = FindWindowA(kTrayWindowClass, kTrayWindowTitle))
            PostMessageA(tray, WM_COMMAND, kTrayExitCommand, 0);
        for (PROCESS_INFORMATION* pi : {&tray_, &main_}) {
            if (!pi->hProcess) continue;
            if (pi == &main_ && frame_ && IsWindow(frame_)) PostMessageA(frame_, WM_CLOSE, 0, 0);
            if (bvtest::WaitExit(pi->hProcess, 10000) == STILL_ACTIVE) {
                bvtest::EndProcess(pi);
            } else {
                CloseHandle(pi->hProcess);
                CloseHandle(pi->hThread);
            }
            *pi = {};
        }
    }

    void StartMainProgram() {
        frame_ = bvtest::StartMainProgram(install_, install_.c_str(), &main_);
        ASSERT_NE(frame_, nullptr);
        view_ = GetDlgItem(frame_, 0xE900);
        ASSERT_NE(view_, nullptr);
        for (HWND h : Children(view_)) {
            if (ClassOf(h) != "#32770")
                pane_ = h;
            else if (GetDlgItem(h, IDC_MEMSTAT_LOG))
                memoryPage_ = h;
            else if (GetDlgItem(h, IDC_RECOVERY_HOTKEY))
                recoveryPage_ = h;
            else
                ++otherPages_;
        }
        ASSERT_NE(memoryPage_, nullptr);
        ASSERT_NE(recoveryPage_, nullptr);
    }

    void Select(unsigned page, HWND window) {
        Send(frame_, kTaskSelected, 0, page);
        ASSERT_TRUE(bvtest::WaitFor([&] { return IsWindowVisible(window) != FALSE; }, 5000));
        RedrawWindow(frame_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        bvtest::PumpMessages();
    }

    int LogRows() {
        return static_cast<int>(Send(GetDlgItem(memoryPage_, IDC_MEMSTAT_LOG), LVM_GETITEMCOUNT));
    }

    std::string install_, logPath_;
    PROCESS_INFORMATION main_ = {}, tray_ = {};
    HWND frame_ = nullptr, view_ = nullptr, pane_ = nullptr;
    HWND memoryPage_ = nullptr, recoveryPage_ = nullptr;
    int otherPages_ = 0;
};

TEST_F(RamwardInMainProgram, ThreePagesInOneGroupAndRecoverNowThroughTheTrayProgram) {
    StartMainProgram();
    EXPECT_EQ(otherPages_, 1) << "the third page of the module";
    ASSERT_NE(pane_, nullptr);
    const std::vector<HWND> groups = Children(pane_);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Children(groups[0]).size(), 3u) << "three items in the group";

    // The first page is shown at start; its figures come with its first refresh.
    Select(0, memoryPage_);
    EXPECT_TRUE(bvtest::WaitFor(
        [&] { return AskText(GetDlgItem(memoryPage_, IDC_MEMSTAT_FREE)) != "0 MB"; }, 5000));
    EXPECT_NE(AskText(GetDlgItem(memoryPage_, IDC_MEMSTAT_TOTAL)), "0 MB");
    EXPECT_EQ(LogRows(), 0) << "no log yet";

    // The tray program runs: the page asks it, and the frame passes its report to the page.
    const std::string tray = install_ + "\\modules\\Ramward.Recovery\\Ramsweep.exe";
    ASSERT_TRUE(bvtest::StartProcess("\"" + tray + "\"", nullptr, &tray_));
    ASSERT_NE(bvtest::WaitForWindow(kTrayWindowClass, kTrayWindowTitle, 10000), nullptr);
    Send(GetDlgItem(memoryPage_, IDC_MEMSTAT_RECOVER), BM_CLICK);
    EXPECT_TRUE(bvtest::WaitFor([&] { return LogRows() == 1; }, 20000));
    std::vector<RecoveryLogRecord> records;
    ASSERT_TRUE(ReadRecoveryLog(logPath_.c_str(), &records));
    EXPECT_EQ(records.size(), kRecoveryLogRecordCount);
    EXPECT_NE(records[0].time, 0);
    EXPECT_EQ(records[1].time, 0);

    // Without the tray program its icon's window no longer covers the frame.
    PostMessageA(FindWindowA(kTrayWindowClass, kTrayWindowTitle), WM_COMMAND, kTrayExitCommand, 0);
    EXPECT_EQ(bvtest::WaitExit(tray_.hProcess, 10000), 0u);
    bvtest::WaitFor(
        [] {
            HWND area = FindWindowA("__winex11_standalone_tray", nullptr);
            return !area || !IsWindowVisible(area);
        },
        5000);
    Select(0, memoryPage_);
    // A few refreshes drawn: the free memory area covers a good part of the chart.
    EXPECT_TRUE(bvtest::WaitFor([&] { return ChartPixels(memoryPage_, 0x00D26E50) > 8000; }, 15000))
        << ChartPixels(memoryPage_, 0x00D26E50);
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\ramward_memory_status.bmp", frame_);

    Select(1, recoveryPage_);
    EXPECT_FALSE(IsWindowVisible(memoryPage_));
    EXPECT_EQ(AskText(GetDlgItem(recoveryPage_, IDC_RECOVERY_AUTO_MAXRAM)), "64");
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\ramward_recovery_settings.bmp", frame_);
}

}  // namespace
