// The tray program's window, settings, recovery and tray display, driven in-process
// through its window procedure. The memory size, the work block and the program's own
// path come from a fake function table, so no run touches more than a few megabytes
// (one run touches 1 % of a faked 5 GB block: about 52 MB) and the log lies in a folder
// of this test's own prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TrayState.h"
#include "bvtest/support.h"
#include "ramsweep/MemoryFigures.h"
#include "resource.h"

namespace {

constexpr uint64_t MB = 1ull << 20;
constexpr const char kLogFolder[] = "C:\\rstest";
constexpr const char kFakeExe[] = "C:\\rstest\\Ramsweep.exe";
constexpr const char kLogPath[] = "C:\\rstest\\memrecovery.log";

// What the fake system reports and what the run did with the block it was given.
struct FakeSystem {
    uint64_t total = 4 * MB;
    std::vector<uint64_t> avail = {3 * MB};  // one per status call; the last one repeats
    size_t statusCalls = 0;
    bool failAlloc = false, failLock = false, failIcon = false;
    HICON shownIcon = nullptr;        // what the tray shows
    std::vector<bool> replacedAlive;  // each change of the tray icon: the old one still lived
    // Called from inside a recovery run, at the moment it locks its block, so a test can act while
    // the run is under way.
    std::function<void()> onLock;
    uint8_t* block = nullptr;
    SIZE_T blockSize = 0;
    int frees = 0;
    static constexpr size_t kGuard = 64 * 1024;  // bytes behind the block that must stay 0xCD

    // May be called repeatedly, since the pointer is cleared after the release.
    void ReleaseBlock() {
        if (block) VirtualFree(block, 0, MEM_RELEASE);
        block = nullptr;
        blockSize = 0;
    }
};
// Global because the platform table holds plain function pointers, which can carry no state of
// their own.
FakeSystem g_fake;

void WINAPI FakeMemoryStatus(LPMEMORYSTATUS status) {
    status->dwTotalPhys = g_fake.total;
    status->dwAvailPhys = g_fake.avail[std::min(g_fake.statusCalls, g_fake.avail.size() - 1)];
    ++g_fake.statusCalls;
}
HGLOBAL WINAPI FakeAlloc(UINT, SIZE_T bytes) {
    if (g_fake.failAlloc) return nullptr;
    g_fake.ReleaseBlock();
    // Fresh pages read as zero, so untouched bytes can be told from touched ones.
    g_fake.block = static_cast<uint8_t*>(VirtualAlloc(nullptr, bytes + FakeSystem::kGuard,
                                                      MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!g_fake.block) return nullptr;
    std::memset(g_fake.block + bytes, 0xCD, FakeSystem::kGuard);
    g_fake.blockSize = bytes;
    return reinterpret_cast<HGLOBAL>(g_fake.block);
}
LPVOID WINAPI FakeLock(HGLOBAL block) {
    if (g_fake.onLock) g_fake.onLock();
    return g_fake.failLock ? nullptr : reinterpret_cast<LPVOID>(block);
}
BOOL WINAPI FakeUnlock(HGLOBAL) { return TRUE; }
HGLOBAL WINAPI FakeFree(HGLOBAL) {
    ++g_fake.frees;  // the block stays for the test to inspect
    return nullptr;
}
DWORD WINAPI FakeModuleFileName(HMODULE, LPSTR path, DWORD size) {
    lstrcpynA(path, kFakeExe, static_cast<int>(size));
    return static_cast<DWORD>(std::strlen(path));
}
HICON WINAPI FakeCreateIcon(PICONINFO info) {
    return g_fake.failIcon ? nullptr : CreateIconIndirect(info);
}
bool IconAlive(HICON icon) {
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return false;
    const auto color = CGdiHandle<HBITMAP>::Owned(info.hbmColor);
    const auto mask = CGdiHandle<HBITMAP>::Owned(info.hbmMask);
    return true;
}
// The shell's tray, watched: an icon it shows must live until another one takes its place.
BOOL WINAPI WatchTrayIcon(DWORD message, PNOTIFYICONDATAA data) {
    if ((message == NIM_ADD || message == NIM_MODIFY) && (data->uFlags & NIF_ICON) &&
        data->hIcon != g_fake.shownIcon) {
        if (g_fake.shownIcon) g_fake.replacedAlive.push_back(IconAlive(g_fake.shownIcon));
        g_fake.shownIcon = data->hIcon;
    }
    return Shell_NotifyIconA(message, data);
}

// Plays the main program's frame: counts the notices the tray program posts.
std::vector<std::pair<WPARAM, LPARAM>> g_notices;
// Posted notices arrive here only when the test thread takes messages from its queue, so tests
// pump before they look at g_notices.
LRESULT CALLBACK MainFrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_MODULE_NOTIFY) g_notices.emplace_back(wp, lp);
    return DefWindowProcA(w, m, wp, lp);
}

