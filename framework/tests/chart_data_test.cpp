// The chart's data without a window: storage, scrolling and growth, extremes,
// axis range sources, return codes and ownership of the GDI objects handed in.
#include <framework/VEK_ChartData.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

VEK_CHART_SERIES_INFO Series(DWORD flags, DWORD capacity, DWORD growBy = 0) {
    // Zeroing leaves pen and brush null, so a series made here hands the chart no GDI objects.
    VEK_CHART_SERIES_INFO s = {};
    s.flags = flags;
    s.visible = 1;
    s.capacity = capacity;
    s.growBy = growBy;
    return s;
}

int Add(VEK_ChartData& c, DWORD flags, DWORD capacity, DWORD growBy = 0) {
    // AddSeries writes back into the record it is given. That copy is dropped here, so tests that
    // use Add read the state through GetSeries instead.
    VEK_CHART_SERIES_INFO s = Series(flags, capacity, growBy);
    return c.AddSeries(&s);
}

std::vector<double> Xs(const VEK_ChartData& c, int series) {
    std::vector<double> out;
    const VEK_CHART_2DPOINT* p = c.GetPoints(series);
    // The points are read up to count, not capacity, since the slots after count hold no valid
    // points.
    for (DWORD i = 0; i < c.GetSeries(series)->count; ++i) out.push_back(p[i].x);
    return out;
}

// Exact comparison works because the expected extremes are stored point values or set limits, not
// results of rounding arithmetic.
void ExpectRange(const VEK_CHART_RANGE& r, double minX, double maxX, double minY, double maxY) {
    EXPECT_EQ(minX, r.minX);
    EXPECT_EQ(maxX, r.maxX);
    EXPECT_EQ(minY, r.minY);
    EXPECT_EQ(maxY, r.maxY);
}

void ExpectSeriesRange(const VEK_ChartData& c, int series, double minX, double maxX, double minY,
                       double maxY) {
    const VEK_CHART_SERIES_INFO* s = c.GetSeries(series);
    // A bad index ends this helper before the null record is read.
    ASSERT_NE(nullptr, s);
    ExpectRange(VEK_CHART_RANGE{s->minX, s->maxX, s->minY, s->maxY}, minX, maxX, minY, maxY);
}

// Exposes the initial range that Create gives a windowed chart.
class InitialRangeChart : public VEK_ChartData {
public:
    // Sets a starting range without creating a window, so the tests can see how it mixes with the
    // extremes of real points.
    explicit InitialRangeChart(const VEK_CHART_RANGE& r) { SetInitialExtremes(&r); }
};

}  // namespace

TEST(ChartSeries, AddSeriesResetsTheRecordAndReturnsIndices) {
    VEK_ChartData c;
    VEK_CHART_SERIES_INFO s = Series(VEK_CHART_SERIES_LINE, 4, 0);
    // The stale count and extremes must be overwritten by AddSeries, in the caller's record as
    // well as in the stored one.
    s.count = 7;
    s.minX = s.maxX = s.minY = s.maxY = 3.0;
    EXPECT_EQ(0, c.AddSeries(&s));
    // A growBy of 0 becomes 1; otherwise a full growing series could never gain a slot.
    EXPECT_EQ(1u, s.growBy);
    EXPECT_EQ(0u, s.count);
    // The empty range is inverted: any first value is below DBL_MAX and above -DBL_MAX, so it
    // replaces both ends at once without a special case.
    ExpectRange(VEK_CHART_RANGE{s.minX, s.maxX, s.minY, s.maxY}, DBL_MAX, -DBL_MAX, DBL_MAX,
                -DBL_MAX);

    VEK_CHART_SERIES_INFO bars = Series(VEK_CHART_SERIES_VBARS, 4, 3);
    EXPECT_EQ(1, c.AddSeries(&bars));
    EXPECT_EQ(3u, bars.growBy);
    // Vertical bars stand on zero, so their minY starts at 0 and not at DBL_MAX. An empty bar
    // series is therefore inverted in x, while its y runs from 0 to -DBL_MAX.
    EXPECT_EQ(0.0, bars.minY);
    ExpectSeriesRange(c, 1, DBL_MAX, -DBL_MAX, 0.0, -DBL_MAX);
    EXPECT_EQ(2, c.GetSeriesCount());
}

