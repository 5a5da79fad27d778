// The chart drawn into a visible window under Xvfb, checked by the pixels read
// back from the window: plot geometry, bars, areas, inherited pens, the title,
// the grid with its labels and its two pens, far-off and over-dense axes.
#include <framework/VEK_Chart.h>

#include <bvtest/support.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// COLORREF order is blue, green, red from the high byte down. Make fills the chart with this
// colour, and Ink takes any other colour as something drawn.
constexpr COLORREF kBackground = 0x00EBE6E6;

// A snapshot of a client area, stored row by row from the top. At doesn't check its arguments, so
// x must be below w and y below h.
struct Pixels {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
    // Length of the run of colour c through (x, y) along the row.
    int RowRun(int x, int y, COLORREF c) const {
        // The start pixel must have the colour itself; a result of 0 means that it hasn't, not
        // that the run is short. Otherwise the run is extended to both sides up to the edges of
        // the picture.
        if (At(x, y) != c) return 0;
        int l = x, r = x;
        while (l > 0 && At(l - 1, y) == c) --l;
        while (r + 1 < w && At(r + 1, y) == c) ++r;
        return r - l + 1;
    }
    // The same measure along a column, which gives the height of a bar or the depth of a fill.
    int ColumnRun(int x, int y, COLORREF c) const {
        if (At(x, y) != c) return 0;
        int t = y, b = y;
        while (t > 0 && At(x, t - 1) == c) --t;
        while (b + 1 < h && At(x, b + 1) == c) ++b;
        return b - t + 1;
    }
    int Count(COLORREF c, const RECT& r) const {
        int n = 0;
        // Right and bottom are exclusive, as usual for a RECT, so {0, 0, w, h} covers the whole
        // picture.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == c;
        return n;
    }
    // Bounding box of every pixel that is not the background; empty when none.
    RECT Ink() const {
        // The box starts inverted, so the first ink pixel sets all four sides. If nothing is
        // drawn, left stays at w and right at 0, which a left < right check catches.
        RECT r = {w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (At(x, y) != kBackground) {
                    if (x < r.left) r.left = x;
                    if (y < r.top) r.top = y;
                    // One is added because right and bottom lie one past the last ink pixel.
                    if (x + 1 > r.right) r.right = x + 1;
                    if (y + 1 > r.bottom) r.bottom = y + 1;
                }
        return r;
    }
};

// What the window shows now, read back through its own device context.
Pixels ReadWindow(HWND wnd) {
    Pixels p;
    RECT rc;
    GetClientRect(wnd, &rc);
    // A client rectangle starts at (0, 0), so right and bottom are the width and height.
    p.w = rc.right;
    p.h = rc.bottom;
    HDC wdc = GetDC(wnd);
    p.px = bvtest::CopyPixels(wdc, 0, 0, p.w, p.h);
    ReleaseDC(wnd, wdc);
    return p;
}

// Opens up the chart's coordinate mapping and internal rectangles, so that expected pixels are
// computed from the plot really used instead of a guessed layout.
class TestChart : public VEK_Chart {
public:
    using VEK_Chart::MapToScreen;
    RECT Plot() const { return m_rcPlot; }
    // Drawing recomputes the plot: a plot left at this mark was not drawn.
    void MarkPlot() { m_rcPlot = {-1, -1, -1, -1}; }
    // Testing left alone is enough, since MarkPlot sets it to -1 and the plots here start at 0 or
    // further right.
    bool Drawn() const { return m_rcPlot.left != -1; }
    RECT Client() const { return m_rcClient; }
    HBRUSH Background() const { return m_hBackgroundBrush; }
};

// A pen made here is handed to a chart, which deletes it once no series or axes hold it, so the
// tests don't delete it. It must not be given to two charts.
HPEN Pen(COLORREF c, int width = 1) { return CreatePen(PS_SOLID, width, c); }

int AddSeries(VEK_Chart& c, DWORD flags, DWORD capacity, HPEN pen, HBRUSH brush = nullptr) {
    VEK_CHART_SERIES_INFO s = {};
    s.flags = flags;
    // The series must be marked visible to be drawn; the zeroed record would leave it hidden.
    s.visible = 1;
    s.capacity = capacity;
    s.pen = pen;
    s.brush = brush;
    return c.AddSeries(&s);
}

void FixRange(VEK_Chart& c, double minX, double maxX, double minY, double maxY) {
    const VEK_CHART_RANGE r = {minX, maxX, minY, maxY};
    // The assertion ends just this helper; the calling test goes on, with the failure recorded.
    ASSERT_EQ(0, c.SetAxisRange(VEK_CHART_RANGE_FIXED, VEK_CHART_RANGE_FIXED, 0, 0, &r));
}

VEK_CHART_AXES_INFO Axes(DWORD flags, double xStep, double yStep) {
    VEK_CHART_AXES_INFO a = {};
    a.flags = flags;
    a.xStep = xStep;
    a.yStep = yStep;
    // The tick length of 5 and the pad of 2 return as literal numbers in the expected plot sizes
    // below. Change them together with those sums.
    a.xTick = 5;
    a.yTick = 5;
    a.xPad = 2;
    a.yPad = 2;
    // Labels are whole numbers, so a label's text can be predicted from its position for
    // measuring.
    std::strcpy(a.xFormat, "%.0f");
    std::strcpy(a.yFormat, "%.0f");
    return a;
}

// Grid axes in four colours of their own: labelled lines, the others, the axis lines
// and the label text.
VEK_CHART_AXES_INFO GridAxes(DWORD flags, double xStep, double yStep, COLORREF labelled,
                             COLORREF plain, COLORREF axis, COLORREF text) {
    // With a separate colour for each role, a pixel read from the window tells what drew it. The
    // pens are new for each call, since the chart takes them over.
    VEK_CHART_AXES_INFO a = Axes(flags, xStep, yStep);
    a.labelPen = Pen(labelled);
    a.gridPen = Pen(plain);
    a.axisPen = Pen(axis);
    a.labelColor = text;
    return a;
}

// Extent of a text in the default font of a window DC, as the chart measures it.
SIZE TextSize(HWND wnd, const char* text) {
    SIZE s = {0, 0};
    // No font is selected, so this measures in the DC's default font. It matches the chart as long
    // as the test gives the chart no font of its own.
    HDC dc = GetDC(wnd);
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &s);
    ReleaseDC(wnd, dc);
    return s;
}

class ChartDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // A visible, topmost host of 700 by 500 keeps the charts inside it uncovered, which
        // matters because the pixels are read back from the window.
        m_host = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, m_host);
        // Attaching wraps the existing handle so that it can be passed to Create as the parent.
        m_hostWnd.Attach(m_host);
    }
    void TearDown() override {
        // Detaching comes first so that the wrapper no longer holds the handle when the window is
        // destroyed. The charts are local to the test bodies and are already gone by now.
        m_hostWnd.Detach();
        DestroyWindow(m_host);
    }
    void Make(VEK_Chart& c, int width, int height, const VEK_CHART_RANGE* initial = nullptr) {
        // The chart sits at (10, 10) in the host with the background colour that Ink relies on. A
        // null initial range leaves the chart to start with empty extremes.
        ASSERT_EQ(0, c.Create(WS_CHILD | WS_VISIBLE, 10, 10, width, height, kBackground, &m_hostWnd,
                              initial, 0x80));
        bvtest::PumpMessages();
    }
    Pixels Draw(VEK_Chart& c) {
        bvtest::PumpMessages();  // a pending WM_PAINT draws the same once more
        // Redraw has to finish drawing before it returns, because the window is read right after
        // it with no messages handled in between.
        EXPECT_EQ(0, c.Redraw());
        return ReadWindow(c.m_hWnd);
    }

    HWND m_host = nullptr;
    CWnd m_hostWnd;
};

}  // namespace

TEST_F(ChartDraw, PlotIsTheClientAreaAndTheBottomEdgeIsClippedAway) {
    TestChart c;
    Make(c, 300, 200);
    const COLORREF red = RGB(220, 0, 0), blue = RGB(0, 0, 220);
    AddSeries(c, VEK_CHART_SERIES_LINE, 2, Pen(red));
    AddSeries(c, VEK_CHART_SERIES_LINE, 2, Pen(blue));
    // With y from 0 to 10 on 200 rows, y = 0 maps to row 200, one below the last visible row, 199.
    c.AddPoint(0, 0, 0);  // along the minimum y: maps onto the plot's bottom edge
    c.AddPoint(0, 10, 0);
    c.AddPoint(1, 0, 5);
    c.AddPoint(1, 10, 5);
    FixRange(c, 0, 10, 0, 10);
    const Pixels p = Draw(c);

    const RECT plot = c.Plot();
    EXPECT_EQ(0, plot.left);
    EXPECT_EQ(0, plot.top);
    EXPECT_EQ(300, plot.right);
    EXPECT_EQ(200, plot.bottom);
    struct {
        double x, y;
        int wantX, wantY;
    } maps[] = {
        {10, 0, 300, 200},   {0, 10, 0, 0},       {5, 5, 150, 100},
        {2.5, 2.5, 75, 150}, {20, -10, 600, 400},
    };
    // For (2.5, 2.5), x is 2.5 / 10 * 300 = 75 and y is 200 - 2.5 / 10 * 200 = 150. The point (20,
    // -10) shows that values outside the range are extrapolated to (600, 400), not clamped.
    for (const auto& m : maps) {
        const VEK_CHART_2DPOINT pt = {m.x, m.y};
        int x = -1, y = -1;
        c.MapToScreen(&pt, &x, &y);
        EXPECT_EQ(m.wantX, x) << m.x;
        EXPECT_EQ(m.wantY, y) << m.y;
    }
    // The red line lies wholly on the clipped row, so not one pixel of it may appear.
    EXPECT_EQ(0, p.Count(red, RECT{0, 0, 300, 200}));
    // The blue line covers all columns 0 to 299, because its right end maps to column 300, just
    // past the plot.
    EXPECT_EQ(300, p.RowRun(150, 100, blue));
    EXPECT_EQ(kBackground, p.At(299, 199));
    EXPECT_EQ(kBackground, p.At(0, 0));
}

TEST_F(ChartDraw, ZeroWidthAndHeightRangesMapToTheLeftAndBottomEdges) {
    TestChart c;
    Make(c, 300, 200);
    AddSeries(c, VEK_CHART_SERIES_LINE, 2, nullptr);
    c.AddPoint(0, 7, 3);  // a single point and no initial range: both ranges have zero size
    // Drawing settles the plot rectangle and the ranges that the mapping uses.
    Draw(c);
    const VEK_CHART_2DPOINT pt = {7, 3};
    int x = -1, y = -1;
    c.MapToScreen(&pt, &x, &y);
    // With maxX equal to minX the usual scaling would divide by zero. Such a range maps to the
    // left edge in x and to the bottom edge in y.
    EXPECT_EQ(0, x);
    EXPECT_EQ(200, y);
}

