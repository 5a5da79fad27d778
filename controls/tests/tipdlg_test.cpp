// VEK_TipOfTheDayDlg run modally over an owner that answers tip requests, driven
// from a second thread through window messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <bvtest/support.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "controls/VEK_Label2.h"
#include "controls/VEK_TipOfTheDayDlg.h"
#include "res/tipdlg_test_res.h"
#include "ui_support.h"

namespace {

// Plays the main frame: answers each tip request with the next queued text
// (malloc'ed, as the frame does) or null once the queue is empty.
class TipOwner : public ctltest::HostWindow {
public:
    // Filled by a test before the dialog runs. After that only the thread inside DoModal pops it,
    // in OnCommand, so it has no lock; the counters are atomic because the driver thread reads
    // them while the dialog is up.
    std::deque<std::string> answers;
    std::atomic<int> requests{0};
    std::atomic<int> pointerNotNull{0};  // requests whose text pointer was not null on arrival
    // Null leaves pendingMatched uncounted. A test that sets it must do so before the dialog runs
    // and clear it again, because the owner outlives the dialog on the test's stack.
    const VEK_TipOfTheDayDlg* dialog = nullptr;
    std::atomic<int> pendingMatched{0};  // requests whose lParam the dialog named as its own

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (wParam != ID_GET_NEXT_TIP) return HostWindow::OnCommand(wParam, lParam);
        char** out = reinterpret_cast<char**>(lParam);
        // The pointer must be looked at before an answer is written over it, or every answered
        // request would count as not null.
        if (*out) ++pointerNotNull;
        if (dialog && dialog->GetPendingTipRequest() == out) ++pendingMatched;
        if (!answers.empty()) {
            // A reference into the queue, so the text has to be copied out before pop_front
            // destroys it.
            const std::string& next = answers.front();
            *out = static_cast<char*>(malloc(next.size() + 1));
            std::memcpy(*out, next.c_str(), next.size() + 1);
            answers.pop_front();
        }
        // Counted last, when the answer is already in place: a driver that sees the count rise
        // knows the owner has replied, but not yet that the dialog shows the new text.
        ++requests;
        return TRUE;
    }
};

// The baseline record that each test takes and, where needed, alters. Its positions are pixels on
// a background that the tests expect to be 400 x 227; the tip area ends at 40 + 155 = 195, above
// the row of controls at 208.
VEK_TIPOFTHEDAY_INFO_STRUCT MainProgramRecord() {
    // Value-initialised, so fields not set below, such as title and firstTip, start as null. With
    // no first tip given, the dialog asks the owner for one as it opens.
    VEK_TIPOFTHEDAY_INFO_STRUCT info{};
    info.flags = VEK_TIPOFTHEDAY_LABELS | VEK_TIPOFTHEDAY_MORETIPS;
    info.modal = 1;
    info.resources = GetModuleHandleA(nullptr);
    info.backgroundBitmapId = IDB_TIP_BACKGROUND;
    // Does two jobs: it is the command the owner receives for each tip, and in the button form
    // also the control id of the "More tips" button.
    info.nextTipCommandId = ID_GET_NEXT_TIP;
    info.tipX = 100, info.tipY = 40, info.tipWidth = 290, info.tipHeight = 155;
    info.okX = 350, info.okY = 208, info.okWidth = 60, info.okHeight = 20;
    info.okText = "Ok";
    info.okBitmapId = IDB_TIP_OK;
    info.moreX = 270, info.moreY = 208, info.moreWidth = 60, info.moreHeight = 20;
    info.moreText = "More tips";
    info.moreBitmapId = IDB_TIP_MORE;
    info.checkX = 5, info.checkY = 208, info.checkWidth = 120, info.checkHeight = 20;
    info.checkText = "Show tips at start-up";
    info.checkedBitmapId = IDB_TIP_CHECKED;
    info.uncheckedBitmapId = IDB_TIP_UNCHECKED;
    info.hoverBitmapId = IDB_TIP_HOVER;
    info.initialCheck = 1;
    return info;
}

using bvtest::TextOf;

// A child of the dialog by its text (labels and buttons carry theirs as window name).
HWND ChildByText(HWND dialog, const char* text) {
    // Walks direct children only and wants the whole text to match. Null is a useful answer too:
    // one test relies on it to show that "More tips" was not made.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (TextOf(child) == text) return child;
    return nullptr;
}

