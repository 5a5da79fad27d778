// The check that a page's chart, which its timer feeds every tick, is drawn only while
// it can be seen, yet holds every point once it is shown.
#pragma once
#include <gtest/gtest.h>

#include <bvtest/module_host.h>
#include <bvtest/support.h>
#include <bvtest/watch.h>
#include <framework/VEK_Chart.h>

namespace bvtest {

// For each way the page can be put out of sight (otherPage shown instead, the host
// minimised, ...): two ticks add their points to every series unseen and undrawn; shown
// again the chart is drawn, and the next tick draws it as usual.
inline void ExpectChartDrawnOnlyWhileSeen(ModuleHost& host, unsigned page, unsigned otherPage,
                                          VEK_Chart* chart) {
    GetDcWatch draws(host.Module().Handle(), chart->m_hWnd);
    ASSERT_TRUE(draws.Watching());
    auto points = [&] { return chart->GetSeries(0)->count; };
    for (const auto& way : host.WaysOutOfSight(page, otherPage)) {
        SCOPED_TRACE(way.what);
        way.hide();
        const unsigned before = points();
        const int drawn = draws.Count();
        ASSERT_TRUE(WaitFor([&] { return points() >= before + 2; }, 5000));
        EXPECT_EQ(draws.Count(), drawn) << "drawn while it could not be seen";

        way.show();
        EXPECT_TRUE(WaitFor([&] { return draws.Count() > drawn; }, 2000)) << "not drawn when shown";
        for (int s = 1; s < chart->GetSeriesCount(); ++s)
            EXPECT_EQ(chart->GetSeries(s)->count, points()) << "series " << s;
        const int shown = draws.Count();
        const unsigned now = points();
        ASSERT_TRUE(WaitFor([&] { return points() > now; }, 3000));
        EXPECT_GT(draws.Count(), shown) << "a tick on a seen page draws";
    }
}

}  // namespace bvtest
