// Ramsweep end to end: the staged program in this test's own prefix (C:\Brisvane), started
// with exact command lines and driven by the messages the memory module and the shell send.
// This test plays the main program's frame (class "Brisvane.MainFrameWindowClass", title
// "Brisvane") and, with the marker program, the programs that Ramsweep starts.
// Memory: every test writes small percentages (1 % manual, 0 % automatic) before Ramsweep
// starts, so no run touches more than 1 % of the machine's memory.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RecoveryLog.h"
#include "bvtest/support.h"

namespace {

// Set writes below this key, and both SetUp and TearDown delete its whole tree, so a value written
// by one test never reaches the next.
constexpr const char kSettingsKey[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings\\Ramward.Recovery";
constexpr const char kTrayClass[] = "BRISVANETRAYAPPRAMSWEEP";
constexpr const char kTrayTitle[] = "Brisvane.RamsweepModule";
// Wine reads settings for a single program here. Only the icon test writes to it, with Version
// "win98", to make the started program see another Windows family.
constexpr const char kAppDefaultsKey[] = "Software\\Wine\\AppDefaults\\Ramsweep.exe";
constexpr UINT WM_TRAY_NOTIFY = WM_APP + 1;
constexpr UINT WM_MODULE_NOTIFY = WM_APP + 20;
constexpr WPARAM MN_RECOVER_NOW = 1034;
constexpr WPARAM MN_RELOAD_SETTINGS = 1035;
constexpr WPARAM ID_TRAY_OPTIMIZE = 32771;
constexpr WPARAM ID_TRAY_CLEARCLIPBOARD = 32773;
constexpr WPARAM ID_TRAY_OPENMAIN = 32774;
constexpr WPARAM ID_TRAY_EXIT = 32776;
// Process exit codes are unsigned, so -1 comes back from WaitExit as 0xFFFFFFFF and has to be
// compared in that form.
constexpr DWORD kExitAlreadyRunning = static_cast<DWORD>(-1);
constexpr COLORREF kIdleBoard = RGB(46, 150, 72);  // the board of icon 2 (res/make_images.py)

// Filled by MainFrameProc on the test's own thread, so no lock is needed. Posted notices arrive
// only while that thread dispatches messages, which is why ExpectOneNoticePerRun waits before it
// compares counts.
std::vector<std::pair<WPARAM, LPARAM>> g_notices;
LRESULT CALLBACK MainFrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_MODULE_NOTIFY) g_notices.emplace_back(wp, lp);
    return DefWindowProcA(w, m, wp, lp);
}

// Counts top-level windows whose class and title both match exactly. FindWindowA would only tell
// whether there is one; the single-instance tests need to tell one from two.
int CountWindows(const char* cls, const char* title) {
    struct Search {
        const char *cls, *title;
        int count;
    } s = {cls, title, 0};
    // EnumWindows returns only after the last callback, so passing the address of the local s is
    // valid for the whole search.
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            // Text longer than 63 characters is cut and then cannot match; the tray class and
            // title searched for are both well below that.
            char c[64] = "", t[64] = "";
            GetClassNameA(w, c, sizeof(c));
            GetWindowTextA(w, t, sizeof(t));
            if (!std::strcmp(c, s->cls) && !std::strcmp(t, s->title)) ++s->count;
            // TRUE keeps the search going after a match. FALSE would end it at the first one, and
            // a duplicate window would go unnoticed.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.count;
}