HWND TipWindow(HWND dialog) {
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = "";
        ::GetClassNameA(child, cls, sizeof cls);
        // The id 0 is what tells the tip from other static children, and the class name is
        // compared without regard to case. RunModal also takes this window's presence as the sign
        // that the dialog is built.
        if (_stricmp(cls, "Static") == 0 && ::GetDlgCtrlID(child) == 0) return child;
    }
    return nullptr;
}

// Screen rectangle of the window, frame included, turned into client coordinates of the parent.
// The two corners are mapped as two points, hence the count of 2.
RECT RectIn(HWND window, HWND parent) {
    RECT r;
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class TipDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctltest::MouseAway();
        // The expected positions in the tests rest on these numbers: the client area starts at
        // (60, 40) on the screen, and its middle is (400, 300) in its own coordinates.
        ASSERT_TRUE(owner.Open(60, 40, 800, 600));
    }

    // Runs the dialog modally while `script` drives it from another thread with the
    // dialog's handle; whatever the script does, the dialog is closed at the end.
    INT_PTR RunModal(VEK_TipOfTheDayDlg& dialog, const std::function<void(HWND)>& script) {
        std::atomic<bool> done{false};
        // Started before DoModal, which blocks the calling thread until the dialog closes. The
        // driver therefore has to poll for the window handle instead of being given it.
        std::thread driver([&] {
            HWND dlg = nullptr;
            bvtest::WaitFor(
                [&] {
                    // The other thread sets this handle while the loop polls, so the volatile read
                    // makes each pass fetch it from memory again.
                    dlg = *static_cast<HWND volatile*>(&dialog.m_hWnd);
                    return dlg && ::IsWindowVisible(dlg) && TipWindow(dlg);
                },
                10000);
            if (dlg) script(dlg);
            // A script may already have closed the dialog, and then nothing is posted. Otherwise
            // this is what ends DoModal, so a script that only measures can simply return.
            if (dlg && ::IsWindow(dlg)) ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
            done = true;
        });
        const INT_PTR result = dialog.DoModal();
        // The scripts write through references to the test's locals. Joining here means those
        // writes are finished before the test reads them.
        driver.join();
        EXPECT_TRUE(done);
        return result;
    }

    TipOwner owner;
};