// Drops the slots whose time is 0 and keeps the order of the rest, which is newest first:
// records[0] is the latest run. With no log there are no records.
std::vector<RecoveryLogRecord> LogRecords() {
    std::vector<RecoveryLogRecord> records;
    ReadRecoveryLog(kLogPath, &records);
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const RecoveryLogRecord& r) { return r.time == 0; }),
                  records.end());
    return records;
}

// The 16 x 16 picture of an icon, top-down.
std::vector<COLORREF> IconPixels(HICON icon) {
    std::vector<COLORREF> out;
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return out;
    const auto color = CGdiHandle<HBITMAP>::Owned(info.hbmColor);
    const auto mask = CGdiHandle<HBITMAP>::Owned(info.hbmMask);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 16;
    bi.bmiHeader.biHeight = -16;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bits(256);
    const CGetDC screen(nullptr);
    if (GetDIBits(screen, color, 0, 16, bits.data(), &bi, DIB_RGB_COLORS) == 16) {
        for (DWORD v : bits) out.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    }
    return out;
}

class Tray : public ::testing::Test {
protected:
    void SetUp() override {
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kRecoverySettingsKey);
        CreateDirectoryA(kLogFolder, nullptr);
        DeleteFileA(kLogPath);
        g_fake = FakeSystem();
        g_platform = {FakeMemoryStatus, FakeAlloc,          FakeLock,       FakeUnlock,
                      FakeFree,         FakeModuleFileName, FakeCreateIcon, WatchTrayIcon};
        g_notices.clear();

        WNDCLASSA mainClass = {};
        mainClass.lpfnWndProc = MainFrameProc;
        mainClass.hInstance = Instance();
        mainClass.lpszClassName = kMainWindowClass;
        RegisterClassA(&mainClass);
        mainFrame_ = CreateWindowExA(0, kMainWindowClass, kMainWindowTitle, WS_OVERLAPPED, 0, 0, 50,
                                     50, nullptr, nullptr, Instance(), nullptr);
        ASSERT_NE(mainFrame_, nullptr);
    }

    void TearDown() override {
        if (g_tray.window && IsWindow(g_tray.window)) DestroyWindow(g_tray.window);
        if (g_tray.window) ShutdownTrayProgram();
        UnregisterClassA(g_tray.windowClassName, Instance());
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
        DestroyWindow(mainFrame_);
        UnregisterClassA(kMainWindowClass, Instance());
        g_fake.ReleaseBlock();
        g_tray = TrayState();
        g_platform = SystemTrayPlatform();
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kRecoverySettingsKey);
        DeleteFileA(kLogPath);
    }

    static HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

    // Tests call this before StartResident or Reload, since a value in the registry has no effect
    // until it is loaded. A failed ASSERT here leaves only this helper, and the test itself goes
    // on.
    static void Set(const char* name, DWORD value) {
        ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRecoverySettingsKey, name, value));
    }

    // WinMain's start in resident mode, from the settings in the registry.
    void StartResident(TrayRunMode mode = TrayRunMode::Resident) {
        ASSERT_GT(LoadStringA(Instance(), IDS_WINDOW_CLASS, g_tray.windowClassName, 50), 0);
        ASSERT_GT(LoadStringA(Instance(), IDS_WINDOW_TITLE, g_tray.windowTitle, 50), 0);
        g_tray.runMode = mode;
        LoadRecoverySettings();
        ASSERT_TRUE(CreateTrayWindow(Instance(), SW_SHOWNORMAL));
        ApplyRecoverySettings();
    }

    // The window belongs to the calling thread, so SendMessageA runs the window procedure directly
    // and its effects are complete when it returns.
    static LRESULT Send(UINT message, WPARAM wp, LPARAM lp = 0) {
        return SendMessageA(g_tray.window, message, wp, lp);
    }
    static void Reload() { EXPECT_EQ(Send(WM_MODULE_NOTIFY, MN_RELOAD_SETTINGS), 1); }
    // Stands in for a timer tick, so tests do not have to wait for the real interval.
    static void MonitorTick() { Send(WM_TIMER, TIMER_MONITOR); }
    static void CpuTick() { Send(WM_TIMER, TIMER_CPU_SAMPLE); }

    static HICON IdleIcon() {
        return static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(IDI_TRAY_IDLE),
                                             IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }

    HWND mainFrame_ = nullptr;
};

