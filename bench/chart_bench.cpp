// The chart's redraw against its floor: plain GDI drawing the same series (one polyline
// each, the same grid lines) into a memory DC of the same size and blitting it.
// Interleaved, so both see the same machine.
#include <appfw/appfw.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <framework/VEK_Chart.h>

#include "stats.h"

namespace {

// Times the chart control's redraw against hand-written GDI drawing the same picture, side by side
// in one host window. For 60, 600 and 6000 points the program fills a chart and a plain
// counterpart from the same value function, draws each once untimed, then takes samples in
// alternating order. Both sides flush GDI within the timed stretch, so the figures cover drawing
// that is finished and not merely queued.
constexpr int kWidth = 400, kHeight = 200;
constexpr int kSeries = 3;
constexpr COLORREF kBackground = RGB(255, 255, 255);
const COLORREF kColours[kSeries] = {RGB(200, 0, 0), RGB(0, 140, 0), RGB(0, 0, 200)};

// The remainder runs from 0 to 16, so values stay between 50 and about 87.6, inside the fixed 0 to
// 100 axis. Series 1 at i = 5 gives 20 % 17 = 3, hence about 57.1.
double Value(int series, int i) { return 50 + 40 * ((i * (series + 3)) % 17) / 17.0; }

void Fill(VEK_Chart& chart, int points) {
    VEK_CHART_AXES_INFO axes = {};
    axes.flags = VEK_CHART_AXES_HGRID | VEK_CHART_AXES_VGRID;
    axes.xStep = points / 10.0;
    axes.yStep = 10;
    axes.gridPen = CreatePen(PS_SOLID, 1, RGB(220, 220, 220));
    chart.SetAxes(&axes, 1);
    const VEK_CHART_RANGE range = {0, static_cast<double>(points - 1), 0, 100};
    // Fixed on both axes, matching the mapping that PlainGdi computes for itself.
    chart.SetAxisRange(VEK_CHART_RANGE_FIXED, VEK_CHART_RANGE_FIXED, 0, 0, &range);
    for (int s = 0; s < kSeries; ++s) {
        VEK_CHART_SERIES_INFO info = {};
        info.flags = VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL;
        info.visible = 1;
        // Room for exactly the number of points added below, so the series holds the full set.
        info.capacity = static_cast<DWORD>(points);
        info.pen = CreatePen(PS_SOLID, 1, kColours[s]);
        const int index = chart.AddSeries(&info);
        for (int i = 0; i < points; ++i) chart.AddPoint(index, i, Value(s, i));
    }
}

// What a hand-written control would do for the same picture.
class PlainGdi {
public:
    // Maps the points to pixels once, so Draw pays only for drawing. Needs at least two points,
    // since it divides by points - 1.
    PlainGdi(HWND window, int points) : m_window(window), m_points(kSeries) {
        for (int s = 0; s < kSeries; ++s) {
            m_pens[s] = CreatePen(PS_SOLID, 1, kColours[s]);
            for (int i = 0; i < points; ++i) {
                POINT p;
                p.x = static_cast<LONG>(i * (kWidth - 1.0) / (points - 1));
                // Pixel rows grow downwards, so the value is subtracted from the bottom row: 50
                // gives 199 - 99.5, cut to 99.
                p.y = static_cast<LONG>((kHeight - 1) - Value(s, i) * (kHeight - 1) / 100.0);
                m_points[s].push_back(p);
            }
        }
        m_grid = CreatePen(PS_SOLID, 1, RGB(220, 220, 220));
        m_brush = CreateSolidBrush(kBackground);
    }
    ~PlainGdi() {
        for (HPEN p : m_pens) DeleteObject(p);
        DeleteObject(m_grid);
        DeleteObject(m_brush);
    }
    void Draw() {
        HDC dc = GetDC(m_window);
        const RECT r = {0, 0, kWidth, kHeight};
        {
            // The inner scope ends this object before dc is released, so its destructor still has
            // a valid target.
            CMemoryDC memory(dc, r);
            FillRect(memory, &r, m_brush);
            CSelectObject grid(memory, m_grid);
            for (int i = 0; i <= 10; ++i) {
                // Eleven lines each way, from column 0 to 399. LineTo leaves out its end point, so
                // drawing to kHeight still covers row 199.
                MoveToEx(memory, i * (kWidth - 1) / 10, 0, nullptr);
                LineTo(memory, i * (kWidth - 1) / 10, kHeight);
                MoveToEx(memory, 0, i * (kHeight - 1) / 10, nullptr);
                LineTo(memory, kWidth, i * (kHeight - 1) / 10);
            }
            for (int s = 0; s < kSeries; ++s) {
                CSelectObject pen(memory, m_pens[s]);
                Polyline(memory, m_points[s].data(), static_cast<int>(m_points[s].size()));
            }
        }
        ReleaseDC(m_window, dc);
        // GDI batches calls; without the flush part of the work could fall outside the timing.
        GdiFlush();
    }

private:
    HWND m_window;
    std::vector<std::vector<POINT>> m_points;
    HPEN m_pens[kSeries];
    HPEN m_grid;
    HBRUSH m_brush;
};

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const int draws = 20;  // redraws a sample, so one sample is well above the timer's grain
    HWND host =
        CreateWindowExA(0, "STATIC", "chart bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth * 2 + 30,
                        kHeight + 20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    CWnd hostWnd;
    hostWnd.Attach(host);
    HWND plainWindow =
        CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, kWidth + 20, 10, kWidth, kHeight,
                        host, nullptr, GetModuleHandleA(nullptr), nullptr);
    for (int points : {60, 600, 6000}) {
        VEK_Chart chart;
        chart.Create(WS_CHILD | WS_VISIBLE, 10, 10, kWidth, kHeight, kBackground, &hostWnd, nullptr,
                     0);
        Fill(chart, points);
        PlainGdi plain(plainWindow, points);
        PumpMessages();
        chart.Redraw();
        plain.Draw();
        Samples product, floor;
        for (int round = 0; round < rounds; ++round) {
            for (int order = 0; order < 2; ++order) {
                const bool chartNow = (round + order) % 2 == 0;
                Stopwatch watch;
                for (int i = 0; i < draws; ++i) {
                    if (chartNow) {
                        chart.Redraw();
                        GdiFlush();
                    } else {
                        plain.Draw();
                    }
                }
                (chartNow ? product : floor).Add(watch.Ms() / draws);
            }
        }
        char what[64];
        std::snprintf(what, sizeof(what), "chart redraw, %d points", points);
        PrintPair(what, "ms", product, floor);
        chart.DestroyWindow();
    }
    hostWnd.Detach();
    DestroyWindow(host);
    return 0;
}
