// VEK_Button driven by real mouse input under the test display.
#include <gtest/gtest.h>
#include <windows.h>

#include <bvtest/support.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/VEK_Button.h"
#include "controls/hls.h"
#include "ui_support.h"

using ctltest::HostWindow;
using ctltest::Recorder;

namespace {

constexpr UINT kNotify = WM_APP + 1;
constexpr LPARAM kItemId = 42;
// One solid colour a state, so the image on screen tells which state is drawn.
const COLORREF kStateColour[VEK_BST_COUNT] = {RGB(200, 30, 30), RGB(30, 160, 30), RGB(30, 30, 200),
                                              RGB(200, 160, 0), RGB(90, 90, 90)};
// Inside the 16 x 16 image of an image-left button whose content is at most 32 high.
constexpr int kProbeX = 4, kProbeY = 8;
// 200 by 40 pixels. Away() relies on its point (280, 180) lying outside this rectangle, so
// enlarging the button means moving that point too.
const RECT kButtonRect = {20, 20, 220, 60};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window created under a resting mouse gets no move, so no hover: start away.
        ctltest::MouseAway();
        ASSERT_TRUE(host.Open(100, 100, 300, 200));
        for (int i = 0; i < VEK_BST_COUNT; ++i)
            images[i] = ctltest::SolidBitmap(16, 16, kStateColour[i]);
    }
    void TearDown() override {
        ctltest::MouseUp();
        ctltest::MouseAway();
        button.reset();
        for (HBITMAP b : images) DeleteObject(b);
    }

    VEK_Button& Make(DWORD style, const std::vector<int>& states, HBRUSH background = nullptr) {
        button = std::make_unique<VEK_Button>();
        EXPECT_TRUE(
            button->Create(style | VEK_BS_IMAGE_LEFT, "Item", &kButtonRect, &host, background, 7));
        for (int s : states) {
            VEK_BUTTON_STATE_INFO_STRUCT info = {};
            info.flags = VEK_BSF_IMAGE_NOT_OWNED;
            info.image = images[s];
            EXPECT_TRUE(button->SetState(static_cast<BYTE>(s), &info));
        }
        button->SetNotify(recorder.hwnd(), kNotify, 0, kItemId);
        button->RedrawWindow();
        return *button;
    }

    // The state whose image is drawn, or -1 for none of them.
    int Shown() const {
        const COLORREF c = ctltest::PixelAt(button->m_hWnd, kProbeX, kProbeY);
        for (int i = 0; i < VEK_BST_COUNT; ++i)
            if (c == kStateColour[i]) return i;
        return -1;
    }
    ::testing::AssertionResult WaitShown(int state) {
        if (bvtest::WaitFor([&] { return Shown() == state; }, 3000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "state " << state << " wanted, shown " << Shown() << " ("
               << ctltest::Hex(ctltest::PixelAt(button->m_hWnd, kProbeX, kProbeY)) << ")";
    }

    // Inside the button but to the right of the 16 pixel wide image, away from the probed point.
    void Over() { ctltest::MouseTo(button->m_hWnd, 40, 10); }
    // Out of the button and onto the host; waits for the leave to be handled.
    void Away() { ctltest::MouseTo(host.m_hWnd, 280, 180); }

    HostWindow host;
    Recorder recorder;
    HBITMAP images[VEK_BST_COUNT] = {};
    // Declared after the host and the recorder, so it is destroyed before both, even without the
    // reset in TearDown.
    std::unique_ptr<VEK_Button> button;
};

TEST_F(ButtonTest, TaskItemHoverPressReleaseSendsOneNotification) {
    Make(VEK_BS_PUSH, {0, 1});
    Away();
    EXPECT_TRUE(WaitShown(0));

    Over();
    EXPECT_TRUE(WaitShown(1)) << "hover look";
    ctltest::MouseDown();
    // held down and hovered is state 3, which falls back to the hover state here
    EXPECT_TRUE(WaitShown(1));
    EXPECT_EQ(recorder.Count(), 0) << "nothing is sent on the press";
    ctltest::MouseUp();
    EXPECT_TRUE(WaitShown(1));
    // Fatal, because the lines below read the last message and need one to exist.
    ASSERT_EQ(recorder.Count(), 1);
    EXPECT_EQ(recorder.Last().message, kNotify);
    EXPECT_EQ(recorder.Last().wParam, 0u);
    EXPECT_EQ(recorder.Last().lParam, kItemId);

    Away();
    EXPECT_TRUE(WaitShown(0)) << "the leave brings the normal look back";
    EXPECT_EQ(recorder.Count(), 1);
}

TEST_F(ButtonTest, PressThenLeaveThenReleaseSendsNothing) {
    // State 3 has its own image here, so held down can be told from hover, which the two-image
    // buttons cannot show.
    Make(VEK_BS_PUSH, {0, 1, 3});
    Over();
    ctltest::MouseDown();
    EXPECT_TRUE(WaitShown(3));
    Away();
    EXPECT_TRUE(WaitShown(0)) << "leaving while held drops the press";
    ctltest::MouseUp();
    // Handles whatever is still queued before counting, so that a late notification would be
    // noticed.
    bvtest::PumpMessages();
    EXPECT_EQ(recorder.Count(), 0);

    Over();
    EXPECT_TRUE(WaitShown(1)) << "coming back shows hover, not held down";
    EXPECT_EQ(recorder.Count(), 0);
}

// The press lands on the host and only the release on the button. One notification is expected all
// the same: the release over the button makes the click, not a matching press.
TEST_F(ButtonTest, ReleaseAfterPressBegunElsewhereIsAClick) {
    Make(VEK_BS_PUSH, {0, 1});
    Away();
    ctltest::MouseDown();
    Over();
    EXPECT_TRUE(WaitShown(1));
    ctltest::MouseUp();
    EXPECT_EQ(recorder.Count(), 1);
}

// One row of the toggle table: the images supplied, and the state expected on screen after the
// first click while hovered, after leaving, and after the second click.
struct ToggleCase {
    const char* name;
    DWORD style;
    std::vector<int> states;
    int onHovered, onAway, secondClickHovered;
};

// A hovered button that is switched on wants state 3. With images 0, 1 and 2 it shows 2; with only
// 0 and 1 a toggle button shows 0, while a plain push button shows 1. Push combined with toggle
// stays on at the second click, so its last column is 3 and not 1.
TEST_F(ButtonTest, ToggleStatesAndTheirFallbacks) {
    const ToggleCase cases[] = {
        {"all states", VEK_BS_TOGGLE, {0, 1, 2, 3}, 3, 2, 1},
        {"3 falls back to 2", VEK_BS_TOGGLE, {0, 1, 2}, 2, 2, 1},
        {"3 to 2 to 0", VEK_BS_TOGGLE, {0, 1}, 0, 0, 1},
        {"push and toggle stay on", VEK_BS_PUSH | VEK_BS_TOGGLE, {0, 1, 2, 3}, 3, 2, 3},
        {"push falls back 3 to 1", VEK_BS_PUSH, {0, 1}, 1, 0, 1},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.style, c.states);
        // The recorder outlives the buttons, so without this the count of 2 below would include
        // the clicks of earlier rows.
        recorder.Reset();
        Over();
        EXPECT_TRUE(WaitShown(1));
        ctltest::MouseDown();
        ctltest::MouseUp();
        EXPECT_TRUE(WaitShown(c.onHovered)) << "after the first click, hovered";
        Away();
        EXPECT_TRUE(WaitShown(c.onAway)) << "after the first click, away";
        Over();
        ctltest::MouseDown();
        ctltest::MouseUp();
        EXPECT_TRUE(WaitShown(c.secondClickHovered)) << "after the second click, hovered";
        EXPECT_EQ(recorder.Count(), 2);
        // The next row creates its button in the same rectangle, and it must not appear under a
        // resting mouse.
        Away();
    }
}