TEST_F(Tray, CompletedRunTouchesTheChosenShareLogsAndNotifies) {
    Set("AmountToRecover", 0);
    Set("Auto_Interval", 600);
    StartResident();
    const struct {
        uint32_t percent;
        uint64_t touched;
    } cases[] = {{0, 0}, {25, 1 * MB}, {100, 4 * MB}, {150, 4 * MB}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        g_tray.AmountToRecover = c.percent;
        g_fake.statusCalls = 0;
        g_fake.avail = {3 * MB - 1, 3 * MB + MB / 2};
        g_notices.clear();
        const size_t before = LogRecords().size();

        RecoverMemory(RecoveryReason::Manual);

        ASSERT_EQ(g_fake.blockSize, 4 * MB);  // the whole memory, whatever the percentage
        for (uint64_t i = 0; i < c.touched; i += 1024) {
            ASSERT_EQ(g_fake.block[i], i % 255) << i;
            ASSERT_EQ(g_fake.block[i + 1], 0) << i;
        }
        if (c.touched < g_fake.blockSize) {
            EXPECT_EQ(g_fake.block[c.touched + (c.touched ? 0 : 1024)], 0);
        }
        for (size_t i = 0; i < FakeSystem::kGuard; ++i)
            ASSERT_EQ(g_fake.block[g_fake.blockSize + i], 0xCD)
                << "written past the block at " << i;

        const std::vector<RecoveryLogRecord> records = LogRecords();
        ASSERT_EQ(records.size(), before + 1);
        EXPECT_EQ(records[0].reason, 0);
        EXPECT_EQ(records[0].status, 0u);
        EXPECT_EQ(records[0].percent, c.percent);  // as read, also above 100
        EXPECT_EQ(records[0].freeBeforeMB, 2);     // rounded down
        EXPECT_EQ(records[0].freeAfterMB, 4);      // rounded up
        EXPECT_NEAR(static_cast<double>(records[0].time), static_cast<double>(time(nullptr)), 5);
        bvtest::PumpMessages();
        ASSERT_EQ(g_notices.size(), 1u);
        EXPECT_EQ(g_notices[0].first, MN_RECOVERY_LOGGED);
        EXPECT_EQ(g_notices[0].second, 1);
    }
}

// Manual and shortcut runs share AmountToRecover, and only automatic ones read
// Auto_AmountToRecover. The records come back newest first, so the shortcut run is at index 0.
TEST_F(Tray, EachReasonUsesItsOwnPercentage) {
    Set("AmountToRecover", 9);
    Set("Auto_AmountToRecover", 3);
    StartResident();
    RecoverMemory(RecoveryReason::Manual);
    RecoverMemory(RecoveryReason::Auto);
    RecoverMemory(RecoveryReason::Shortcut);
    const std::vector<RecoveryLogRecord> records = LogRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].reason, 2);
    EXPECT_EQ(records[0].percent, 9u);
    EXPECT_EQ(records[1].reason, 1);
    EXPECT_EQ(records[1].percent, 3u);
    EXPECT_EQ(records[2].reason, 0);
    EXPECT_EQ(records[2].percent, 9u);
}

