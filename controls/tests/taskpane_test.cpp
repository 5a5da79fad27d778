// The task pane with its groups and items, built as the main program builds it,
// checked for geometry, collapsing, pixels, cursors and clicks.
#include <gtest/gtest.h>
#include <windows.h>

#include <appfw/gdiutil.h>
#include <bvtest/support.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/VEK_TaskWindow.h"
#include "controls/VEK_TaskWindowManager.h"
#include "res/controls_test_res.h"
#include "ui_support.h"

using ctltest::HostWindow;
using ctltest::PixelAt;
using ctltest::Recorder;
using ctltest::RectInParent;

namespace {

// Above WM_APP, so it cannot collide with a system message reaching the recorder's window.
constexpr UINT kTaskSelected = WM_APP + 1;
constexpr COLORREF kItemArea = 0xF5F5F5;
// As 0xBBGGRR this is red 175, green 193, blue 218.
constexpr COLORREF kCaptionBar = 0xDAC1AF;
constexpr int kPaneWidth = 180;
constexpr int kPaneHeight = 500;

// Returns a new bitmap on each call, which the caller must delete or hand on to an owner. An
// unknown id gives null.
HBITMAP LoadTestBitmap(int id) {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

// Compares channel by channel, bounds included, so that a gradient's rounding of one step does not
// count as a difference.
bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

int Height(const RECT& r) { return r.bottom - r.top; }
int Width(const RECT& r) { return r.right - r.left; }

// The main program's look (colours, font, brushes), with the test's bitmaps.
void SetUpSkins(VEK_TaskWindowManagerGradientSkin& pane, VEK_TaskWindowDefaultSkin& group,
                HCURSOR* captionCursor) {
    pane.SetColors(155, 175, 202, 100, 120, 147);
    LOGFONTA lf = {};
    // A negative height asks for the character height, here 11 pixels, without internal leading.
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "MS Shell Dlg");
    HFONT font = CreateFontIndirectA(&lf);
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The font now belongs to the skin, as do the brushes and bitmaps passed below. A later call
    // with other handles deletes them, so nothing here may be freed by the test.
    group.SetFont(font);
    group.SetColors(0x000000, 0x969696, 0x000000, CreateSolidBrush(kItemArea),
                    CreateSolidBrush(kCaptionBar));
    // An owned, unshared cursor: the skin destroys it.
    *captionCursor = CopyCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
    group.SetBitmaps(LoadTestBitmap(IDB_ARROW_COLLAPSED), LoadTestBitmap(IDB_ARROW_EXPANDED),
                     *captionCursor);
}

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Moves the pointer off the window first, as a hovered item would otherwise look different
        // from one at rest.
        ctltest::MouseAway();
        ASSERT_TRUE(host.Open(40, 40, 400, 620, RGB(40, 40, 40)));
        // The skins have to be filled before Create, which receives a pointer to the pane's skin
        // and keeps using it while the pane lives.
        SetUpSkins(paneSkin, groupSkin, &captionCursor);
        images[0] = LoadTestBitmap(IDB_ITEM_GLOBE);
        images[1] = LoadTestBitmap(IDB_ITEM_CHART);
        images[2] = LoadTestBitmap(IDB_ITEM_GEAR);
        pane = std::make_unique<VEK_TaskWindowManager>();
        const RECT rect = {0, 0, kPaneWidth, kPaneHeight};
        ASSERT_TRUE(pane->Create(&paneSkin, &rect, &host, 0));
    }
    void TearDown() override {
        ctltest::MouseAway();
        // The pane goes before the item images, since its items draw with them. The skins, being
        // members, are destroyed later still.
        pane.reset();
        for (HBITMAP b : images) DeleteObject(b);
    }

    VEK_TaskWindow* AddGroup(const char* caption) {
        auto* g = new VEK_TaskWindow;
        EXPECT_TRUE(g->Create(pane.get(), &groupSkin, caption, 0));
        // Connects the items of the group to the recorder: a click arrives there as kTaskSelected,
        // with the item's id as lParam.
        g->SetNotify(recorder.hwnd(), kTaskSelected, 0);
        return g;
    }
    // The usual pane: a group of two items, then an empty one.
    void BuildTwoGroups(const char* secondItem = "Ping center") {
        first = AddGroup("Network");
        // The 0 before the null URL is the id that a click reports; the second item has 1. The
        // images stay with the fixture, which deletes them in TearDown.
        item[0] = first->AddItem(images[0], "Internet connection", 0, 0, nullptr);
        item[1] = first->AddItem(images[1], secondItem, 0, 1, nullptr);
        empty = AddGroup("Empty");
        // RDW_UPDATENOW with RDW_ALLCHILDREN paints the whole tree before the call returns, so
        // pixel checks need not wait for ordinary paint messages.
        host.RedrawWindow(nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        bvtest::PumpMessages();
    }

    // What the layout must come to, measured here the way the controls measure.
    int CaptionHeight(const char* caption) {
        HDC dc = ::GetDC(pane->m_hWnd);  // the pane's own context, as the group measures it
        SIZE text = {0, 0};
        GetTextExtentPoint32A(dc, caption, static_cast<int>(std::strlen(caption)), &text);
        ::ReleaseDC(pane->m_hWnd, dc);
        int h = text.cy;
        // Both arrows are considered, not just the one showing, so the caption keeps its height
        // when the group is toggled.
        for (int id : {IDB_ARROW_EXPANDED, IDB_ARROW_COLLAPSED}) {
            HBITMAP b = LoadTestBitmap(id);
            if (BitmapSize(b).cy > h) h = BitmapSize(b).cy;
            DeleteObject(b);
        }
        // Two pixels on top of the tallest part: text 13 high with arrows 16 high would give 18.
        return h + 2;
    }
    // Height of an item with a 16-pixel image left of text wrapped in `width`.
    int ItemHeight(const char* text, int width) {
        HDC dc = ::GetDC(nullptr);
        int h = 16;
        // Measured with the normal font and the underlined one, keeping the taller result, so the
        // item fits its text in either.
        for (BYTE f : {1, 2}) {
            HGDIOBJ old = SelectObject(dc, groupSkin.GetFont(f));
            // Image and a 5-pixel gap come off the width: an item 145 wide leaves 124 for the
            // text. DT_WORDBREAK then keeps that width and lets the bottom grow.
            RECT r = {0, 0, width - 16 - 5, 0};
            DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
            SelectObject(dc, old);
            if (r.bottom > h) h = r.bottom;
        }
        ::ReleaseDC(nullptr, dc);
        return h;
    }
    int LineHeight() {
        HDC dc = ::GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, groupSkin.GetFont(1));
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
        return tm.tmHeight;
    }

    struct Layout {
        RECT first, empty, item0, item1;
        // A bytewise comparison is enough, because the structure is four RECTs of equal-sized
        // integers with no padding between them.
        bool operator==(const Layout& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
    };
    Layout Current() {
        // Group rectangles are relative to the pane, while item rectangles are relative to their
        // group, so moving a group leaves its items' values unchanged.
        return {RectInParent(first->m_hWnd), RectInParent(empty->m_hWnd),
                RectInParent(item[0]->m_hWnd), RectInParent(item[1]->m_hWnd)};
    }

    // Clicks a group at a point of its client area and lets the pane settle.
    void ClickGroup(VEK_TaskWindow* g, int x, int y) {
        ctltest::ClickAt(g->m_hWnd, x, y);
        bvtest::PumpMessages();
    }

    HostWindow host;
    Recorder recorder;
    VEK_TaskWindowManagerGradientSkin paneSkin;
    VEK_TaskWindowDefaultSkin groupSkin;
    HCURSOR captionCursor = nullptr;
    HBITMAP images[3] = {};
    std::unique_ptr<VEK_TaskWindowManager> pane;  // after the skins: it goes first
    // Set by BuildTwoGroups; a test that adds its own groups leaves these null and must not call
    // Current or use the items.
    VEK_TaskWindow* first = nullptr;
    VEK_TaskWindow* empty = nullptr;
    VEK_Button* item[2] = {};
};

