// The help file in the real main program: the staged Brisvane.exe with all three modules,
// started from a current folder that is not its own, opens the help viewer on the
// bvxhelp.chm beside it from the Help menu, from the toolbar's context help and from F1
// on every page. Wine's viewer has no HTML engine here, so it shows its contents and its
// title but no page text: the window is checked, not what it renders.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <common/BrisvaneNames.h>

#include "bvtest/support.h"

namespace {

constexpr UINT kTaskSelected = WM_APP + 1;
constexpr WPARAM kHelpIndexCommand = 32775;
constexpr WPARAM kContextHelpCommand = 32776;
const char kViewerClass[] = "HH Parent";
const char kHelpTitle[] = "Brisvane Help";
const char kElsewhere[] = "C:\\elsewhere";
// Four network pages, three memory pages and the About page.
constexpr size_t kPageCount = 8;
// The entries of the help file's contents: two topics, two groups and their eight topics.
constexpr LRESULT kContentsEntries = 12;

using bvtest::AskText;
using bvtest::Children;
using bvtest::ClassOf;

LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeoutA(h, msg, wp, lp, SMTO_NORMAL, 10000, &result));
    return static_cast<LRESULT>(result);
}

// The viewer's contents tree (somewhere below its window).
HWND ContentsTree(HWND viewer) {
    HWND tree = nullptr;
    EnumChildWindows(
        viewer,
        [](HWND h, LPARAM p) -> BOOL {
            if (ClassOf(h) != WC_TREEVIEWA) return TRUE;
            *reinterpret_cast<HWND*>(p) = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&tree));
    return tree;
}

void PressF1() {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_F1;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

class HelpInMainProgram : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = bvtest::InstallDir();
        ASSERT_FALSE(install_.empty()) << "needs BV_INSTALL_STAGE=1";
        ASSERT_NE(GetFileAttributesA((install_ + "\\bvxhelp.chm").c_str()), INVALID_FILE_ATTRIBUTES)
            << "the help file is not staged beside Brisvane.exe";
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        ASSERT_TRUE(
            bvtest::WriteDword(HKEY_CURRENT_USER, kBrisvaneRegRoot, "ShowTipsAtStartup", 0));
        CreateDirectoryA(kElsewhere, nullptr);
        frame_ = bvtest::StartMainProgram(install_, kElsewhere, &pi_);
        ASSERT_NE(frame_, nullptr);
        pages_ = Pages();
        ASSERT_EQ(pages_.size(), kPageCount);
    }

    void TearDown() override {
        CloseViewers();
        if (!pi_.hProcess) return;
        if (frame_ && IsWindow(frame_)) PostMessageA(frame_, WM_CLOSE, 0, 0);
        bvtest::WaitExit(pi_.hProcess, 15000);
        bvtest::EndProcess(&pi_);  // still running after the wait: ended by force
    }

    std::vector<HWND> Pages() const {
        std::vector<HWND> pages;
        for (HWND h : Children(GetDlgItem(frame_, 0xE900)))
            if (ClassOf(h) == "#32770") pages.push_back(h);
        return pages;
    }

    HWND ShownPage() const {
        for (HWND h : Pages())
            if (IsWindowVisible(h)) return h;
        return nullptr;
    }

    // The program's visible help viewers.
    std::vector<HWND> Viewers() const {
        struct Search {
            DWORD pid;
            std::vector<HWND> found;
        } s = {pi_.dwProcessId, {}};
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid == s->pid && ClassOf(h) == kViewerClass && IsWindowVisible(h))
                    s->found.push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }

    HWND WaitViewer() const {
        HWND viewer = nullptr;
        bvtest::WaitFor(
            [&] {
                const std::vector<HWND> v = Viewers();
                viewer = v.empty() ? nullptr : v.front();
                return viewer != nullptr;
            },
            10000);
        return viewer;
    }

    void CloseViewers() {
        if (!pi_.hProcess) return;
        for (HWND viewer : Viewers()) PostMessageA(viewer, WM_CLOSE, 0, 0);
        EXPECT_TRUE(bvtest::WaitFor([&] { return Viewers().empty(); }, 10000));
    }

    void ShowPage(size_t index) {
        Send(frame_, kTaskSelected, 0, static_cast<LPARAM>(index));
        ASSERT_TRUE(bvtest::WaitFor([&] { return ShownPage() == pages_[index]; }, 5000));
    }

    // The viewer that a help command opened: titled as the help file is, with the file's
    // contents in its tree.
    void ExpectViewerOnHelpFile(const std::string& what) {
        HWND viewer = WaitViewer();
        ASSERT_NE(viewer, nullptr) << what << " opened no help viewer from " << kElsewhere;
        EXPECT_EQ(AskText(viewer), kHelpTitle) << what;
        EXPECT_EQ(Viewers().size(), 1u) << what;
        LRESULT entries = 0;
        bvtest::WaitFor(
            [&] {
                HWND tree = ContentsTree(viewer);
                entries = tree ? Send(tree, TVM_GETCOUNT) : 0;
                return entries == kContentsEntries;
            },
            10000);
        EXPECT_EQ(entries, kContentsEntries) << what;
    }

    std::string install_;
    PROCESS_INFORMATION pi_ = {};
    HWND frame_ = nullptr;
    std::vector<HWND> pages_;
};

TEST_F(HelpInMainProgram, TheHelpMenuOpensTheHelpFileBesideTheProgram) {
    // The Internet connection page in front, for the picture of the whole window.
    for (size_t i = 0; i < pages_.size(); ++i)
        if (AskText(GetDlgItem(pages_[i], 1021)) == "&Find") ShowPage(i);
    RedrawWindow(frame_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Send(frame_, WM_NULL);
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\help_main_window.bmp", frame_));

    PostMessageA(frame_, WM_COMMAND, kHelpIndexCommand, 0);
    ExpectViewerOnHelpFile("Help, View Brisvane help file");
    if (!Viewers().empty()) {
        HWND viewer = Viewers().front();
        RedrawWindow(viewer, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Send(viewer, WM_NULL);
        bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\help_viewer.bmp", viewer);
    }
    CloseViewers();

    // The toolbar's help button: the current page's topic.
    PostMessageA(frame_, WM_COMMAND, kContextHelpCommand, 0);
    ExpectViewerOnHelpFile("the toolbar's context help");
}

TEST_F(HelpInMainProgram, F1OnEveryPageOpensTheHelpFileBesideTheProgram) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        ShowPage(i);
        SetForegroundWindow(frame_);
        ASSERT_TRUE(bvtest::WaitFor([&] { return GetForegroundWindow() == frame_; }, 5000));
        PressF1();
        ExpectViewerOnHelpFile("F1 on page " + std::to_string(i));
        CloseViewers();
    }
}

}  // namespace