TEST_F(ChartDraw, BarWidthsFollowCapacityAndHalfBars) {
    const COLORREF bar = RGB(40, 160, 40);
    struct Case {
        const char* name;
        DWORD flags, capacity;
        int points;
        int wantWidth;
    } cases[] = {
        {"scrolling, one point", VEK_CHART_SERIES_VBARS | VEK_CHART_SERIES_SCROLL, 60, 1, 4},
        {"scrolling, thirty points", VEK_CHART_SERIES_VBARS | VEK_CHART_SERIES_SCROLL, 60, 30, 4},
        {"half bars", VEK_CHART_SERIES_VBARS | VEK_CHART_SERIES_SCROLL | VEK_CHART_SERIES_HALFBARS,
         60, 30, 2},
        {"growing: as wide as the points allow", VEK_CHART_SERIES_VBARS, 0, 5, 60},
    };
    // A capacity of 60 on 300 pixels gives 5 per slot, and 5 / 2 = 2 on either side of x makes 4.
    // One point is as wide as thirty, so a scrolling series goes by capacity. Five points in a
    // growing one give 60 each.
    for (const Case& k : cases) {
        TestChart c;
        Make(c, 300, 200);
        AddSeries(c, k.flags, k.capacity, Pen(bar), CreateSolidBrush(bar));
        // Bars on x = 30 and its neighbours, one every 5 pixels; only the one at
        // x = 30 reaches up to y = 5, so wide neighbours do not hide its width.
        for (int i = 0; i < k.points; ++i) {
            // The points are centred on x = 30: thirty run from 15 to 44, five from 28 to 32, and
            // a single one is x = 30 itself.
            const int x = 30 - k.points / 2 + i;
            // A y of 5 reaches up to row 100 and a y of 2 just to row 160, so row 130, measured
            // below, crosses the middle bar alone.
            c.AddPoint(0, x, x == 30 ? 5 : 2);
        }
        FixRange(c, 0, 60, 0, 10);
        const Pixels p = Draw(c);
        EXPECT_EQ(k.wantWidth, p.RowRun(150, 130, bar)) << k.name;
        // The bar covers rows 100 to 199; its base at row 200 lies outside the plot.
        EXPECT_EQ(100, p.ColumnRun(150, 130, bar))
            << k.name;  // from y = 5 down to the clipped base
    }

    // Horizontal bars: 4 points on a plot 200 pixels high are 50 pixels thick.
    TestChart c;
    Make(c, 300, 200);
    AddSeries(c, VEK_CHART_SERIES_HBARS, 4, Pen(bar), CreateSolidBrush(bar));
    // The y values map to rows 175, 75, 125 and 25, so bars 50 thick stack up without gaps. Their
    // ends lie at columns 60, 120, 240 and 180.
    const double xs[] = {2, 4, 8, 6}, ys[] = {2, 10, 6, 14};
    for (int i = 0; i < 4; ++i) c.AddPoint(0, xs[i], ys[i]);
    // With 0 to 16 on 200 rows, y = 6 is row 200 - 75 = 125, the middle of a bar that takes 25
    // rows on either side.
    FixRange(c, 0, 10, 0, 16);
    const Pixels p = Draw(c);
    // Only the bar at y = 6 reaches past x = 7; it spans rows 100 to 149.
    EXPECT_EQ(50, p.ColumnRun(220, 125, bar));
    EXPECT_EQ(bar, p.At(220, 100));
    EXPECT_NE(bar, p.At(220, 99));
    // The bar starts at column 0 and ends before column 240, which is x = 8 on a scale of 30
    // pixels per unit.
    EXPECT_EQ(240, p.RowRun(100, 125, bar));
}

TEST_F(ChartDraw, AreaFillsDownToThePlotBottomUnderTheLine) {
    const COLORREF outline = RGB(95, 125, 225), fill = RGB(80, 110, 210), line = RGB(230, 90, 80);
    TestChart c;
    Make(c, 300, 200);
    AddSeries(c, VEK_CHART_SERIES_AREA | VEK_CHART_SERIES_SCROLL, 60, Pen(outline),
              CreateSolidBrush(fill));
    AddSeries(c, VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL, 60, Pen(line, 2));
    // Both series are flat, the area at y = 3 (row 140) and the line at y = 7 (row 60), so the
    // expected rows are the same in any column.
    for (int i = 0; i <= 10; ++i) {
        c.AddPoint(0, i, 3);
        c.AddPoint(1, i, 7);
    }
    FixRange(c, 0, 10, 0, 10);
    const Pixels p = Draw(c);
    EXPECT_EQ(outline, p.At(150, 140));  // the area's top edge at y = 3
    EXPECT_EQ(fill, p.At(150, 170));
    EXPECT_EQ(fill, p.At(150, 199));  // down to the bottom; its outline there is clipped
    // The fill takes rows 141 to 199: row 140 belongs to the outline above it, and there is no
    // outline at the bottom.
    EXPECT_EQ(59, p.ColumnRun(150, 170, fill));
    // Between the line and the area nothing may be filled; the line series has no area of its own.
    EXPECT_EQ(kBackground, p.At(150, 100));
    EXPECT_EQ(line, p.At(150, 60));  // the line at y = 7 stays on top of nothing
    EXPECT_EQ(kBackground, p.At(150, 50));
}