// Presses Ctrl, Alt and the key, then releases them in reverse order. For letters the virtual-key
// code equals the upper-case character, so 'K' can be passed as it is.
void PressCtrlAlt(WORD key) {
    const WORD keys[3] = {VK_CONTROL, VK_MENU, key};
    INPUT in[6] = {};
    // Fills the array from both ends: i = 0 puts Ctrl down at 0 and Ctrl up at 5, i = 1 puts Alt
    // at 1 and 4, i = 2 puts the key at 2 and 3. The key is thus pressed and released while both
    // modifiers are held.
    for (int i = 0; i < 3; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        in[5 - i].type = INPUT_KEYBOARD;
        in[5 - i].ki.wVk = keys[i];
        in[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    SendInput(6, in, sizeof(INPUT));
}

// Wine shows notification-area icons in a window of its own when no desktop tray exists.
HWND NotificationArea() { return FindWindowA("__winex11_standalone_tray", nullptr); }

// Pixels of one colour in a window's rectangle as the screen shows it.
int ScreenPixels(HWND window, COLORREF colour) {
    // -1 differs from the 0 of a hidden window, so a check for "no such pixels" fails, rather than
    // passes, when there is no window to look at.
    if (!window) return -1;
    if (!IsWindowVisible(window)) return 0;
    return bvtest::CountScreenColour(window, colour);
}

// Looks the notification area up again on each call, so polling also works when the window appears
// or is replaced in between.
int TrayPixels(COLORREF colour) { return ScreenPixels(NotificationArea(), colour); }

// The three lines the marker writes. For show, -1 means the marker was started without a show
// command, and -2 means that nothing was read.
struct MarkerRun {
    std::string commandLine, folder;
    int show = -2;
};

// What the marker program recorded in folder\marker.log, once it has written it.
bool ReadMarker(const std::string& folder, MarkerRun* run, DWORD timeoutMs) {
    const std::string path = folder + "\\marker.log";
    // The marker may have created the file without having written it yet: wait for all three lines.
    std::string text;
    if (!bvtest::WaitFor(
            [&] {
                // text is captured by reference, so after a successful wait it holds exactly the
                // content that passed the line count and the file need not be read again.
                text = bvtest::ReadTextFile(path);
                return std::count(text.begin(), text.end(), '\n') >= 3;
            },
            timeoutMs))
        return false;
    std::istringstream in(text);
    std::string show;
    std::getline(in, run->commandLine);
    std::getline(in, run->folder);
    std::getline(in, show);
    // The marker writes in text mode, so its lines end with "\r\n" on disk. Removing a trailing
    // '\r' gives the same strings whether or not the reader has already converted the line ends.
    for (std::string* line : {&run->commandLine, &run->folder, &show})
        if (!line->empty() && line->back() == '\r') line->pop_back();
    // std::stoi throws on an empty string, hence the test for it first.
    run->show = show.empty() ? -2 : std::stoi(show);
    return true;
}

// Changes only A to Z, independent of the locale. The tests use it for paths, whose letter case
// may differ between what was asked for and what Windows reports.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

class Ramsweep : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = bvtest::InstallDir();
        // A failed ASSERT here skips the test body, but googletest still calls TearDown, so
        // TearDown has to cope with a window that was never created and an empty started_.
        ASSERT_FALSE(install_.empty()) << "needs BV_INSTALL_STAGE=1";
        folder_ = install_ + "\\modules\\Ramward.Recovery";
        exe_ = folder_ + "\\Ramsweep.exe";
        log_ = folder_ + "\\memrecovery.log";
        ASSERT_NE(GetFileAttributesA(exe_.c_str()), INVALID_FILE_ATTRIBUTES) << exe_;
        // Tests compare absolute record counts, so a log left by an earlier test would spoil them.
        // The call simply fails when there is no log yet.
        DeleteFileA(log_.c_str());
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kSettingsKey);
        // Different values for the two kinds of run let a test tell from a record's percent which
        // setting was used: 1 for a manual run, 0 for an automatic one.
        Set("AmountToRecover", 1);
        Set("Auto_AmountToRecover", 0);
        g_notices.clear();

        WNDCLASSA mainClass = {};
        mainClass.lpfnWndProc = MainFrameProc;
        mainClass.hInstance = GetModuleHandleA(nullptr);
        mainClass.lpszClassName = "Brisvane.MainFrameWindowClass";
        RegisterClassA(&mainClass);
        // Created without WS_VISIBLE, so the frame stays hidden until a test shows it. It can
        // still be found by class and title and still receives messages.
        mainFrame_ =
            CreateWindowExA(0, mainClass.lpszClassName, "Brisvane", WS_OVERLAPPEDWINDOW, 600, 100,
                            300, 200, nullptr, nullptr, mainClass.hInstance, nullptr);
        ASSERT_NE(mainFrame_, nullptr);
    }

    void TearDown() override {
        // Programs are ended before the window and the settings go, so none of them runs on
        // without its main frame or with its settings half deleted. The loop takes references
        // because EndProcess is given the address of the entry.
        for (PROCESS_INFORMATION& pi : started_) {
            // A timeout of 0 only asks whether the process has already ended. A resident one that
            // is still running gets its normal exit command and three seconds before EndProcess
            // deals with it.
            if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) {
                if (HWND w = FindWindowA(kTrayClass, kTrayTitle))
                    PostMessageA(w, WM_COMMAND, ID_TRAY_EXIT, 0);
                bvtest::WaitExit(pi.hProcess, 3000);
            }
            bvtest::EndProcess(&pi);
        }
        started_.clear();
        // The window must go first, since a class cannot be unregistered while a window of it
        // exists, and the next SetUp registers the same name again. A test that destroys the frame
        // itself sets mainFrame_ to null.
        if (mainFrame_) DestroyWindow(mainFrame_);
        UnregisterClassA("Brisvane.MainFrameWindowClass", GetModuleHandleA(nullptr));
        // The icon test deletes this key after each case, but an ASSERT that ends a case early
        // skips that. Without this line the following tests would run under the wrong Windows
        // version.
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kAppDefaultsKey);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kSettingsKey);
    }

    // ASSERT_TRUE returns from this helper only: the test is marked as failed, but the calling
    // code carries on.
    static void Set(const char* name, DWORD value) {
        ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kSettingsKey, name, value));
    }
    // Removes the value altogether, which is not the same as Set(name, 0): the reload test checks
    // what the program does with a missing value. Deleting a value that is not there is no error
    // here.
    static void Unset(const char* name) {
        HKEY key;
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_SET_VALUE, &key), 0);
        RegDeleteValueA(key, name);
        RegCloseKey(key);
    }
    // The setting is two binary bytes, the letter and a zero: 'K' is stored as 4B 00.
    static void SetHotkey(char letter) {
        const BYTE value[2] = {static_cast<BYTE>(letter), 0};
        ASSERT_TRUE(
            bvtest::WriteValue(HKEY_CURRENT_USER, kSettingsKey, "Hotkey", REG_BINARY, value, 2));
    }
    // Puts a CPU figure where Windows 9x keeps its performance data, so the test decides the load
    // instead of the machine. The value is a four-byte number stored as REG_BINARY.
    static void PlantCpuUsage(DWORD percent) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_DYN_DATA, "PerfStats\\StatData", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "KERNEL\\CPUUsage", 0, REG_BINARY, reinterpret_cast<BYTE*>(&percent),
                       4);
        RegCloseKey(key);
    }

    // Starts Ramsweep with exactly this command line after its quoted path.
    PROCESS_INFORMATION Start(const std::string& arguments, const std::string& exactLine = "") {
        // No blank is added when there are no arguments, since blanks count:
        // "cmd_startandoptimize" followed by one is already treated as a different launch.
        const std::string line =
            exactLine.empty() ? "\"" + exe_ + "\"" + (arguments.empty() ? "" : " " + arguments)
                              : exactLine;
        PROCESS_INFORMATION pi = {};
        // The current folder is install_, and the shortcut test relies on it as the folder a
        // program inherits. EXPECT is used because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(bvtest::StartProcess(line, install_.c_str(), &pi)) << line;
        // The returned copy holds the same handles as this entry. TearDown releases them, so a
        // test must not close them itself.
        started_.push_back(pi);
        return pi;
    }

    HWND WaitTrayWindow() { return bvtest::WaitForWindow(kTrayClass, kTrayTitle, 10000); }

    // Closes the resident program through its menu command and returns its exit code.
    DWORD ExitResident(HANDLE process) {
        // The window is found by class and title, not by process, so only one resident program may
        // be running. STILL_ACTIVE (259) for a missing window makes the callers' comparison with 0
        // fail.
        HWND w = FindWindowA(kTrayClass, kTrayTitle);
        if (!w) return STILL_ACTIVE;
        PostMessageA(w, WM_COMMAND, ID_TRAY_EXIT, 0);
        return bvtest::WaitExit(process, 10000);
    }

    // Returns the used entries of the log. The file has its full size from the first run on, so
    // unused entries are recognised by a time of 0, not by the file's length. Before any run the
    // list is expected to be empty.
    std::vector<RecoveryLogRecord> Records() const {
        std::vector<RecoveryLogRecord> all, filled;
        ReadRecoveryLog(log_.c_str(), &all);
        for (const RecoveryLogRecord& r : all)
            if (r.time != 0) filled.push_back(r);
        return filled;
    }
    // Uses >= because automatic runs can add several records between two polls. Where a test
    // expects false, the timeout is the period during which no new record may appear.
    bool WaitRecords(size_t count, DWORD timeoutMs = 10000) const {
        return bvtest::WaitFor([&] { return Records().size() >= count; }, timeoutMs);
    }
    // Every run posts (MN_RECOVERY_LOGGED, 1) to the main frame.
    void ExpectOneNoticePerRun() {
        // The log and g_notices are compared as totals, so a test that deletes the log halfway
        // must also clear g_notices before it calls this.
        const size_t runs = Records().size();
        // The result is ignored on purpose: if notices are missing, the comparison below reports
        // both numbers.
        bvtest::WaitFor([&] { return g_notices.size() >= runs; }, 3000);
        if (runs < kRecoveryLogRecordCount)
            EXPECT_EQ(g_notices.size(), runs);
        else
            EXPECT_GE(g_notices.size(), runs);  // the log keeps the last ten only
        for (const auto& n : g_notices) {
            EXPECT_EQ(n.first, 2u);
            EXPECT_EQ(n.second, 1);
        }
    }

    // Sends instead of posting, so the program has dealt with the request by the time this returns
    // and a test can check the effect of a reload at once. 0xDEAD is neither of the expected
    // answers 0 and 1, so a result that was never filled in fails the check.
    static LRESULT SendToTray(HWND w, WPARAM code) {
        DWORD_PTR result = 0xDEAD;
        SendMessageTimeoutA(w, WM_MODULE_NOTIFY, code, 0, SMTO_ABORTIFHUNG, 10000, &result);
        return static_cast<LRESULT>(result);
    }

    DWORD PriorityOf(const PROCESS_INFORMATION& pi) const { return GetPriorityClass(pi.hProcess); }

    // The status a run gets on this machine: the work block is as large as the whole
    // physical memory, which a system without enough swap refuses to give.
    static uint32_t StatusOnThisMachine() {
        MEMORYSTATUS status = {};
        status.dwLength = sizeof(status);
        GlobalMemoryStatus(&status);
        // Allocates the size without writing to it and frees it straight away, so the probe itself
        // does not use up the machine's memory.
        HGLOBAL block = GlobalAlloc(GMEM_FIXED, status.dwTotalPhys);
        if (!block) return kRecoveryOutOfMemory;
        GlobalFree(block);
        return kRecoveryCompleted;
    }

    // An existing folder is fine and an existing target is overwritten. The old marker.log is
    // deleted so that ReadMarker cannot take an earlier run for the one being tested.
    std::string CopyMarkerTo(const std::string& folder, const char* name) {
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string target = folder + "\\" + name;
        EXPECT_TRUE(CopyFileA((bvtest::TestBinDir() + "\\ramsweep_marker.exe").c_str(),
                              target.c_str(), FALSE))
            << target;
        DeleteFileA((folder + "\\marker.log").c_str());
        return target;
    }

    std::string install_, folder_, exe_, log_;
    HWND mainFrame_ = nullptr;
    std::vector<PROCESS_INFORMATION> started_;
};

