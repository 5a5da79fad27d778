// The network module loaded by the real main program from its installed modules folder:
// its group and items, the Internet connection page on click, the presets folder made
// beside the program, and its tips in the tip of the day.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <bvtest/support.h>

namespace {

// The page's key lies below this one, so deleting the tree here also clears the page's LastTip and
// AutosaveComplete. The rotation test relies on that to begin a run with nothing stored.
const char kRoot[] = "SOFTWARE\\Halvorn\\Brisvane";
const char kPageKey[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings\\Network.InternetSettings";
const int kMtuEdit = 1036;
const int kApply = 1023;

using bvtest::AskText;
using bvtest::Children;
using bvtest::ClassOf;
using bvtest::RectInParent;

// Screen coordinates are enough here, because the result is only compared with that of a sibling
// item.
int TopOf(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return r.top;
}

// A missing value and one that is not exactly four bytes both come back as 0xFFFFFFFF, so a test
// must not expect that number as real data. The registry type is not looked at.
DWORD ValueDword(const char* key, const char* name) {
    std::vector<BYTE> v;
    if (!bvtest::ReadValue(HKEY_CURRENT_USER, key, name, &v) || v.size() != 4) return 0xFFFFFFFF;
    DWORD d;
    std::memcpy(&d, v.data(), 4);
    return d;
}

class NetworkModuleE2e : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = bvtest::InstallDir();
        ASSERT_FALSE(install_.empty()) << "needs the staged tree installed (BV_INSTALL_STAGE=1)";
        // Clearing the whole tree makes each test a first start, which is what lets the autosave
        // appear and the tips begin at a known place.
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        // The network module alone, so its group is the only one.
        bvtest::KeepOnlyModule(install_, "Network.dll");
        ASSERT_NE(GetFileAttributesA((install_ + "\\modules\\Network.dll").c_str()),
                  INVALID_FILE_ATTRIBUTES);
    }
    void TearDown() override {
        // Close zeroes pi_ after a normal exit, so this ends the program only when a test stopped
        // early or the program outlived the wait in Close.
        if (pi_.hProcess) bvtest::EndProcess(&pi_);
    }

    HWND Start() {
        HWND frame = bvtest::StartMainProgram(install_, "C:\\", &pi_);
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    void Close(HWND frame) {
        PostMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(bvtest::WaitExit(&pi_, 15000), 0u);
    }

    static HWND View(HWND frame) { return GetDlgItem(frame, 0xE900); }
    // #32770 is the system's class for dialogs. Hidden pages are listed too, so four are counted
    // while one is on view.
    static std::vector<HWND> Pages(HWND frame) {
        std::vector<HWND> pages;
        for (HWND h : Children(View(frame)))
            if (ClassOf(h) == "#32770") pages.push_back(h);
        return pages;
    }
    static HWND VisiblePage(HWND frame) {
        for (HWND h : Pages(frame))
            if (IsWindowVisible(h)) return h;
        return nullptr;
    }

    HWND TipDialog(HWND frame) {
        HWND found = nullptr;
        bvtest::WaitFor(
            [&] {
                for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
                    DWORD pid = 0;
                    GetWindowThreadProcessId(h, &pid);
                    if (pid == pi_.dwProcessId && ClassOf(h) == "#32770" &&
                        GetWindow(h, GW_OWNER) == frame && IsWindowVisible(h)) {
                        found = h;
                        return true;
                    }
                }
                return false;
            },
            10000);
        return found;
    }
    // The dialog's tip text: its child at 100, 40.
    static std::string TipText(HWND dialog) {
        for (HWND h : Children(dialog)) {
            const RECT r = RectInParent(h);
            if (r.left == 100 && r.top == 40) return AskText(h);
        }
        return "<no tip control>";
    }

    std::string install_;
    PROCESS_INFORMATION pi_ = {};
};

TEST_F(NetworkModuleE2e, OneGroupOfFourItemsWhoseFirstShowsTheInternetConnectionPage) {
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRoot, "ShowTipsAtStartup", 0));
    HWND frame = Start();
    ASSERT_NE(frame, nullptr);

    HWND pane = nullptr;
    for (HWND h : Children(View(frame)))
        if (ClassOf(h) != "#32770") pane = h;
    ASSERT_NE(pane, nullptr);
    const std::vector<HWND> groups = Children(pane);
    ASSERT_EQ(groups.size(), 1u);
    std::vector<HWND> items = Children(groups[0]);
    ASSERT_EQ(items.size(), 4u);
    std::sort(items.begin(), items.end(), [](HWND a, HWND b) { return TopOf(a) < TopOf(b); });
    ASSERT_EQ(Pages(frame).size(), 4u);

    // The first page is shown at the start, and is the Internet connection page.
    HWND inet = VisiblePage(frame);
    ASSERT_NE(inet, nullptr);
    EXPECT_NE(GetDlgItem(inet, kMtuEdit), nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(inet, kApply)));

    SendMessageA(items[1], WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_NE(VisiblePage(frame), inet);
    SendMessageA(items[0], WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(VisiblePage(frame), inet);
    RedrawWindow(frame, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    DWORD_PTR r = 0;
    SendMessageTimeoutA(inet, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &r);
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\network_inet_e2e.bmp", frame);

    // The presets folder beside the program, with the first-start autosave.
    const std::string autosave =
        install_ + "\\modules\\Network.InternetSettings\\[BVX] Autosave.ics";
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(autosave.c_str(), GetFileExInfoStandard, &data)) << autosave;
    EXPECT_EQ(data.nFileSizeLow, 268u);
    EXPECT_EQ(ValueDword(kPageKey, "AutosaveComplete"), 1u);
    Close(frame);
}

TEST_F(NetworkModuleE2e, TheTipOfTheDayTakesThePageTipsInRotation) {
    const char* tip1101 =
        "Internet connection:\n\nEven if you are using our preset for you connection we recommend "
        "find MTU "
        "value manually anyway because each internet provider can have theirs own settings.";
    const char* tip1100 =
        "Internet connection:\n\nIf you have two or more internet provider than you can configure "
        "and save "
        "each provider settings as preset.\nLater you can load any preset at any moment. Just "
        "load, reboot "
        "and get optimal connection.";
    struct Run {
        DWORD lastTip;  // 0xFFFFFFFF: none stored
        const char* shown;
        DWORD storedAfter;
    } runs[] = {{0xFFFFFFFF, tip1101, 1}, {7, tip1100, 0}};
    for (const Run& s : runs) {
        SCOPED_TRACE(s.lastTip);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kRoot);
        if (s.lastTip != 0xFFFFFFFF)
            ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kPageKey, "LastTip", s.lastTip));
        HWND frame = Start();
        ASSERT_NE(frame, nullptr);
        HWND dialog = TipDialog(frame);
        ASSERT_NE(dialog, nullptr) << "no tip dialog at start";
        std::string text = TipText(dialog);
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        EXPECT_EQ(text, s.shown);
        EXPECT_EQ(ValueDword(kPageKey, "LastTip"), s.storedAfter);
        EXPECT_EQ(ValueDword(kRoot, "LastTipModule"), 1u)
            << "the next tip comes from the next page";
        DWORD_PTR r = 0;
        SendMessageTimeoutA(dialog, WM_COMMAND, IDOK, 0, SMTO_NORMAL, 10000, &r);
        EXPECT_TRUE(bvtest::WaitFor([&] { return !IsWindow(dialog); }, 10000));
        Close(frame);
    }
}

}  // namespace
