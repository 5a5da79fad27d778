#include <framework/VEK_Chart.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <vector>

namespace {

// A label holds at most 127 characters.
constexpr size_t kLabelSize = 128;
// Grid positions are counted in 64-bit integers that doubles hold exactly; an
// axis whose step would give more gets no grid for the frame.
constexpr double kMaxGridPositions = 9007199254740992.0;  // 2^53
// Mapped coordinates are kept inside what GDI accepts; far-off points are
// clipped away anyway.
constexpr double kMaxCoordinate = 1 << 27;
// The C runtime converts times from 1970 up to the year 3000.
constexpr double kLastTime = 32503680000.0;

int ToCoordinate(double v) {
    if (!(v > -kMaxCoordinate)) return static_cast<int>(-kMaxCoordinate);  // also NaN
    if (v > kMaxCoordinate) return static_cast<int>(kMaxCoordinate);
    return static_cast<int>(v);  // toward zero
}

// Formats one label; an empty text when the value is no valid time.
int FormatLabel(char (&out)[kLabelSize], bool time, const char* format, double v) {
    out[0] = '\0';
    if (time) {
        if (!(v >= 0.0 && v < kLastTime)) return 0;
        const __time64_t t = static_cast<__time64_t>(v);
        struct tm local;
        if (_localtime64_s(&local, &t) != 0) return 0;
        const size_t n = strftime(out, sizeof(out), format, &local);
        if (n == 0) out[0] = '\0';
        return static_cast<int>(n);
    }
    const int n = std::snprintf(out, sizeof(out), format, v);
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    return n < static_cast<int>(sizeof(out)) ? n : static_cast<int>(sizeof(out)) - 1;
}

// The grid positions of one axis: first, first + step, ... up to and including
// last, in doubles so that times past 2038 and byte counts fit.
struct GridAxis {
    double first = 0;
    double step = 0;
    double last = 0;
    long long count = 0;  // 0: no grid on this axis

    GridAxis(double minimum, double maximum, double stepValue) {
        if (!(stepValue > 0) || !(minimum <= maximum)) return;
        const double start = std::trunc(std::floor(minimum / stepValue) * stepValue);
        const double n = std::floor((maximum - start) / stepValue) + 1;
        if (!(n >= 1 && n <= kMaxGridPositions)) return;
        first = start;
        step = stepValue;
        last = maximum;
        count = static_cast<long long>(n);
        // Rounding may put the last computed position just past the maximum.
        while (count > 0 && At(count - 1) > last) --count;
    }
    double At(long long i) const { return first + static_cast<double>(i) * step; }
};

// Every how many positions one is drawn, so that an axis of `pixels` pixels gets no
// more grid lines than it has pixels. Positions are labelled every `labelEvery`; the
// stride divides that period where it can, so the labelled lines stay where they are
// and only lines between them are left out.
long long GridStride(long long count, int pixels, double labelEvery) {
    const long long extent = pixels > 1 ? pixels : 1;
    if (count <= extent) return 1;
    const long long need = (count + extent - 1) / extent;
    if (!(labelEvery > 1) || !(labelEvery <= static_cast<double>(count))) return need;
    const long long period = static_cast<long long>(std::ceil(labelEvery));
    for (long long parts = period / need; parts >= 1; --parts)
        if (period % parts == 0) return period / parts;
    return need;
}

void Select(CDC* dc, HGDIOBJ obj) {
    if (obj) dc->SelectObject(obj);
}

}  // namespace

IMPLEMENT_DYNAMIC(VEK_Chart, CWnd)