// RECT has no equality operator and prints as raw bytes, so comparing text gives both the check
// and a readable failure message.
std::string Str(const RECT& r) {
    std::ostringstream s;
    s << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return s.str();
}

#define EXPECT_RECT(actual, l, t, r, b) EXPECT_EQ(Str(actual), Str(RECT{l, t, r, b}))

TEST_F(PaneTest, GroupsAndItemsArePlacedFromTheCaptionHeight) {
    BuildTwoGroups();
    const int caption = CaptionHeight("Network");
    // Without measured text the height would be no more than the 2 pixels of padding, and
    // everything below would compare meaningless sums.
    ASSERT_GT(caption, 2);
    // A margin of 10 on each side: 180 - 20 = 160, which makes the items 145 wide.
    const int groupWidth = kPaneWidth - 20;
    const int itemWidth = groupWidth - 15;  // as AddItem places them
    const int h0 = ItemHeight("Internet connection", itemWidth);
    const int h1 = ItemHeight("Ping center", itemWidth);

    const Layout l = Current();
    // With a caption of 18 and two items of 16 this is 18 + 2 + 3 + 16 + 3 + 16 + 3 + 2 = 63. The
    // items then start at 23 and 42, and the next group at 10 + 63 + 10 = 83.
    const int firstHeight = caption + 2 + 3 + h0 + 3 + h1 + 3 + 2;
    EXPECT_RECT(l.first, 10, 10, 10 + groupWidth, 10 + firstHeight);
    const int top0 = caption + 2 + 3;
    EXPECT_RECT(l.item0, 5, top0, 5 + itemWidth, top0 + h0);
    EXPECT_RECT(l.item1, 5, top0 + h0 + 3, 5 + itemWidth, top0 + h0 + 3 + h1);
    EXPECT_RECT(l.empty, 10, l.first.bottom + 10, 10 + groupWidth,
                l.first.bottom + 10 + caption + 7)
        << "an empty group is 7 taller than its caption bar";
}