TEST_F(ChartDraw, SeriesWithoutPenUsesThePenLeftSelectedBeforeIt) {
    const COLORREF red = RGB(200, 0, 0), green = RGB(0, 150, 0);
    {
        TestChart c;
        Make(c, 300, 200);
        AddSeries(c, VEK_CHART_SERIES_LINE, 2, nullptr);  // first: the DC's default black pen
        AddSeries(c, VEK_CHART_SERIES_LINE, 2, Pen(red));
        AddSeries(c, VEK_CHART_SERIES_LINE, 2, nullptr);  // inherits red
        for (int i = 0; i < 3; ++i) {
            // The lines lie at y = 2, 5 and 8, that is on rows 160, 100 and 40, far enough apart
            // to tell the series apart by row.
            c.AddPoint(i, 0, 2 + 3 * i);
            c.AddPoint(i, 10, 2 + 3 * i);
        }
        FixRange(c, 0, 10, 0, 10);
        const Pixels p = Draw(c);
        EXPECT_EQ(RGB(0, 0, 0), p.At(150, 160));
        EXPECT_EQ(red, p.At(150, 100));
        // The third series draws in red because the second one's pen is still selected. The order
        // in which series are added therefore decides the colour of those without a pen.
        EXPECT_EQ(red, p.At(150, 40));
    }
    {
        // With the axes drawn first, a series without a pen draws in the axis pen.
        TestChart c;
        Make(c, 300, 200);
        // No flags and no steps: neither grid nor labels are drawn, so the axis lines are the one
        // thing drawn before the series.
        VEK_CHART_AXES_INFO a = Axes(0, 0, 0);
        a.axisPen = Pen(green);
        c.SetAxes(&a, 1);
        AddSeries(c, VEK_CHART_SERIES_LINE, 2, nullptr);
        c.AddPoint(0, 0, 5);
        c.AddPoint(0, 10, 5);
        FixRange(c, 0, 10, 0, 10);
        const Pixels p = Draw(c);
        const VEK_CHART_2DPOINT mid = {5, 5};
        int x, y;
        // The axes take room from the plot, so the middle of the line is no longer at (150, 100)
        // and has to be looked up after the draw.
        c.MapToScreen(&mid, &x, &y);
        EXPECT_EQ(green, p.At(x, y));
    }
}

TEST_F(ChartDraw, TitlePlacementFollowsItsFlags) {
    const COLORREF ink = RGB(0, 0, 255);
    const int W = 300, H = 200, gap = 3;
    struct Case {
        const char* name;
        DWORD flags;
        char x;  // 'L' left, 'R' right, 'C' centre
        char y;  // 'T' top, 'B' bottom
        bool movesTop, movesBottom;
    } cases[] = {
        {"left top", VEK_CHART_TITLE_LEFT | VEK_CHART_TITLE_TOP, 'L', 'T', true, false},
        {"right bottom", VEK_CHART_TITLE_RIGHT | VEK_CHART_TITLE_BOTTOM, 'R', 'B', false, true},
        {"centre bottom", VEK_CHART_TITLE_CENTER | VEK_CHART_TITLE_BOTTOM, 'C', 'B', false, true},
        {"left and centre: centred",
         VEK_CHART_TITLE_LEFT | VEK_CHART_TITLE_CENTER | VEK_CHART_TITLE_TOP, 'C', 'T', true,
         false},
        {"right and centre: centred", VEK_CHART_TITLE_RIGHT | VEK_CHART_TITLE_CENTER, 'C', 'T',
         false, false},
        {"neither top nor bottom: y 0, full height", VEK_CHART_TITLE_RIGHT, 'R', 'T', false, false},
        {"top and bottom: at the top, both edges move",
         VEK_CHART_TITLE_LEFT | VEK_CHART_TITLE_TOP | VEK_CHART_TITLE_BOTTOM, 'L', 'T', true, true},
    };
    // CENTER wins over LEFT and RIGHT, and TOP wins over BOTTOM for the text position. The plot
    // edges follow the TOP and BOTTOM flags separately, so with both set the plot shrinks at both
    // ends.
    for (const Case& k : cases) {
        TestChart c;
        Make(c, W, H);
        VEK_CHART_TITLE_INFO t = {};
        t.flags = k.flags;
        std::strcpy(t.text, "Memory usage");
        t.gap = gap;
        t.color = ink;
        ASSERT_EQ(0, c.SetTitle(&t, 1));
        const SIZE ext = TextSize(c.m_hWnd, "Memory usage");
        // SetTitle measures the text itself; the zeroed width, height and length in the record
        // passed in are not what is stored.
        ASSERT_EQ(ext.cx, c.GetTitle().width);
        ASSERT_EQ(ext.cy, c.GetTitle().height);
        ASSERT_EQ(12, c.GetTitle().length);
        const Pixels p = Draw(c);

        // Width and text are halved separately in whole pixels, so the centre can be one pixel off
        // from (W - width) / 2 when the text width is odd.
        const int x = k.x == 'L' ? 0 : k.x == 'R' ? W - ext.cx : W / 2 - ext.cx / 2;
        const int y = k.y == 'T' ? 0 : H - ext.cy;
        // There are no series and no axes, so all the ink in the window belongs to the title.
        const RECT ink = p.Ink();
        ASSERT_LT(ink.left, ink.right) << k.name;
        // The glyphs need not fill their measured box, so the ink must lie within the box instead
        // of matching its edges.
        EXPECT_GE(ink.left, x) << k.name;
        EXPECT_LE(ink.right, x + ext.cx) << k.name;
        EXPECT_GE(ink.top, y) << k.name;
        EXPECT_LE(ink.bottom, y + ext.cy) << k.name;

        const RECT plot = c.Plot();
        // A title at the top moves the plot down by its height plus the gap; one at the bottom
        // moves the lower edge up by the same amount. A title with neither flag overlaps the plot.
        EXPECT_EQ(k.movesTop ? gap + ext.cy : 0, plot.top) << k.name;
        EXPECT_EQ(k.movesBottom ? H - ext.cy - gap : H, plot.bottom) << k.name;
        EXPECT_EQ(0, plot.left);
        EXPECT_EQ(W, plot.right);
    }

    // Stored but not shown, as the pages set it: nothing is drawn and the plot keeps the client.
    TestChart c;
    Make(c, W, H);
    VEK_CHART_TITLE_INFO t = {};
    t.flags = VEK_CHART_TITLE_CENTER | VEK_CHART_TITLE_BOTTOM;
    std::strcpy(t.text, "Net traffic");
    c.SetTitle(&t, 0);
    const Pixels p = Draw(c);
    // Not a single pixel may differ from the background, so a title that is stored but not shown
    // leaves no trace.
    EXPECT_EQ(W * H, p.Count(kBackground, RECT{0, 0, W, H}));
    EXPECT_EQ(H, c.Plot().bottom);
}

