// "WndPos" save and restore against the real screen of the test's display.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "WindowPlacementStore.h"
#include "bvtest/support.h"

namespace {

// The key lies under the test tree that SetUp and TearDown delete, so each test starts without it.
const char kKey[] = "Software\\BrisvaneTest\\Placement";

class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Deleting here as well as in TearDown clears what an interrupted run may have left
        // behind.
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "Software\\BrisvaneTest");
        // Created without WS_VISIBLE, so a window seen after Restore was shown by Restore. Its
        // size of 200 x 120 is behind the short form's expected rectangles.
        wnd_ = CreateWindowExA(0, "STATIC", "placement", WS_OVERLAPPEDWINDOW, 100, 100, 200, 120,
                               nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(wnd_, nullptr);
        ASSERT_TRUE(store_.Init(kKey, HKEY_CURRENT_USER));
    }
    void TearDown() override {
        // TearDown runs even when an assertion in SetUp has failed, so the window may be missing.
        if (wnd_) DestroyWindow(wnd_);
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "Software\\BrisvaneTest");
    }
    RECT Rect() const {
        RECT r;
        GetWindowRect(wnd_, &r);
        return r;
    }
    HWND wnd_ = nullptr;
    WindowPlacementStore store_;
};

std::vector<BYTE> ShortForm(int left, int top, UINT show) {
    // Builds the value byte for byte as Save writes it, so Restore can be tested without calling
    // Save.
    WndPosShort s = {left, top, show};
    std::vector<BYTE> v(sizeof(s));
    std::memcpy(v.data(), &s, sizeof(s));
    return v;
}

std::vector<BYTE> FullForm(RECT normal, UINT show) {
    WndPosFull f = {};
    f.length = sizeof(f);
    f.showCmd = show;
    // The system itself reports -1 for a minimised or maximised position that was never set.
    f.minX = f.minY = f.maxX = f.maxY = -1;
    f.left = normal.left;
    f.top = normal.top;
    f.right = normal.right;
    f.bottom = normal.bottom;
    std::vector<BYTE> v(sizeof(f));
    std::memcpy(v.data(), &f, sizeof(f));
    return v;
}

// One row of the table: the value to store, the clamp flag, and the result, rectangle and
// visibility expected afterwards.
struct RestoreCase {
    const char* name;
    bool store;               // write the value at all
    std::vector<BYTE> value;  // bytes of "WndPos"
    BOOL clamp;
    LONG rc;
    bool moved;   // false: position, size and visibility must stay as created
    RECT expect;  // outer rectangle after the restore (when moved)
    bool visible;
};