TEST_F(PaneTest, ALongCaptionWrapsItsItemAndGrowsTheGroup) {
    const char* longText = "Internet Explorer settings, history, cache and cookies";
    BuildTwoGroups(longText);
    const int caption = CaptionHeight("Network");
    const int itemWidth = kPaneWidth - 20 - 15;
    const int wrapped = ItemHeight(longText, itemWidth);
    // Guards the test itself: with a very narrow font the text might fit on one line and nothing
    // about wrapping would be checked.
    ASSERT_GE(wrapped, 2 * LineHeight()) << "the test caption must need more than one line";

    const Layout l = Current();
    EXPECT_EQ(Height(l.item1), wrapped);
    EXPECT_EQ(l.item1.top, l.item0.bottom + 3);
    EXPECT_EQ(Height(l.first), caption + 2 + 3 + Height(l.item0) + 3 + wrapped + 3 + 2);
    EXPECT_EQ(l.empty.top, l.first.bottom + 10);
}

TEST_F(PaneTest, ANewPaneWidthLaysTheGroupsOutAgain) {
    BuildTwoGroups();
    const Layout before = Current();
    // Goes wider and then back to the starting width, so the second pass shows that a layout also
    // shrinks. SetWindowPos delivers the size change before returning, so no message pump is
    // needed.
    for (int width : {220, kPaneWidth}) {
        SCOPED_TRACE(width);
        ::SetWindowPos(pane->m_hWnd, nullptr, 0, 0, width, kPaneHeight, SWP_NOMOVE | SWP_NOZORDER);
        const Layout l = Current();
        const int groupWidth = width - 20;
        EXPECT_EQ(Width(l.first), groupWidth);
        EXPECT_EQ(Width(l.empty), groupWidth);
        // a layout makes items 20 narrower than the group, AddItem 15
        EXPECT_EQ(l.item0.left, 5);
        // For a pane of 220 the group is 200 and its items 180. Back at 180 they are 140, not the
        // 145 they had when first added.
        EXPECT_EQ(Width(l.item0), groupWidth - 20);
        EXPECT_EQ(Width(l.item1), groupWidth - 20);
        EXPECT_EQ(l.item0.top, before.item0.top);
        EXPECT_EQ(l.item1.top, l.item0.bottom + 3);
        EXPECT_EQ(Height(l.first), l.item1.bottom + 5) << "items are in group coordinates";
        EXPECT_EQ(l.empty.top, l.first.bottom + 10);
        EXPECT_EQ(Height(l.empty), Height(before.empty));
    }
}