TEST(ChartSeries, ScrollingSeriesOfSixtyFedSixtyOnePointsHoldsTwoToSixtyOne) {
    VEK_ChartData c;
    ASSERT_EQ(0, Add(c, VEK_CHART_SERIES_AREA | VEK_CHART_SERIES_SCROLL, 60));
    // Points 1 to 60 fill the slots; point 61 pushes out the oldest, x = 1, instead of growing the
    // series.
    for (int i = 1; i <= 61; ++i) ASSERT_EQ(0, c.AddPoint(0, i, i * 10.0));
    const VEK_CHART_SERIES_INFO* s = c.GetSeries(0);
    EXPECT_EQ(60u, s->count);
    EXPECT_EQ(60u, s->capacity);
    const VEK_CHART_2DPOINT* p = c.GetPoints(0);
    for (int i = 0; i < 60; ++i) {
        // The points stay in order of arrival with the oldest at index 0, so p[0].x is 2 and
        // p[59].x is 61.
        EXPECT_EQ(i + 2.0, p[i].x) << i;
        EXPECT_EQ((i + 2) * 10.0, p[i].y) << i;
    }
    // The dropped point (1, 10) held both minima, so they move up to 2 and 20. The chart-wide
    // extremes follow in the same call.
    ExpectSeriesRange(c, 0, 2, 61, 20, 610);
    ExpectRange(c.GetExtremes(), 2, 61, 20, 610);
}

TEST(ChartSeries, GrowingSeriesAddGrowBySlotsWhenFull) {
    struct Case {
        DWORD capacity, growBy;
        int points;
        DWORD wantCapacity;
    } cases[] = {
        {0, 0, 3, 3},                               // growBy 0 is taken as 1: one slot per point
        {0, 5, 1, 5}, {0, 5, 6, 10}, {2, 4, 2, 2},  // not yet full
        {2, 4, 3, 6},
    };
    // Capacity 0 with growBy 5 becomes 5 at the first point and 10 at the sixth. Capacity 2 with
    // growBy 4 stays 2 for two points and becomes 6 at the third.
    for (const Case& k : cases) {
        VEK_ChartData c;
        ASSERT_EQ(0, Add(c, VEK_CHART_SERIES_LINE, k.capacity, k.growBy));
        for (int i = 0; i < k.points; ++i) ASSERT_EQ(0, c.AddPoint(0, i, -i));
        const VEK_CHART_SERIES_INFO* s = c.GetSeries(0);
        EXPECT_EQ(k.wantCapacity, s->capacity) << k.capacity << "/" << k.growBy << "/" << k.points;
        EXPECT_EQ(static_cast<DWORD>(k.points), s->count);
        std::vector<double> want;
        for (int i = 0; i < k.points; ++i) want.push_back(i);
        // The earlier points must survive a move to larger storage, in the same order.
        EXPECT_EQ(want, Xs(c, 0));
    }
}

TEST(ChartSeries, ScrollingSeriesOfCapacityZeroStoresNothing) {
    VEK_ChartData c;
    ASSERT_EQ(0, Add(c, VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL, 0));
    // A scrolling series can't grow, so with no slots the point is dropped. The call still returns
    // 0, and the dropped value must not reach the extremes.
    EXPECT_EQ(0, c.AddPoint(0, 1, 1));
    EXPECT_EQ(0, c.AddPoint(0, 2, 2));
    EXPECT_EQ(0u, c.GetSeries(0)->count);
    EXPECT_EQ(0u, c.GetSeries(0)->capacity);
    ExpectSeriesRange(c, 0, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);
    ExpectRange(c.GetExtremes(), DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);
}

