// The main program closed while echo calls of the network pages have not returned: a
// ping and an MTU search to a host that never answers. The program looks closed at once,
// lets no further echo start, waits for the calls out (at most their time-out) before the
// process ends, and the next start shows its window. Two runs: the stand-in icmp.dll
// holding its calls (BV_ICMP_SILENT, logged in BV_ICMP_LOG), and the system's ICMP inside
// a network namespace whose loopback ignores echo requests, where an echo the process
// end cuts off leaves the system's network service stuck.
#include <windows.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <bvtest/support.h>

namespace {

const char kRoot[] = "SOFTWARE\\Halvorn\\Brisvane";
const char kEchoLog[] = "C:\\icmp-exit.log";
const DWORD kEchoTimeoutMs = 5000;

// Controls of the two pages.
const int kIspHost = 1020;
const int kFind = 1021;
const int kPingHost = 1092;
const int kCheckConnection = 1094;
const int kPing = 1116;

using bvtest::Children;
using bvtest::ClassOf;

int CountLines(const std::string& text, const std::string& line) {
    std::istringstream lines(text);
    int n = 0;
    for (std::string l; std::getline(lines, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        n += l == line;
    }
    return n;
}

// ICMP sockets open in this network namespace, as the system lists them: one for each
// echo of the system's ICMP that waits for its answer (raw when run as root).
int OpenIcmpSockets() {
    int n = 0;
    for (const char* table : {"Z:\\proc\\net\\raw", "Z:\\proc\\net\\icmp"}) {
        std::istringstream lines(bvtest::ReadTextFile(table));
        for (std::string l; std::getline(lines, l);)
            if (l.find(':') != std::string::npos && l.find(" 00000000:0001 ") != std::string::npos)
                ++n;
    }
    return n;
}

class EchoesAtExit : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = bvtest::InstallDir();
        ASSERT_FALSE(install_.empty()) << "needs the staged tree installed (BV_INSTALL_STAGE=1)";
        bvtest::KeepOnlyModule(install_, "Network.dll");
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 0));
    }
    void TearDown() override {
        if (pi_.hProcess) bvtest::EndProcess(&pi_);
    }

    HWND Start() { return bvtest::StartMainProgram(install_, "C:\\", &pi_); }

    DWORD WaitExit(DWORD timeoutMs) { return bvtest::WaitExit(&pi_, timeoutMs); }

    // The page whose button this is.
    static HWND PageWith(HWND frame, int buttonId, const char* text) {
        for (HWND h : Children(GetDlgItem(frame, 0xE900)))
            if (ClassOf(h) == "#32770" && bvtest::AskText(GetDlgItem(h, buttonId)) == text)
                return h;
        return nullptr;
    }

    static void Send(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
        DWORD_PTR result = 0;
        EXPECT_TRUE(SendMessageTimeoutA(h, message, wParam, lParam, SMTO_NORMAL, 10000, &result));
    }

    static void Click(HWND page, int id) {
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }

    // "&Ping" (without the connection check, the namespace is offline) and "&Find", both to
    // host; true once both workers are under way.
    static bool StartPingAndMtuSearch(HWND frame, const char* host) {
        HWND ping = PageWith(frame, kPing, "&Ping");
        HWND inet = PageWith(frame, kFind, "&Find");
        if (!ping || !inet) return false;
        Send(GetDlgItem(ping, kCheckConnection), BM_SETCHECK, BST_UNCHECKED, 0);
        Click(ping, kCheckConnection);
        Send(GetDlgItem(ping, kPingHost), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(host));
        Click(ping, kPing);
        Send(GetDlgItem(inet, kIspHost), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(host));
        Click(inet, kFind);
        return bvtest::WaitFor(
            [&] {
                return !IsWindowEnabled(GetDlgItem(ping, kPing)) &&
                       !IsWindowEnabled(GetDlgItem(inet, kFind));
            },
            10000);
    }

    // Closes the program and returns how long it took to end; the frame must be gone at
    // once, whatever the program still waits for.
    DWORD CloseWhileEchoesAreOut(HWND frame) {
        const DWORD closed = GetTickCount();
        PostMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(frame); }, 2000))
            << "the frame stayed while the program waited";
        EXPECT_EQ(WaitExit(kEchoTimeoutMs + 10000), 0u);
        return GetTickCount() - closed;
    }

    // A later start of the program is not held up: its frame shows, and it closes.
    void StartAgainAndClose() {
        HWND frame = Start();
        ASSERT_NE(frame, nullptr) << "the next start shows no window";
        PostMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitExit(15000), 0u);
    }

    std::string install_;
    PROCESS_INFORMATION pi_ = {};
};

TEST_F(EchoesAtExit, HeldEchoCallsReturnBeforeTheProcessEnds) {
    DeleteFileA(kEchoLog);
    SetEnvironmentVariableA("BV_ICMP_LOG", kEchoLog);
    SetEnvironmentVariableA("BV_ICMP_SILENT", "1");
    HWND frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(StartPingAndMtuSearch(frame, "127.0.0.1"));
    std::string log;
    ASSERT_TRUE(bvtest::WaitFor(
        [&] {
            log = bvtest::ReadTextFile(kEchoLog);
            return CountLines(log, "begin") == 2;
        },
        10000))
        << log;
    ASSERT_EQ(CountLines(log, "end"), 0) << "an echo returned before the close";

    const DWORD took = CloseWhileEchoesAreOut(frame);
    EXPECT_LT(took, kEchoTimeoutMs + 3000) << "the wait is bounded by the echo time-out";
    log = bvtest::ReadTextFile(kEchoLog);
    EXPECT_EQ(CountLines(log, "begin"), 2) << "an echo started after the close";
    EXPECT_EQ(CountLines(log, "end"), 2) << "the process ended under an echo call";

    SetEnvironmentVariableA("BV_ICMP_SILENT", nullptr);
    StartAgainAndClose();
}

TEST_F(EchoesAtExit, SystemEchoesToASilentHostLeaveTheNextStartFree) {
    HWND frame = Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(StartPingAndMtuSearch(frame, "127.0.0.1"));
    ASSERT_TRUE(bvtest::WaitFor([] { return OpenIcmpSockets() >= 2; }, 10000))
        << "no two echoes out: is loopback ignoring echo requests here (see exit.cmake)?";
    CloseWhileEchoesAreOut(frame);
    StartAgainAndClose();
}

}  // namespace