// 1 % of 5368709120 bytes is 53687091, and the last byte written lies at 52428 * 1024 = 53686272.
// A total cut to 32 bits would be 1 GB and end the run near 10 MB, leaving that byte 0.
TEST_F(Tray, AboveFourGigabytesTheRunTouchesWhatItWasSetTo) {
    Set("AmountToRecover", 1);
    StartResident();
    g_fake.total = 5ull << 30;
    RecoverMemory(RecoveryReason::Manual);
    ASSERT_NE(g_fake.block, nullptr) << "could not reserve the faked 5 GB";
    const uint64_t count = TouchByteCount(1, g_fake.total);
    ASSERT_EQ(count, 53687091u);
    const uint64_t last = (count - 1) / 1024 * 1024;
    EXPECT_EQ(g_fake.block[last], last % 255);
    EXPECT_EQ(g_fake.block[last + 1024], 0);
    EXPECT_EQ(g_fake.block[g_fake.blockSize], 0xCD);
}

// A refused allocation and a failed lock look the same in the log: status 14, with a second memory
// reading taken afterwards. They differ in the frees, because only the failed lock leaves a block
// to give back. The clipboard keeps its text although ClearClipboard is set, since only a
// completed run empties it.
TEST_F(Tray, FailedAllocationLogsStatus14AndKeepsTheClipboard) {
    Set("ClearClipboard", 1);
    Set("AmountToRecover", 7);
    StartResident();
    for (int lockFails = 0; lockFails < 2; ++lockFails) {
        SCOPED_TRACE(lockFails ? "lock fails" : "allocation fails");
        g_fake.failAlloc = !lockFails;
        g_fake.failLock = lockFails;
        g_fake.frees = 0;
        g_fake.statusCalls = 0;
        g_fake.avail = {10 * MB, 12 * MB + 1};
        g_notices.clear();
        ASSERT_TRUE(bvtest::PutTextOnClipboard(mainFrame_));

        RecoverMemory(RecoveryReason::Manual);

        EXPECT_EQ(g_fake.frees, lockFails ? 1 : 0);  // an allocated block is freed again
        const std::vector<RecoveryLogRecord> records = LogRecords();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0].status, 14u);
        EXPECT_EQ(records[0].percent, 7u);
        EXPECT_EQ(records[0].freeBeforeMB, 10);
        EXPECT_EQ(records[0].freeAfterMB, 13);  // measured after the failure
        EXPECT_TRUE(bvtest::ClipboardHasText());
        bvtest::PumpMessages();
        EXPECT_EQ(g_notices.size(), 1u);
    }
}

// The run reads the setting from g_tray when it needs it, so changing the member is enough and no
// reload is required.
TEST_F(Tray, CompletedRunEmptiesTheClipboardOnlyWhenAsked) {
    Set("AmountToRecover", 0);
    StartResident();
    ASSERT_TRUE(bvtest::PutTextOnClipboard(mainFrame_));
    RecoverMemory(RecoveryReason::Manual);
    EXPECT_TRUE(bvtest::ClipboardHasText());
    g_tray.ClearClipboard = 1;
    RecoverMemory(RecoveryReason::Manual);
    EXPECT_FALSE(bvtest::ClipboardHasText());
}