TEST_F(PlacementTest, RestoreCases) {
    // The right and bottom edges, worked out as VirtualScreen::Get does, so that the rows fit a
    // display of any size.
    const int vR = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int vB = GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // The rows take 0 as the left and top bound. With another origin their expected positions
    // would be wrong, so the test stops here.
    ASSERT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
    ASSERT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), 0);
    // The short form keeps the size of 200 x 120, so a position of 300, 200 gives the rectangle
    // 300, 200, 500, 320. The full form brings its own size: 100, -400, 400, -200 is 200 high and
    // moves to 100, 0, 400, 200.
    const RestoreCase cases[] = {
        {"missing value", false, {}, TRUE, ERROR_FILE_NOT_FOUND, false, {}, false},
        {"inside the screen",
         true,
         ShortForm(300, 200, SW_SHOWNORMAL),
         TRUE,
         0,
         true,
         {300, 200, 500, 320},
         true},
        {"right of the screen lands at half its right edge",
         true,
         ShortForm(vR + 50, 200, SW_SHOWNORMAL),
         TRUE,
         0,
         true,
         {vR / 2, 200, vR / 2 + 200, 320},
         true},
        {"below the screen lands at half its bottom edge",
         true,
         ShortForm(300, vB + 1, SW_SHOWNORMAL),
         TRUE,
         0,
         true,
         {300, vB / 2, 500, vB / 2 + 120},
         true},
        {"above and left of the screen",
         true,
         ShortForm(-500, -300, SW_SHOWNORMAL),
         TRUE,
         0,
         true,
         {0, 0, 200, 120},
         true},
        {"clamp off keeps the numbers",
         true,
         ShortForm(-500, -300, SW_SHOWNORMAL),
         FALSE,
         0,
         true,
         {-500, -300, -300, -180},
         true},
        {"only the low byte of clamp counts",
         true,
         ShortForm(-500, -300, SW_SHOWNORMAL),
         0x100,
         0,
         true,
         {-500, -300, -300, -180},
         true},
        {"stored hidden shows normally",
         true,
         ShortForm(300, 200, SW_HIDE),
         TRUE,
         0,
         true,
         {300, 200, 500, 320},
         true},
        {"full form inside",
         true,
         FullForm({50, 60, 350, 260}, SW_SHOWNORMAL),
         TRUE,
         0,
         true,
         {50, 60, 350, 260},
         true},
        {"full form above the screen moves down whole",
         true,
         FullForm({100, -400, 400, -200}, SW_SHOWNORMAL),
         TRUE,
         0,
         true,
         {100, 0, 400, 200},
         true},
        {"full form left of the screen moves right whole",
         true,
         FullForm({-1000, 100, -700, 300}, SW_SHOWNORMAL),
         TRUE,
         0,
         true,
         {0, 100, 300, 300},
         true},
        {"full form stored hidden shows normally",
         true,
         FullForm({50, 60, 350, 260}, SW_HIDE),
         TRUE,
         0,
         true,
         {50, 60, 350, 260},
         true},
        {"too short counts as missing",
         true,
         std::vector<BYTE>(8, 0x7F),
         TRUE,
         ERROR_FILE_NOT_FOUND,
         false,
         {},
         false},
        {"too long is a read error",
         true,
         std::vector<BYTE>(48, 0),
         TRUE,
         ERROR_MORE_DATA,
         false,
         {},
         false},
        {"between the forms reads the short form",
         true,
         [] {
             auto v = ShortForm(320, 240, SW_SHOWNORMAL);
             // Makes the 12 bytes into 20. The filler must not be read, and the size must not be
             // taken for the full form.
             v.resize(20, 0xEE);
             return v;
         }(),
         TRUE,
         0,
         true,
         {320, 240, 520, 360},
         true},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is shared by all rows, so each one starts hidden and at the same place and
        // size.
        ShowWindow(wnd_, SW_HIDE);
        SetWindowPos(wnd_, nullptr, 100, 100, 200, 120, SWP_NOZORDER | SWP_NOACTIVATE);
        // Removes the value of the row before. In the row that stores nothing the key itself is
        // then missing, so the result comes from opening it.
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kKey);
        if (c.store) {
            ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kKey, "WndPos", REG_BINARY,
                                           c.value.data(), static_cast<DWORD>(c.value.size())));
        }
        EXPECT_EQ(store_.Restore(wnd_, "WndPos", c.clamp), c.rc);
        const RECT r = Rect();
        // An unmoved window is still at 100, 100 with its size of 200 x 120, hence 300 and 220.
        const RECT want = c.moved ? c.expect : RECT{100, 100, 300, 220};
        EXPECT_EQ(r.left, want.left);
        EXPECT_EQ(r.top, want.top);
        EXPECT_EQ(r.right, want.right);
        EXPECT_EQ(r.bottom, want.bottom);
        // IsWindowVisible returns some nonzero value for true, so it is reduced to a bool before
        // the comparison.
        EXPECT_EQ(IsWindowVisible(wnd_) != FALSE, c.visible);
    }
}