TEST_F(Ramsweep, CommandWordStaysResidentAndLogsOneManualRunBeforeItWaitsForInput) {
    PROCESS_INFORMATION pi = Start("cmd_startandoptimize");
    // Returns 0 once the program waits for input with an empty queue. Any other value means a
    // timeout or a failure, and then the record count below would prove nothing.
    ASSERT_EQ(WaitForInputIdle(pi.hProcess, 10000), 0u);
    const std::vector<RecoveryLogRecord> records = Records();  // no waiting: it ran before the loop
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].reason, 0);
    EXPECT_EQ(records[0].percent, 1u);
    // Either status is right here: whether the work block can be allocated depends on the machine.
    EXPECT_TRUE(records[0].status == kRecoveryCompleted ||
                records[0].status == kRecoveryOutOfMemory);
    EXPECT_GT(records[0].freeBeforeMB, 0);
    EXPECT_NE(WaitTrayWindow(), nullptr);

    WIN32_FILE_ATTRIBUTE_DATA file = {};
    ASSERT_TRUE(GetFileAttributesExA(log_.c_str(), GetFileExInfoStandard, &file));
    // After one run the file already has the size for all its entries, so it does not grow with
    // later runs.
    EXPECT_EQ(file.nFileSizeLow, 2880u);
    ExpectOneNoticePerRun();

    EXPECT_EQ(ExitResident(pi.hProcess), 0u);
    EXPECT_EQ(FindWindowA(kTrayClass, kTrayTitle), nullptr);
}