// A request sent during a run is refused without a log record, yet the sender still gets 1,
// because OnModuleCommand answers 1 for this code whatever RecoverMemory did. A posted request
// waits in the queue and makes the second record once messages are pumped. Afterwards busyCount
// has to be back at 0.
TEST_F(Tray, CallFromInsideARunIsRefusedAndAPostedRequestRunsAfterIt) {
    Set("AmountToRecover", 0);
    StartResident();
    LRESULT inner = -1;
    g_fake.onLock = [&] {
        g_fake.onLock = nullptr;
        inner = Send(WM_MODULE_NOTIFY, MN_RECOVER_NOW);  // delivered during the run
        PostMessageA(g_tray.window, WM_MODULE_NOTIFY, MN_RECOVER_NOW, 0);
    };
    RecoverMemory(RecoveryReason::Manual);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(LogRecords().size(), 1u);
    bvtest::PumpMessages();
    EXPECT_EQ(LogRecords().size(), 2u);
    EXPECT_EQ(g_notices.size(), 2u);
    EXPECT_EQ(g_tray.busyCount, 0);
}

TEST_F(Tray, NumberIconShowsEachModeInItsColours) {
    Set("Auto_Interval", 600);  // ticks come from the test only
    StartResident();
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExA(&version);
    const bool classic = version.dwMajorVersion == 4 && version.dwMinorVersion != 90;
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const struct {
        DWORD mode;
        COLORREF background, text;
    } cases[] = {
        {1, classic ? RGB(0, 0, 255) : RGB(80, 110, 210), white},
        {2, classic ? RGB(255, 0, 0) : RGB(230, 90, 80), black},
        {3, black, white},
    };
    g_fake.total = 1024 * MB + 1000;
    g_fake.avail = {700 * MB};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Set("ShowInTray", c.mode);
        Reload();
        EXPECT_EQ(g_tray.trayIcon, IdleIcon()) << "the number comes with the first tick";
        MonitorTick();
        ASSERT_TRUE(g_tray.trayIcon.IsOwned());
        const std::vector<COLORREF> px = IconPixels(g_tray.trayIcon);
        ASSERT_EQ(px.size(), 256u);
        // Which font draws the number, and how it is smoothed, differs between machines:
        // count what the text changed, not exact matches of its colour.
        int textPixels = 0;
        for (COLORREF p : px) textPixels += p != c.background;
        EXPECT_GT(textPixels, 4);
        for (int y = 0; y < 16; ++y) EXPECT_EQ(px[y * 16], c.background) << "column 0 row " << y;
        EXPECT_EQ(px[255], c.background);
        Set("ShowInTray", 0);
        Reload();
    }
}

// Five digits are too wide for 16 pixels, so text must reach one of the last two columns. Pixel 0
// can serve as the background because the number leaves column 0 free.
TEST_F(Tray, WideNumberRunsIntoTheRightEdge) {
    Set("ShowInTray", 1);
    Set("Auto_Interval", 600);
    StartResident();
    g_fake.avail = {12345 * MB};
    MonitorTick();
    const std::vector<COLORREF> px = IconPixels(g_tray.trayIcon);
    ASSERT_EQ(px.size(), 256u);
    int rightEdgeText = 0;
    const COLORREF background = px[0];
    for (int y = 0; y < 16; ++y)
        rightEdgeText += px[y * 16 + 14] != background || px[y * 16 + 15] != background;
    EXPECT_GT(rightEdgeText, 0);
}

TEST_F(Tray, ModeFiveMakesNoBrushAndKeepsIconTwo) {
    Set("ShowInTray", 5);
    Set("Auto_Interval", 600);
    StartResident();
    ASSERT_NE(g_tray.numberIcon, nullptr);
    EXPECT_EQ(g_tray.numberIcon->brush.Get(), nullptr);
    MonitorTick();
    EXPECT_FALSE(g_tray.trayIcon.IsOwned());
    EXPECT_EQ(g_tray.trayIcon, IdleIcon());
}

TEST_F(Tray, FailedIconCreationKeepsThePreviousPicture) {
    Set("ShowInTray", 1);
    Set("Auto_Interval", 600);
    StartResident();
    MonitorTick();
    const HICON first = g_tray.trayIcon;
    ASSERT_TRUE(g_tray.trayIcon.IsOwned());
    g_fake.failIcon = true;
    MonitorTick();
    EXPECT_EQ(g_tray.trayIcon, first);
    EXPECT_EQ(IconPixels(first).size(), 256u) << "the icon shown must stay alive";
}