BEGIN_MESSAGE_MAP(VEK_Chart, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

VEK_Chart::VEK_Chart() : m_hBackgroundBrush(), m_rcPlot(), m_rcClient() {}

VEK_Chart::~VEK_Chart() {
    if (m_hWnd) DestroyWindow();
    // The title font, the axes pens and the series are released by VEK_ChartData.
}

void VEK_Chart::RefreshClientRect() {
    if (m_hWnd) GetClientRect(&m_rcClient);
}

int VEK_Chart::Create(DWORD style, int x, int y, int width, int height, COLORREF background,
                      CWnd* parent, const VEK_CHART_RANGE* initial, DWORD exStyle) {
    m_hBackgroundBrush.Reset(::CreateSolidBrush(background));
    LPCSTR className = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CreateEx(exStyle, className, "", style, x, y, width, height,
                  parent ? parent->GetSafeHwnd() : nullptr, nullptr))
        return 1;
    RefreshClientRect();
    SetInitialExtremes(initial);
    return 0;
}

int VEK_Chart::SetTitle(const VEK_CHART_TITLE_INFO* title, BYTE show) {
    StoreTitle(title, show);
    if (!title) return 0;
    // Measured with the window's default font, whatever font the record names.
    CClientDC dc(this);
    CSize size;
    if (dc.GetSafeHdc()) size = dc.GetTextExtent(GetTitle().text, GetTitle().length);
    SetTitleExtent(size.cx, size.cy);
    return 0;
}

BOOL VEK_Chart::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height,
                             UINT flags) {
    if (!m_hWnd) return 0;
    const BOOL result = CWnd::SetWindowPos(insertAfter, x, y, width, height, flags);
    RefreshClientRect();
    return result;
}

void VEK_Chart::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RefreshClientRect();
}

void VEK_Chart::OnPaint() {
    // The window DC of Redraw paints everything; this validates the update region.
    CPaintDC dc(this);
    Redraw();
}

int VEK_Chart::Redraw() {
    if (!m_hWnd) return 0;
    CClientDC windowDC(this);
    if (!windowDC.GetSafeHdc()) return 1;
    const int width = m_rcClient.right;
    const int height = m_rcClient.bottom;
    // Drawn off screen and copied in one go, so the once-a-second redraw does
    // not flicker; the pixels are the same as when drawn straight on. The
    // bitmap outlives the memory DC it is selected into.
    CBitmap bitmap;
    CDC memDC;
    if (width > 0 && height > 0 && memDC.CreateCompatibleDC(&windowDC) &&
        bitmap.CreateCompatibleBitmap(&windowDC, width, height)) {
        memDC.SelectObject(bitmap.GetSafeHandle());
        DrawChart(&memDC);
        windowDC.BitBlt(0, 0, width, height, &memDC, 0, 0, SRCCOPY);
    } else {
        DrawChart(&windowDC);
    }
    return 0;
}

int VEK_Chart::RedrawIfVisible() {
    if (!m_hWnd || !::IsWindowVisible(m_hWnd) || ::IsIconic(::GetAncestor(m_hWnd, GA_ROOT)))
        return 0;
    return Redraw();
}

void VEK_Chart::DrawChart(CDC* dc) {
    m_rcPlot = m_rcClient;
    dc->FillRect(&m_rcClient, m_hBackgroundBrush);
    dc->SetBkMode(TRANSPARENT);
    if (IsTitleShown()) DrawTitle(dc);
    if (AreAxesShown()) DrawAxes(dc);

    CRgn clip;
    clip.CreateRectRgnIndirect(&m_rcPlot);
    dc->SelectClipRgn(&clip);
    for (int i = 0; i < GetSeriesCount(); ++i) {
        UseSeriesRange(i);
        const VEK_CHART_SERIES_INFO* s = GetSeries(i);
        if (!s->visible) continue;
        if (s->flags & VEK_CHART_SERIES_LINE) DrawLine(i, dc);
        if (s->flags & VEK_CHART_SERIES_VBARS) DrawVerticalBars(i, dc);
        if (s->flags & VEK_CHART_SERIES_HBARS) DrawHorizontalBars(i, dc);
        if (s->flags & VEK_CHART_SERIES_AREA) DrawArea(i, dc);
    }
    dc->SelectClipRgn(nullptr);
}