TEST_F(Ramsweep, SecondResidentStartExitsWithMinusOneAndLeavesOneWindow) {
    PROCESS_INFORMATION first = Start("");
    // The first instance must have its window before the second starts; otherwise the two would
    // race and either could be the one that ends.
    ASSERT_NE(WaitTrayWindow(), nullptr);
    PROCESS_INFORMATION second = Start("");
    EXPECT_EQ(bvtest::WaitExit(second.hProcess, 10000), kExitAlreadyRunning);
    // The running instance is not told anything, also for the command word.
    PROCESS_INFORMATION third = Start("cmd_startandoptimize");
    EXPECT_EQ(bvtest::WaitExit(third.hProcess, 10000), kExitAlreadyRunning);
    EXPECT_EQ(CountWindows(kTrayClass, kTrayTitle), 1);
    // Shows that a plain start runs no recovery, and that the refused command word neither ran one
    // itself nor caused one in the first instance.
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(ExitResident(first.hProcess), 0u);
}

TEST_F(Ramsweep, OnlyTheExactCommandWordStaysResident) {
    // Start adds one blank of its own, so the first case has three blanks between the quoted path
    // and the word.
    const struct {
        const char* arguments;  // after the quoted path and one blank
        bool resident;
    } cases[] = {
        {"  cmd_startandoptimize", true},  // blanks before it are not part of the command line
        {"cmd_startandoptimize ", false},  // a trailing blank makes it a shortcut launch
        {"CMD_STARTANDOPTIMIZE", false},
    };
    // Each case ends its program before the next begins, as a resident one left running would turn
    // the next resident start away.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.arguments + "]");
        DeleteFileA(log_.c_str());
        g_notices.clear();
        PROCESS_INFORMATION pi = Start(c.arguments);
        if (c.resident) {
            ASSERT_NE(WaitTrayWindow(), nullptr);
            ASSERT_TRUE(WaitRecords(1));
            EXPECT_EQ(Records()[0].reason, 0);
            EXPECT_EQ(ExitResident(pi.hProcess), 0u);
        } else {
            // Recovers, starts nothing (an empty command line) and ends.
            EXPECT_EQ(bvtest::WaitExit(pi.hProcess, 10000), 0u);
            // No wait is needed: the process has ended, so its record must already be in the log.
            ASSERT_EQ(Records().size(), 1u);
            EXPECT_EQ(Records()[0].reason, 2);
            EXPECT_EQ(CountWindows(kTrayClass, kTrayTitle), 0);
        }
        ExpectOneNoticePerRun();
    }
}