TEST_F(TipDialogTest, MainProgramRecordAsksForTipsAndReportsTheCheck) {
    // Two answers for three requests: one at opening, one for the first click, and one for the
    // second click that finds the queue empty.
    owner.answers = {"Tip one: press F1 for help.", "Tip two: presets keep TCP/IP settings."};
    VEK_TipOfTheDayDlg dialog(&owner);
    owner.dialog = &dialog;
    const VEK_TIPOFTHEDAY_INFO_STRUCT info = MainProgramRecord();
    ASSERT_EQ(dialog.Setup(&info), 1);

    const LONG units = GetDialogBaseUnits();
    const VEK_TIPOFTHEDAY_TEMPLATE* t = dialog.GetTemplate();
    EXPECT_EQ(t->style, (uint32_t)(WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_FIXEDSYS));
    // The template carries no controls; the children found by the script are created by the dialog
    // itself.
    EXPECT_EQ(t->items, 0);
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. With 8 x 16 that gives 400 / 2 = 200 and 227 / 2 = 113, the odd pixel being
    // dropped.
    EXPECT_EQ(t->cx, 400 / (LOWORD(units) / 4));
    EXPECT_EQ(t->cy, 227 / (HIWORD(units) / 8));
    // Half the owner's size less half the background's, then turned into units: with 8 x 16, 200 /
    // 2 = 100 across and 187 / 2 = 93 down.
    EXPECT_EQ(t->x, (800 / 2 - 200) / (LOWORD(units) / 4));
    EXPECT_EQ(t->y, (600 / 2 - 113) / (HIWORD(units) / 8));
    if (LOWORD(units) == 8 && HIWORD(units) == 16) {
        EXPECT_EQ(t->cx, 200);
        EXPECT_EQ(t->cy, 113);
    }

    // Collected by the driver while the windows exist and checked after DoModal returns, when they
    // are gone. The -1 counts cannot be mistaken for real ones if the script leaves early.
    struct Seen {
        std::string firstTip, afterMore, afterNone;
        int requestsAtStart = -1, requestsAfterMore = -1, requestsAfterNone = -1;
        RECT tip{}, check{}, more{}, ok{}, dialog{};
        bool checkedAtStart = false;
    } seen;
    const INT_PTR result = RunModal(dialog, [&](HWND dlg) {
        HWND tip = TipWindow(dlg);
        HWND more = ChildByText(dlg, "More tips");
        HWND check = ChildByText(dlg, "Show tips at start-up");
        HWND ok = ChildByText(dlg, "Ok");
        if (!tip || !more || !check || !ok) return;
        seen.firstTip = TextOf(tip);
        seen.requestsAtStart = owner.requests;
        seen.tip = RectIn(tip, dlg);
        seen.check = RectIn(check, dlg);
        seen.more = RectIn(more, dlg);
        seen.ok = RectIn(ok, dlg);
        seen.dialog = RectIn(dlg, owner.m_hWnd);
        seen.checkedAtStart = dialog.GetCheckLabel()->GetCheck() == 1;
        bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\tipdlg.bmp", dlg);

        ::PostMessageA(more, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        bvtest::WaitFor([&] { return owner.requests == 2; });
        // The request is counted inside the owner's handler, before the dialog has put the answer
        // in its window, so the text needs a wait of its own.
        bvtest::WaitFor([&] { return TextOf(tip) != seen.firstTip; }, 2000);
        seen.afterMore = TextOf(tip);
        bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\tipdlg_more.bmp", dlg);
        seen.requestsAfterMore = owner.requests;
        // The owner has nothing more: the tip stays.
        ::PostMessageA(more, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        bvtest::WaitFor([&] { return owner.requests == 3; });
        seen.afterNone = TextOf(tip);
        seen.requestsAfterNone = owner.requests;

        ::PostMessageA(check, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));  // unchecks
        bvtest::WaitFor([&] { return dialog.GetCheckLabel()->GetCheck() == 0; }, 2000);
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);  // what Escape sends
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(seen.requestsAtStart, 1);
    EXPECT_EQ(seen.firstTip, "Tip one: press F1 for help.");
    EXPECT_EQ(seen.requestsAfterMore, 2);
    EXPECT_EQ(seen.afterMore, "Tip two: presets keep TCP/IP settings.");
    EXPECT_EQ(seen.requestsAfterNone, 3);
    EXPECT_EQ(seen.afterNone, seen.afterMore);
    EXPECT_EQ(owner.requests, 3) << "one request a click";
    // A pointer left over from an earlier answer would show up here, so the dialog has to start
    // every request from null.
    EXPECT_EQ(owner.pointerNotNull, 0);
    EXPECT_EQ(owner.pendingMatched, 3) << "each request names its own address while it waits";
    EXPECT_EQ(dialog.GetPendingTipRequest(), nullptr);
    owner.dialog = nullptr;
    EXPECT_TRUE(seen.checkedAtStart);
    // The dialog was cancelled, yet the unchecked state is still reported: the check does not
    // depend on closing with Ok.
    EXPECT_EQ(dialog.GetShowAtStartup(), 0);

    EXPECT_EQ(seen.tip.left, 100);
    EXPECT_EQ(seen.tip.top, 40);
    EXPECT_EQ(seen.tip.right - seen.tip.left, 290);
    EXPECT_EQ(seen.tip.bottom - seen.tip.top, 155);
    EXPECT_EQ(seen.check.left, 5);
    EXPECT_EQ(seen.check.top, 208);
    EXPECT_EQ(seen.more.left, 270);
    EXPECT_EQ(seen.ok.left, 350);
    EXPECT_EQ(seen.ok.top, 208);
    // Centred over the owner's client area, to within the dialog-unit rounding.
    const int w = seen.dialog.right - seen.dialog.left, h = seen.dialog.bottom - seen.dialog.top;
    // The window rectangle includes the frame, and positions were rounded to units, so one base
    // width across and one base height down are allowed.
    EXPECT_NEAR(seen.dialog.left + w / 2, 400, LOWORD(units));
    EXPECT_NEAR(seen.dialog.top + h / 2, 300, HIWORD(units));

    // The check label's looks: unchecked, hover and checked images as loaded, the
    // hover text in dark grey; the "Ok" label's hover image is its own lighter copy.
    const VEK_Label2* check = dialog.GetCheckLabel();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetFlags(), 0x2214u);
    EXPECT_EQ(check->GetLook(1).textColour, (COLORREF)0x323232);
    EXPECT_EQ(check->GetLook(0).textColour, (COLORREF)0);
    EXPECT_NE(check->GetLook(1).image, check->GetLook(0).image);
    EXPECT_EQ(dialog.GetOkLabel()->GetFlags(), 0x2252u);
    EXPECT_EQ(dialog.GetOkLabel()->GetLook(1).ownFlags & VEK_LABEL2_SHARED_IMAGE, 0u);
    ASSERT_NE(dialog.GetMoreLabel(), nullptr);
}

TEST_F(TipDialogTest, OkLabelClosesAndAKeptCheckReportsOne) {
    owner.answers = {"Only tip"};
    VEK_TipOfTheDayDlg dialog(&owner);
    const VEK_TIPOFTHEDAY_INFO_STRUCT info = MainProgramRecord();
    ASSERT_EQ(dialog.Setup(&info), 1);
    const INT_PTR result = RunModal(dialog, [&](HWND dlg) {
        // A button-up alone counts as a click on these labels. The point (2, 2) is in the label's
        // own client coordinates and so lies inside it.
        if (HWND ok = ChildByText(dlg, "Ok")) ::PostMessageA(ok, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        // Without this wait the IDCANCEL from RunModal could reach the dialog before the label's
        // click has ended it, and the result would not be IDOK.
        bvtest::WaitFor([&] { return !::IsWindow(dlg); }, 3000);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetShowAtStartup(), 1);
    EXPECT_EQ(owner.requests, 1);
}

TEST_F(TipDialogTest, ButtonFormWithFirstTipAndCaption) {
    owner.answers = {"From the owner"};
    VEK_TipOfTheDayDlg dialog(&owner);
    VEK_TIPOFTHEDAY_INFO_STRUCT info = MainProgramRecord();
    // Assigned, not added, so the label and "More tips" flags of the baseline record are dropped
    // and the controls are found by id as ordinary buttons.
    info.flags = VEK_TIPOFTHEDAY_CAPTION;  // buttons, no "More tips"
    info.title = "Tip of the day";
    info.firstTip = "Given first tip";
    info.initialCheck = 0;
    ASSERT_EQ(dialog.Setup(&info), 1);
    EXPECT_EQ(dialog.GetTemplate()->style,
              (uint32_t)(WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_FIXEDSYS | 0x00C80000));

    struct Seen {
        std::string tip, title;
        bool noMore = false, checkBoxOff = false;
        int requests = -1;
    } seen;
    const INT_PTR result = RunModal(dialog, [&](HWND dlg) {
        seen.tip = TextOf(TipWindow(dlg));
        seen.title = TextOf(dlg);
        seen.noMore = ChildByText(dlg, "More tips") == nullptr;
        HWND check = ::GetDlgItem(dlg, VEK_TIPOFTHEDAY_CHECK_ID);
        seen.checkBoxOff = check && ::SendMessageA(check, BM_GETCHECK, 0, 0) == BST_UNCHECKED;
        // SendMessage returns only when the click has been handled, so the box is already checked
        // when Ok is pressed: from initialCheck 0 to a reported 1.
        if (check) ::SendMessageA(check, BM_CLICK, 0, 0);
        seen.requests = owner.requests;
        // Posted, so the driver does not sit inside the click that closes the dialog; it waits for
        // the window to vanish instead.
        if (HWND ok = ::GetDlgItem(dlg, IDOK)) ::PostMessageA(ok, BM_CLICK, 0, 0);
        bvtest::WaitFor([&] { return !::IsWindow(dlg); }, 3000);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(seen.tip, "Given first tip");
    EXPECT_EQ(seen.title, "Tip of the day");
    EXPECT_TRUE(seen.noMore);
    EXPECT_TRUE(seen.checkBoxOff);
    EXPECT_EQ(seen.requests, 0) << "a first tip was given";
    EXPECT_EQ(dialog.GetShowAtStartup(), 1) << "the box as it stood at closing";
}

TEST_F(TipDialogTest, MoreTipsButtonAsksAgain) {
    owner.answers = {"First", "Second"};
    VEK_TipOfTheDayDlg dialog(&owner);
    VEK_TIPOFTHEDAY_INFO_STRUCT info = MainProgramRecord();
    info.flags = VEK_TIPOFTHEDAY_MORETIPS;
    ASSERT_EQ(dialog.Setup(&info), 1);
    std::string first, second;
    RunModal(dialog, [&](HWND dlg) {
        // No wait is needed around the click below: it is sent, and the request, the owner's
        // answer and the new text are all expected to be done when it returns.
        first = TextOf(TipWindow(dlg));
        // BM_CLICK makes the button send its command, wParam = the id with code 0.
        if (HWND more = ::GetDlgItem(dlg, ID_GET_NEXT_TIP)) ::SendMessageA(more, BM_CLICK, 0, 0);
        second = TextOf(TipWindow(dlg));
    });
    EXPECT_EQ(first, "First");
    EXPECT_EQ(second, "Second");
    EXPECT_EQ(owner.requests, 2);
}

// The client area is exactly the background and centred over the owner's client area,
// or over the work area when the owner shows none, at whatever DPI this process runs.
TEST_F(TipDialogTest, ClientAreaIsTheBackgroundCentredOverTheOwner) {
    if (const int dpi = bvtest::RequestedDpi()) {
        ASSERT_EQ(bvtest::ScreenDpi(), dpi) << "the run is not at the DPI asked for";
    }
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The cases share one owner window and nothing shows it again between them, so the visible
    // case, which leaves the window as opened, has to come first.
    const struct {
        const char* name;
        int ownerShow;  // -1: as opened
        POINT centre;   // of the client area, on the screen
    } cases[] = {
        {"visible owner", -1, {60 + 400, 40 + 300}},
        {"hidden owner", SW_HIDE, {(work.left + work.right) / 2, (work.top + work.bottom) / 2}},
        {"minimised owner",
         SW_SHOWMINNOACTIVE,
         {(work.left + work.right) / 2, (work.top + work.bottom) / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ownerShow >= 0) ::ShowWindow(owner.m_hWnd, c.ownerShow);
        // Replaces the queue for each round, since every new dialog asks for its own first tip.
        owner.answers = {"A tip"};
        VEK_TipOfTheDayDlg dialog(&owner);
        const VEK_TIPOFTHEDAY_INFO_STRUCT info = MainProgramRecord();
        ASSERT_EQ(dialog.Setup(&info), 1);
        RECT client{};
        POINT corner{};
        // The script only measures: corner starts as (0, 0), the client origin, and becomes its
        // screen position. RunModal then cancels the dialog.
        RunModal(dialog, [&](HWND dlg) {
            ::GetClientRect(dlg, &client);
            ::ClientToScreen(dlg, &corner);
        });
        EXPECT_EQ(client.right, 400);
        EXPECT_EQ(client.bottom, 227);
        // For the visible owner this is 460 - 200 = 260 across and 340 - 113 = 227 down, 113 being
        // half of 227 rounded down.
        EXPECT_EQ(corner.x, c.centre.x - 200);
        EXPECT_EQ(corner.y, c.centre.y - 113);
    }
}

// The same in a process of its own at 120 DPI, where the dialog units are 10 x 20 pixels.
TEST(TipDialogDpi, ClientAreaIsTheBackgroundCentredAt120Dpi) {
    if (bvtest::RequestedDpi()) GTEST_SKIP() << "already the run at another DPI";
    // The string names the fixture and test above, so renaming either means changing it here too.
    // At 10 x 20 the template's 200 units would span 500 pixels, which is why that test measures
    // the real window.
    EXPECT_EQ(bvtest::RunSelfAtDpi(
                  120, "TipDialogTest.ClientAreaIsTheBackgroundCentredOverTheOwner", 30000),
              0u)
        << "the run at 120 DPI failed";
}

TEST_F(TipDialogTest, MissingBackgroundReturnsTwo) {
    VEK_TipOfTheDayDlg dialog(&owner);
    VEK_TIPOFTHEDAY_INFO_STRUCT info = MainProgramRecord();
    info.backgroundBitmapId = 999;
    EXPECT_EQ(dialog.Setup(&info), 2);
    // The record asks for an initial check of 1, but Setup stops at the missing bitmap before that
    // takes effect, and no tip is requested.
    EXPECT_EQ(dialog.GetShowAtStartup(), 0) << "no check control was made";
    EXPECT_EQ(owner.requests, 0);
}

}  // namespace
