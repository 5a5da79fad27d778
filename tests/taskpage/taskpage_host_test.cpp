// Loads the test module from the host's own modules folder and drives its pages
// through the exports and the virtual interface, as the main program does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <framework/TaskModule.h>
#include "bvtest/support.h"
#include "testmodule_ids.h"

namespace {

// The root handed to Initialize; a page's own key is this root followed by its task id, as in the
// two keys below.
const char kSettingsRoot[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings";
const char kTipsKey[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings\\TestMod.Tips";
const char kPlainKey[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings\\TestMod.Plain";

// The host calls Initialize with a full register for the flag, so the
// module must look at the low byte only.
using WideInitializeFn = int (*)(CWnd*, const char*, unsigned, HINSTANCE, HINSTANCE, char*);

// Holds a host window, the loaded library and its exports. Each test calls Load itself, because
// the uninstall argument differs between cases, and TearDown unloads whatever was loaded.
class LoadedModule : public ::testing::Test {
protected:
    void Load(unsigned uninstallArgument) {
        // Must come before the module starts: its pages read their values while they are being
        // initialised, and settings from an earlier case would show in them.
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn");
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "BvTestHostView";
        RegisterClassA(&wc);  // already registered after the first case
        // The host is visible because a child page can appear on the screen only inside a visible
        // parent, which the pixel and keyboard tests need.
        HWND host =
            CreateWindowExA(0, "BvTestHostView", "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                            0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host, nullptr);
        view_.Attach(host);

        const std::string path = bvtest::TestBinDir() + "\\modules\\TaskTestModule.dll";
        module_ = LoadLibraryA(path.c_str());
        ASSERT_NE(module_, nullptr) << path;
        auto init = GetTaskModuleProc<WideInitializeFn>(module_, "Initialize");
        count_ = GetTaskModuleProc<TaskModuleGetTaskCountFn>(module_, "GetTaskCount");
        getTask_ = GetTaskModuleProc<TaskModuleGetTaskFn>(module_, "GetTask");
        uninit_ = GetTaskModuleProc<TaskModuleUninitializeFn>(module_, "Uninitialize");
        freeState_ = GetTaskModuleProc<void (*)(void*)>(module_, "TestFreeState");
        ASSERT_TRUE(init && count_ && getTask_ && uninit_ && freeState_);

        // Filled without a terminator, so the caption comparison later holds only if Initialize
        // wrote the text and its ending zero.
        std::memset(caption_, 'x', sizeof(caption_));
        EXPECT_EQ(init(&view_, kSettingsRoot, uninstallArgument, module_, GetModuleHandleA(nullptr),
                       caption_),
                  0);
        // Two pages, in the order of the module's kPages table: index 0 is the tips page and index
        // 1 the plain one.
        ASSERT_EQ(count_(), 2);
        tips_ = getTask_(0);
        plain_ = getTask_(1);
        ASSERT_TRUE(tips_ && plain_);
    }

    void TearDown() override { Unload(); }

    // May run twice, once from a test and again from TearDown: the null window and null module_
    // make the second run do nothing. The pages are global objects of the library, so tips_ and
    // plain_ must not be used afterwards.
    void Unload() {
        // As at the main program's exit: the windows go with their parent, then the library.
        if (view_.m_hWnd) {
            // Detach first, so that view_ no longer holds the handle of a window that is about to
            // be destroyed.
            HWND host = view_.Detach();
            DestroyWindow(host);
        }
        if (module_) {
            // Uninitialize is code in the library, so it has to be called before FreeLibrary
            // unmaps it.
            if (uninit_) {
                EXPECT_EQ(uninit_(), 0);
            }
            FreeLibrary(module_);
            module_ = nullptr;
        }
    }

    // Copies the tip before giving it back, since the text belongs to the page's own allocation. A
    // page without a tip yields "<null>", which keeps it distinct from an empty tip, and FreeTip
    // is expected to null the pointer in both cases.
    std::string NextTip(CTaskDialogTmpl* page) {
        char* text = nullptr;
        page->GetTip(&text);
        std::string s = text ? text : "<null>";
        page->FreeTip(&text);
        EXPECT_EQ(text, nullptr);
        return s;
    }

    CWnd view_;
    HMODULE module_ = nullptr;
    TaskModuleGetTaskCountFn count_ = nullptr;
    TaskModuleGetTaskFn getTask_ = nullptr;
    TaskModuleUninitializeFn uninit_ = nullptr;
    void (*freeState_)(void*) = nullptr;
    CTaskDialogTmpl* tips_ = nullptr;
    CTaskDialogTmpl* plain_ = nullptr;
    char caption_[128];
};

TEST_F(LoadedModule, PagesAreHiddenChildrenOfTheHostWithTheirTemplateSize) {
    Load(0);
    EXPECT_STREQ(caption_, "Test group");
    for (CTaskDialogTmpl* page : {tips_, plain_}) {
        HWND w = page->m_hWnd;
        ASSERT_TRUE(IsWindow(w));
        EXPECT_EQ(GetParent(w), view_.m_hWnd);
        EXPECT_FALSE(IsWindowVisible(w));
        // The template size in dialog units. MapDialogRect converts it with the page's own font,
        // so the comparison does not depend on a fixed pixel size.
        RECT units = {0, 0, 327, 260};
        MapDialogRect(w, &units);
        RECT r;
        GetWindowRect(w, &r);
        EXPECT_EQ(r.right - r.left, units.right);
        EXPECT_EQ(r.bottom - r.top, units.bottom);
    }
    EXPECT_STREQ(tips_->GetRegKey(), kTipsKey);
    EXPECT_EQ(getTask_(1), plain_) << "repeated calls give the same objects";
    // One past the last index, then the largest unsigned value, which would pass a signed "less
    // than count" test as -1.
    EXPECT_EQ(getTask_(2), nullptr);
    EXPECT_EQ(getTask_(0xFFFFFFFFu), nullptr);

    TASKINFO info = {};
    tips_->GetTaskInfo(&info);
    EXPECT_STREQ(info.caption, "Tips page");
    EXPECT_NE(info.bitmap, nullptr);
}

TEST_F(LoadedModule, TheTaskBitmapIsLoadedOnceAndFreedWithThePage) {
    Load(0);
    TASKINFO first = {}, second = {};
    tips_->GetTaskInfo(&first);
    tips_->GetTaskInfo(&second);
    ASSERT_NE(first.bitmap, nullptr);
    EXPECT_EQ(second.bitmap, first.bitmap);
    EXPECT_STREQ(second.caption, "Tips page");
    EXPECT_EQ(GetObjectType(first.bitmap), static_cast<DWORD>(OBJ_BITMAP));
    Unload();
    // The handle value outlives the page, and GetObjectType returns 0 for a handle that no longer
    // names a GDI object.
    EXPECT_EQ(GetObjectType(first.bitmap), 0u) << "the page deleted it when its module went";
}

TEST_F(LoadedModule, AChangeEnablesApplyAndApplyingDisablesIt) {
    Load(0);
    HWND page = tips_->m_hWnd;
    HWND apply = GetDlgItem(page, IDC_APPLY);
    ASSERT_NE(apply, nullptr);
    // Filling the controls at start raises change notifications too; the page clears its changed
    // mark after loading, so it must begin unchanged.
    EXPECT_FALSE(IsWindowEnabled(apply));
    EXPECT_FALSE(tips_->IsChanged());
    SetDlgItemTextA(page, IDC_NUMBER, "42");  // EN_CHANGE
    EXPECT_TRUE(tips_->IsChanged());
    EXPECT_TRUE(IsWindowEnabled(apply));
    tips_->ApplyChanges();
    EXPECT_FALSE(tips_->IsChanged());
    EXPECT_FALSE(IsWindowEnabled(apply));
}

// An uninstall argument for Initialize and the flags each page should then report.
struct FlagCase {
    unsigned argument;
    DWORD tipsFlags;
    DWORD plainFlags;
};

class ModuleFlags : public LoadedModule, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ModuleFlags, OnlyTheLowByteOfTheUninstallArgumentCounts) {
    Load(GetParam().argument);
    EXPECT_EQ(tips_->GetFlags(), GetParam().tipsFlags);
    EXPECT_EQ(plain_->GetFlags(), GetParam().plainFlags);
}

// 0x100 and 0xFF00 are nonzero but have a low byte of 0, so a module that tested the whole
// register would wrongly report UninstallMode for them. With 1 the flag appears on both pages,
// while HasTips stays with the tips page.
INSTANTIATE_TEST_SUITE_P(
    Runs, ModuleFlags,
    ::testing::Values(FlagCase{0, TaskPageFlags::HasTips, 0},
                      FlagCase{0x100, TaskPageFlags::HasTips, 0},
                      FlagCase{0xFF00, TaskPageFlags::HasTips, 0},
                      FlagCase{1, TaskPageFlags::HasTips | TaskPageFlags::UninstallMode,
                               TaskPageFlags::UninstallMode}));

// With nothing stored the first tip is number 1. The last index is 7, so the loop reads tips 1 to
// 7 and the next call wraps to 0. LastTip holds the index of the tip just given, here 0, as four
// zero bytes.
TEST_F(LoadedModule, TipsRotateFromTheSecondAndStoreLastTipAsFourBinaryBytes) {
    Load(0);
    for (int i = 1; i <= TEST_LAST_TIP_INDEX; ++i)
        EXPECT_EQ(NextTip(tips_), "Tip " + std::to_string(i));
    EXPECT_EQ(NextTip(tips_), "Tip 0");
    std::vector<BYTE> data;
    DWORD type = 0;
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kTipsKey, "LastTip", &data, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(data, (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_EQ(NextTip(tips_), "Tip 1");
}

TEST_F(LoadedModule, AStoredLastTipAtOrPastTheEndStartsOver) {
    Load(0);
    // 7 is the last valid index, so its successor wraps; 100 lies outside the range, and
    // 0xFFFFFFFF is the value that overflows to 0 when one is added.
    for (DWORD stored : {7u, 100u, 0xFFFFFFFFu}) {
        ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kTipsKey, "LastTip", stored));
        EXPECT_EQ(NextTip(tips_), "Tip 0") << stored;
    }
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kTipsKey, "LastTip", 3));
    EXPECT_EQ(NextTip(tips_), "Tip 4");
}

TEST_F(LoadedModule, APageWithoutTipsGivesNoneAndWritesNothing) {
    Load(0);
    EXPECT_EQ(NextTip(plain_), "<null>");
    std::vector<BYTE> data;
    EXPECT_FALSE(bvtest::ReadValue(HKEY_CURRENT_USER, kPlainKey, "LastTip", &data));
    char* none = nullptr;
    plain_->FreeTip(&none);  // NULL is accepted
}

TEST_F(LoadedModule, TheBaseOperationsReportNothingToDo) {
    Load(0);
    EXPECT_FALSE(plain_->IsChanged());
    EXPECT_FALSE(plain_->IsRebootNeeded());
    EXPECT_EQ(plain_->OnHostNotify(2, 1), FALSE);
    // Marker values: a SaveState that returns false must leave both outputs as they were.
    void* record = reinterpret_cast<void*>(0x1234);
    int size = 77;
    EXPECT_FALSE(plain_->SaveState(&record, &size));
    EXPECT_EQ(record, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(size, 77);
    EXPECT_FALSE(plain_->LoadState(&size, sizeof(size)));
}

// Runs the host's loop for a moment, giving keyboard messages to the page as
// the main program's loop does.
void PumpWithDialogMessages(HWND page, DWORD ms) {
    // The unsigned difference stays right even if the tick count wraps to 0 during the wait.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message that the dialog manager has handled must not be dispatched a second time.
            if (IsDialogMessageA(page, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Sleeps until input arrives or 10 ms pass, so the loop neither spins nor overruns its
        // time by much.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// The dialog manager turns Enter and Escape into IDOK or default button and IDCANCEL commands,
// whose stock dialog handlers would close the page. The page has to stay visible and alive after
// both keys.
TEST_F(LoadedModule, EnterAndEscapeLeaveTheShownPageShown) {
    Load(0);
    HWND page = tips_->m_hWnd;
    ShowWindow(page, SW_SHOW);
    HWND edit = GetDlgItem(page, IDC_NUMBER);
    SetFocus(edit);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        PostMessageA(edit, WM_KEYDOWN, key, 1);
        // The bits of a real key release: repeat count 1, with the previous-state and transition
        // bits set.
        PostMessageA(edit, WM_KEYUP, key, 0xC0000001);
        PumpWithDialogMessages(page, 150);
        EXPECT_TRUE(IsWindowVisible(page)) << "key " << key;
        EXPECT_TRUE(IsWindow(page));
    }
}

// Takes client coordinates but reads the screen itself, so the result is what the user would see;
// the window must be on screen and uncovered at that point.
COLORREF ScreenPixel(HWND w, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(w, &p);
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
}

TEST_F(LoadedModule, ButtonsAndStaticsArePaintedOnThePageColourEditsKeepTheirs) {
    Load(0);
    HWND page = tips_->m_hWnd;
    ShowWindow(page, SW_SHOW);
    // RDW_UPDATENOW paints the page and its children before the call returns, so the pixels are
    // ready to be sampled.
    RedrawWindow(page, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    bvtest::PumpMessages();

    // Sample near the right end of each control, past its text.
    auto sample = [&](int id) {
        // For a control with a client area of 100 by 20 this reads the pixel at (96, 10).
        HWND c = GetDlgItem(page, id);
        RECT r;
        GetClientRect(c, &r);
        return ScreenPixel(c, r.right - 4, r.bottom / 2);
    };
    EXPECT_EQ(sample(IDC_LABEL), kTaskPageColour);
    EXPECT_EQ(sample(IDC_CHECK), kTaskPageColour);
    EXPECT_EQ(sample(IDC_RADIO), kTaskPageColour);
    EXPECT_EQ(ScreenPixel(page, 5, 5), kTaskPageColour);
    // Compared with the current system colour, not a constant, because it follows the user's
    // theme.
    EXPECT_EQ(sample(IDC_NUMBER), GetSysColor(COLOR_WINDOW));
}

TEST_F(LoadedModule, APageStateRoundTripsThroughItsRecord) {
    Load(0);
    HWND page = tips_->m_hWnd;
    CheckDlgButton(page, IDC_CHECK, BST_CHECKED);
    SetDlgItemTextA(page, IDC_NUMBER, "1500");
    SendDlgItemMessageA(page, IDC_COMBO, CB_SETCURSEL, 2, 0);

    void* record = nullptr;
    int size = 0;
    ASSERT_TRUE(tips_->SaveState(&record, &size));
    // Three controls at 12 bytes an item make 36, on top of 76 bytes for the rest of the record.
    // The size field below counts the items alone.
    ASSERT_EQ(size, 76 + 36);
    const TASKSTATE* state = static_cast<const TASKSTATE*>(record);
    EXPECT_STREQ(state->name, "TestMod.Tips");
    EXPECT_EQ(state->size, 36u);
    EXPECT_EQ(state->version, 1u);

    // Every control is moved away from its saved value, so the checks after LoadState can't pass
    // on leftovers.
    CheckDlgButton(page, IDC_CHECK, BST_UNCHECKED);
    SetDlgItemTextA(page, IDC_NUMBER, "7");
    SendDlgItemMessageA(page, IDC_COMBO, CB_SETCURSEL, 0, 0);
    EXPECT_TRUE(tips_->LoadState(record, size));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_CHECK), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(GetDlgItemInt(page, IDC_NUMBER, nullptr, FALSE), 1500u);
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_COMBO, CB_GETCURSEL, 0, 0), 2);

    // A record reaches only the controls of the page's own records, each as its own kind.
    TASKSTATE crafted = *state;
    // Two items, so the size field agrees with the TaskStateBytes(2) passed to LoadState. The
    // first names a radio button that is not in the page's control table; the second names the
    // check box under a kind that is not its own, and writing it as text would replace the
    // caption. Both are passed over, yet the load as a whole succeeds.
    crafted.size = 2 * 12;
    crafted.items[0] = {1, IDC_RADIO, BST_CHECKED};
    crafted.items[1] = {2, IDC_CHECK, 0};
    EXPECT_TRUE(tips_->LoadState(&crafted, static_cast<int>(TaskStateBytes(2))));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_RADIO), static_cast<UINT>(BST_UNCHECKED));
    char caption[32] = "";
    GetDlgItemTextA(page, IDC_CHECK, caption, sizeof(caption));
    EXPECT_STREQ(caption, "Check");

    // Another page's record is refused.
    std::vector<BYTE> other(static_cast<BYTE*>(record), static_cast<BYTE*>(record) + size);
    // The name stands at the start of the record, so this changes the owner and leaves the items
    // intact.
    lstrcpyA(reinterpret_cast<char*>(other.data()), "TestMod.Plain");
    // The record holds a checked box; clearing it first makes a refused load visible as a box that
    // stays clear.
    CheckDlgButton(page, IDC_CHECK, BST_UNCHECKED);
    EXPECT_FALSE(tips_->LoadState(other.data(), size));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_CHECK), static_cast<UINT>(BST_UNCHECKED));
    // The record came from the module's malloc, so the module frees it, and this must happen
    // before TearDown unloads the library.
    freeState_(record);
}

}  // namespace