// Show commands that would leave the window unseen: each starts it shown normally, in
// both forms; the commands that show it are kept.
TEST_F(PlacementTest, ShowCommandsThatHideOrAreInvalidShowNormally) {
    // A placement reports just normal, minimised or maximised, so SW_SHOW and SW_SHOWNOACTIVATE
    // read back as SW_SHOWNORMAL. Of the invalid numbers, 12 is the first past the system's
    // commands, and 0x10001 would pass if only its low word were looked at.
    const struct {
        uint32_t stored;
        UINT shown;  // the placement's show command afterwards
    } cases[] = {
        {SW_HIDE, SW_SHOWNORMAL},          {SW_SHOWMINIMIZED, SW_SHOWNORMAL},
        {SW_MINIMIZE, SW_SHOWNORMAL},      {SW_SHOWMINNOACTIVE, SW_SHOWNORMAL},
        {SW_FORCEMINIMIZE, SW_SHOWNORMAL}, {12, SW_SHOWNORMAL},
        {0x10001, SW_SHOWNORMAL},          {0x80000000u, SW_SHOWNORMAL},
        {0xFFFFFFFFu, SW_SHOWNORMAL},      {SW_SHOWNORMAL, SW_SHOWNORMAL},
        {SW_SHOW, SW_SHOWNORMAL},          {SW_SHOWNOACTIVATE, SW_SHOWNORMAL},
    };
    for (bool full : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(full ? "full " : "short ") + std::to_string(c.stored));
            ShowWindow(wnd_, SW_HIDE);
            // Hiding alone keeps a minimised or maximised state. The restore in between ends it,
            // so a case cannot inherit it from the one before.
            ShowWindow(wnd_, SW_RESTORE);
            ShowWindow(wnd_, SW_HIDE);
            SetWindowPos(wnd_, nullptr, 100, 100, 200, 120, SWP_NOZORDER | SWP_NOACTIVATE);
            // Both forms aim at 300, 200, and the full rectangle has the window's own size, so one
            // set of checks serves both.
            const std::vector<BYTE> value =
                full ? FullForm({300, 200, 500, 320}, c.stored) : ShortForm(300, 200, c.stored);
            ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kKey, "WndPos", REG_BINARY,
                                           value.data(), static_cast<DWORD>(value.size())));
            EXPECT_EQ(store_.Restore(wnd_, "WndPos", TRUE), 0);
            EXPECT_TRUE(IsWindowVisible(wnd_));
            // A minimised window still counts as visible, so the check above would not notice one.
            EXPECT_FALSE(IsIconic(wnd_));
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof(wp);
            GetWindowPlacement(wnd_, &wp);
            // Checks the state the system has kept, not the number that was stored.
            EXPECT_EQ(wp.showCmd, c.shown);
            EXPECT_EQ(Rect().left, 300);
            EXPECT_EQ(Rect().top, 200);
        }
    }
}