TEST_F(Tray, ReloadToModeZeroShowsIconTwoAndReleasesTheNumberIcon) {
    Set("ShowInTray", 1);
    Set("Auto_Interval", 600);
    StartResident();
    MonitorTick();
    const HICON number = g_tray.trayIcon;
    ASSERT_TRUE(g_tray.trayIcon.IsOwned());
    MonitorTick();
    EXPECT_TRUE(IconPixels(number).empty()) << "a replaced number icon is destroyed";
    const HICON second = g_tray.trayIcon;
    Set("ShowInTray", 0);
    Reload();
    EXPECT_EQ(g_tray.trayIcon, IdleIcon());
    EXPECT_FALSE(g_tray.trayIcon.IsOwned());
    EXPECT_EQ(g_tray.numberIcon, nullptr);
    EXPECT_TRUE(IconPixels(second).empty());
}

TEST_F(Tray, AReplacedNumberIconLivesUntilTheTrayShowsItsSuccessor) {
    Set("ShowInTray", 1);
    Set("Auto_Interval", 600);
    StartResident();
    MonitorTick();  // a number in place of icon 2
    MonitorTick();  // a number in place of a number
    Set("ShowInTray", 0);
    Reload();  // icon 2 in place of a number
    EXPECT_EQ(g_fake.replacedAlive, std::vector<bool>({true, true, true}));
}

TEST_F(Tray, AutomaticRunStartsAtTheMemoryLimitAndNotAbove) {
    Set("Auto_Enable", 1);
    Set("Auto_Interval", 600);
    Set("Auto_MaxRAM", 512);
    // Switched off because the limit is on by default and would hold this run back without CPU
    // samples.
    Set("Auto_MaxCPUEnabled", 0);
    Set("Auto_AmountToRecover", 2);
    Set("AmountToRecover", 0);
    StartResident();
    // One byte short of 513 MB counts as 512, so the run starts; rounding up would have missed the
    // limit.
    g_fake.avail = {512 * MB + MB - 1};  // 512 after the shift
    MonitorTick();
    std::vector<RecoveryLogRecord> records = LogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].reason, 1);
    EXPECT_EQ(records[0].percent, 2u);
    g_fake.avail = {513 * MB};
    MonitorTick();
    EXPECT_EQ(LogRecords().size(), 1u);
}

TEST_F(Tray, CpuSamplesAverageAndHoldBackAutomaticRuns) {
    const char* statKey = "PerfStats\\StatData";
    auto plant = [&](DWORD percent) {
        CRegKey key;
        ASSERT_EQ(key.Create(HKEY_DYN_DATA, statKey), ERROR_SUCCESS);
        key.SetValue("KERNEL\\CPUUsage", REG_BINARY, &percent, 4);
    };
    auto ticks = [](int n) {
        for (int i = 0; i < n; ++i) CpuTick();
    };
    Set("Auto_Enable", 1);
    Set("Auto_Interval", 600);
    Set("Auto_MaxRAM", 0x7FFFFFFF);
    Set("Auto_MaxCPU", 40);
    Set("Auto_MaxCPUEnabled", 1);
    StartResident();
    EXPECT_EQ(g_tray.cpuAverage, 100u);

    plant(40);
    ticks(4);
    EXPECT_EQ(g_tray.cpuAverage, 52u);  // (4 x 40 + 100) / 5
    ticks(1);
    EXPECT_EQ(g_tray.cpuAverage, 40u);
    MonitorTick();
    EXPECT_EQ(LogRecords().size(), 0u) << "CPU at the limit holds the run back";
    plant(39);
    ticks(5);
    MonitorTick();
    EXPECT_EQ(LogRecords().size(), 1u) << "one below the limit lets it run";

    plant(0);
    ticks(4);
    plant(2);
    ticks(1);
    EXPECT_EQ(g_tray.cpuAverage, 0u);
    plant(0);
    ticks(4);
    plant(3);
    ticks(1);
    EXPECT_EQ(g_tray.cpuAverage, 1u);

    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_DYN_DATA, statKey, KEY_ALL_ACCESS), ERROR_SUCCESS);
    key.DeleteValue("KERNEL\\CPUUsage");
    key.Close();
    ticks(5);
    EXPECT_EQ(g_tray.cpuAverage, 100u) << "no performance data counts as 100 %";
}