TEST(ChartSeries, BadIndicesReturnTwoAndChangeNothing) {
    VEK_ChartData c;
    Add(c, VEK_CHART_SERIES_LINE, 4);
    Add(c, VEK_CHART_SERIES_LINE, 4);
    c.AddPoint(0, 1, 1);
    // The code for a bad index is 2, whether the series or the point is wrong and whether the
    // index is negative or too high. RemoveSeries(-1) is the exception: it removes all series.
    EXPECT_EQ(2, c.AddPoint(5, 9, 9));
    EXPECT_EQ(2, c.AddPoint(-1, 9, 9));
    EXPECT_EQ(2, c.RemovePoint(0, 1));  // only point 0 exists
    EXPECT_EQ(2, c.RemovePoint(0, -1));
    EXPECT_EQ(2, c.RemovePoint(2, 0));
    EXPECT_EQ(2, c.RemoveSeries(2));
    EXPECT_EQ(2, c.RemoveSeries(-2));
    EXPECT_EQ(2, c.GetSeriesCount());
    EXPECT_EQ(1u, c.GetSeries(0)->count);
    EXPECT_EQ(0u, c.GetSeries(1)->count);
    // The refused (9, 9) must not have widened the chart, which still covers just the one stored
    // point (1, 1).
    ExpectRange(c.GetExtremes(), 1, 1, 1, 1);
}

TEST(ChartSeries, RemovePointKeepsTheSlotsSoLaterPointsFit) {
    VEK_ChartData c;
    Add(c, VEK_CHART_SERIES_LINE, 3);
    for (int i = 1; i <= 3; ++i) c.AddPoint(0, i, i);
    // Removing x = 2 closes the gap, but the capacity stays 3, so the next point fits without
    // growing.
    ASSERT_EQ(0, c.RemovePoint(0, 1));
    EXPECT_EQ((std::vector<double>{1, 3}), Xs(c, 0));
    ASSERT_EQ(0, c.AddPoint(0, 4, 4));
    ASSERT_EQ(0, c.AddPoint(0, 5, 5));  // full again: grows by one
    EXPECT_EQ((std::vector<double>{1, 3, 4, 5}), Xs(c, 0));
    // The capacity was full at 3 and growBy was 0, taken as 1, which makes 4.
    EXPECT_EQ(4u, c.GetSeries(0)->capacity);
}

TEST(ChartSeries, RemoveSeriesMovesLaterSeriesDownAndMinusOneRemovesAll) {
    VEK_ChartData c;
    for (int i = 0; i < 3; ++i) {
        Add(c, VEK_CHART_SERIES_LINE, 2);
        // The series get x values 0, 100 and 200, so the x of a point tells which series it came
        // from after the indices move.
        c.AddPoint(i, i * 100.0, 0);
    }
    EXPECT_EQ(0, c.RemoveSeries(1));
    ASSERT_EQ(2, c.GetSeriesCount());
    // The former series 2 now answers to index 1. Callers that keep series numbers must adjust
    // them after a removal.
    EXPECT_EQ(200.0, c.GetPoints(1)[0].x);
    // The chart-wide extremes are left as they were.
    EXPECT_EQ(0.0, c.GetExtremes().minX);
    EXPECT_EQ(200.0, c.GetExtremes().maxX);
    EXPECT_EQ(0, c.RemoveSeries(-1));
    EXPECT_EQ(0, c.GetSeriesCount());
    // With no series left, even index 0 is out of range.
    EXPECT_EQ(2, c.AddPoint(0, 1, 1));
    EXPECT_EQ(0, Add(c, VEK_CHART_SERIES_LINE, 2));  // indices start again at 0
}

TEST(ChartExtremes, RemovingTheOnlyMinimumRescansSeriesAndChart) {
    VEK_ChartData c;
    Add(c, VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL, 3);
    Add(c, VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL, 3);
    // This point of the other series has to count in the rescan: it keeps the chart's minX at 0
    // after series 0 has moved on to x = 1.
    c.AddPoint(1, 0, 5);
    const double ys[] = {1, 7, 4, 6};  // the fourth point scrolls out the only minimum
    for (int i = 0; i < 4; ++i) c.AddPoint(0, i, ys[i]);
    // Series 0 now holds y 7, 4 and 6 at x 1 to 3. Together with (0, 5) from series 1 that makes
    // the chart 0 to 3 in x and 4 to 7 in y.
    ExpectSeriesRange(c, 0, 1, 3, 4, 7);
    ExpectRange(c.GetExtremes(), 0, 3, 4, 7);
}