TEST_F(ButtonTest, DisabledShowsItsStateAndIgnoresClicks) {
    for (const std::vector<int>& states : {std::vector<int>{0, 1, 4}, std::vector<int>{0, 1}}) {
        // The three-image row supplies state 4 and must show it; the two-image row has none and
        // must fall back to 0. Image 1 is present in both, so a hover look shown by mistake would
        // be seen.
        const int expected = states.size() == 3 ? 4 : 0;
        SCOPED_TRACE(expected);
        Make(VEK_BS_PUSH | VEK_BS_DISABLED, states);
        recorder.Reset();
        Over();
        EXPECT_TRUE(WaitShown(expected));
        ctltest::MouseDown();
        ctltest::MouseUp();
        EXPECT_TRUE(WaitShown(expected));
        EXPECT_EQ(recorder.Count(), 0);
        Away();
    }
}

TEST_F(ButtonTest, UrlIsOpenedBeforeTheNotification) {
    ASSERT_NE(std::getenv("BV_URL_LOG_W"), nullptr);
    const char* url = "http://brisvane.invalid/feedback?page=3";
    Make(VEK_BS_PUSH, {0, 1}).SetURL(url);
    // The click waits in the notification until the shell has handed the URL on:
    // opened afterwards, it could never arrive while the button waits in SendMessage.
    struct Seen {
        bool urlDuringNotification = false;
    } seen;
    recorder.context = &seen;
    recorder.onMessage = [](Recorder*, void* context) {
        static_cast<Seen*>(context)->urlDuringNotification = bvtest::WaitFor(
            [] {
                return bvtest::UrlLog().find("http://brisvane.invalid/feedback?page=3") !=
                       std::string::npos;
            },
            15000);
    };
    Over();
    ctltest::MouseDown();
    ctltest::MouseUp();
    recorder.onMessage = nullptr;
    EXPECT_EQ(recorder.Count(), 1);
    EXPECT_TRUE(seen.urlDuringNotification) << "log: " << bvtest::UrlLog();
    EXPECT_EQ(bvtest::UrlLog(), std::string(url) + "\n") << "opened exactly once";
}

