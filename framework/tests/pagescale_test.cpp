// PageScale in a dialog of the pages' font, at 96 DPI and in runs of their own at 120 and
// 144 DPI: 96-DPI pixel values are kept as they are at 96 DPI, follow the dialog units at
// any DPI, and a picture's drawing is the nearest one the resources have.
#include <windows.h>

#include <gtest/gtest.h>

#include <framework/PageScale.h>

#include <bvtest/support.h>

namespace {

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class PageScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const int dpi = bvtest::RequestedDpi()) {
            ASSERT_EQ(bvtest::ScreenDpi(), dpi) << "the run is not at the DPI asked for";
        }
        dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100), nullptr,
                                    NoDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        if (dialog) DestroyWindow(dialog);
    }
    HWND dialog = nullptr;
};

TEST_F(PageScaleTest, KeepsEveryValueAt96Dpi) {
    if (bvtest::ScreenDpi() != 96) GTEST_SKIP() << "not at 96 DPI";
    const PageScale scale(dialog);
    for (int v = -20; v <= 800; ++v) {
        ASSERT_EQ(scale.X(v), v);
        ASSERT_EQ(scale.Y(v), v);
    }
}

// A 96-DPI place that lies on whole dialog units (2 units across are 3 pixels there, 8
// down are 13) lands exactly where the dialog puts a control at those units.
TEST_F(PageScaleTest, FollowsTheDialogUnits) {
    const PageScale scale(dialog);
    for (int units = 0; units <= 330; units += 2) {
        RECT mapped = {units, 0, 0, 0};
        MapDialogRect(dialog, &mapped);
        EXPECT_EQ(scale.X(units * 3 / 2), mapped.left) << units << " units across";
    }
    for (int units = 0; units <= 264; units += 8) {
        RECT mapped = {0, units, 0, 0};
        MapDialogRect(dialog, &mapped);
        EXPECT_EQ(scale.Y(units * 13 / 8), mapped.top) << units << " units down";
    }
}

TEST_F(PageScaleTest, PicksTheNearestDrawingTheResourcesHave) {
    const PageScale scale(dialog);
    const HINSTANCE self = GetModuleHandleA(nullptr);
    const int dpi = bvtest::ScreenDpi();
    const UINT step = kBitmapDpiVariantStep;
    const UINT nearest = dpi >= 132 ? 2 : dpi >= 108 ? 1 : 0;
    EXPECT_EQ(scale.NearestBitmapId(self, 210, 16), 210 + nearest * step);
    // Without a 120-DPI drawing the 96-DPI one stands in; the 144-DPI one is too large.
    EXPECT_EQ(scale.NearestBitmapId(self, 208, 16), nearest == 2 ? 208 + 2 * step : 208u);
}

TEST(PageScaleDpi, HoldsAt120And144Dpi) {
    if (bvtest::RequestedDpi()) GTEST_SKIP() << "already the run at another DPI";
    for (int dpi : {120, 144})
        EXPECT_EQ(bvtest::RunSelfAtDpi(dpi, "PageScaleTest.*", 60000), 0u)
            << "the run at " << dpi << " DPI failed";
}

}  // namespace