TEST_F(PaneTest, CaptionClicksCollapseAndExpandAndTheNextGroupFollows) {
    BuildTwoGroups();
    const int caption = CaptionHeight("Network");
    const Layout expanded = Current();
    // Collapsing leaves only the caption, so the rest of the height is what every group below has
    // to move up by.
    const int lost = Height(expanded.first) - caption;

    // Row caption is the last one that toggles; caption + 1 is the first that does not, so this
    // and the first cycle test both sides of the limit.
    ClickGroup(first, 30, caption + 1);  // the group's own background under the caption row
    EXPECT_EQ(Current(), expanded) << "a click below the caption does nothing";

    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // The row right under the caption bar still counts as the caption.
        ClickGroup(first, 30, cycle == 0 ? caption : caption / 2);
        Layout l = Current();
        EXPECT_EQ(Height(l.first), caption);
        EXPECT_EQ(l.first.top, expanded.first.top) << "the group itself stays";
        EXPECT_EQ(l.empty.top, expanded.empty.top - lost)
            << "the next group moves up by the lost height";
        EXPECT_EQ(Height(l.empty), Height(expanded.empty));

        ClickGroup(first, 30, caption / 2);
        // This covers item widths as well: a toggle that ran the width layout would make the items
        // 140 wide instead of 145, and the comparison would fail.
        EXPECT_EQ(Current(), expanded) << "expanding restores the layout";
    }

    // The empty group toggles the same way; the group above it does not move.
    ClickGroup(empty, 20, caption / 2);
    EXPECT_EQ(Height(RectInParent(empty->m_hWnd)), caption);
    EXPECT_EQ(RectInParent(first->m_hWnd).top, expanded.first.top);
    ClickGroup(empty, 20, caption / 2);
    EXPECT_EQ(Current(), expanded);

    // No self-resize is left pending after all this: the next width from the pane
    // still lays the items out.
    ::SetWindowPos(pane->m_hWnd, nullptr, 0, 0, kPaneWidth + 40, kPaneHeight,
                   SWP_NOMOVE | SWP_NOZORDER);
    // 180 + 40 leaves groups of 200 and items of 180. If a leftover flag made the group ignore
    // this size change, the items would keep their old width.
    EXPECT_EQ(Width(RectInParent(item[0]->m_hWnd)), kPaneWidth + 40 - 20 - 20);
    EXPECT_EQ(Width(RectInParent(empty->m_hWnd)), kPaneWidth + 40 - 20);
}

