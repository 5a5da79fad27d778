// Every task page of the staged modules at 96, 120 and 144 DPI, hosted as the main program
// hosts it: what a page places in pixels (section pictures, legend squares, chart windows,
// list columns, the header picture) sits where its 96-DPI place, scaled as the page's own
// controls scale, puts it; it covers no control; the pictures stay sharp; and no caption
// is cut off. Places are read from the page's windows and from the page as the screen
// shows it. The ratio comes from the page's real size against its size at 96 DPI.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <appfw/handles.h>
#include <bvtest/module_host.h>
#include <bvtest/support.h>

namespace {

constexpr COLORREF kPageColour = 0x00EBE6E6;
constexpr int kTolerance = 2;  // pixels
constexpr int kHeaderWidth96 = 491;

// A 16 x 16 section picture at its 96-DPI top-left, from the main program's resources
// (the test program plays the main program) or from the module's own.
struct Picture {
    UINT id;
    bool fromModule;
    int x, y;
};
struct Square {
    COLORREF colour;
    RECT at96;
};
struct Columns {
    int listId;
    std::vector<int> widths96;
};

struct PageCase {
    const char* name;
    const char* module;
    unsigned index;
    SIZE client96;
    int headerHeight96;
    std::vector<Picture> pictures;
    std::vector<Square> squares;
    RECT chart96;  // all 0: no chart
    std::vector<Columns> columns;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

const PageCase kPages[] = {
    {"inet",
     "Network.dll",
     0,
     {491, 423},
     33,
     {{207, false, 10, 36}, {210, false, 10, 106}, {209, false, 264, 106}},
     {},
     {},
     {}},
    {"netstat",
     "Network.dll",
     1,
     {491, 423},
     33,
     {{214, false, 10, 35},
      {202, false, 10, 154},
      {202, false, 248, 154},
      {202, false, 322, 35},
      {202, false, 322, 103}},
     {{0x00D26E50, {382, 122, 392, 131}}, {0x00505AE6, {382, 136, 392, 145}}},
     {7, 52, 314, 153},
     {{1052, {110, 115}}, {1058, {110, 115}}}},
    {"iesettings",
     "Network.dll",
     2,
     {491, 423},
     33,
     {{203, false, 10, 36},
      {212, false, 10, 136},
      {213, false, 10, 207},
      {211, false, 10, 258},
      {206, false, 250, 36},
      {225, false, 250, 232}},
     {},
     {},
     {}},
    {"ping",
     "Network.dll",
     3,
     {491, 423},
     33,
     {{226, false, 10, 36}, {227, false, 10, 135}, {210, false, 10, 276}},
     {},
     {},
     {}},
    {"memstat",
     "Ramward.dll",
     0,
     {491, 423},
     33,
     {{214, false, 10, 35}, {1005, true, 348, 68}, {129, false, 348, 135}, {202, false, 10, 203}},
     {{0x00D26E50, {387, 103, 400, 115}},
      {0x00505AE6, {387, 120, 400, 132}},
      {0x0050E65A, {387, 154, 400, 166}}},
     {5, 52, 335, 202},
     {{1021, {110, 60, 55, 65, 65, 65, 30}}}},
    {"recovery",
     "Ramward.dll",
     1,
     {491, 423},
     33,
     {{210, false, 10, 35}, {210, false, 248, 35}},
     {},
     {},
     {}},
    {"shortcut", "Ramward.dll", 2, {491, 423}, 32, {}, {}, {}, {}},
    {"about", "BVXCore.dll", 0, {492, 424}, 32, {{208, false, 10, 210}}, {}, {}, {}},
};

// The page as the screen shows it, in its client coordinates.
struct Image {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    bool Has(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

Image ScreenOf(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    bvtest::PumpMessages();
    RECT r;
    GetClientRect(window, &r);
    POINT corner = {0, 0};
    ClientToScreen(window, &corner);
    Image image;
    image.w = r.right;
    image.h = r.bottom;
    const CGetDC screen(nullptr);
    image.px = bvtest::CopyPixels(screen, corner.x, corner.y, image.w, image.h);
    return image;
}

Image BitmapImage(HINSTANCE instance, UINT id) {
    Image image;
    const auto bitmap = CGdiHandle<HBITMAP>::Owned(LoadBitmapA(instance, MAKEINTRESOURCEA(id)));
    BITMAP bm = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof(bm), &bm)) return image;
    const CGetDC screen(nullptr);
    const CCompatibleDC memory(screen);
    const CSelectObject selected(memory, bitmap);
    image.w = bm.bmWidth;
    image.h = bm.bmHeight;
    image.px = bvtest::CopyPixels(memory, 0, 0, image.w, image.h);
    return image;
}

// Every drawing of a section picture in the resources: the 96-DPI one and those for 120
// and 144 DPI (the id plus 10000 and 20000).
std::vector<Image> DrawingsOf(HINSTANCE instance, UINT id) {
    std::vector<Image> drawings;
    for (UINT variant : {id, id + 10000, id + 20000}) {
        Image d = BitmapImage(instance, variant);
        if (d.w) drawings.push_back(d);
    }
    return drawings;
}

// Where the page shows one of the drawings pixel for pixel (its key colour left out),
// searched within `slack` pixels of a top-left; an empty rectangle when nowhere.
RECT FindDrawing(const Image& page, const std::vector<Image>& drawings, POINT around, int slack) {
    for (const Image& d : drawings) {
        const COLORREF key = d.At(0, 0);
        for (int dy = -slack; dy <= slack; ++dy) {
            for (int dx = -slack; dx <= slack; ++dx) {
                const int left = around.x + dx, top = around.y + dy;
                bool same = page.Has(left, top) && page.Has(left + d.w - 1, top + d.h - 1);
                for (int y = 0; same && y < d.h; ++y)
                    for (int x = 0; same && x < d.w; ++x)
                        same = d.At(x, y) == key || page.At(left + x, top + y) == d.At(x, y);
                if (same) return RECT{left, top, left + d.w, top + d.h};
            }
        }
    }
    return RECT{};
}

struct Ratio {
    double x, y;
    int X(int v) const { return static_cast<int>(std::lround(v * x)); }
    int Y(int v) const { return static_cast<int>(std::lround(v * y)); }
    RECT Rect(const RECT& r) const { return RECT{X(r.left), Y(r.top), X(r.right), Y(r.bottom)}; }
};

std::string Describe(const RECT& r) {
    char text[80];
    std::snprintf(text, sizeof(text), "(%ld, %ld)-(%ld, %ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

void ExpectNear(const RECT& got, const RECT& want, const std::string& what) {
    EXPECT_TRUE(std::abs(got.left - want.left) <= kTolerance &&
                std::abs(got.top - want.top) <= kTolerance &&
                std::abs(got.right - want.right) <= kTolerance &&
                std::abs(got.bottom - want.bottom) <= kTolerance)
        << what << " at " << Describe(got) << ", wanted " << Describe(want);
}

// The children that an element must keep clear of, with their places in the page.
struct Child {
    HWND window;
    RECT rect;
};

std::vector<Child> ChildrenOf(HWND page) {
    std::vector<Child> out;
    for (HWND c : bvtest::Children(page)) out.push_back({c, bvtest::RectInParent(c)});
    return out;
}

void ExpectClear(const RECT& element, const std::vector<Child>& children, HWND self,
                 const std::string& what) {
    for (const Child& c : children) {
        RECT both;
        if (c.window == self || !IntersectRect(&both, &element, &c.rect)) continue;
        ADD_FAILURE() << what << " at " << Describe(element) << " covers "
                      << bvtest::ClassOf(c.window) << " " << GetDlgCtrlID(c.window) << " \""
                      << bvtest::TextOf(c.window) << "\" at " << Describe(c.rect);
    }
}

bool InsideAny(const std::vector<Child>& children, int x, int y) {
    const POINT p = {x, y};
    for (const Child& c : children)
        if (PtInRect(&c.rect, p)) return true;
    return false;
}

// The bounding box of one colour painted on the page itself near where it is wanted.
RECT FindSquare(const Image& page, COLORREF colour, const RECT& want,
                const std::vector<Child>& children, int* count) {
    RECT box = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    *count = 0;
    for (int y = want.top - 6; y < want.bottom + 6; ++y) {
        for (int x = want.left - 6; x < want.right + 6; ++x) {
            if (!page.Has(x, y) || page.At(x, y) != colour || InsideAny(children, x, y)) continue;
            ++*count;
            box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                       std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
        }
    }
    return *count ? box : RECT{};
}

// The chart: the pages make it a tool window.
HWND ChartOf(HWND page) {
    for (HWND child : bvtest::Children(page))
        if (GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return child;
    return nullptr;
}

class PageLayout : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override {
        const PageCase& c = GetParam();
        ASSERT_TRUE(host.Load(bvtest::StageDir() + "\\modules\\" + c.module)) << host.Error();
        page = host.Show(c.index);
        ASSERT_NE(page, nullptr);
        SetForegroundWindow(host.View());
        RECT client;
        GetClientRect(page, &client);
        ratio = {static_cast<double>(client.right) / c.client96.cx,
                 static_cast<double>(client.bottom) / c.client96.cy};
        if (bvtest::RequestedDpi()) {
            ASSERT_EQ(bvtest::ScreenDpi(), bvtest::RequestedDpi()) << "not the DPI asked for";
        }
    }
    void TearDown() override { host.Unload(); }

    HINSTANCE ModuleInstance() { return host.Module().Handle(); }

    bvtest::ModuleHost host;
    HWND page = nullptr;
    Ratio ratio = {1, 1};
};

TEST_P(PageLayout, PicturesSitBesideTheirHeadingsAndStaySharp) {
    const Image image = ScreenOf(page);
    const std::vector<Child> children = ChildrenOf(page);
    for (const Picture& p : GetParam().pictures) {
        const std::string what = "picture " + std::to_string(p.id);
        const std::vector<Image> drawings =
            DrawingsOf(p.fromModule ? ModuleInstance() : GetModuleHandleA(nullptr), p.id);
        ASSERT_FALSE(drawings.empty()) << what << " is not in the resources";
        const RECT want = ratio.Rect(RECT{p.x, p.y, p.x + 16, p.y + 16});
        const RECT got = FindDrawing(image, drawings, POINT{want.left, want.top}, 5);
        if (IsRectEmpty(&got)) {
            ADD_FAILURE() << what << " is not drawn, pixel for pixel, near " << Describe(want);
            continue;
        }
        ExpectNear(got, want, what);
        ExpectClear(got, children, nullptr, what);
    }
}

TEST_P(PageLayout, LegendSquaresSitBesideTheirRows) {
    const Image image = ScreenOf(page);
    const std::vector<Child> children = ChildrenOf(page);
    for (const Square& s : GetParam().squares) {
        char what[40];
        std::snprintf(what, sizeof(what), "legend square 0x%06lX", s.colour);
        const RECT want = ratio.Rect(s.at96);
        int count = 0;
        const RECT got = FindSquare(image, s.colour, want, children, &count);
        if (!count) {
            ADD_FAILURE() << what << " is not painted on the page near " << Describe(want);
            continue;
        }
        ExpectNear(got, want, what);
        EXPECT_EQ(count, (got.right - got.left) * (got.bottom - got.top)) << what << " not solid";
        ExpectClear(got, children, nullptr, what);
    }
}

TEST_P(PageLayout, ChartWindowFollowsTheControls) {
    const PageCase& c = GetParam();
    if (IsRectEmpty(&c.chart96)) GTEST_SKIP() << "no chart";
    HWND chart = ChartOf(page);
    ASSERT_NE(chart, nullptr);
    const RECT got = bvtest::RectInParent(chart);
    ExpectNear(got, ratio.Rect(c.chart96), "chart window");
    ExpectClear(got, ChildrenOf(page), chart, "chart window");
}

TEST_P(PageLayout, ListColumnsGrowWithTheList) {
    for (const Columns& list : GetParam().columns) {
        HWND view = GetDlgItem(page, list.listId);
        ASSERT_NE(view, nullptr);
        for (size_t i = 0; i < list.widths96.size(); ++i) {
            const int got = static_cast<int>(SendMessageA(view, LVM_GETCOLUMNWIDTH, i, 0));
            EXPECT_NEAR(got, ratio.X(list.widths96[i]), kTolerance)
                << "column " << i << " of list " << list.listId;
        }
    }
}

// The header picture spans the page as it does at 96 DPI (the About page, one unit wider
// than its header, shows one pixel column of page beside it).
TEST_P(PageLayout, HeaderSpansThePage) {
    const PageCase& c = GetParam();
    HWND header = nullptr;
    for (HWND child : bvtest::Children(page)) {
        const RECT r = bvtest::RectInParent(child);
        if (bvtest::ClassOf(child) == "Static" && r.left == 0 && r.top == 0 &&
            (GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
            header = child;
    }
    ASSERT_NE(header, nullptr);
    RECT client;
    GetClientRect(page, &client);
    const RECT got = bvtest::RectInParent(header);
    ExpectNear(got, ratio.Rect(RECT{0, 0, kHeaderWidth96, c.headerHeight96}), "header");
    EXPECT_GE(got.right, client.right - (c.client96.cx - kHeaderWidth96)) << Describe(got);
    BITMAP shown = {};
    const auto bitmap =
        reinterpret_cast<HBITMAP>(SendMessageA(header, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_TRUE(GetObjectA(bitmap, sizeof(shown), &shown));
    EXPECT_EQ(shown.bmWidth, got.right - got.left);
    EXPECT_EQ(shown.bmHeight, got.bottom - got.top);
}

// A caption the control cuts off (or runs into its edge): drawn by a control of the same
// kind, font and height but as wide as the page, its ink ends no more than one pixel
// column before the real control's edge.
int InkRight(HWND control, int width) {
    RECT r;
    GetClientRect(control, &r);
    HWND copy =
        CreateWindowExA(0, bvtest::ClassOf(control).c_str(), bvtest::TextOf(control).c_str(),
                        static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE)), 0, 0, width,
                        r.bottom, GetParent(control), nullptr, nullptr, nullptr);
    SendMessageA(copy, WM_SETFONT, SendMessageA(control, WM_GETFONT, 0, 0), FALSE);
    std::vector<COLORREF> px;
    {
        const CGetDC screen(nullptr);
        const CCompatibleDC memory(screen);
        const auto bitmap =
            CGdiHandle<HBITMAP>::Owned(CreateCompatibleBitmap(screen, width, r.bottom));
        const CSelectObject selected(memory, bitmap);
        const RECT all = {0, 0, width, r.bottom};
        const auto brush = CGdiHandle<HBRUSH>::Owned(CreateSolidBrush(kPageColour));
        FillRect(memory, &all, brush);
        SendMessageA(copy, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.operator HDC()),
                     PRF_CLIENT);
        px = bvtest::CopyPixels(memory, 0, 0, width, r.bottom);
    }
    DestroyWindow(copy);
    int right = -1;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < width; ++x)
            if (px[static_cast<size_t>(y) * width + x] != kPageColour) right = std::max(right, x);
    return right;
}

bool IsCaption(HWND control) {
    const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
    if (!IsWindowVisible(control) || bvtest::TextOf(control).empty()) return false;
    const std::string cls = bvtest::ClassOf(control);
    if (cls == "Static")
        return (style & SS_TYPEMASK) == SS_LEFT || (style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP;
    const LONG_PTR type = style & BS_TYPEMASK;
    return cls == "Button" && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                               type == BS_3STATE || type == BS_AUTO3STATE);
}

TEST_P(PageLayout, CaptionsHaveTheRoomTheyNeed) {
    RECT client;
    GetClientRect(page, &client);
    for (HWND control : bvtest::Children(page)) {
        if (!IsCaption(control)) continue;
        RECT r;
        GetClientRect(control, &r);
        const int right = InkRight(control, client.right);
        EXPECT_LT(right, r.right - 1)
            << bvtest::ClassOf(control) << " " << GetDlgCtrlID(control) << " \""
            << bvtest::TextOf(control) << "\": ink to " << right << " in a width of " << r.right;
    }
}

// A picture of the page to look at; a chart is given a few ticks to show its figures.
TEST_P(PageLayout, Screenshot) {
    if (!IsRectEmpty(&GetParam().chart96)) {
        const COLORREF series = GetParam().squares[0].colour;
        bvtest::WaitFor([&] { return bvtest::CountScreenColour(ChartOf(page), series) > 100; },
                        3000);
    }
    const int dpi = bvtest::RequestedDpi() ? bvtest::RequestedDpi() : 96;
    EXPECT_TRUE(bvtest::SaveScreenBmp(
        bvtest::ShotDir() + "\\page_" + GetParam().name + "_" + std::to_string(dpi) + "dpi.bmp",
        page));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::string(info.param.name);
                         });

// The same checks in processes of their own at 120 and 144 DPI.
TEST(PageLayoutDpi, HoldsAt120And144Dpi) {
    if (bvtest::RequestedDpi()) GTEST_SKIP() << "already the run at another DPI";
    for (int dpi : {120, 144}) {
        EXPECT_EQ(bvtest::RunSelfAtDpi(dpi, "Pages/PageLayout.*", 180000), 0u)
            << "the run at " << dpi << " DPI failed";
    }
}

}  // namespace