TEST(ChartExtremes, NoShrinkKeepsTheOldMinimum) {
    VEK_ChartData c;
    Add(c, VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL, 3);
    // The mode is set before the first point because it governs what happens when a point is
    // removed later.
    ASSERT_EQ(0, c.SetAxisRange(VEK_CHART_RANGE_AUTO,
                                VEK_CHART_RANGE_AUTO | VEK_CHART_RANGE_NOSHRINK, 0, 0, nullptr));
    const double ys[] = {1, 7, 4, 6, 5};
    for (int i = 0; i < 5; ++i) c.AddPoint(0, i, ys[i]);
    // x follows the points; y keeps 1 (and 7) although both have scrolled out.
    ExpectSeriesRange(c, 0, 2, 4, 1, 7);
    ExpectRange(c.GetExtremes(), 2, 4, 1, 7);
}

TEST(ChartExtremes, ExtremesChangeOnlyWhenTheRemovedValueWasTheExtreme) {
    // The chart-wide extremes start as the initial range and stay on it until
    // a removed point held exactly that value.
    InitialRangeChart c(VEK_CHART_RANGE{0, 20, 0, 100});
    // Four slots hold all three points, so the explicit RemovePoint calls below are the sole
    // removals.
    Add(c, VEK_CHART_SERIES_LINE, 4);
    c.AddPoint(0, 5, 10);
    c.AddPoint(0, 20, 100);
    c.AddPoint(0, 7, 50);
    c.RemovePoint(0, 0);  // (5, 10): the series' minima, not the chart's
    // The series rescans because 5 and 10 were its own minima. The chart's minima are 0 and 0,
    // which the removed point didn't hold, so its range stands.
    ExpectSeriesRange(c, 0, 7, 20, 50, 100);
    ExpectRange(c.GetExtremes(), 0, 20, 0, 100);
    c.RemovePoint(0, 0);  // (20, 100): held maxX and maxY everywhere
    // One point, (7, 50), is left, so the series' minimum and maximum coincide.
    ExpectSeriesRange(c, 0, 7, 7, 50, 50);
    // Recomputed from the series alone, no longer including the initial range.
    ExpectRange(c.GetExtremes(), 0, 7, 0, 50);
}

TEST(ChartExtremes, EmptiedSeriesReturnsToTheEmptyRange) {
    VEK_ChartData c;
    Add(c, VEK_CHART_SERIES_LINE, 2);
    Add(c, VEK_CHART_SERIES_VBARS, 2);
    c.AddPoint(0, 3, 4);
    c.AddPoint(1, 5, 6);
    // Removing the last point has to restore the empty range, or the next point would be merged
    // with extremes of points that are gone.
    c.RemovePoint(0, 0);
    c.RemovePoint(1, 0);
    ExpectSeriesRange(c, 0, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);
    // For bars the empty range has minY 0, the same as right after AddSeries.
    ExpectSeriesRange(c, 1, DBL_MAX, -DBL_MAX, 0.0, -DBL_MAX);
}

TEST(ChartExtremes, VerticalBarsKeepZeroInTheirRange) {
    VEK_ChartData c;
    Add(c, VEK_CHART_SERIES_VBARS | VEK_CHART_SERIES_SCROLL, 2);
    c.AddPoint(0, 0, 5);
    c.AddPoint(0, 1, 8);
    // The smallest y stored is 5, but minY stays 0, so that an automatic range includes the base
    // of the bars.
    ExpectSeriesRange(c, 0, 0, 1, 0, 8);
    c.AddPoint(0, 2, 6);  // drops (0, 5): its y is no extreme, nothing rescanned
    ExpectSeriesRange(c, 0, 1, 2, 0, 8);
    c.AddPoint(0, 3, 7);  // drops (1, 8), the maximum: maxY rescanned, minY still 0
    ExpectSeriesRange(c, 0, 2, 3, 0, 7);
}