VEK_Chart::ScreenMap VEK_Chart::GetScreenMap() const {
    const VEK_CHART_RANGE xr = GetXRange();
    const VEK_CHART_RANGE yr = GetYRange();
    return {xr.minX, yr.minY, xr.maxX - xr.minX, yr.maxY - yr.minY, m_rcPlot};
}

void VEK_Chart::ScreenMap::Map(const VEK_CHART_2DPOINT& p, int* x, int* y) const {
    *x = plot.left;
    if (width != 0) *x += ToCoordinate((p.x - minX) * (plot.right - plot.left) / width);
    *y = plot.bottom;
    if (height != 0) *y -= ToCoordinate((p.y - minY) * (plot.bottom - plot.top) / height);
}

void VEK_Chart::MapToScreen(const VEK_CHART_2DPOINT* p, int* x, int* y) const {
    GetScreenMap().Map(*p, x, y);
}

int VEK_Chart::DrawTitle(CDC* dc) {
    const VEK_CHART_TITLE_INFO& t = GetTitle();
    const RECT& c = m_rcClient;
    int x = 0, y = 0;
    if (t.flags & VEK_CHART_TITLE_BOTTOM) {
        y = c.bottom - t.height;
        m_rcPlot.bottom -= t.height + t.gap;
    }
    if (t.flags & VEK_CHART_TITLE_TOP) {
        y = c.top;
        m_rcPlot.top += t.gap + t.height;
    }
    if (t.flags & VEK_CHART_TITLE_LEFT) x = 0;
    if (t.flags & VEK_CHART_TITLE_RIGHT) x = c.right - t.width;
    if (t.flags & VEK_CHART_TITLE_CENTER) x = (c.right - c.left) / 2 + c.left - t.width / 2;
    dc->SetTextColor(t.color);
    Select(dc, t.font);
    dc->TextOut(x, y, t.text, t.length);
    return 0;
}

// One axis while the axes are drawn: its grid positions, how its labels are made, and the
// width and height of its widest and tallest label.
struct VEK_Chart::AxisLabels {
    AxisLabels(const VEK_CHART_AXES_INFO& a, bool vertical, double minimum, double maximum)
        : isY(vertical), grid(minimum, maximum, vertical ? a.yStep : a.xStep), maximum(maximum),
          step(vertical ? a.yStep : a.xStep),
          time((a.flags & (vertical ? VEK_CHART_AXES_YTIME : VEK_CHART_AXES_XTIME)) != 0),
          number((a.flags & (vertical ? VEK_CHART_AXES_YNUM : VEK_CHART_AXES_XNUM)) != 0),
          format(vertical ? a.yFormat : a.xFormat) {}

    bool Labelled() const { return time || number; }

    // Labels are measured at no more positions than the axis has pixels.
    void Measure(CDC* dc, int pixels) {
        if (!Labelled()) return;
        char text[kLabelSize];
        const long long stride = GridStride(grid.count, pixels, 0);
        for (long long i = 0; i < grid.count; i += stride) {
            const int n = FormatLabel(text, time, format, grid.At(i));
            const CSize size = dc->GetTextExtent(text, n);
            if (size.cx > maxW) maxW = size.cx;
            if (size.cy > maxH) maxH = size.cy;
        }
    }

    // Every how many positions a label of `extent` pixels fits on `pixels`; 1 without labels.
    double Every(int extent, int pixels) const {
        if (extent == 0) return 1;
        return std::floor((maximum - grid.first) / step) * extent / pixels;
    }

    // The time text, then the number text, as the axis has them.
    void DrawLabel(CDC* dc, double value, int x, int y) const {
        char text[kLabelSize];
        for (const bool asTime : {true, false}) {
            if (!(asTime ? time : number)) continue;
            const int n = FormatLabel(text, asTime, format, value);
            dc->TextOut(x, y, text, n);
        }
    }

    const bool isY;
    const GridAxis grid;
    const double maximum;
    const double step;
    const bool time;
    const bool number;
    const char* const format;
    int maxW = 0;
    int maxH = 0;
};

