// The staged main program with BVXCore.dll as its only module, driven from outside: its
// group and page, the general tips in the tip of the day, and feedback sent through the
// stand-in mapi32.dll of the prefix's system directory while copies of it sit in the
// program's folder and in its current folder.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <bvtest/support.h>

#include "general_tips.h"
#include "mapi_log.h"

namespace {

// Runs the installed program as a separate process and checks it from outside through window
// messages, the registry and a log of MAPI calls. SetUp puts files, registry values and
// environment variables in place, and a test calls Start only after that. The window helpers
// search from the frame handle and process id that Start obtains, so they have nothing to work on
// before it. Close checks the exit code and clears the process record, which leaves TearDown a
// process to end only when a test stopped early.
const char kRoot[] = "SOFTWARE\\Halvorn\\Brisvane";
const char kPageKey[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings\\BVXCore.About";
const char kMapiLog[] = "C:\\mapi-e2e.log";
const char kCurrentDir[] = "C:\\cwd";
const char kThanks[] = "Thank You for your feedback.";
const char kSendFailed[] =
    "Sorry, but your fedback doesn't send. Try to copy text and send your message using "
    "standart mailer.";
const int kMoreTips = 1025;

using bvtest::AskText;
using bvtest::Children;
using bvtest::ClassOf;
using bvtest::RectInParent;

class BvxCoreE2e : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = bvtest::InstallDir();
        ASSERT_FALSE(install_.empty()) << "needs the staged tree installed (BV_INSTALL_STAGE=1)";
        bvtest::KeepOnlyModule(install_, "BVXCore.dll");
        ASSERT_NE(GetFileAttributesA((install_ + "\\modules\\BVXCore.dll").c_str()),
                  INVALID_FILE_ATTRIBUTES);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 0));

        // Copies of the stand-in where a load by bare name would find them first.
        const std::string system = mapitest::SystemDir() + "\\mapi32.dll";
        CreateDirectoryA(kCurrentDir, nullptr);
        ASSERT_TRUE(CopyFileA(system.c_str(), (install_ + "\\mapi32.dll").c_str(), FALSE));
        ASSERT_TRUE(
            CopyFileA(system.c_str(), (std::string(kCurrentDir) + "\\mapi32.dll").c_str(), FALSE));
        DeleteFileA(kMapiLog);
        SetEnvironmentVariableA("BV_MAPI_LOG", kMapiLog);
        SetEnvironmentVariableA("BV_MAPI_FAIL", nullptr);
    }

    void TearDown() override {
        if (pi_.hProcess) bvtest::EndProcess(&pi_);
    }

    void Start() {
        frame_ = bvtest::StartMainProgram(install_, kCurrentDir, &pi_);
        ASSERT_NE(frame_, nullptr);
    }

    void Close() {
        PostMessageA(frame_, WM_CLOSE, 0, 0);
        EXPECT_EQ(bvtest::WaitExit(&pi_, 15000), 0u);
        bvtest::EndProcess(&pi_);
    }

    HWND View() const { return GetDlgItem(frame_, 0xE900); }

    // Picks the first child of the view with the system's dialog class. Null means no page exists
    // yet, a result that callers can poll on.
    HWND PageWindow() const {
        for (HWND h : Children(View()))
            if (ClassOf(h) == "#32770") return h;
        return nullptr;
    }

    // A visible dialog box of the program: owned by the frame, or with this caption.
    HWND FindBox(const char* caption) const {
        struct Search {
            DWORD pid;
            HWND owner;
            const char* caption;
            HWND found;
        } s = {pi_.dwProcessId, frame_, caption, nullptr};
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid != s->pid || ClassOf(h) != "#32770" || !IsWindowVisible(h)) return TRUE;
                char title[256] = "";
                GetWindowTextA(h, title, sizeof(title));
                if (s->caption ? std::string(title) == s->caption
                               : GetWindow(h, GW_OWNER) == s->owner) {
                    s->found = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    // Polls for up to 10 seconds and gives null if no box appeared, so callers check the result
    // before using it.
    HWND WaitBox(const char* caption) const {
        HWND box = nullptr;
        bvtest::WaitFor([&] { return (box = FindBox(caption)) != nullptr; }, 10000);
        return box;
    }

    // The timeout turns a hung program into a failed expectation instead of a hung test run; the
    // result is then 0.
    LRESULT Send(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
        DWORD_PTR result = 0;
        EXPECT_TRUE(SendMessageTimeoutA(h, msg, wParam, lParam, SMTO_NORMAL, 10000, &result));
        return static_cast<LRESULT>(result);
    }

    // Types the feedback and clicks "Send" as the button would.
    void SendFeedback(const char* text) {
        HWND page = PageWindow();
        ASSERT_NE(page, nullptr);
        Send(GetDlgItem(page, 1041), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        // Posted because the click can lead to a modal error box, and a sent message would not
        // return until that box closed. The text above is sent, so it is in the control before the
        // click is handled.
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(1063, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, 1063)));
    }

    std::string install_;
    PROCESS_INFORMATION pi_ = {};
    HWND frame_ = nullptr;
};