TEST_F(Ramsweep, ShortcutLaunchStartsTheProgramAsWrittenInItsFolder) {
    const std::string tools = "C:\\Tools";
    CopyMarkerTo(tools, "Marker.exe");
    // The first case shows how the line is put together: the program keeps its quotes, the
    // parameters lose theirs, and one blank joins them.
    const struct {
        std::string arguments, commandLine, folder;
    } cases[] = {
        {"bvxopt_app=\"C:\\Tools\\Marker.exe\" bvxopt_arg=\"-X Hello\" "
         "bvxopt_startin=\"C:\\Tools\"",
         "\"C:\\Tools\\Marker.exe\" -X Hello", "C:\\Tools"},
        // Keys in any case; no working folder: the program starts in Ramsweep's own
        // current folder.
        {"BVXOPT_APP=\"C:\\Tools\\Marker.exe\"", "\"C:\\Tools\\Marker.exe\"", install_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        DeleteFileA(log_.c_str());
        // Both cases write to the same marker.log, so the second could otherwise pass on the first
        // one's result.
        DeleteFileA((tools + "\\marker.log").c_str());
        g_notices.clear();
        PROCESS_INFORMATION pi = Start(c.arguments);
        EXPECT_EQ(bvtest::WaitExit(pi.hProcess, 10000), 0u);
        MarkerRun run;
        ASSERT_TRUE(ReadMarker(tools, &run, 10000)) << "the program was not started";
        EXPECT_EQ(run.commandLine, c.commandLine);
        EXPECT_EQ(Lower(run.folder), Lower(c.folder));
        EXPECT_EQ(run.show, -1) << "the program gets its default show state";
        const std::vector<RecoveryLogRecord> records = Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].reason, 2);
        EXPECT_EQ(records[0].percent, 1u);
        EXPECT_EQ(CountWindows(kTrayClass, kTrayTitle), 0) << "no resident window is left";
        ExpectOneNoticePerRun();
    }
}

TEST_F(Ramsweep, ShortcutLaunchThatWouldNotFitStartsNothingButIsLogged) {
    const std::string tools = "C:\\Tools";
    CopyMarkerTo(tools, "Marker.exe");
    // Each case makes one part too long: 300 characters of parameters, and a working folder of 9 +
    // 300 = 309 characters.
    const std::string cases[] = {
        // Cut to 259 characters, the parameters would reach the program changed.
        "bvxopt_app=\"C:\\Tools\\Marker.exe\" bvxopt_arg=\"" + std::string(300, 'x') + "\"",
        "bvxopt_app=\"C:\\Tools\\Marker.exe\" bvxopt_startin=\"C:\\Tools\\" +
            std::string(300, 'd') + "\"",
    };
    for (const std::string& arguments : cases) {
        DeleteFileA(log_.c_str());
        PROCESS_INFORMATION pi = Start(arguments);
        // The exit code is 0 although nothing is started, so only the missing marker.log shows the
        // refusal.
        EXPECT_EQ(bvtest::WaitExit(pi.hProcess, 10000), 0u);
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(Records()[0].reason, 2);
        MarkerRun run;
        EXPECT_FALSE(ReadMarker(tools, &run, 1000)) << run.commandLine;
    }
}