int VEK_Chart::DrawAxes(CDC* dc) {
    // With a range per series no grid fits the whole plot: the axis lines alone.
    if (!((GetXRangeMode() | GetYRangeMode()) & VEK_CHART_RANGE_PERSERIES)) DrawGrid(dc);
    Select(dc, GetAxes().axisPen);
    dc->MoveTo(m_rcPlot.left, m_rcPlot.top);
    dc->LineTo(m_rcPlot.left, m_rcPlot.bottom);
    dc->LineTo(m_rcPlot.right, m_rcPlot.bottom);
    return 0;
}

// The grid lines, ticks and labels of both axes, in the plot left once the labels have room.
void VEK_Chart::DrawGrid(CDC* dc) {
    const VEK_CHART_AXES_INFO& a = GetAxes();
    dc->SetTextColor(a.labelColor);
    const VEK_CHART_RANGE xr = GetXRange();
    const VEK_CHART_RANGE yr = GetYRange();
    AxisLabels x(a, false, xr.minX, xr.maxX);
    AxisLabels y(a, true, yr.minY, yr.maxY);
    x.Measure(dc, m_rcClient.right - m_rcClient.left);
    y.Measure(dc, m_rcClient.bottom - m_rcClient.top);
    ReserveLabelRoom(x, y);

    const double yEvery = y.Every(y.maxH, m_rcPlot.bottom - m_rcPlot.top);
    double xEvery = x.Every(x.maxW, m_rcPlot.right - m_rcPlot.left);
    if (xEvery > 1) xEvery *= 2;
    DrawGridLines(dc, y, yEvery);
    DrawGridLines(dc, x, xEvery);
}

void VEK_Chart::ReserveLabelRoom(const AxisLabels& x, const AxisLabels& y) {
    const VEK_CHART_AXES_INFO& a = GetAxes();
    const int xMult = x.Labelled() ? 2 : 1;
    const int yMult = y.Labelled() ? 2 : 1;
    m_rcPlot.bottom -= a.xPad * xMult + a.xTick + x.maxH;
    m_rcPlot.top += static_cast<int>(std::floor(y.maxH * 0.5));
    m_rcPlot.right -= a.yPad * yMult;
    m_rcPlot.left += a.yTick + a.yPad * yMult + y.maxW;
}

// One axis's grid lines and labels: y along the left edge, x along the bottom. A position
// outside the plot is skipped and not counted; the stride starts at the first one inside.
void VEK_Chart::DrawGridLines(CDC* dc, const AxisLabels& axis, double every) {
    const VEK_CHART_AXES_INFO& a = GetAxes();
    const bool isY = axis.isY;
    const int pixels = isY ? m_rcPlot.bottom - m_rcPlot.top : m_rcPlot.right - m_rcPlot.left;
    const long long stride = GridStride(axis.grid.count, pixels, every);
    double counter = every;
    bool started = false;
    for (long long i = 0; i < axis.grid.count; i += started ? stride : 1) {
        const double value = axis.grid.At(i);
        const VEK_CHART_2DPOINT v = {isY ? 0 : value, isY ? value : 0};
        int px, py;
        MapToScreen(&v, &px, &py);
        const bool inside = isY ? py >= m_rcPlot.top && py <= m_rcPlot.bottom
                                : px >= m_rcPlot.left && px <= m_rcPlot.right;
        if (!inside) continue;
        started = true;
        counter += static_cast<double>(stride);
        if (counter >= every) {
            if (isY)
                axis.DrawLabel(dc, value, m_rcClient.left + a.yPad, py - axis.maxH / 2);
            else
                axis.DrawLabel(dc, value, px - axis.maxW / 2, m_rcPlot.bottom + a.xTick + a.xPad);
            counter = 0;
            Select(dc, a.labelPen);
        } else {
            Select(dc, a.gridPen);
        }
        if (isY) {
            dc->MoveTo(m_rcPlot.left - a.yTick, py);
            dc->LineTo((a.flags & VEK_CHART_AXES_HGRID) ? m_rcPlot.right : m_rcPlot.left + a.yTick,
                       py);
        } else {
            dc->MoveTo(px,
                       (a.flags & VEK_CHART_AXES_VGRID) ? m_rcPlot.top : m_rcPlot.bottom - a.xTick);
            dc->LineTo(px, m_rcPlot.bottom + a.xTick);
        }
    }
}