TEST_F(ButtonTest, StateCursors) {
    const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    const HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    Make(VEK_BS_PUSH, {0});
    Over();
    EXPECT_TRUE(bvtest::WaitFor([&] { return GetCursor() == arrow; }))
        << "state 0 defaults to the arrow";
    Away();
    EXPECT_TRUE(bvtest::WaitFor([&] { return GetCursor() == ctltest::HostCursor(); }));

    ctltest::MouseAway();
    VEK_Button& b = Make(VEK_BS_PUSH, {0});
    VEK_BUTTON_STATE_INFO_STRUCT hover = {};
    hover.flags = VEK_BSF_IMAGE_NOT_OWNED | VEK_BSF_CURSOR_NOT_OWNED;
    hover.image = images[1];
    hover.cursor = hand;
    b.SetState(VEK_BST_HOVER, &hover);
    Over();
    EXPECT_TRUE(WaitShown(1));
    EXPECT_EQ(GetCursor(), hand);
    ctltest::MouseTo(b.m_hWnd, 41, 11);
    EXPECT_EQ(GetCursor(), hand) << "WM_SETCURSOR gives the current state's cursor";
}

TEST_F(ButtonTest, SharedRecolouredHoverImageIsALighterCopy) {
    VEK_Button& b = Make(VEK_BS_PUSH, {0});
    VEK_BUTTON_STATE_INFO_STRUCT hover = {};
    hover.flags = VEK_BSF_SHARE_IMAGE | VEK_BSF_RECOLOUR;
    hover.dL = 20;
    b.SetState(VEK_BST_HOVER, &hover);

    BYTE h, s, l, r, g, bl;
    const COLORREF base = kStateColour[0];
    RGBtoHLS(GetRValue(base), GetGValue(base), GetBValue(base), h, s, l);
    AddHLSDeltas(h, s, l, 0, 0, 20);
    HLStoRGB(h, s, l, r, g, bl);
    const COLORREF lighter = RGB(r, g, bl);

    Over();
    EXPECT_TRUE(bvtest::WaitFor([&] {
        return ctltest::PixelAt(b.m_hWnd, kProbeX, kProbeY) == lighter;
    })) << ctltest::Hex(ctltest::PixelAt(b.m_hWnd, kProbeX, kProbeY))
        << " wanted " << ctltest::Hex(lighter);
    Away();
    EXPECT_TRUE(WaitShown(0)) << "state 0's image is untouched";

    button.reset();
    BITMAP bm;
    EXPECT_EQ(GetObjectA(images[0], sizeof bm, &bm), static_cast<int>(sizeof bm))
        << "state 0's image stays with its owner";
}

TEST_F(ButtonTest, RecolourWithoutSourceLeavesTheStateWithoutImage) {
    VEK_Button& b = Make(VEK_BS_PUSH | VEK_BS_FILL, {0}, CreateSolidBrush(RGB(255, 255, 255)));
    VEK_BUTTON_STATE_INFO_STRUCT hover = {};
    hover.flags = VEK_BSF_RECOLOUR;
    hover.dL = 20;
    hover.textColor = RGB(0, 0, 0);
    EXPECT_TRUE(b.SetState(VEK_BST_HOVER, &hover));
    Over();
    EXPECT_TRUE(bvtest::WaitFor([&] {
        return ctltest::PixelAt(b.m_hWnd, kProbeX, kProbeY) == RGB(255, 255, 255);
    })) << "no image is drawn";
    // Without an image the text starts at x 0, where the image would be.
    int dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x) dark += ctltest::PixelAt(b.m_hWnd, x, y) == RGB(0, 0, 0);
    EXPECT_GT(dark, 0);
}