TEST_F(Ramsweep, TwoRecoverNowRequestsGiveTwoRecords) {
    PROCESS_INFORMATION pi = Start("");
    HWND tray = WaitTrayWindow();
    ASSERT_NE(tray, nullptr);
    // The second request is posted without waiting for the first, so it can arrive while a run is
    // still in progress. It must not be dropped or merged with the first.
    PostMessageA(tray, WM_MODULE_NOTIFY, MN_RECOVER_NOW, 0);
    PostMessageA(tray, WM_MODULE_NOTIFY, MN_RECOVER_NOW, 0);
    ASSERT_TRUE(WaitRecords(2));
    for (const RecoveryLogRecord& r : Records()) EXPECT_EQ(r.reason, 0);
    EXPECT_EQ(SendToTray(tray, 2), 0);  // not a request of the memory module
    EXPECT_EQ(SendToTray(tray, MN_RELOAD_SETTINGS), 1);
    // WaitRecords(2) would also accept more than two. This check shows that neither code 2 nor the
    // reload started another run.
    EXPECT_EQ(Records().size(), 2u);
    ExpectOneNoticePerRun();
    EXPECT_EQ(ExitResident(pi.hProcess), 0u);
}

TEST_F(Ramsweep, ReloadAppliesHotkeyPriorityAndDisplay) {
    Set("Auto_Interval", 1);
    Set("HotkeyEnabled", 0);
    SetHotkey('K');
    Set("AppPriority", 2);
    PROCESS_INFORMATION pi = Start("");
    HWND tray = WaitTrayWindow();
    ASSERT_NE(tray, nullptr);
    // Polled because the window can exist before the priority is set. After SendToTray the same
    // check needs no waiting.
    ASSERT_TRUE(bvtest::WaitFor([&] { return PriorityOf(pi) == HIGH_PRIORITY_CLASS; }, 3000));
    PressCtrlAlt('K');
    EXPECT_FALSE(WaitRecords(1, 700)) << "the hot key is off";

    Set("HotkeyEnabled", 1);
    Set("AppPriority", 7);
    Set("ShowInTray", 1);
    ASSERT_EQ(SendToTray(tray, MN_RELOAD_SETTINGS), 1);
    EXPECT_EQ(PriorityOf(pi), static_cast<DWORD>(IDLE_PRIORITY_CLASS)) << "7 counts as idle";
    PressCtrlAlt('K');
    ASSERT_TRUE(WaitRecords(1)) << "Ctrl+Alt+K by SendInput";
    EXPECT_EQ(Records()[0].reason, 0);
    EXPECT_TRUE(bvtest::WaitFor([] { return TrayPixels(RGB(80, 110, 210)) > 100; }, 5000))
        << "free memory on a blue square";
    // The idle icon must be gone, not just drawn over in part; a missing notification area would
    // give -1 and fail as well.
    EXPECT_EQ(TrayPixels(kIdleBoard), 0);
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\ramsweep_tray_free.bmp", NotificationArea());

    // Deleted values keep what was loaded last, not the built-in defaults (no hot key, idle).
    Unset("Hotkey");
    Set("AppPriority", 1);
    Set("ShowInTray", 0);
    ASSERT_EQ(SendToTray(tray, MN_RELOAD_SETTINGS), 1);
    EXPECT_EQ(PriorityOf(pi), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
    // Wine's stand-in tray does not erase behind a changed icon, so the blue square stays
    // visible through icon 2's transparent border: look for the board of icon 2 instead.
    EXPECT_TRUE(bvtest::WaitFor([&] { return TrayPixels(kIdleBoard) > 40; }, 5000))
        << "icon 2 again";
    PressCtrlAlt('K');
    ASSERT_TRUE(WaitRecords(2)) << "the hot key letter was kept";
    // The last loaded priority was normal and the built-in default is idle, so normal after the
    // reload shows that the loaded value was kept.
    Unset("AppPriority");
    ASSERT_EQ(SendToTray(tray, MN_RELOAD_SETTINGS), 1);
    EXPECT_EQ(PriorityOf(pi), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));

    ExpectOneNoticePerRun();
    EXPECT_EQ(ExitResident(pi.hProcess), 0u);
}