// Interval 0 is raised to 1000 ms. The condition never comes true, so the wait lasts 1.5 seconds:
// long enough for one real tick, while the upper bound still allows a second.
TEST_F(Tray, MonitorIntervalZeroTicksOnceASecond) {
    Set("Auto_Interval", 0);
    Set("ShowInTray", 1);
    StartResident();
    g_fake.statusCalls = 0;
    bvtest::WaitFor([] { return false; }, 1500);
    EXPECT_GE(g_fake.statusCalls, 1u);
    EXPECT_LE(g_fake.statusCalls, 2u);
}

TEST_F(Tray, SettingsTakeFirstBytesAndKeepWhatIsMissing) {
    const BYTE hotkey[2] = {'k', 0};
    bvtest::WriteValue(HKEY_CURRENT_USER, kRecoverySettingsKey, "Hotkey", REG_BINARY, hotkey, 2);
    bvtest::WriteDword(HKEY_CURRENT_USER, kRecoverySettingsKey, "HotkeyEnabled", 1, REG_DWORD);
    const BYTE tooLong[8] = {2, 0, 0, 0, 0, 0, 0, 0};
    bvtest::WriteValue(HKEY_CURRENT_USER, kRecoverySettingsKey, "AppPriority", REG_BINARY, tooLong,
                       8);
    const BYTE oneByte[1] = {7};
    bvtest::WriteValue(HKEY_CURRENT_USER, kRecoverySettingsKey, "AmountToRecover", REG_BINARY,
                       oneByte, 1);
    Set("Auto_Interval", 9);

    LoadRecoverySettings();
    EXPECT_EQ(g_tray.Hotkey[0], 'k');
    EXPECT_EQ(g_tray.HotkeyEnabled, 1u);
    EXPECT_EQ(g_tray.AppPriority, 0u) << "a value longer than its member is not taken";
    EXPECT_EQ(g_tray.AmountToRecover, 7u);
    EXPECT_EQ(g_tray.Auto_Interval, 9u);
    EXPECT_EQ(g_tray.Auto_MaxRAM, 64u);
    EXPECT_EQ(g_tray.Auto_MaxCPUEnabled, 1u);
    EXPECT_EQ(g_tray.Auto_AmountToRecover, 25u);

    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kRecoverySettingsKey, KEY_ALL_ACCESS), 0);
    key.DeleteValue("Auto_Interval");
    key.Close();
    Set("AmountToRecover", 33);
    LoadRecoverySettings();
    EXPECT_EQ(g_tray.Auto_Interval, 9u) << "a deleted value keeps its last loaded value";
    EXPECT_EQ(g_tray.AmountToRecover, 33u);

    bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kRecoverySettingsKey);
    LoadRecoverySettings();
    EXPECT_EQ(g_tray.AmountToRecover, 33u);
}

TEST_F(Tray, HotkeyAndPriorityFollowEachReload) {
    // Tries to register the same key combination. Windows refuses one that is already held, so
    // failure means taken; a success is undone at once so that the probe does not hold the key
    // itself.
    auto hotkeyTaken = [](UINT vk) {
        if (RegisterHotKey(nullptr, 77, MOD_ALT | MOD_CONTROL, vk)) {
            UnregisterHotKey(nullptr, 77);
            return false;
        }
        return true;
    };
    const BYTE letterJ[2] = {'J', 0};
    bvtest::WriteValue(HKEY_CURRENT_USER, kRecoverySettingsKey, "Hotkey", REG_BINARY, letterJ, 2);
    Set("HotkeyEnabled", 1);
    Set("AppPriority", 2);
    StartResident();
    EXPECT_TRUE(hotkeyTaken('J'));
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(HIGH_PRIORITY_CLASS));

    const BYTE lowerK[2] = {'k', 0};  // registered as the byte it is: 0x6B, the keypad plus
    bvtest::WriteValue(HKEY_CURRENT_USER, kRecoverySettingsKey, "Hotkey", REG_BINARY, lowerK, 2);
    Set("AppPriority", 7);
    Reload();
    // The reload has to release the old key as well as take the new one.
    EXPECT_FALSE(hotkeyTaken('J'));
    EXPECT_TRUE(hotkeyTaken(0x6B));
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(IDLE_PRIORITY_CLASS));

    Set("HotkeyEnabled", 0);
    Set("AppPriority", 1);
    Reload();
    EXPECT_FALSE(hotkeyTaken(0x6B));
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
}