TEST_F(PaneTest, PixelsOfBackgroundCaptionItemsAndArrows) {
    BuildTwoGroups();
    const int caption = CaptionHeight("Network");
    HWND paneWnd = pane->m_hWnd;
    // Two columns near the edges lie outside the groups, which span 10 to 170, so only the pane's
    // own gradient is read.
    for (int x : {2, kPaneWidth - 3}) {
        // Polls because the window may not have been painted yet; once this row is right, the
        // bottom one can be read directly.
        EXPECT_TRUE(bvtest::WaitFor([&] {
            return Near(PixelAt(paneWnd, x, 0), RGB(155, 175, 202), 1);
        })) << ctltest::Hex(PixelAt(paneWnd, x, 0));
        EXPECT_TRUE(Near(PixelAt(paneWnd, x, kPaneHeight - 1), RGB(100, 120, 147), 1))
            << ctltest::Hex(PixelAt(paneWnd, x, kPaneHeight - 1));
    }
    const COLORREF middle = PixelAt(paneWnd, 2, kPaneHeight / 2);
    // Halfway down, blue must lie strictly between its end values 202 and 147, which a solid fill
    // or a two-part split using just the end colours would not give.
    EXPECT_TRUE(GetBValue(middle) < 202 && GetBValue(middle) > 147) << ctltest::Hex(middle);

    HWND g = first->m_hWnd;
    EXPECT_EQ(ctltest::Hex(PixelAt(g, 2, 1)), ctltest::Hex(kCaptionBar));
    // The bar fills rows 0 to caption - 1, so these two neighbouring rows locate the boundary
    // exactly.
    EXPECT_EQ(ctltest::Hex(PixelAt(g, 2, caption - 1)), ctltest::Hex(kCaptionBar));
    EXPECT_EQ(ctltest::Hex(PixelAt(g, 2, caption)), ctltest::Hex(kItemArea))
        << "the item area starts";
    const RECT groupRect = RectInParent(g);
    EXPECT_EQ(ctltest::Hex(PixelAt(g, Width(groupRect) - 3, Height(groupRect) - 1)),
              ctltest::Hex(kItemArea));
    RECT itemClient;
    ::GetClientRect(item[0]->m_hWnd, &itemClient);
    EXPECT_EQ(ctltest::Hex(PixelAt(item[0]->m_hWnd, itemClient.right - 2, 1)),
              ctltest::Hex(kItemArea))
        << "items are filled with the item-area brush";
    // The item's picture, drawn with its key colour transparent, centred on the item's height.
    const int imageTop = itemClient.bottom / 2 - 8;
    EXPECT_EQ(ctltest::Hex(PixelAt(item[0]->m_hWnd, 8, imageTop + 3)),
              ctltest::Hex(RGB(150, 200, 250)));
    // Column 0 of the picture is key colour, so the item's own fill has to show there.
    EXPECT_EQ(ctltest::Hex(PixelAt(item[0]->m_hWnd, 0, imageTop + 8)), ctltest::Hex(kItemArea));

    // The arrow at the caption's right edge: the bitmap's pixels, its key colour showing the bar.
    auto arrowMatches = [&](int id) {
        // The lambda returns the number of differing pixels, so 0 means the bitmap with this id is
        // the one on the screen.
        HBITMAP bmp = LoadTestBitmap(id);
        const SIZE s = BitmapSize(bmp);
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, bmp);
        // The bitmap's top left pixel serves as its transparent colour; where it occurs, the
        // caption bar must show instead.
        const COLORREF key = GetPixel(mem, 0, 0);
        const RECT gr = RectInParent(g);
        // The arrow is flush with the group's right edge and centred on the caption row.
        const int ax = Width(gr) - s.cx, ay = caption / 2 - s.cy / 2;
        int mismatches = 0;
        for (int y = 0; y < s.cy; ++y)
            for (int x = 0; x < s.cx; ++x) {
                COLORREF want = GetPixel(mem, x, y);
                if (want == key) want = kCaptionBar;
                if (PixelAt(g, ax + x, ay + y) != want) ++mismatches;
            }
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(bmp);
        return mismatches;
    };
    EXPECT_EQ(arrowMatches(IDB_ARROW_EXPANDED), 0);
    // Makes sure the two arrows really differ; otherwise the checks after the clicks could pass
    // without any change.
    EXPECT_NE(arrowMatches(IDB_ARROW_COLLAPSED), 0);
    ClickGroup(first, 30, caption / 2);
    EXPECT_TRUE(bvtest::WaitFor([&] { return arrowMatches(IDB_ARROW_COLLAPSED) == 0; }))
        << "collapsed arrow, mismatches " << arrowMatches(IDB_ARROW_COLLAPSED);
    ClickGroup(first, 30, caption / 2);
    EXPECT_TRUE(bvtest::WaitFor([&] { return arrowMatches(IDB_ARROW_EXPANDED) == 0; }));
}