TEST_F(Ramsweep, NumberIconColoursPerModeAndWindowsFamily) {
    ASSERT_NE(NotificationArea(), nullptr) << "no notification area to read the icon from";
    // otherFamily is the background of the same mode in the other Windows family and must not
    // appear. In mode 3 both families use black, so RGB(1, 2, 3) takes its place as a colour that
    // neither icon has.
    const struct {
        bool win98;
        DWORD mode;
        COLORREF background, otherFamily;
        const char* shot;
    } cases[] = {
        {false, 1, RGB(80, 110, 210), RGB(0, 0, 255), "nt_free"},
        {false, 2, RGB(230, 90, 80), RGB(255, 0, 0), "nt_used"},
        {false, 3, RGB(0, 0, 0), RGB(1, 2, 3), "nt_cpu"},  // 100 % without performance data
        {true, 1, RGB(0, 0, 255), RGB(80, 110, 210), "98_free"},
        {true, 2, RGB(255, 0, 0), RGB(230, 90, 80), "98_used"},
        {true, 3, RGB(0, 0, 0), RGB(1, 2, 3), "98_cpu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        if (c.win98) {
            const char version[] = "win98";
            // Must be written before Start, because Wine chooses the Windows version as the
            // process starts. sizeof(version) is 6 and includes the final zero that REG_SZ data
            // needs.
            ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kAppDefaultsKey, "Version", REG_SZ,
                                           version, sizeof(version)));
        }
        Set("ShowInTray", c.mode);
        Set("Auto_Interval", 1);
        // The area may already show some of this colour, above all black, so only the increase
        // counts: with 30 pixels before, more than 180 are needed.
        const int backgroundBefore = TrayPixels(c.background);
        PROCESS_INFORMATION pi = Start("");
        ASSERT_NE(WaitTrayWindow(), nullptr);
        EXPECT_TRUE(bvtest::WaitFor(
            [&] { return TrayPixels(c.background) > backgroundBefore + 150; }, 6000));
        EXPECT_EQ(TrayPixels(c.otherFamily), 0);
        bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\ramsweep_tray_" + c.shot + ".bmp",
                              NotificationArea());
        EXPECT_EQ(ExitResident(pi.hProcess), 0u);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kAppDefaultsKey);
    }
}

TEST_F(Ramsweep, AutomaticRecoveryFollowsTheMemoryAndCpuLimits) {
    Set("Auto_Enable", 1);
    Set("Auto_Interval", 1);
    Set("Auto_MaxRAM", 0);  // free memory is always above 0 MB
    Set("Auto_MaxCPUEnabled", 0);
    PROCESS_INFORMATION pi = Start("");
    HWND tray = WaitTrayWindow();
    ASSERT_NE(tray, nullptr);
    EXPECT_FALSE(WaitRecords(1, 2500)) << "free memory above the limit";

    // More megabytes than any free memory figure, so the memory condition holds from here on and
    // only the CPU limit can hold runs back.
    Set("Auto_MaxRAM", 0x7FFFFFFF);
    ASSERT_EQ(SendToTray(tray, MN_RELOAD_SETTINGS), 1);
    ASSERT_TRUE(WaitRecords(1, 5000)) << "free memory below the limit";
    EXPECT_EQ(Records()[0].reason, 1);
    EXPECT_EQ(Records()[0].percent, 0u) << "Auto_AmountToRecover, not AmountToRecover";

    // CPU use exactly at the limit holds the runs back; one below lets them run.
    PlantCpuUsage(40);
    Set("Auto_MaxCPU", 40);
    Set("Auto_MaxCPUEnabled", 1);
    ASSERT_EQ(SendToTray(tray, MN_RELOAD_SETTINGS), 1);
    // Counted after the reload, since automatic runs go on until the new limit applies.
    const size_t held = Records().size();
    EXPECT_FALSE(WaitRecords(held + 1, 7000)) << "five samples of 40 % against a limit of 40";
    PlantCpuUsage(39);
    EXPECT_TRUE(WaitRecords(held + 1, 9000)) << "five samples of 39 %";
    EXPECT_EQ(Records()[0].reason, 1);

    // The program ends first, so no further run can be logged between counting the records and
    // counting the notices.
    EXPECT_EQ(ExitResident(pi.hProcess), 0u);
    ExpectOneNoticePerRun();
}