TEST_F(ButtonTest, ButtonFormRoundTripsEveryPixelLabelFormCopies) {
    VEK_Button& b = Make(VEK_BS_PUSH, {0});
    HBITMAP red = ctltest::SolidBitmap(5, 4, RGB(255, 0, 0));

    HBITMAP viaButton = nullptr;
    b.RecolourBitmap(&viaButton, red, 0, 0, 0);
    ASSERT_NE(viaButton, nullptr);

    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP viaLabel = nullptr;
    RecolourBitmapCopy(&viaLabel, red, mem, 0, 0, 0);
    ASSERT_NE(viaLabel, nullptr);

    for (HBITMAP bmp : {viaButton, viaLabel, red}) {
        const COLORREF expected = bmp == viaButton ? RGB(254, 0, 0) : RGB(255, 0, 0);
        HGDIOBJ old = SelectObject(mem, bmp);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(ctltest::Hex(GetPixel(mem, x, y)), ctltest::Hex(expected))
                    << x << "," << y;
        SelectObject(mem, old);
    }
    HBITMAP none = reinterpret_cast<HBITMAP>(1);
    b.RecolourBitmap(&none, nullptr, 0, 0, 0);
    EXPECT_EQ(none, nullptr);

    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    DeleteObject(viaButton);
    DeleteObject(viaLabel);
    DeleteObject(red);
}

TEST_F(ButtonTest, WhatItOwnsIsDeletedWhenReconfiguredOrDestroyed) {
    HBRUSH owned = CreateSolidBrush(RGB(1, 2, 3));
    VEK_Button& b = Make(VEK_BS_PUSH | VEK_BS_FILL, {}, owned);
    HBITMAP first = ctltest::SolidBitmap(16, 16, 0), second = ctltest::SolidBitmap(16, 16, 0);
    HFONT font = CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "MS Shell Dlg");
    VEK_BUTTON_STATE_INFO_STRUCT info = {};
    info.image = first;
    info.font = font;
    b.SetState(0, &info);
    info.image = second;
    info.font =
        nullptr;  // state 0 then makes its own copy of the parent's font, or takes a stock one
    b.SetState(0, &info);
    EXPECT_EQ(GetObjectType(first), 0u) << "the image it owned";
    EXPECT_EQ(GetObjectType(font), 0u) << "the font it owned";

    HBITMAP kept = ctltest::SolidBitmap(16, 16, 0);
    info.flags = VEK_BSF_IMAGE_NOT_OWNED;
    info.image = kept;
    b.SetState(1, &info);
    button.reset();
    EXPECT_EQ(GetObjectType(second), 0u);
    EXPECT_EQ(GetObjectType(owned), 0u) << "the background brush";
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BITMAP)) << "a not-owned image stays";
    DeleteObject(kept);
}

TEST_F(ButtonTest, WordWrapWithImageLeftTakesTheContentHeight) {
    button = std::make_unique<VEK_Button>();
    const char* text = "A caption long enough to need several lines in a narrow button";
    const RECT rect = {10, 10, 130, 10};
    ASSERT_TRUE(button->Create(VEK_BS_PUSH | VEK_BS_WORDWRAP | VEK_BS_IMAGE_LEFT, text, &rect,
                               &host, nullptr, 0));
    VEK_BUTTON_STATE_INFO_STRUCT info = {};
    info.flags = VEK_BSF_IMAGE_NOT_OWNED;
    info.image = images[0];
    button->SetState(0, &info);

    // What the text needs wrapped at the width less the image and its gap.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT calc = {0, 0, 120 - 16 - 5, 0};
    DrawTextA(dc, text, -1, &calc, DT_CALCRECT | DT_WORDBREAK);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);

    const RECT r = ctltest::RectInParent(button->m_hWnd);
    EXPECT_EQ(r.right - r.left, 120) << "the width does not change";
    EXPECT_EQ(r.bottom - r.top, calc.bottom > 16 ? calc.bottom : 16);
    EXPECT_GE(calc.bottom, 2 * tm.tmHeight) << "the text really wraps";
}

}  // namespace