TEST_F(PaneTest, CursorsOverCaptionGroupItemsAndPane) {
    BuildTwoGroups();
    const int caption = CaptionHeight("Network");
    // System cursors are shared, so loading the arrow again gives the handle the windows use. The
    // hand is a copy with its own handle, which tells the skin's cursor from the system's.
    const HCURSOR arrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    struct Spot {
        const char* where;
        HWND window;
        int x, y;
        HCURSOR cursor;
    } spots[] = {
        {"caption bar", first->m_hWnd, 40, caption / 2, captionCursor},
        {"row under the caption bar", first->m_hWnd, 40, caption, captionCursor},
        {"group background", first->m_hWnd, 40, caption + 2, arrow},
        {"hovered item", item[0]->m_hWnd, 30, 3, captionCursor},
        {"pane background", pane->m_hWnd, 3, 3, arrow},
        {"empty group caption", empty->m_hWnd, 40, 1, captionCursor},
        {"empty group body", empty->m_hWnd, 40, caption + 3, arrow},
    };
    for (const Spot& s : spots) {
        ctltest::MouseTo(s.window, s.x, s.y);
        // The cursor changes only when the window has handled the mouse message, so the check
        // polls instead of reading once.
        EXPECT_TRUE(bvtest::WaitFor([&] { return GetCursor() == s.cursor; }, 2000)) << s.where;
    }
}

TEST_F(PaneTest, ItemClicksSendTheirIdOrOpenTheirUrl) {
    BuildTwoGroups();
    const char* url = "http://brisvane.invalid/help/index.html";
    // A non-null URL is what changes the item's behaviour. It gets id 9, which no check below may
    // ever see in a message.
    VEK_Button* link = empty->AddItem(images[2], "Online help", 0, 9, url);
    bvtest::PumpMessages();

    // The item with id 1 goes first, so that a zero lParam left over from an empty message could
    // not pass as correct.
    ctltest::ClickAt(item[1]->m_hWnd, 30, 3);
    ASSERT_EQ(recorder.Count(), 1);
    EXPECT_EQ(recorder.Last().message, kTaskSelected);
    EXPECT_EQ(recorder.Last().wParam, 0u);
    EXPECT_EQ(recorder.Last().lParam, 1);
    ctltest::ClickAt(item[0]->m_hWnd, 30, 3);
    EXPECT_EQ(recorder.Count(), 2);
    EXPECT_EQ(recorder.Last().lParam, 0);

    ctltest::ClickAt(link->m_hWnd, 30, 3);
    // Opening a URL happens outside this call, hence the long wait. Comparing the whole log also
    // shows that the address was opened only once.
    EXPECT_TRUE(bvtest::WaitFor([&] { return bvtest::UrlLog() == std::string(url) + "\n"; }, 15000))
        << bvtest::UrlLog();
    EXPECT_EQ(recorder.Count(), 2) << "an item with a URL sends no message";
}

