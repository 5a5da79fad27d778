// The chart's records and its data: series storage, extremes, scrolling and
// growth, axis range sources and the GDI objects handed to it. Needs no window,
// so it is usable (and testable) on its own; VEK_Chart adds the window and drawing.
#pragma once
#include <windows.h>
#include <cfloat>
#include <vector>

struct VEK_CHART_2DPOINT {
    double x;
    double y;
};

struct VEK_CHART_RANGE {
    double minX;
    double maxX;
    double minY;
    double maxY;
};

struct VEK_CHART_SERIES_INFO {
    DWORD flags;
    BYTE visible;
    double minX;  // minX..maxY: the series' extremes, set by the chart
    double maxX;
    double minY;
    double maxY;
    DWORD capacity;
    DWORD growBy;
    DWORD count;
    HPEN pen;      // owned by the chart once the series is added
    HBRUSH brush;  // likewise
};

struct VEK_CHART_TITLE_INFO {
    DWORD flags;
    char text[256];
    int length;  // length, width, height: filled by the chart
    int width;
    int height;
    int gap;
    COLORREF color;
    HFONT font;  // owned by the chart
};

struct VEK_CHART_AXES_INFO {
    DWORD flags;
    HPEN labelPen;  // the three pens are owned by the chart
    HPEN gridPen;
    HPEN axisPen;
    double xStep;
    double yStep;
    COLORREF labelColor;
    int xTick;
    int yTick;
    BYTE yPad;
    BYTE xPad;
    char xFormat[64];
    char yFormat[130];
};

// Series flags.
constexpr DWORD VEK_CHART_SERIES_LINE = 0x0001;
constexpr DWORD VEK_CHART_SERIES_HBARS = 0x0002;
constexpr DWORD VEK_CHART_SERIES_VBARS = 0x0004;
constexpr DWORD VEK_CHART_SERIES_AREA = 0x0008;
constexpr DWORD VEK_CHART_SERIES_SCROLL = 0x0100;
constexpr DWORD VEK_CHART_SERIES_HALFBARS = 0x0400;
constexpr DWORD VEK_CHART_SERIES_XASC = 0x1000;
constexpr DWORD VEK_CHART_SERIES_XDESC = 0x2000;

// Title flags.
constexpr DWORD VEK_CHART_TITLE_LEFT = 0x01;
constexpr DWORD VEK_CHART_TITLE_CENTER = 0x02;
constexpr DWORD VEK_CHART_TITLE_RIGHT = 0x04;
constexpr DWORD VEK_CHART_TITLE_TOP = 0x10;
constexpr DWORD VEK_CHART_TITLE_BOTTOM = 0x20;

// Axes flags.
constexpr DWORD VEK_CHART_AXES_VGRID = 0x01;
constexpr DWORD VEK_CHART_AXES_HGRID = 0x02;
constexpr DWORD VEK_CHART_AXES_XNUM = 0x10;
constexpr DWORD VEK_CHART_AXES_YNUM = 0x20;
constexpr DWORD VEK_CHART_AXES_XTIME = 0x40;
constexpr DWORD VEK_CHART_AXES_YTIME = 0x80;

// Range modes (x and y); NOSHRINK combines with a y mode only.
constexpr int VEK_CHART_RANGE_FIXED = 1;
constexpr int VEK_CHART_RANGE_AUTO = 2;
constexpr int VEK_CHART_RANGE_SERIES = 4;
constexpr int VEK_CHART_RANGE_PERSERIES = 8;
constexpr int VEK_CHART_RANGE_NOSHRINK = 0x100;

// minX = minY = DBL_MAX, maxX = maxY = -DBL_MAX.
VEK_CHART_RANGE VEK_ChartEmptyRange();

// Operations return 0 on success, 2 for a series or point index that does not
// exist and 3 for a bad range argument; AddSeries returns the new index or -1.
class VEK_ChartData {
public:
    VEK_ChartData();
    virtual ~VEK_ChartData();
    VEK_ChartData(const VEK_ChartData&) = delete;
    VEK_ChartData& operator=(const VEK_ChartData&) = delete;

    int SetAxes(const VEK_CHART_AXES_INFO* axes, BYTE show);
    int SetAxisRange(int xMode, int yMode, int xSeries, int ySeries, const VEK_CHART_RANGE* fixed);
    int AddSeries(VEK_CHART_SERIES_INFO* info);
    int RemoveSeries(int index);
    void RemoveAllSeries();
    int AddPoint(int series, double x, double y);
    int RemovePoint(int series, int point);

    virtual int OnPointAdded(int series, const VEK_CHART_2DPOINT* point);
    virtual int OnPointRemoved(int series, const VEK_CHART_2DPOINT* removed);

    int GetSeriesCount() const { return static_cast<int>(m_series.size()); }
    // NULL when no series has that index.
    const VEK_CHART_SERIES_INFO* GetSeries(int series) const;
    // The series' point slots (capacity of them, the first count are points); NULL as above.
    const VEK_CHART_2DPOINT* GetPoints(int series) const;
    const VEK_CHART_RANGE& GetExtremes() const { return m_extremes; }
    int GetXRangeMode() const { return m_nXRangeMode; }
    int GetYRangeMode() const { return m_nYRangeMode; }
    // The ranges the axes are drawn against now; the empty range when their
    // source names no existing series.
    VEK_CHART_RANGE GetXRange() const { return Resolve(m_xSource); }
    VEK_CHART_RANGE GetYRange() const { return Resolve(m_ySource); }
    const VEK_CHART_TITLE_INFO& GetTitle() const { return m_title; }
    const VEK_CHART_AXES_INFO& GetAxes() const { return m_axes; }
    bool IsTitleShown() const { return m_bShowTitle != 0; }
    bool AreAxesShown() const { return m_bShowAxes != 0; }

protected:
    // Copies the title record (and takes its font); the caller measures it.
    void StoreTitle(const VEK_CHART_TITLE_INFO* title, BYTE show);
    void SetTitleExtent(int width, int height);
    void SetInitialExtremes(const VEK_CHART_RANGE* initial);
    // Per-series range mode: the axes follow this series while it is drawn.
    void UseSeriesRange(int series);

    VEK_CHART_RANGE m_extremes;
    VEK_CHART_RANGE m_fixedRange;
    int m_nXRangeMode;
    int m_nYRangeMode;

private:
    // Where an axis takes its range. A series is named by index, not by
    // address, so adding or removing series never leaves it dangling.
    struct RangeSource {
        enum Kind { Fixed, Extremes, Series, None } kind;
        int series;
    };
    VEK_CHART_RANGE Resolve(const RangeSource& src) const;
    bool IsSeries(int series) const;
    bool Holds(HGDIOBJ obj) const;
    // Deletes each distinct handle in objs once, unless something in the chart still holds it.
    void Release(std::vector<HGDIOBJ> objs);
    void RescanSeriesX(int series, const VEK_CHART_2DPOINT& r);
    void RescanSeriesY(int series, const VEK_CHART_2DPOINT& r);

    RangeSource m_xSource;
    RangeSource m_ySource;
    BYTE m_bShowTitle;
    BYTE m_bShowAxes;
    VEK_CHART_AXES_INFO m_axes;
    VEK_CHART_TITLE_INFO m_title;
    std::vector<std::vector<VEK_CHART_2DPOINT>> m_points;
    std::vector<VEK_CHART_SERIES_INFO> m_series;
};
