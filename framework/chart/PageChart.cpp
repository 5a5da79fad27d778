/*
 * Gives a chart its axes: grid lines both ways, numeric y labels and no x labels, with the steps
 * and the x padding chosen by the caller.
 */
#include <framework/PageChart.h>

void SetPageChartAxes(VEK_ChartData& chart, double xStep, double yStep, BYTE xPad) {
    VEK_CHART_AXES_INFO axes = {};
    axes.flags = VEK_CHART_AXES_VGRID | VEK_CHART_AXES_HGRID | VEK_CHART_AXES_YNUM;
    axes.labelPen = CreatePen(PS_SOLID, 0, kChartLabelledGridColour);
    axes.gridPen = CreatePen(PS_SOLID, 0, kChartGridColour);
    axes.axisPen = CreatePen(PS_SOLID, 2, kChartAxisColour);
    axes.xStep = xStep;
    axes.yStep = yStep;
    axes.labelColor = kChartAxisColour;
    axes.xTick = 5;
    axes.yTick = 5;
    axes.yPad = 2;
    axes.xPad = xPad;
    // Not drawn: the flags ask for no x labels.
    lstrcpynA(axes.xFormat, "%H:%M:%S", sizeof(axes.xFormat));
    lstrcpynA(axes.yFormat, "%.0f", sizeof(axes.yFormat));
    // The chart copies the record and takes over the pens, so they are not deleted here.
    chart.SetAxes(&axes, 1);
}