TEST(PaneSkins, ConfiguredAgainTheyReleaseWhatTheyHeld) {
    VEK_TaskWindowDefaultSkin skin;
    HFONT font1 = CreateFontA(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "MS Shell Dlg");
    skin.SetFont(font1);
    // The skin derives these two from font1. Their handles are noted now, as they cannot be asked
    // for once the font is replaced.
    HFONT derived[] = {skin.GetFont(0), skin.GetFont(2)};
    HBRUSH b1 = CreateSolidBrush(1), b2 = CreateSolidBrush(2);
    skin.SetColors(0, 0, 0, b1, b2);
    HBITMAP a1 = ctltest::SolidBitmap(4, 4, 0), a2 = ctltest::SolidBitmap(4, 4, 0);
    skin.SetBitmaps(a1, a2, nullptr);

    LOGFONTA lf;
    ASSERT_EQ(GetObjectA(skin.GetFont(0), sizeof lf, &lf), static_cast<int>(sizeof lf));
    // Font 0 is the bold variant and font 2 the underlined one, while font 1 is the very handle
    // that was passed in.
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfUnderline, 0);
    ASSERT_EQ(GetObjectA(skin.GetFont(2), sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(skin.GetFont(1), font1);

    skin.SetFont(CreateFontA(-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "MS Shell Dlg"));
    skin.SetColors(0, 0, 0, CreateSolidBrush(3), CreateSolidBrush(4));
    skin.SetBitmaps(ctltest::SolidBitmap(4, 4, 0), ctltest::SolidBitmap(4, 4, 0), nullptr);
    // The handles have different types, so each is cast to HGDIOBJ to fit one list.
    for (HGDIOBJ gone : {(HGDIOBJ)font1, (HGDIOBJ)derived[0], (HGDIOBJ)derived[1], (HGDIOBJ)b1,
                         (HGDIOBJ)b2, (HGDIOBJ)a1, (HGDIOBJ)a2})
        EXPECT_EQ(GetObjectType(gone), 0u) << "deleted on reconfiguration";

    // Handing the same handles again keeps them.
    HBRUSH keep = CreateSolidBrush(5), keepToo = CreateSolidBrush(6);
    skin.SetColors(0, 0, 0, keep, keepToo);
    // Releasing the old brushes unconditionally would delete the ones just passed in, leaving the
    // skin with dead handles.
    skin.SetColors(0, 0, 0, keep, keepToo);
    EXPECT_EQ(GetObjectType(keep), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(keepToo), static_cast<DWORD>(OBJ_BRUSH));
}

TEST_F(PaneTest, PaneLikeTheMainProgramsScreenshot) {
    // Three modules' groups as the main program builds them.
    struct Group {
        const char* caption;
        std::vector<const char*> items;
    } groups[] = {
        {"Network",
         {"Internet connection", "Network statistic", "Internet Explorer settings", "Ping center"}},
        {"Memory", {"Memory status", "Recovery settings", "Optimized shortcuts"}},
        {"Brisvane", {"About Brisvane"}},
    };
    // Runs on across the groups, so the item ids go from 0 to 7 without repeats while the three
    // images are reused in turn.
    DWORD index = 0;
    std::vector<VEK_TaskWindow*> made;
    for (const Group& g : groups) {
        VEK_TaskWindow* w = AddGroup(g.caption);
        for (const char* text : g.items)
            w->AddItem(images[index % 3], text, 0, index, nullptr), ++index;
        made.push_back(w);
    }
    // The frame fits the pane to its height after the modules are loaded.
    ::SetWindowPos(pane->m_hWnd, nullptr, 0, 0, kPaneWidth, 560, SWP_NOMOVE | SWP_NOZORDER);
    host.RedrawWindow(nullptr, nullptr,
                      RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    // Stacked 10 apart, each as wide as the pane less 20.
    int y = 10;
    for (VEK_TaskWindow* w : made) {
        const RECT r = RectInParent(w->m_hWnd);
        EXPECT_EQ(r.top, y);
        EXPECT_EQ(Width(r), kPaneWidth - 20);
        y = r.bottom + 10;
    }
    ASSERT_LT(y, 560) << "the three groups fit the pane";

    // The screen shows what the window holds once the display caught up.
    HWND paneWnd = pane->m_hWnd;
    HDC screen = ::GetDC(nullptr);
    // Column 2 lies left of the groups, which start at 10, so only the gradient is compared
    // between screen and window.
    POINT probe = {2, 300};
    ::ClientToScreen(paneWnd, &probe);
    EXPECT_TRUE(bvtest::WaitFor(
        [&] { return GetPixel(screen, probe.x, probe.y) == PixelAt(paneWnd, 2, 300); }));
    ::ReleaseDC(nullptr, screen);
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\taskpane.bmp", paneWnd));

    // The second group collapsed and an item of the first hovered, for a person to look at.
    const int caption = CaptionHeight("Memory");
    ClickGroup(made[1], 40, caption / 2);
    EXPECT_EQ(Height(RectInParent(made[1]->m_hWnd)), caption);
    // Items start 5 rows below the caption, so this point is 5 rows into the first item.
    ctltest::MouseTo(made[0]->m_hWnd, 60, caption + 10);
    // Column 2 of the group is left of its items, which begin at 5, so this samples the group's
    // own fill beside the hovered item.
    POINT hovered = {2, caption + 12};
    EXPECT_TRUE(bvtest::WaitFor([&] {
        HDC s = ::GetDC(nullptr);
        POINT p = hovered;
        ::ClientToScreen(made[0]->m_hWnd, &p);
        const bool same = GetPixel(s, p.x, p.y) == PixelAt(made[0]->m_hWnd, hovered.x, hovered.y);
        ::ReleaseDC(nullptr, s);
        return same;
    }));
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\taskpane_collapsed.bmp", paneWnd));
}

}  // namespace