TEST_F(Ramsweep, ClipboardIsEmptiedOnlyAfterACompletedRun) {
    Set("ClearClipboard", 1);
    ASSERT_TRUE(bvtest::PutTextOnClipboard(mainFrame_));
    // Probed before the program starts, so the two large blocks never compete for memory and
    // distort the expected status.
    const uint32_t expected = StatusOnThisMachine();
    PROCESS_INFORMATION pi = Start("cmd_startandoptimize");
    ASSERT_TRUE(WaitRecords(1));
    EXPECT_EQ(Records()[0].status, expected);
    if (expected == kRecoveryOutOfMemory)
        EXPECT_TRUE(bvtest::ClipboardHasText())
            << "a failed allocation does not empty the clipboard";
    else
        EXPECT_FALSE(bvtest::ClipboardHasText());
    EXPECT_EQ(ExitResident(pi.hProcess), 0u);
}

TEST_F(Ramsweep, TrayMenuAndItsCommands) {
    PROCESS_INFORMATION pi = Start("");
    HWND tray = WaitTrayWindow();
    ASSERT_NE(tray, nullptr);

    // Right button on the icon: the menu opens with its right edge at the cursor.
    SetCursorPos(700, 400);
    PostMessageA(tray, WM_TRAY_NOTIFY, 1, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    ASSERT_TRUE(bvtest::WaitFor(
        [&] {
            // "#32768" is the class Windows gives to all popup menus.
            menu = FindWindowA("#32768", nullptr);
            return menu && IsWindowVisible(menu);
        },
        5000));
    RECT r;
    GetWindowRect(menu, &r);
    EXPECT_NEAR(r.right, 700, 1);
    EXPECT_NEAR(r.top, 400, 1);
    EXPECT_TRUE(
        bvtest::WaitFor([&] { return ScreenPixels(menu, GetSysColor(COLOR_MENU)) > 500; }, 3000))
        << "the menu is drawn";
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\ramsweep_tray_menu.bmp", menu);
    // "&Optimize" is the first item.
    SetCursorPos((r.left + r.right) / 2, r.top + 8);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
    ASSERT_TRUE(WaitRecords(1)) << "choosing &Optimize runs a recovery";
    EXPECT_EQ(Records()[0].reason, 0);
    // Also true once the menu window has been destroyed, because IsWindowVisible returns FALSE for
    // a handle that is no longer valid.
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindowVisible(menu); }, 3000));

    ASSERT_TRUE(bvtest::PutTextOnClipboard(mainFrame_));
    PostMessageA(tray, WM_COMMAND, ID_TRAY_CLEARCLIPBOARD, 0);
    EXPECT_TRUE(bvtest::WaitFor([] { return !bvtest::ClipboardHasText(); }, 5000));

    // "Open &Brisvane" restores a minimised main window and brings it forward.
    ShowWindow(mainFrame_, SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(mainFrame_));
    PostMessageA(tray, WM_COMMAND, ID_TRAY_OPENMAIN, 0);
    EXPECT_TRUE(bvtest::WaitFor(
        [&] { return !IsIconic(mainFrame_) && IsWindowVisible(mainFrame_); }, 5000));
    EXPECT_TRUE(bvtest::WaitFor([&] { return GetForegroundWindow() == mainFrame_; }, 5000));

    // Without a main window it starts the main program two folders up, restored.
    DestroyWindow(mainFrame_);
    // Keeps TearDown from destroying the same window a second time.
    mainFrame_ = nullptr;
    CopyMarkerTo(install_, "Brisvane.exe");  // this prefix's own copy of the installed tree
    PostMessageA(tray, WM_COMMAND, ID_TRAY_OPENMAIN, 0);
    MarkerRun run;
    ASSERT_TRUE(ReadMarker(install_, &run, 10000)) << "the main program was not started";
    EXPECT_NE(Lower(run.commandLine).find("brisvane.exe"), std::string::npos) << run.commandLine;
    std::string folder = run.folder;
    // The current folder may be reported with or without a final backslash; install_ is compared
    // without one.
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    EXPECT_EQ(Lower(folder), Lower(install_));
    // Unlike a shortcut launch, which leaves the show command at its default (-1), this start
    // passes one explicitly.
    EXPECT_EQ(run.show, SW_RESTORE);

    PostMessageA(tray, WM_COMMAND, ID_TRAY_OPTIMIZE, 0);
    // The first record came from the menu click; the clipboard and open commands in between add
    // none.
    EXPECT_TRUE(WaitRecords(2));
    EXPECT_EQ(ExitResident(pi.hProcess), 0u);
}

}  // namespace