TEST(ChartExtremes, OrderedSeriesTakeXExtremesFromTheEndsWithoutAScan) {
    struct Case {
        const char* name;
        DWORD order;
        double xs[3];
        double wantMinX, wantMaxX;
    } cases[] = {
        // The x values break the promised order on purpose, so a scan would differ.
        {"asc", VEK_CHART_SERIES_XASC, {1, 3, 2}, 3, 3},
        {"desc", VEK_CHART_SERIES_XDESC, {9, 5, 7}, 5, 5},
        {"desc wins", VEK_CHART_SERIES_XASC | VEK_CHART_SERIES_XDESC, {9, 5, 7}, 5, 5},
        {"unordered", 0, {9, 5, 7}, 5, 7},
    };
    for (const Case& k : cases) {
        VEK_ChartData c;
        Add(c, VEK_CHART_SERIES_LINE | k.order, 3);
        for (double x : k.xs) c.AddPoint(0, x, 0);
        // The first point is removed. In "asc" it held the minimum, and the new first value, 3, is
        // taken though 2 is stored. In "desc" it held the maximum, so 5 replaces 9 though 7 is
        // stored.
        c.RemovePoint(0, 0);
        // The end whose value was not removed is left as it was: maxX stays 3 in "asc" and minX
        // stays 5 in the others.
        EXPECT_EQ(k.wantMinX, c.GetSeries(0)->minX) << k.name;
        EXPECT_EQ(k.wantMaxX, c.GetSeries(0)->maxX) << k.name;
    }
    VEK_ChartData c;  // an honest ascending scrolling series
    Add(c, VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL | VEK_CHART_SERIES_XASC, 3);
    // Points 1 and 2 scroll out. When the order is kept, taking the ends gives the same answer as
    // a scan would.
    for (int i = 1; i <= 5; ++i) c.AddPoint(0, i, 0);
    EXPECT_EQ(3.0, c.GetSeries(0)->minX);
    EXPECT_EQ(5.0, c.GetSeries(0)->maxX);
}

TEST(ChartRange, SetAxisRangeChecksXBeforeYAndKeepsWhatWasSet) {
    const VEK_CHART_RANGE first{1, 2, 3, 4};
    const VEK_CHART_RANGE second{10, 20, 30, 40};
    VEK_ChartData c;
    Add(c, VEK_CHART_SERIES_LINE, 4);
    c.AddPoint(0, -5, -6);

    // No fixed record for a fixed x: 3, both modes stored, both sources untouched.
    EXPECT_EQ(3, c.SetAxisRange(VEK_CHART_RANGE_FIXED, VEK_CHART_RANGE_AUTO, 0, 0, nullptr));
    EXPECT_EQ(VEK_CHART_RANGE_FIXED, c.GetXRangeMode());
    EXPECT_EQ(VEK_CHART_RANGE_AUTO, c.GetYRangeMode());
    // Both sources are still automatic and the series holds one point, (-5, -6), so minimum and
    // maximum are equal on both axes.
    ExpectRange(c.GetXRange(), -5, -5, -6, -6);

    ASSERT_EQ(0, c.SetAxisRange(VEK_CHART_RANGE_FIXED, VEK_CHART_RANGE_FIXED, 0, 0, &first));
    // Each getter returns a whole range record, but just the members of its own axis are read
    // here.
    EXPECT_EQ(1.0, c.GetXRange().minX);
    EXPECT_EQ(2.0, c.GetXRange().maxX);
    EXPECT_EQ(3.0, c.GetYRange().minY);
    EXPECT_EQ(4.0, c.GetYRange().maxY);

    // AUTO is taken before the bad series index stops the call; y is never reached.
    EXPECT_EQ(3, c.SetAxisRange(VEK_CHART_RANGE_AUTO | VEK_CHART_RANGE_SERIES,
                                VEK_CHART_RANGE_FIXED, 7, 0, &second));
    // X has already switched to the automatic range, while y still shows 3 to 4 from the first
    // record and not 30 to 40 from the second. A return of 3 therefore doesn't mean that nothing
    // changed.
    EXPECT_EQ(-5.0, c.GetXRange().minX);
    EXPECT_EQ(3.0, c.GetYRange().minY);
    EXPECT_EQ(4.0, c.GetYRange().maxY);

    // A bad y argument after a good x: x is changed, y is not.
    ASSERT_EQ(0, c.SetAxisRange(VEK_CHART_RANGE_FIXED, VEK_CHART_RANGE_FIXED, 0, 0, &first));
    // Series index 9 doesn't exist, but y is checked after x has been applied.
    EXPECT_EQ(3, c.SetAxisRange(VEK_CHART_RANGE_AUTO, VEK_CHART_RANGE_SERIES, 0, 9, nullptr));
    EXPECT_EQ(-5.0, c.GetXRange().minX);
    EXPECT_EQ(3.0, c.GetYRange().minY);
}