TEST_F(ChartDraw, LabelledGridLinesUseTheLabelPenAndTheOthersTheGridPen) {
    const COLORREF labelled = RGB(200, 0, 0), plain = RGB(0, 0, 200), axis = RGB(0, 150, 0);
    const COLORREF text = RGB(0, 0, 0);
    {
        // y: 30 steps, labels h high, plot 10h high: every third position is labelled.
        TestChart c;
        Make(c, 300, 100);
        const int h = TextSize(c.m_hWnd, "30").cy;
        // Besides the plot, the height has to hold the pad of 2, the tick of 5 and half a label, h
        // / 2. Adding these leaves exactly 10 * h for the plot, which the assertion below
        // confirms.
        const int H = 10 * h + 2 + 5 + h / 2;
        c.MoveWindow(10, 10, 300, H);
        VEK_CHART_AXES_INFO a =
            GridAxes(VEK_CHART_AXES_HGRID | VEK_CHART_AXES_YNUM, 0, 1, labelled, plain, axis, text);
        c.SetAxes(&a, 1);
        FixRange(c, 0, 10, 0, 30);
        const Pixels p = Draw(c);
        const RECT plot = c.Plot();
        ASSERT_EQ(10 * h, plot.bottom - plot.top);
        const int mid = (plot.left + plot.right) / 2;
        // One step is 10h / 30 = h / 3 pixels, so three steps make room for one label. Position 0
        // is left out because the axis runs there.
        for (int k = 1; k <= 30; ++k) {
            // Multiplying before dividing keeps the rounding error of the position below one pixel
            // instead of adding it up over k steps.
            const int py = plot.bottom - k * (plot.bottom - plot.top) / 30;
            EXPECT_EQ(k % 3 == 0 ? labelled : plain, p.At(mid, py)) << "y position " << k;
        }
        EXPECT_EQ(axis, p.At(plot.left, (plot.top + plot.bottom) / 2));
        EXPECT_GT(p.Count(text, RECT{0, 0, plot.left, H}), 0);  // the labels left of the plot
    }
    {
        // x: 32 steps, labels w wide, plot 8w wide: xEvery 4, doubled to 8.
        TestChart c;
        Make(c, 100, 150);
        // The widest of the labels 0 to 32 decides the spacing, and its width depends on the font,
        // so it is measured instead of assumed.
        int w = 0;
        for (int v = 0; v <= 32; ++v) {
            const int cx = TextSize(c.m_hWnd, std::to_string(v).c_str()).cx;
            if (cx > w) w = cx;
        }
        // The plot is to be 8 * w wide; 2 + 2 + 5 covers the pads on both sides of the labels and
        // the tick.
        const int W = 8 * w + 2 + 2 + 5;
        c.MoveWindow(10, 10, W, 150);
        VEK_CHART_AXES_INFO a =
            GridAxes(VEK_CHART_AXES_VGRID | VEK_CHART_AXES_XNUM, 1, 0, labelled, plain, axis, text);
        c.SetAxes(&a, 1);
        FixRange(c, 0, 32, 0, 10);
        const Pixels p = Draw(c);
        const RECT plot = c.Plot();
        ASSERT_EQ(8 * w, plot.right - plot.left);
        const int mid = (plot.top + plot.bottom) / 2;
        // A step is 8w / 32 = w / 4 pixels, so four steps would just fit a label. After the
        // doubling, 8, 16, 24 and 32 are labelled.
        for (int k = 1; k <= 32; ++k) {
            const int px = plot.left + k * (plot.right - plot.left) / 32;
            EXPECT_EQ(k % 8 == 0 ? labelled : plain, p.At(px, mid)) << "x position " << k;
        }
        EXPECT_GT(p.Count(text, RECT{0, plot.bottom + 1, W, 150}), 0);  // the labels below
    }
}

TEST_F(ChartDraw, PerSeriesRangesDrawEachSeriesAgainstItsOwnExtremesWithoutGrid) {
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200), grid = RGB(170, 170, 170);
    TestChart c;
    Make(c, 300, 200);
    AddSeries(c, VEK_CHART_SERIES_LINE, 2, Pen(red));
    AddSeries(c, VEK_CHART_SERIES_LINE, 3, Pen(blue));
    c.AddPoint(0, 0, 0);
    c.AddPoint(0, 10, 10);
    c.AddPoint(1, 100, 0);
    c.AddPoint(1, 200, 10);
    c.AddPoint(1, 300, 0);
    ASSERT_EQ(0,
              c.SetAxisRange(VEK_CHART_RANGE_PERSERIES, VEK_CHART_RANGE_PERSERIES, 0, 0, nullptr));
    // Each series is scaled by its own extremes, so two series with quite different x values both
    // fill the plot.
    Pixels p = Draw(c);
    // Column 225 is three quarters of the width, x = 7.5 in the first series, and y = 7.5 lies on
    // row 50.
    EXPECT_EQ(red, p.At(225, 50));         // 0..10 across the whole plot
    // Column 75 is a quarter of 100 to 300, so x = 150. The blue line is halfway up there, y = 5,
    // on row 100.
    EXPECT_EQ(blue, p.At(75, 100));        // 100..300 across the whole plot as well
    EXPECT_EQ(100.0, c.GetXRange().minX);  // left on the last series drawn

    // With axes shown only the two axis lines are drawn.
    VEK_CHART_AXES_INFO a =
        Axes(VEK_CHART_AXES_VGRID | VEK_CHART_AXES_HGRID | VEK_CHART_AXES_YNUM, 1, 1);
    // Both grid pens have the same colour, so a single count finds any grid line, labelled or not.
    a.labelPen = Pen(grid);
    a.gridPen = Pen(grid);
    a.axisPen = Pen(RGB(0, 150, 0));
    c.SetAxes(&a, 1);
    p = Draw(c);
    // Without a range common to all series there are no positions that a grid could stand for, so
    // its flags have no effect.
    EXPECT_EQ(0, p.Count(grid, RECT{0, 0, 300, 200}));
    const RECT plot = c.Plot();
    EXPECT_EQ(RGB(0, 150, 0), p.At(plot.left, (plot.top + plot.bottom) / 2));
}

