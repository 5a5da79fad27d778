// VEK_Chart: a child window plotting series of (x, y) points as lines, filled
// areas or bars, with an optional title, grid, ticks, axis labels and axis lines.
// Records, constants and the data operations: VEK_ChartData.h.
#pragma once
#include <appfw/appfw.h>

#include <framework/VEK_ChartData.h>

class VEK_Chart : public CWnd, public VEK_ChartData {
    DECLARE_DYNAMIC(VEK_Chart)

public:
    VEK_Chart();
    ~VEK_Chart() override;

    // 0 created, 1 the window could not be created.
    int Create(DWORD style, int x, int y, int width, int height, COLORREF background, CWnd* parent,
               const VEK_CHART_RANGE* initial, DWORD exStyle);
    int SetTitle(const VEK_CHART_TITLE_INFO* title, BYTE show);
    // Draws the whole control: 0 drawn (or no window to draw), 1 no device context.
    int Redraw();
    // Redraw, but only while the chart can be seen: it and its parents shown and its
    // top-level window not minimised. Hidden, it draws itself once shown (WM_PAINT).
    int RedrawIfVisible();

    // The framework's SetWindowPos, keeping the client rectangle current; 0 without a window.
    virtual BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height,
                              UINT flags);

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);

    // Data to plot pixels, with the axis ranges read once for a whole series.
    struct ScreenMap {
        double minX, minY, width, height;
        RECT plot;
        void Map(const VEK_CHART_2DPOINT& point, int* x, int* y) const;
    };
    ScreenMap GetScreenMap() const;

    // Steps of the drawing.
    void MapToScreen(const VEK_CHART_2DPOINT* point, int* x, int* y) const;
    int DrawTitle(CDC* dc);
    int DrawAxes(CDC* dc);
    int DrawLine(int series, CDC* dc);
    int DrawArea(int series, CDC* dc);
    int DrawVerticalBars(int series, CDC* dc);
    int DrawHorizontalBars(int series, CDC* dc);

    CGdiHandle<HBRUSH> m_hBackgroundBrush;
    RECT m_rcPlot;
    RECT m_rcClient;

private:
    void DrawChart(CDC* dc);
    int DrawBars(int series, CDC* dc, bool vertical);
    // Steps of DrawAxes.
    struct AxisLabels;
    void DrawGrid(CDC* dc);
    void ReserveLabelRoom(const AxisLabels& x, const AxisLabels& y);
    void DrawGridLines(CDC* dc, const AxisLabels& axis, double every);
    void RefreshClientRect();

    DECLARE_MESSAGE_MAP()
};