TEST(ChartRange, LastSetBitChoosesTheSource) {
    const VEK_CHART_RANGE fixed{0, 0, 0, 1088};
    VEK_ChartData c;
    Add(c, VEK_CHART_SERIES_LINE, 4);
    Add(c, VEK_CHART_SERIES_LINE, 4);
    c.AddPoint(0, 1, 2);
    c.AddPoint(1, 10, 20);

    // The memory chart's setting: x over all points, y from 0 to 1088.
    ASSERT_EQ(0, c.SetAxisRange(VEK_CHART_RANGE_AUTO, VEK_CHART_RANGE_FIXED, 0, 0, &fixed));
    EXPECT_EQ(1.0, c.GetXRange().minX);
    EXPECT_EQ(10.0, c.GetXRange().maxX);
    EXPECT_EQ(0.0, c.GetYRange().minY);
    EXPECT_EQ(1088.0, c.GetYRange().maxY);

    ASSERT_EQ(0, c.SetAxisRange(VEK_CHART_RANGE_FIXED | VEK_CHART_RANGE_SERIES,
                                VEK_CHART_RANGE_AUTO | VEK_CHART_RANGE_FIXED, 1, 0, &fixed));
    // Series 1 has its one point at x = 10. FIXED on its own would have given 0, so SERIES wins
    // over FIXED.
    EXPECT_EQ(10.0, c.GetXRange().minX);
    EXPECT_EQ(2.0, c.GetYRange().minY);  // FIXED (1) is tested before AUTO (2): AUTO wins
    EXPECT_EQ(20.0, c.GetYRange().maxY);

    ASSERT_EQ(0, c.SetAxisRange(VEK_CHART_RANGE_PERSERIES, VEK_CHART_RANGE_SERIES, 0, 0, nullptr));
    ExpectRange(c.GetXRange(), DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);  // set per series when drawn
    // SERIES with index 0 takes the y range of series 0 alone, whose single y is 2; the whole
    // chart would give 20.
    EXPECT_EQ(2.0, c.GetYRange().maxY);
}

TEST(ChartRange, SeriesRangeFollowsTheIndexAcrossRemovals) {
    VEK_ChartData c;
    for (int i = 0; i < 2; ++i) {
        Add(c, VEK_CHART_SERIES_LINE, 4);
        c.AddPoint(i, i * 10.0, i * 10.0);
    }
    // Both axes take their range from series 1. What must be remembered is the index, not the
    // address of the series record.
    ASSERT_EQ(0, c.SetAxisRange(VEK_CHART_RANGE_SERIES, VEK_CHART_RANGE_SERIES, 1, 1, nullptr));
    EXPECT_EQ(10.0, c.GetXRange().minX);
    for (int i = 0; i < 20; ++i) Add(c, VEK_CHART_SERIES_LINE, 4);  // moves the series storage
    // A pointer kept into the old storage would dangle after the move; a lookup by index still
    // finds 10.
    EXPECT_EQ(10.0, c.GetXRange().minX);
    c.RemoveSeries(0);  // index 1 now names a new, empty series
    ExpectRange(c.GetXRange(), DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);
    c.RemoveSeries(-1);  // and then none at all
    // An index that no longer names a series gives the empty range instead of an invalid read.
    ExpectRange(c.GetYRange(), DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);
}