TEST_F(PlacementTest, MissingKeyIsNeverCreatedByRestore) {
    // SetUp has removed the whole tree, so opening the key fails before the window is touched.
    EXPECT_EQ(store_.Restore(wnd_, "WndPos", TRUE), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(IsWindowVisible(wnd_));
}

TEST_F(PlacementTest, SaveShortAndFullForms) {
    // Moves the window without resizing it; the position and the size of 200 x 120 are looked for
    // in the saved records below.
    SetWindowPos(wnd_, nullptr, 210, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(wnd_, SW_SHOWNORMAL);

    // Without key creation a missing key is the open call's error.
    EXPECT_EQ(store_.Save(wnd_, "WndPos", FALSE, FALSE), ERROR_FILE_NOT_FOUND);
    // The failed Save must not have created the key on its way.
    EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, kKey));

    ASSERT_EQ(store_.Save(wnd_, "WndPos", FALSE, TRUE), 0);
    std::vector<BYTE> v;
    DWORD type = 0;
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kKey, "WndPos", &v, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    // Three fields of four bytes each: left, top and show command.
    ASSERT_EQ(v.size(), 12u);
    WndPosShort s;
    std::memcpy(&s, v.data(), sizeof(s));
    EXPECT_EQ(s.left, 210);
    EXPECT_EQ(s.top, 130);
    EXPECT_EQ(s.showCmd, static_cast<UINT>(SW_SHOWNORMAL));

    // Only the low byte of the full flag counts.
    ASSERT_EQ(store_.Save(wnd_, "WndPos", 0x100, TRUE), 0);
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kKey, "WndPos", &v));
    EXPECT_EQ(v.size(), 12u);

    // The key exists by now, so Save succeeds without permission to create it. The full record
    // replaces the short one under the same name.
    ASSERT_EQ(store_.Save(wnd_, "WndPos", TRUE, FALSE), 0);
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kKey, "WndPos", &v));
    ASSERT_EQ(v.size(), 44u);
    WndPosFull f;
    std::memcpy(&f, v.data(), sizeof(f));
    EXPECT_EQ(f.length, 44u);
    EXPECT_EQ(f.left, 210);
    EXPECT_EQ(f.top, 130);
    // The full form holds edges, not a size: 210 to 410 is 200 wide and 130 to 250 is 120 high.
    EXPECT_EQ(f.right - f.left, 200);
    EXPECT_EQ(f.bottom - f.top, 120);

    // What was saved comes back: move away, restore, and the window returns.
    SetWindowPos(wnd_, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The value last written is the 44-byte one, so this round trip goes through RestoreFull.
    ASSERT_EQ(store_.Restore(wnd_, "WndPos", TRUE), 0);
    EXPECT_EQ(Rect().left, 210);
    EXPECT_EQ(Rect().top, 130);
}

TEST_F(PlacementTest, FullFormReportsAFailedPlacement) {
    // The full form is needed here: the short form's path ignores the results of its window calls
    // and returns 0.
    const auto value = FullForm({50, 60, 350, 260}, SW_SHOWNORMAL);
    ASSERT_TRUE(bvtest::WriteValue(HKEY_CURRENT_USER, kKey, "WndPos", REG_BINARY, value.data(),
                                   static_cast<DWORD>(value.size())));
    HWND gone = CreateWindowExA(0, "STATIC", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(gone, nullptr);
    // The handle keeps its value but no longer names a window, so the value is read without
    // trouble and only placing the window fails.
    DestroyWindow(gone);
    // Only a result other than 0 is required; which code the system gives is left open.
    EXPECT_NE(store_.Restore(gone, "WndPos", TRUE), 0);
}

TEST(PlacementStore, UninitialisedAndReinitialised) {
    // Init has not run, so both calls return before they use the window, and a null handle will
    // do.
    WindowPlacementStore store;
    EXPECT_EQ(store.Save(nullptr, "WndPos", FALSE, TRUE), ERROR_INVALID_DATA);
    EXPECT_EQ(store.Restore(nullptr, "WndPos", TRUE), ERROR_INVALID_DATA);
    EXPECT_EQ(store.Init("Software\\BrisvaneTest\\A", HKEY_CURRENT_USER), 1);
    // A second Init replaces the first path, so the Save below must reach only B.
    EXPECT_EQ(store.Init("Software\\BrisvaneTest\\B", HKEY_CURRENT_USER), 1);
    HWND w = CreateWindowExA(0, "STATIC", "x", WS_POPUP, 5, 5, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(store.Save(w, "WndPos", FALSE, TRUE), 0);
    EXPECT_TRUE(bvtest::KeyExists(HKEY_CURRENT_USER, "Software\\BrisvaneTest\\B"));
    EXPECT_FALSE(bvtest::KeyExists(HKEY_CURRENT_USER, "Software\\BrisvaneTest\\A"));
    DestroyWindow(w);
    // This test has no fixture, so it has to remove its window and its keys itself.
    bvtest::DeleteKeyTree(HKEY_CURRENT_USER, "Software\\BrisvaneTest");
}

}  // namespace