TEST_F(ChartDraw, FarTimeAndByteSizedAxesRedrawPromptly) {
    const COLORREF labelled = RGB(100, 100, 100), plain = RGB(170, 170, 170),
                   text = RGB(70, 70, 70);
    TestChart c;
    Make(c, 420, 200);
    VEK_CHART_AXES_INFO a = Axes(
        VEK_CHART_AXES_VGRID | VEK_CHART_AXES_HGRID | VEK_CHART_AXES_XTIME | VEK_CHART_AXES_YNUM, 2,
        1e9);
    std::strcpy(a.xFormat, "%H:%M:%S");
    a.labelPen = Pen(labelled);
    a.gridPen = Pen(plain);
    a.axisPen = Pen(RGB(20, 20, 20), 2);
    a.labelColor = text;
    c.SetAxes(&a, 1);
    AddSeries(c, VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL, 60, Pen(RGB(230, 90, 80), 2));
    // At a step of 2, x = 3.0e9 is position 1.5e9 counted from zero, so the grid must start near
    // the visible range and not walk there. The values also exceed a signed 32-bit integer on both
    // axes.
    for (int i = 0; i < 60; ++i) c.AddPoint(0, 3.0e9 + i, (i % 8) * 1e9);  // in 2065, up to 7 GB
    const ULONGLONG start = GetTickCount64();
    const Pixels p = Draw(c);
    // The limit is generous for one draw but far too short for a loop over billions of positions.
    EXPECT_LT(GetTickCount64() - start, 2000u);
    const RECT plot = c.Plot();
    EXPECT_GT(plot.left, 40);  // room made for "7000000000"
    // The tick of 5 and the pad of 2 are skipped, so the count covers the strip where the time
    // labels stand.
    EXPECT_GT(p.Count(text, RECT{0, plot.bottom + 7, 420, 200}), 0);
    // The same 7 pixels are left out beside the y axis, which leaves the column of byte labels.
    EXPECT_GT(p.Count(text, RECT{0, 0, plot.left - 7, 200}), 0);
    EXPECT_GT(p.Count(plain, plot) + p.Count(labelled, plot), 0);
}

TEST_F(ChartDraw, AnAxisWithMorePositionsThanPixelsKeepsItsLabelsAndThinsItsGrid) {
    const COLORREF labelled = RGB(100, 100, 100), plain = RGB(170, 170, 170), axis = RGB(0, 150, 0);
    const COLORREF text = RGB(0, 0, 0);
    struct Case {
        const char* what;
        double maxY, step;
        const char* widest;  // the longest label
    } cases[] = {
        {"8e9 positions a step of 1 apart", 8e9, 1, "8000000000"},
        // The memory chart of a 256 GB machine: 0 to total + 64 MB, a line every 64 MB.
        {"256 GB in MB, step 64", 256.0 * 1024 + 64, 64, "262144"},
        {"1 TB in MB, step 64", 1024.0 * 1024 + 64, 64, "1048576"},
    };
    // The second case has (262144 + 64) / 64 = 4097 positions and the third 16385, on fewer than
    // 200 rows. The first has far more than could be visited in the time allowed.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestChart c;
        Make(c, 300, 200);
        VEK_CHART_AXES_INFO a = GridAxes(VEK_CHART_AXES_HGRID | VEK_CHART_AXES_YNUM, 0, k.step,
                                         labelled, plain, axis, text);
        c.SetAxes(&a, 1);
        FixRange(c, 0, 10, 0, k.maxY);
        const ULONGLONG start = GetTickCount64();
        const Pixels p = Draw(c);
        EXPECT_LT(GetTickCount64() - start, 2000u);
        const RECT plot = c.Plot();
        // The space left of the plot must hold the tick of 5, a pad of 2 on either side and the
        // widest label. A label width taken from just the first few positions would be too small.
        EXPECT_GE(plot.left, 5 + 2 * 2 + TextSize(c.m_hWnd, k.widest).cx) << "room for the labels";
        EXPECT_GT(p.Count(text, RECT{0, 0, plot.left, 200}), 0) << "the labels are drawn";
        EXPECT_EQ(axis, p.At(plot.left, (plot.top + plot.bottom) / 2)) << "and the axis";
        // Labelled lines with a thinned grid between them: fewer lines than rows.
        const int mid = (plot.left + plot.right) / 2;
        // One column through the middle of the plot meets each horizontal line once, so counting
        // its rows counts the lines.
        int labelledRows = 0, plainRows = 0;
        for (int y = plot.top; y < plot.bottom; ++y) {
            labelledRows += p.At(mid, y) == labelled;
            plainRows += p.At(mid, y) == plain;
        }
        EXPECT_GE(labelledRows, 2);
        EXPECT_GT(plainRows, 0);
        // Fewer than half of the rows may hold a line, so background stays visible between the
        // lines instead of a solid block.
        EXPECT_LT(labelledRows + plainRows, (plot.bottom - plot.top) / 2);
    }
}