// Checks the value returned for each message next to its effect. WM_HOTKEY answers 0 for a known
// and an unknown id alike, so only the number of log records shows which one started a run.
TEST_F(Tray, MessagesGiveTheirResults) {
    Set("AmountToRecover", 0);
    StartResident();
    EXPECT_EQ(Send(WM_MODULE_NOTIFY, 2), 0);
    EXPECT_EQ(LogRecords().size(), 0u);
    EXPECT_EQ(Send(WM_MODULE_NOTIFY, MN_RECOVER_NOW), 1);
    EXPECT_EQ(LogRecords().size(), 1u);
    EXPECT_EQ(Send(WM_HOTKEY, 2), 0);
    EXPECT_EQ(LogRecords().size(), 1u);
    EXPECT_EQ(Send(WM_HOTKEY, HOTKEY_RECOVER), 0);
    EXPECT_EQ(LogRecords().size(), 2u);
    EXPECT_EQ(Send(WM_COMMAND, ID_TRAY_OPTIMIZE), 1);
    EXPECT_EQ(LogRecords().size(), 3u);
    EXPECT_EQ(Send(WM_TRAY_NOTIFY, kTrayIconId, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Send(WM_TIMER, 9), 0);

    ASSERT_TRUE(bvtest::PutTextOnClipboard(mainFrame_));
    EXPECT_EQ(Send(WM_COMMAND, ID_TRAY_CLEARCLIPBOARD), 1);
    EXPECT_FALSE(bvtest::ClipboardHasText());
    EXPECT_EQ(Send(WM_COMMAND, ID_TRAY_CLOSEMENU), 0);  // the default window procedure's answer
    EXPECT_TRUE(IsWindow(g_tray.window));

    EXPECT_EQ(Send(WM_COMMAND, ID_TRAY_EXIT), 1);
    EXPECT_FALSE(IsWindow(g_tray.window));
    MSG quit;
    // Destroying the window posted the quit message; its wParam is the exit code given to
    // PostQuitMessage.
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

TEST_F(Tray, ShortcutLaunchShowsTheSplashTopmostAndAppliesNothing) {
    Set("AppPriority", 2);
    Set("ShowInTray", 1);
    StartResident(TrayRunMode::ShortcutLaunch);
    ASSERT_TRUE(IsWindowVisible(g_tray.window));
    EXPECT_TRUE(GetWindowLongA(g_tray.window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r;
    GetWindowRect(g_tray.window, &r);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 60);
    EXPECT_EQ(r.left, GetSystemMetrics(SM_CXVIRTUALSCREEN) / 2 - 100);
    EXPECT_EQ(r.top, GetSystemMetrics(SM_CYVIRTUALSCREEN) / 2 - 30);
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
    EXPECT_EQ(g_tray.numberIcon, nullptr);

    int w = 0, h = 0;
    const std::vector<COLORREF> px = bvtest::CaptureWindow(g_tray.window, &w, &h);
    const int board = static_cast<int>(std::count(px.begin(), px.end(), RGB(46, 150, 72)));
    const int title = static_cast<int>(std::count(px.begin(), px.end(), RGB(250, 250, 240)));
    EXPECT_GT(board, 300) << "the memory module of bitmap 135";
    EXPECT_GT(title, 100) << "the title of bitmap 135";
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\ramsweep_splash.bmp");
}

}  // namespace