TEST(ChartCallbacks, OverridesSeeEveryAddedAndRemovedPoint) {
    struct Recorder : VEK_ChartData {
        std::vector<double> added, removed;
        int OnPointAdded(int s, const VEK_CHART_2DPOINT* p) override {
            added.push_back(p->x);
            // The override passes the point on to the base class, so the chart's own work on it
            // still takes place.
            return VEK_ChartData::OnPointAdded(s, p);
        }
        int OnPointRemoved(int s, const VEK_CHART_2DPOINT* p) override {
            removed.push_back(p->x);
            return VEK_ChartData::OnPointRemoved(s, p);
        }
    } c;
    VEK_CHART_SERIES_INFO s = Series(VEK_CHART_SERIES_SCROLL, 2);
    c.AddSeries(&s);
    for (int i = 1; i <= 4; ++i) c.AddPoint(0, i, 0);
    EXPECT_EQ((std::vector<double>{1, 2, 3, 4}), c.added);
    // With two slots, adding 3 pushes out 1 and adding 4 pushes out 2. Points dropped by scrolling
    // are reported the same way as those removed by a call.
    EXPECT_EQ((std::vector<double>{1, 2}), c.removed);
    // The extremes are still maintained with both overrides in place.
    EXPECT_EQ(3.0, c.GetSeries(0)->minX);
}

TEST(ChartOwnership, SharedObjectsSurviveUntilTheirLastHolderGoes) {
    // All the objects exist before the first deletion. GDI can reuse the value of a freed handle,
    // so a pen created later could make a deleted one look alive to GetObjectType.
    HPEN shared = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HPEN own = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
    HPEN axis = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HPEN newAxis = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    {
        // The inner scope ends the chart's life before the last checks, so its destructor has to
        // delete whatever it still owns.
        VEK_ChartData c;
        VEK_CHART_SERIES_INFO a = Series(VEK_CHART_SERIES_LINE, 2);
        a.pen = shared;
        a.brush = brush;
        VEK_CHART_SERIES_INFO b = a;  // the same pen and brush given twice
        VEK_CHART_SERIES_INFO d = Series(VEK_CHART_SERIES_LINE, 2);
        d.pen = own;
        c.AddSeries(&a);
        c.AddSeries(&b);
        c.AddSeries(&d);
        VEK_CHART_AXES_INFO axes = {};
        // The shared pen now has four holders: series a, series b and two fields of the axes.
        axes.labelPen = axes.gridPen = shared;
        axes.axisPen = axis;
        c.SetAxes(&axes, 1);

        // Series b still holds the pen and the brush, so removing a may delete neither. Series b
        // moves to index 0 and d to index 1.
        c.RemoveSeries(0);
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(shared));
        EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(brush));
        c.RemoveSeries(1);  // the own pen has no other holder
        // GetObjectType returns 0 for a handle that is no longer a GDI object, which is how these
        // checks see a deletion.
        EXPECT_EQ(0u, GetObjectType(own));

        // Replacing the axes deletes the pens the new record no longer names.
        axes.labelPen = axes.gridPen = nullptr;
        axes.axisPen = newAxis;
        // The old axis pen has no holder left and must go, while the shared pen must survive
        // although both of its axes fields were cleared.
        c.SetAxes(&axes, 1);
        EXPECT_EQ(0u, GetObjectType(axis));
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(shared));  // series 0 holds it
        c.SetAxes(nullptr, 0);  // hides the axes, deletes nothing
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(newAxis));
        EXPECT_FALSE(c.AreAxesShown());
    }
    EXPECT_EQ(0u, GetObjectType(shared));
    EXPECT_EQ(0u, GetObjectType(brush));
    EXPECT_EQ(0u, GetObjectType(newAxis));
}