TEST_F(ChartDraw, ThinningKeepsTheLabelledLinesWhereTheyWere) {
    // 400 positions on a plot under 200 pixels high: labelled every P positions as
    // without thinning, with fewer lines between them than rows (unthinned, the lines
    // would cover every row).
    const COLORREF labelled = RGB(200, 0, 0), plain = RGB(0, 0, 200);
    TestChart c;
    Make(c, 300, 200);
    VEK_CHART_AXES_INFO a = GridAxes(VEK_CHART_AXES_HGRID | VEK_CHART_AXES_YNUM, 0, 1, labelled,
                                     plain, RGB(0, 150, 0), RGB(0, 0, 0));
    c.SetAxes(&a, 1);
    FixRange(c, 0, 10, 0, 400);
    const Pixels p = Draw(c);
    const RECT plot = c.Plot();
    const int height = plot.bottom - plot.top;
    const int h = TextSize(c.m_hWnd, "400").cy;
    // The period is the smallest number of steps that gives a label its full height. With h = 16
    // and a plot of 185 rows, 400 * 16 / 185 is 34.6, so every 35th position is labelled.
    const int period = static_cast<int>(std::ceil(400.0 * h / height));
    const int mid = (plot.left + plot.right) / 2;
    // The topmost position, 400, is left out because it falls on the plot's edge.
    for (int k = period; k < 400; k += period) {
        const int py = plot.bottom - k * height / 400;
        // Thinning may drop plain lines but must not move the labelled ones, or the labels would
        // no longer stand beside their lines.
        EXPECT_EQ(labelled, p.At(mid, py)) << "y position " << k;
    }
    int lines = 0;
    for (int y = plot.top; y < plot.bottom; ++y)
        lines += p.At(mid, y) == plain || p.At(mid, y) == labelled;
    EXPECT_LT(lines, height * 3 / 4);
    // There are more lines than labelled ones alone, so some plain lines are left between them.
    EXPECT_GT(lines, 400 / period);
}

TEST_F(ChartDraw, ClientRectangleFollowsSizeChanges) {
    TestChart c;
    Make(c, 200, 100);
    const COLORREF fill = RGB(80, 110, 210);
    AddSeries(c, VEK_CHART_SERIES_AREA, 2, Pen(fill), CreateSolidBrush(fill));
    c.AddPoint(0, 0, 1);
    c.AddPoint(0, 1, 1);
    // With y = 1 at the top of the range the area fills the whole plot, so a pixel near the bottom
    // right corner shows whether the new size was used.
    FixRange(c, 0, 1, 0, 1);
    Draw(c);
    EXPECT_EQ(200, c.Client().right);
    c.MoveWindow(10, 10, 320, 150);
    // The stored client rectangle must be up to date as soon as MoveWindow returns, before
    // anything is drawn.
    EXPECT_EQ(320, c.Client().right);
    EXPECT_EQ(150, c.Client().bottom);
    Pixels p = Draw(c);
    // One pixel is left between this point and the last row and column of the 320 by 150 client,
    // which keeps it off the outline.
    EXPECT_EQ(fill, p.At(318, 148));
    // A non-zero result means that the window was moved; a chart without a window returns 0 from
    // the same call.
    EXPECT_NE(0, c.SetWindowPos(nullptr, 10, 10, 250, 120, SWP_NOZORDER));
    EXPECT_EQ(250, c.Client().right);
    p = Draw(c);
    EXPECT_EQ(250, p.w);
    EXPECT_EQ(fill, p.At(248, 118));
}

TEST_F(ChartDraw, AChartThatCannotBeSeenIsNotDrawnAndDrawsItselfOnceShown) {
    TestChart c;
    Make(c, 200, 100);
    const COLORREF fill = RGB(80, 110, 210);
    AddSeries(c, VEK_CHART_SERIES_AREA, 4, Pen(fill), CreateSolidBrush(fill));
    c.AddPoint(0, 0, 1);
    c.AddPoint(0, 1, 1);
    // With y from 0 to 2 the area at y = 1 fills the lower half, rows 50 to 99, which includes the
    // row 80 read below.
    FixRange(c, 0, 1, 0, 2);
    struct Case {
        const char* what;
        HWND window;
        int hide;
        int show;
    };
    const Case cases[] = {
        {"parent hidden", m_host, SW_HIDE, SW_SHOWNOACTIVATE},
        {"top-level window minimised", m_host, SW_MINIMIZE, SW_RESTORE},
        {"chart hidden", c.m_hWnd, SW_HIDE, SW_SHOWNOACTIVATE},
    };
    // Each case undoes its own change before the next one starts, so the order of the cases
    // doesn't matter.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ShowWindow(k.window, k.hide);
        // Messages caused by hiding are handled before the plot is marked; a paint among them
        // would otherwise overwrite the mark.
        bvtest::PumpMessages();
        c.MarkPlot();
        // Skipping the draw is not an error: the result is 0 whether or not the chart was drawn.
        EXPECT_EQ(0, c.RedrawIfVisible());
        EXPECT_FALSE(c.Drawn());
        // The point lies beyond the fixed x range of 0 to 1, so it doesn't change the picture that
        // is checked afterwards.
        c.AddPoint(0, 2, 1);  // data still goes in

        ShowWindow(k.window, k.show);
        // Nothing calls Redraw here; the draw has to come from the window's own painting while
        // WaitFor runs.
        EXPECT_TRUE(bvtest::WaitFor([&] { return c.Drawn(); }, 2000)) << "painted when shown";
        EXPECT_EQ(fill, ReadWindow(c.m_hWnd).At(100, 80));
        // The plot is marked again to show that, once visible, RedrawIfVisible draws at once
        // without waiting for a message.
        c.MarkPlot();
        EXPECT_EQ(0, c.RedrawIfVisible());
        EXPECT_TRUE(c.Drawn());
    }
}

