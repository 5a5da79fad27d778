/*
 * Stores the points of each series beside its record and keeps running minima and maxima, per
 * series and for the whole chart, from which the drawing code scales its axes. m_series and
 * m_points run in parallel, so adding or removing a series changes both. AddPoint and RemovePoint
 * alter the storage first and then call OnPointAdded or OnPointRemoved, which bring the ranges up
 * to date. SetAxisRange picks where each axis takes its range from, and Resolve looks that up on
 * demand. GDI objects handed in belong to the chart and go to Release once their holder has let go
 * of them.
 */
#include <framework/VEK_ChartData.h>

#include <algorithm>
#include <cstring>
#include <exception>

VEK_CHART_RANGE VEK_ChartEmptyRange() {
    // Minimum above maximum marks the range as empty: the first value compared, say 5, is below
    // DBL_MAX and above -DBL_MAX, so it becomes both ends.
    return VEK_CHART_RANGE{DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
}

namespace {

VEK_CHART_RANGE RangeOf(const VEK_CHART_SERIES_INFO& s) {
    return VEK_CHART_RANGE{s.minX, s.maxX, s.minY, s.maxY};
}

void SetEmptyX(VEK_CHART_SERIES_INFO& s) {
    s.minX = DBL_MAX;
    s.maxX = -DBL_MAX;
}

// Vertical bars stand on y = 0, so 0 belongs to their range from the start.
void SetEmptyY(VEK_CHART_SERIES_INFO& s) {
    s.minY = (s.flags & VEK_CHART_SERIES_VBARS) ? 0.0 : DBL_MAX;
    s.maxY = -DBL_MAX;
}

}  // namespace

VEK_ChartData::VEK_ChartData()
    : m_extremes(VEK_ChartEmptyRange()), m_fixedRange(VEK_ChartEmptyRange()),
      m_nXRangeMode(VEK_CHART_RANGE_AUTO), m_nYRangeMode(VEK_CHART_RANGE_AUTO),
      m_xSource{RangeSource::Extremes, 0}, m_ySource{RangeSource::Extremes, 0}, m_bShowTitle(0),
      m_bShowAxes(0), m_axes(), m_title() {}

VEK_ChartData::~VEK_ChartData() {
    std::vector<HGDIOBJ> owned = {m_title.font, m_axes.labelPen, m_axes.gridPen, m_axes.axisPen};
    for (const VEK_CHART_SERIES_INFO& s : m_series) {
        owned.push_back(s.pen);
        owned.push_back(s.brush);
    }
    // The holders are cleared before Release, since Holds would otherwise still find the handles
    // and nothing would be deleted.
    m_title.font = nullptr;
    m_axes.labelPen = m_axes.gridPen = m_axes.axisPen = nullptr;
    m_series.clear();
    m_points.clear();
    Release(owned);
}

bool VEK_ChartData::IsSeries(int series) const { return series >= 0 && series < GetSeriesCount(); }

const VEK_CHART_SERIES_INFO* VEK_ChartData::GetSeries(int series) const {
    return IsSeries(series) ? &m_series[series] : nullptr;
}

// The pointer leads into the series' own storage, so growth in AddPoint or a removed series can
// invalidate it. Only the first count entries are points; the slots after them are spare.
const VEK_CHART_2DPOINT* VEK_ChartData::GetPoints(int series) const {
    return IsSeries(series) ? m_points[series].data() : nullptr;
}

bool VEK_ChartData::Holds(HGDIOBJ obj) const {
    if (obj == m_title.font || obj == m_axes.labelPen || obj == m_axes.gridPen ||
        obj == m_axes.axisPen)
        return true;
    for (const VEK_CHART_SERIES_INFO& s : m_series)
        if (obj == s.pen || obj == s.brush) return true;
    return false;
}

// By hand: the chart takes every pen, brush and font it is given, and one object may be
// given to several series and the axes at once, so an object goes only when nothing holds
// it any more, which no single-owner type can tell.
void VEK_ChartData::Release(std::vector<HGDIOBJ> objs) {
    // Sorting brings equal handles together so that one of each remains; a pen shared by two
    // removed series would otherwise be deleted twice.
    std::sort(objs.begin(), objs.end());
    objs.erase(std::unique(objs.begin(), objs.end()), objs.end());
    for (HGDIOBJ obj : objs)
        if (obj && !Holds(obj)) DeleteObject(obj);
}

void VEK_ChartData::StoreTitle(const VEK_CHART_TITLE_INFO* title, BYTE show) {
    // A null record hides the title but leaves its font owned by the chart.
    if (!title) {
        m_title.length = m_title.width = m_title.height = 0;
        m_bShowTitle = 0;
        return;
    }
    HGDIOBJ oldFont = m_title.font;
    m_title = *title;
    m_title.text[sizeof(m_title.text) - 1] = '\0';
    m_title.length = static_cast<int>(std::strlen(m_title.text));
    m_title.width = m_title.height = 0;
    m_bShowTitle = show;
    // Runs after the new record is stored, so a font passed in again is found held and survives.
    Release({oldFont});
}

void VEK_ChartData::SetTitleExtent(int width, int height) {
    m_title.width = width;
    m_title.height = height;
}

int VEK_ChartData::SetAxes(const VEK_CHART_AXES_INFO* axes, BYTE show) {
    if (!axes) {
        m_bShowAxes = 0;
        return 0;
    }
    std::vector<HGDIOBJ> old = {m_axes.labelPen, m_axes.gridPen, m_axes.axisPen};
    m_axes = *axes;
    m_axes.xFormat[sizeof(m_axes.xFormat) - 1] = '\0';
    m_axes.yFormat[sizeof(m_axes.yFormat) - 1] = '\0';
    m_bShowAxes = show;
    Release(old);
    return 0;
}

void VEK_ChartData::SetInitialExtremes(const VEK_CHART_RANGE* initial) {
    m_extremes = initial ? *initial : VEK_ChartEmptyRange();
}

int VEK_ChartData::SetAxisRange(int xMode, int yMode, int xSeries, int ySeries,
                                const VEK_CHART_RANGE* fixed) {
    m_nXRangeMode = xMode;
    m_nYRangeMode = yMode;
    // Every set bit assigns the source in turn, so the last one wins; x is
    // settled before y, and a bad argument stops the call where it is found.
    if (xMode & VEK_CHART_RANGE_FIXED) {
        if (!fixed) return 3;
        m_fixedRange.minX = fixed->minX;
        m_fixedRange.maxX = fixed->maxX;
        m_xSource = {RangeSource::Fixed, 0};
    }
    // With FIXED and AUTO both set, the fixed limits are stored but the axis follows the extremes.
    if (xMode & VEK_CHART_RANGE_AUTO) m_xSource = {RangeSource::Extremes, 0};
    if (xMode & VEK_CHART_RANGE_SERIES) {
        if (!IsSeries(xSeries)) return 3;
        m_xSource = {RangeSource::Series, xSeries};
    }
    // No source yet: UseSeriesRange fills it in for each series as it is drawn.
    if (xMode & VEK_CHART_RANGE_PERSERIES) m_xSource = {RangeSource::None, 0};

    if (yMode & VEK_CHART_RANGE_FIXED) {
        if (!fixed) return 3;
        m_fixedRange.minY = fixed->minY;
        m_fixedRange.maxY = fixed->maxY;
        m_ySource = {RangeSource::Fixed, 0};
    }
    if (yMode & VEK_CHART_RANGE_AUTO) m_ySource = {RangeSource::Extremes, 0};
    if (yMode & VEK_CHART_RANGE_SERIES) {
        if (!IsSeries(ySeries)) return 3;
        m_ySource = {RangeSource::Series, ySeries};
    }
    if (yMode & VEK_CHART_RANGE_PERSERIES) m_ySource = {RangeSource::None, 0};
    return 0;
}

VEK_CHART_RANGE VEK_ChartData::Resolve(const RangeSource& src) const {
    switch (src.kind) {
    case RangeSource::Fixed:
        return m_fixedRange;
    case RangeSource::Extremes:
        return m_extremes;
    case RangeSource::Series:
        // Checked again because the series may have been removed after the source was chosen.
        if (IsSeries(src.series)) return RangeOf(m_series[src.series]);
        break;
    case RangeSource::None:
        break;
    }
    return VEK_ChartEmptyRange();
}

// Tests the mode bits and not the source, which stops being None once the first series has been
// drawn.
void VEK_ChartData::UseSeriesRange(int series) {
    if (m_nXRangeMode & VEK_CHART_RANGE_PERSERIES) m_xSource = {RangeSource::Series, series};
    if (m_nYRangeMode & VEK_CHART_RANGE_PERSERIES) m_ySource = {RangeSource::Series, series};
}

int VEK_ChartData::AddSeries(VEK_CHART_SERIES_INFO* info) {
    if (!info) return -1;
    std::vector<VEK_CHART_2DPOINT> slots;
    try {
        slots.resize(info->capacity, VEK_CHART_2DPOINT{0.0, 0.0});
        // Both vectors get room before either changes, so a failed allocation returns -1 with
        // their lengths still equal.
        m_points.reserve(m_points.size() + 1);
        m_series.reserve(m_series.size() + 1);
    } catch (const std::exception&) {
        return -1;
    }
    // With a step of 0 a full series could not gain a slot in AddPoint.
    if (info->growBy == 0) info->growBy = 1;
    info->count = 0;
    SetEmptyX(*info);
    SetEmptyY(*info);
    m_points.push_back(std::move(slots));
    m_series.push_back(*info);
    return static_cast<int>(m_series.size()) - 1;
}

int VEK_ChartData::RemoveSeries(int index) {
    if (index == -1) {
        RemoveAllSeries();
        return 0;
    }
    if (!IsSeries(index)) return 2;
    // Later series move down: removing 0 of three turns 1 and 2 into 0 and 1, so indices kept by
    // callers shift.
    std::vector<HGDIOBJ> owned = {m_series[index].pen, m_series[index].brush};
    m_points.erase(m_points.begin() + index);
    m_series.erase(m_series.begin() + index);
    Release(owned);
    return 0;
}

void VEK_ChartData::RemoveAllSeries() {
    std::vector<HGDIOBJ> owned;
    for (const VEK_CHART_SERIES_INFO& s : m_series) {
        owned.push_back(s.pen);
        owned.push_back(s.brush);
    }
    m_points.clear();
    m_series.clear();
    Release(owned);
}

int VEK_ChartData::AddPoint(int series, double x, double y) {
    if (!IsSeries(series)) return 2;
    VEK_CHART_SERIES_INFO& s = m_series[series];
    if (s.count < s.capacity) {
        s.count += 1;
    } else if (s.flags & VEK_CHART_SERIES_SCROLL) {
        // A scrolling series without slots has nowhere to keep a point.
        if (s.capacity == 0) return 0;
        // A full series of 1, 2, 3 becomes 2, 3 here, and the new point takes the freed last slot.
        RemovePoint(series, 0);
        if (!IsSeries(series)) return 0;  // an override of OnPointRemoved took it
        // Indexed afresh and not through s, which dangles if the override changed m_series.
        m_series[series].count = m_series[series].capacity;
    } else {
        // Added in 64 bits, since 0xFFFFFFFF + 1 would wrap to 0 in a DWORD. With capacity 4 and
        // growBy 2, the fifth point makes 6 slots and a count of 5.
        const unsigned long long grown = static_cast<unsigned long long>(s.capacity) + s.growBy;
        if (grown > 0xFFFFFFFFull) return 1;
        try {
            m_points[series].resize(static_cast<size_t>(grown), VEK_CHART_2DPOINT{0.0, 0.0});
        } catch (const std::exception&) {
            return 1;
        }
        s.capacity = static_cast<DWORD>(grown);
        s.count += 1;
    }
    VEK_CHART_2DPOINT& slot = m_points[series][m_series[series].count - 1];
    slot = VEK_CHART_2DPOINT{x, y};
    // A local copy keeps the pointer valid even if the storage changes during the call.
    const VEK_CHART_2DPOINT added = slot;
    OnPointAdded(series, &added);
    return 0;
}

int VEK_ChartData::RemovePoint(int series, int point) {
    if (!IsSeries(series)) return 2;
    VEK_CHART_SERIES_INFO& s = m_series[series];
    if (point < 0 || static_cast<DWORD>(point) >= s.count) return 2;
    std::vector<VEK_CHART_2DPOINT>& pts = m_points[series];
    // Copied now because the shift below overwrites the slot and OnPointRemoved still needs the
    // value.
    const VEK_CHART_2DPOINT removed = pts[point];
    // The array keeps all its slots, so the next AddPoint stores inside it.
    std::copy(pts.begin() + point + 1, pts.begin() + s.count, pts.begin() + point);
    // Of four points, removing index 1 moves 2 and 3 down one, clears slot 3 and leaves a count of
    // 3.
    pts[s.count - 1] = VEK_CHART_2DPOINT{0.0, 0.0};
    s.count -= 1;
    OnPointRemoved(series, &removed);
    return 0;
}

int VEK_ChartData::OnPointAdded(int series, const VEK_CHART_2DPOINT* p) {
    if (!IsSeries(series) || !p) return 0;
    VEK_CHART_SERIES_INFO& s = m_series[series];
    // Separate tests, not else branches, because the first point of an empty range must set both
    // ends.
    if (s.maxX < p->x) s.maxX = p->x;
    if (s.minX > p->x) s.minX = p->x;
    if (s.maxY < p->y) s.maxY = p->y;
    if (s.minY > p->y) s.minY = p->y;
    if (m_extremes.maxX < p->x) m_extremes.maxX = p->x;
    if (m_extremes.minX > p->x) m_extremes.minX = p->x;
    if (m_extremes.maxY < p->y) m_extremes.maxY = p->y;
    if (m_extremes.minY > p->y) m_extremes.minY = p->y;
    return 0;
}

// Needs at least one point left, as p[n - 1] is read. A series flagged as ordered takes its new
// extreme from an end of the array without a scan; if both order flags are set, descending wins.
void VEK_ChartData::RescanSeriesX(int series, const VEK_CHART_2DPOINT& r) {
    VEK_CHART_SERIES_INFO& s = m_series[series];
    const VEK_CHART_2DPOINT* p = m_points[series].data();
    const DWORD n = s.count;
    if (s.flags & VEK_CHART_SERIES_XDESC) {
        if (s.minX == r.x) s.minX = p[n - 1].x;
        if (s.maxX == r.x) s.maxX = p[0].x;
    } else if (s.flags & VEK_CHART_SERIES_XASC) {
        if (s.minX == r.x) s.minX = p[0].x;
        if (s.maxX == r.x) s.maxX = p[n - 1].x;
    } else {
        if (s.minX == r.x) {
            // No remaining point lies above maxX, so the search can start there: 1, 4, 9 losing 1
            // goes from 9 down to 4.
            s.minX = s.maxX;
            for (DWORD i = 0; i < n; ++i)
                if (p[i].x < s.minX) s.minX = p[i].x;
        }
        if (s.maxX == r.x) {
            s.maxX = s.minX;
            for (DWORD i = 0; i < n; ++i)
                if (p[i].x > s.maxX) s.maxX = p[i].x;
        }
    }
}

void VEK_ChartData::RescanSeriesY(int series, const VEK_CHART_2DPOINT& r) {
    VEK_CHART_SERIES_INFO& s = m_series[series];
    const VEK_CHART_2DPOINT* p = m_points[series].data();
    const DWORD n = s.count;
    // An extreme is searched for again only if the removed point sat on it; any other removal
    // costs no scan.
    if (s.minY == r.y) {
        s.minY = s.maxY;
        for (DWORD i = 0; i < n; ++i)
            if (p[i].y < s.minY) s.minY = p[i].y;
    }
    if (s.maxY == r.y) {
        s.maxY = s.minY;
        for (DWORD i = 0; i < n; ++i)
            if (p[i].y > s.maxY) s.maxY = p[i].y;
    }
}

int VEK_ChartData::OnPointRemoved(int series, const VEK_CHART_2DPOINT* r) {
    if (!IsSeries(series) || !r) return 0;
    // With this bit set, removals leave the y ranges as wide as they had become, even when the
    // series runs empty.
    const bool noShrink = (m_nYRangeMode & VEK_CHART_RANGE_NOSHRINK) != 0;
    VEK_CHART_SERIES_INFO& s = m_series[series];
    if (s.count == 0) {
        // Nothing left to take extremes from: back to the empty range.
        SetEmptyX(s);
        if (!noShrink) SetEmptyY(s);
    } else {
        RescanSeriesX(series, *r);
        if (!noShrink) RescanSeriesY(series, *r);
    }

    // The series' own ranges are current by now, so the chart's extreme comes from them without
    // visiting points. An empty series holds -DBL_MAX as maxX and cannot win.
    if (m_extremes.maxX == r->x) {
        m_extremes.maxX = m_extremes.minX;
        for (const VEK_CHART_SERIES_INFO& o : m_series)
            if (o.maxX > m_extremes.maxX) m_extremes.maxX = o.maxX;
    }
    if (m_extremes.minX == r->x) {
        m_extremes.minX = m_extremes.maxX;
        for (const VEK_CHART_SERIES_INFO& o : m_series)
            if (o.minX < m_extremes.minX) m_extremes.minX = o.minX;
    }
    if (!noShrink) {
        if (m_extremes.maxY == r->y) {
            m_extremes.maxY = m_extremes.minY;
            for (const VEK_CHART_SERIES_INFO& o : m_series)
                if (o.maxY > m_extremes.maxY) m_extremes.maxY = o.maxY;
        }
        if (m_extremes.minY == r->y) {
            m_extremes.minY = m_extremes.maxY;
            for (const VEK_CHART_SERIES_INFO& o : m_series)
                if (o.minY < m_extremes.minY) m_extremes.minY = o.minY;
        }
    }
    return 0;
}
