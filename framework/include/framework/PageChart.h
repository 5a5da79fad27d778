// What the pages' charts share: their colours and their axes. The network statistic and
// memory status pages draw one filled area and lines over the same grid.
#pragma once
#include <windows.h>

#include <framework/VEK_ChartData.h>

// The grid: lines that carry a label, the others, and the two axis lines (whose colour
// the labels share).
constexpr COLORREF kChartLabelledGridColour = RGB(100, 100, 100);
constexpr COLORREF kChartGridColour = RGB(170, 170, 170);
constexpr COLORREF kChartAxisColour = RGB(70, 70, 70);

// The series, in the order the pages add them: the area (its outline and its fill), the
// first line and the second line. The pages' legend squares show the same colours.
constexpr COLORREF kChartAreaPen = RGB(95, 125, 225);
constexpr COLORREF kChartAreaFill = RGB(80, 110, 210);
constexpr COLORREF kChartFirstLine = RGB(230, 90, 80);
constexpr COLORREF kChartSecondLine = RGB(90, 230, 80);

// Gives the chart the pages' axes, shown: grid lines both ways, the y labels as whole
// numbers and no x labels, 5-pixel ticks and a 2-pixel gap beside the y labels;
// xStep and yStep are the values between grid lines, xPad the gap below the plot.
// The chart owns the pens from then on.
void SetPageChartAxes(VEK_ChartData& chart, double xStep, double yStep, BYTE xPad);