TEST_F(ChartDraw, WithoutAWindowTheDataStillWorksAndNothingIsDrawn) {
    TestChart c;
    // Redrawing without a window is a quiet success, so code that feeds data need not know whether
    // the chart has been created.
    EXPECT_EQ(0, c.Redraw());
    EXPECT_EQ(0, c.RedrawIfVisible());
    // Zero here means that there was no window to move.
    EXPECT_EQ(0, c.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOZORDER));
    EXPECT_EQ(0, AddSeries(c, VEK_CHART_SERIES_LINE, 2, nullptr));
    EXPECT_EQ(0, c.AddPoint(0, 1, 2));
    EXPECT_EQ(0, c.Redraw());
    // A child window needs a parent: creation fails and is reported.
    EXPECT_EQ(1, c.Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, kBackground, nullptr, nullptr, 0));
    // A failed Create must leave the object as usable as before, still without a window.
    EXPECT_EQ(0, c.Redraw());
}

TEST_F(ChartDraw, OwnedFontsAndBrushesAreDeletedWhenReplacedOrDestroyed) {
    HFONT first = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    HFONT second = CreateFontA(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    HBRUSH background = nullptr;
    {
        TestChart c;
        Make(c, 200, 100);
        // The chart made this brush itself in Create; its handle is kept to check after the chart
        // is gone.
        background = c.Background();
        EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(background));
        VEK_CHART_TITLE_INFO t = {};
        t.flags = VEK_CHART_TITLE_TOP;
        std::strcpy(t.text, "x");
        t.font = first;
        c.SetTitle(&t, 1);
        // Old and new font are the same handle, so deleting the old one on replacement would
        // destroy the font still in use.
        c.SetTitle(&t, 1);  // the same font again stays
        EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(first));
        t.font = second;
        c.SetTitle(&t, 1);
        // The chart owns the font it was given, so replacing it deletes the first one and the
        // caller must not use that handle again.
        EXPECT_EQ(0u, GetObjectType(first));
        c.SetTitle(nullptr, 0);  // hides the title and keeps its font
        EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(second));
        EXPECT_EQ(0, c.GetTitle().width);
        // Drawing with the title hidden must work although its font is still held.
        Draw(c);
    }
    // The font kept by the hidden title and the background brush both end with the chart.
    EXPECT_EQ(0u, GetObjectType(second));
    EXPECT_EQ(0u, GetObjectType(background));
}

TEST_F(ChartDraw, TrafficChartScreenshot) {
    // The network statistic page's chart, its title shown, after a minute of traffic.
    TestChart c;
    const double now = 1.7e9;
    // The y part is the empty range, which the first point replaces. The x part is a single moment
    // 60 seconds ahead, so the time axis reaches there before the points do.
    const VEK_CHART_RANGE initial = {now + 60, now + 60, DBL_MAX, -DBL_MAX};
    Make(c, 420, 200, &initial);
    VEK_CHART_TITLE_INFO t = {};
    t.flags = VEK_CHART_TITLE_CENTER | VEK_CHART_TITLE_BOTTOM;
    std::strcpy(t.text, "Net traffic");
    c.SetTitle(&t, 1);
    VEK_CHART_AXES_INFO a =
        Axes(VEK_CHART_AXES_VGRID | VEK_CHART_AXES_HGRID | VEK_CHART_AXES_YNUM, 2, 2);
    a.labelPen = Pen(0x00646464);
    a.gridPen = Pen(0x00AAAAAA);
    a.axisPen = Pen(0x00464646, 2);
    a.labelColor = 0x00464646;
    std::strcpy(a.xFormat, "%H:%M:%S");
    c.SetAxes(&a, 1);
    AddSeries(c, VEK_CHART_SERIES_AREA | VEK_CHART_SERIES_SCROLL, 60, Pen(0x00E17D5F),
              CreateSolidBrush(0x00D26E50));
    AddSeries(c, VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL, 60, Pen(0x00505AE6, 2));
    c.SetAxisRange(VEK_CHART_RANGE_AUTO, VEK_CHART_RANGE_AUTO, 0, 0, nullptr);
    // Seventy points go into 60 slots, so the first ten scroll out and the picture shows a chart
    // that is already moving.
    for (int i = 0; i < 70; ++i) {
        // The values follow from i alone, so each run feeds the same numbers. The area stays
        // between 20 and 44 and the line between 4 and 12, so the line runs over the filled part.
        c.AddPoint(0, now + i, 20 + 12 * ((i * 7) % 11) / 10.0 + (i % 13));
        c.AddPoint(1, now + i, 4 + (i * 5) % 9);
    }
    const Pixels p = Draw(c);
    EXPECT_GT(p.Count(0x00D26E50, c.Plot()), 1000);
    // The screen shows what the window holds once Wine has flushed it to the display.
    POINT probe = {-1, -1};
    // The search goes row by row and stops at the first pixel in the fill colour; both loops end
    // once probe.x is no longer negative.
    for (int y = 0; y < p.h && probe.x < 0; ++y)
        for (int x = 0; x < p.w && probe.x < 0; ++x)
            if (p.At(x, y) == 0x00D26E50) probe = {x, y};
    // The probe is found in client coordinates, while the screen DC below needs screen
    // coordinates.
    ClientToScreen(c.m_hWnd, &probe);
    EXPECT_TRUE(bvtest::WaitFor(
        [&] {
            // The screen DC is fetched anew for each attempt and released before the result is
            // returned, so repeated polling leaks none.
            HDC screen = GetDC(nullptr);
            const COLORREF shown = GetPixel(screen, probe.x, probe.y);
            ReleaseDC(nullptr, screen);
            return shown == 0x00D26E50;
        },
        3000));
    // The picture is saved after the wait, since an earlier shot could catch the window before its
    // content has reached the screen.
    EXPECT_TRUE(bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\chart.bmp", c.m_hWnd));
}