TEST_F(BvxCoreE2e, TheMainProgramShowsTheAboutPageAndItsTips) {
    bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kRoot);  // no "ShowTipsAtStartup": tips at start
    Start();
    HWND tips = WaitBox(nullptr);
    ASSERT_NE(tips, nullptr) << "no tip of the day at start";
    HWND tip = nullptr;
    for (HWND h : Children(tips)) {
        const RECT r = RectInParent(h);
        if (r.left == 100 && r.top == 40) tip = h;
    }
    ASSERT_NE(tip, nullptr);
    // No tip shown before: the second general tip first, then on in order.
    for (unsigned index : {1u, 2u, 3u}) {
        EXPECT_EQ(AskText(tip), kGeneralTips[index].text) << kGeneralTips[index].id;
        if (index < 3) Send(tips, WM_COMMAND, kMoreTips, 0);
    }
    std::vector<BYTE> last;
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kPageKey, "LastTip", &last));
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[0], 3);
    Send(tips, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(tips); }, 10000));

    // One group with one item; the About page shown beside the pane.
    HWND pane = nullptr;
    for (HWND h : Children(View()))
        if (ClassOf(h) != "#32770") pane = h;
    ASSERT_NE(pane, nullptr);
    const std::vector<HWND> groups = Children(pane);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Children(groups[0]).size(), 1u);
    HWND page = PageWindow();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsWindowVisible(page));
    EXPECT_EQ(RectInParent(page).left, 180);
    EXPECT_EQ(AskText(GetDlgItem(page, 1012)), "Version 2.20");
    EXPECT_EQ(AskText(GetDlgItem(page, 1065)), "feedback@example.com");
    RedrawWindow(frame_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Send(frame_, WM_NULL, 0, 0);
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\bvxcore_e2e_frame.bmp", frame_));

    // Feedback, twice: each message its own load, logon, send and logoff, from the
    // system directory only.
    SendFeedback("Hello from the main program");
    EXPECT_TRUE(bvtest::WaitFor([&] { return AskText(GetDlgItem(page, 1041)) == kThanks; }, 10000));
    SendFeedback("Once more");
    EXPECT_TRUE(bvtest::WaitFor([&] { return mapitest::ReadCalls(kMapiLog).size() >= 8; }, 10000));
    const std::vector<mapitest::Call> calls = mapitest::ReadCalls(kMapiLog);
    const std::vector<std::string> want = {"load", "MAPILogon", "MAPISendMail", "MAPILogoff",
                                           "load", "MAPILogon", "MAPISendMail", "MAPILogoff"};
    ASSERT_EQ(mapitest::Names(calls), want);
    const char* bodies[] = {"Hello from the main program", "Once more"};
    for (int i = 0; i < 2; ++i) {
        const mapitest::Call* c = &calls[i * 4];
        EXPECT_EQ(lstrcmpiA(c[0]["path"].c_str(), (mapitest::SystemDir() + "\\mapi32.dll").c_str()),
                  0)
            << c[0]["path"];
        EXPECT_EQ(c[1]["ui"], mapitest::Hex(page));
        EXPECT_EQ(c[1]["flags"], "1");
        EXPECT_EQ(c[2]["subject"], "Brisvane feedback");
        EXPECT_EQ(c[2]["body"], bodies[i]);
        EXPECT_EQ(c[2]["name0"], "feedback@example.com");
        EXPECT_EQ(c[2]["address0"], "SMTP:feedback@example.com");
        EXPECT_EQ(c[2]["class0"], "1");
        EXPECT_EQ(c[2]["flags"], "0");
    }
    Close();
}

TEST_F(BvxCoreE2e, AFailedSendShowsTheMapiErrorBoxAndKeepsTheText) {
    // Set after SetUp has cleared it and before Start, so that it is in place when the program is
    // launched.
    SetEnvironmentVariableA("BV_MAPI_FAIL", "MAPISendMail=2");
    Start();
    ASSERT_TRUE(bvtest::WaitFor([&] { return PageWindow() != nullptr; }, 10000));
    HWND page = PageWindow();
    SendFeedback("Please keep me");
    HWND box = WaitBox("Windows MAPI error");
    ASSERT_NE(box, nullptr) << "no error box";
    std::string text;
    HWND ok = nullptr;
    for (HWND h : Children(box)) {
        const std::string cls = ClassOf(h);
        // A message box may hold another static for its icon, so the longest text is taken as the
        // message.
        if (cls == "Static" && AskText(h).size() > text.size()) text = AskText(h);
        if (cls == "Button" && !ok) ok = h;
    }
    EXPECT_EQ(text, kSendFailed);
    ASSERT_NE(ok, nullptr);
    PostMessageA(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(box); }, 10000));
    EXPECT_EQ(AskText(GetDlgItem(page, 1041)), "Please keep me");
    const std::vector<mapitest::Call> calls = mapitest::ReadCalls(kMapiLog);
    // The failed send is entry 2 of 4, so one more call is logged after the failure.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2]["rc"], "2");
    Close();
}

// The box is opened from inside the page's Send handler, whose code must stay loaded
// until the box returns; the typed feedback must survive too.
TEST_F(BvxCoreE2e, AnyCloseWhileTheMapiErrorBoxIsOpenIsDropped) {
    SetEnvironmentVariableA("BV_MAPI_FAIL", "MAPISendMail=2");
    Start();
    ASSERT_TRUE(bvtest::WaitFor([&] { return PageWindow() != nullptr; }, 10000));
    HWND page = PageWindow();
    for (const bvtest::CloseRequest& request : bvtest::CloseRequests()) {
        SendFeedback("Please keep me");
        HWND box = WaitBox("Windows MAPI error");
        ASSERT_NE(box, nullptr) << request.name;
        ASSERT_EQ(bvtest::DropCloseWhileModal(pi_.hProcess, frame_, box, request), "")
            << request.name;
        EXPECT_EQ(AskText(GetDlgItem(page, 1041)), "Please keep me") << request.name;
        if (request.message == WM_CLOSE)
            bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\bvxcore_close_dropped.bmp");
        Send(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(bvtest::WaitFor([&] { return !IsWindow(box); }, 10000)) << request.name;
    }
    EXPECT_EQ(AskText(GetDlgItem(page, 1041)), "Please keep me");
    Close();
}

}  // namespace