int VEK_Chart::DrawLine(int series, CDC* dc) {
    const VEK_CHART_SERIES_INFO* s = GetSeries(series);
    if (!s || s->count == 0) return 0;
    const VEK_CHART_2DPOINT* p = GetPoints(series);
    // One polyline for the series: a call per point costs GDI twice the drawing.
    std::vector<POINT> vertices;
    try {
        vertices.resize(s->count);
    } catch (const std::exception&) {
        return 0;
    }
    const ScreenMap map = GetScreenMap();
    for (DWORD i = 0; i < s->count; ++i) {
        int x, y;
        map.Map(p[i], &x, &y);
        vertices[i] = {x, y};
    }
    Select(dc, s->pen);
    dc->Polyline(vertices.data(), static_cast<int>(vertices.size()));  // one point draws nothing
    return 0;
}

int VEK_Chart::DrawArea(int series, CDC* dc) {
    const VEK_CHART_SERIES_INFO* s = GetSeries(series);
    if (!s || s->count == 0) return 0;
    const VEK_CHART_2DPOINT* p = GetPoints(series);
    std::vector<POINT> vertices;
    try {
        vertices.resize(static_cast<size_t>(s->count) + 2);
    } catch (const std::exception&) {
        return 0;
    }
    for (DWORD i = 0; i < s->count; ++i) {
        int x, y;
        MapToScreen(&p[i], &x, &y);
        vertices[i + 1] = {x, y};
    }
    vertices[0] = {vertices[1].x, m_rcPlot.bottom};
    vertices[s->count + 1] = {vertices[s->count].x, m_rcPlot.bottom};
    Select(dc, s->pen);
    Select(dc, s->brush);
    dc->Polygon(vertices.data(), static_cast<int>(vertices.size()));
    return 0;
}

int VEK_Chart::DrawVerticalBars(int series, CDC* dc) { return DrawBars(series, dc, true); }

int VEK_Chart::DrawHorizontalBars(int series, CDC* dc) { return DrawBars(series, dc, false); }

// Each point a bar from the zero line to the point, as thick as the plot's width (vertical
// bars) or height divided among the points the series holds (its capacity when scrolling),
// halved for half bars.
int VEK_Chart::DrawBars(int series, CDC* dc, bool vertical) {
    const VEK_CHART_SERIES_INFO* s = GetSeries(series);
    if (!s || s->count == 0) return 0;
    const VEK_CHART_2DPOINT* p = GetPoints(series);
    const long long n = (s->flags & VEK_CHART_SERIES_SCROLL) ? s->capacity : s->count;
    const long long d = (s->flags & VEK_CHART_SERIES_HALFBARS) ? 2 : 1;
    const long long extent =
        vertical ? m_rcPlot.right - m_rcPlot.left : m_rcPlot.bottom - m_rcPlot.top;
    const int half = static_cast<int>(extent / (n * d) / 2);
    const VEK_CHART_2DPOINT zero = {0, 0};
    int baseX, baseY;
    MapToScreen(&zero, &baseX, &baseY);
    Select(dc, s->pen);
    Select(dc, s->brush);
    for (DWORD i = 0; i < s->count; ++i) {
        int px, py;
        MapToScreen(&p[i], &px, &py);
        if (vertical)
            dc->Rectangle(px - half, py, px + half, baseY);
        else
            dc->Rectangle(baseX, py - half, px, py + half);
    }
    return 0;
}
