#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controls/hls.h"

namespace {

struct Rgb {
    int r, g, b;
};
struct Hls {
    int h, l, s;
};  // in the order hue, lightness, saturation

std::string Str(Rgb c) {
    // Large enough for three ints of 11 characters, the punctuation and the terminator: 38 in all.
    char buf[40];
    std::snprintf(buf, sizeof buf, "(%d,%d,%d)", c.r, c.g, c.b);
    return buf;
}

struct RoundTrip {
    Rgb in;
    Hls hls;  // hue, lightness, saturation
    Rgb back;
};

// Expected values worked by hand from the integer arithmetic.
const RoundTrip kRoundTrips[] = {
    {{255, 0, 0}, {0, 127, 255}, {254, 0, 0}},
    {{0, 255, 0}, {85, 127, 255}, {0, 254, 0}},
    {{0, 0, 255}, {170, 127, 255}, {0, 0, 254}},
    {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}},
    {{0, 0, 0}, {255, 0, 0}, {0, 0, 0}},
    {{128, 128, 128}, {255, 128, 0}, {128, 128, 128}},
    // red is tested first: h = -42 wraps to 215
    {{255, 0, 255}, {215, 127, 255}, {254, 0, 242}},
    {{200, 100, 50}, {14, 125, 153}, {200, 100, 50}},
    // lightness 128 exactly: first saturation formula, second m2 formula
    {{255, 1, 1}, {0, 128, 253}, {255, 1, 1}},
    {{130, 200, 140}, {91, 165, 99}, {130, 200, 140}},
};

// Traced for (130, 200, 140): sum 330 and spread 70 give lightness 165 and saturation 17940 / 180
// = 99. Green is the maximum, so the hue is 85 + 44 - 38 = 91.
TEST(Hls, RoundTripTable) {
    for (const RoundTrip& t : kRoundTrips) {
        SCOPED_TRACE(Str(t.in));
        BYTE h, s, l;
        RGBtoHLS(BYTE(t.in.r), BYTE(t.in.g), BYTE(t.in.b), h, s, l);
        EXPECT_EQ(h, t.hls.h);
        EXPECT_EQ(l, t.hls.l);
        EXPECT_EQ(s, t.hls.s);
        BYTE r, g, b;
        HLStoRGB(h, s, l, r, g, b);
        EXPECT_EQ(Str({r, g, b}), Str(t.back));
    }
}

TEST(Hls, NegativeHueWrapsToLowByteOfHuePlusOne) {
    // Red is the maximum and blue above green: h = delta_blue - delta_green < 0.
    struct {
        Rgb in;
        int hue;
    } cases[] = {
        {{255, 0, 255}, 215},  // h = -42
        {{255, 0, 6}, 0},      // h = 41 - 42 = -1
        {{255, 0, 0}, 0},      // h = 0 stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.in));
        BYTE h, s, l;
        RGBtoHLS(BYTE(c.in.r), BYTE(c.in.g), BYTE(c.in.b), h, s, l);
        EXPECT_EQ(h, c.hue);
    }
}

TEST(Hls, LightnessIsHalfSumRoundedDown) {
    BYTE h, s, l;
    RGBtoHLS(255, 0, 0, h, s, l);
    EXPECT_EQ(l, 127);
    RGBtoHLS(1, 0, 0, h, s, l);
    EXPECT_EQ(l, 0);
    // The sum is only 1, so the saturation is 255 / 1, the full value, even though the lightness
    // has been rounded down to 0.
    EXPECT_EQ(s, 255);
}

TEST(Hls, AddDeltasClampsEveryChannel) {
    struct {
        Hls in;
        int dH, dS, dL;
        Hls out;
    } cases[] = {
        {{250, 100, 100}, 10, 0, 0, {255, 100, 100}},  // hue clamps, does not wrap to 4
        {{100, 30, 100}, 0, 0, -50, {100, 0, 100}},
        {{5, 100, 250}, -10, 20, 0, {0, 100, 255}},
        {{200, 10, 0}, 0x7FFFFFFF, 0, -0x7FFFFFFF - 1, {255, 0, 0}},  // extreme deltas clamp
        {{1, 2, 3}, 0, 0, 0, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        BYTE h = BYTE(c.in.h), s = BYTE(c.in.s), l = BYTE(c.in.l);
        AddHLSDeltas(h, s, l, c.dH, c.dS, c.dL);
        EXPECT_EQ(h, c.out.h);
        EXPECT_EQ(s, c.out.s);
        EXPECT_EQ(l, c.out.l);
    }
}

// A grey carries hue 255, so red looks up 84 after wrapping and gets the high value 178, while
// green at 255 and blue at 170 get the low value 78.
TEST(Hls, GreyGainingSaturationTurnsRed) {
    BYTE h, s, l, r, g, b;
    RGBtoHLS(128, 128, 128, h, s, l);
    AddHLSDeltas(h, s, l, 0, 100, 0);
    HLStoRGB(h, s, l, r, g, b);
    EXPECT_EQ(Str({r, g, b}), Str({178, 78, 78}));
}

TEST(Hls, HueToRgbSegments) {
    struct {
        float lo, hi;
        int h, out;
    } cases[] = {
        {0, 254, 0, 0},                                              // (0+21)/42 truncates to 0
        {0, 254, 41, 248},                                           // (254*41+21)/42 = 248.45
        {0, 254, 42, 254},  {0, 254, 127, 254}, {0, 254, 128, 254},  // (254*42+21)/42 = 254.5
        {0, 254, 169, 6},                                            // (254+21)/42 = 6.5
        {10, 200, 170, 10}, {10, 200, 255, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HueToRGB(c.lo, c.hi, BYTE(c.h)), c.out) << "h " << c.h;
    }
}

TEST(Hls, HueOffsetsWrapModulo256) {
    // hue 200: red uses 285 mod 256 = 29, blue uses 115.
    BYTE r, g, b;
    // Full saturation at lightness 127 gives the bounds 0 and 254 used in the calls below.
    HLStoRGB(200, 255, 127, r, g, b);
    EXPECT_EQ(r, HueToRGB(0, 254, 29));
    EXPECT_EQ(g, HueToRGB(0, 254, 200));
    EXPECT_EQ(b, HueToRGB(0, 254, 115));
}

// --- the label's recolouring on memory device contexts ---

struct MemDc {
    // Must stay declared before dc, whose initialiser uses it.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ~MemDc() {
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
};

// ref should be a screen context: a fresh memory context holds a monochrome bitmap, and a
// compatible one would be monochrome too. The caller deletes the result.
HBITMAP SolidBitmap(HDC ref, int w, int h, COLORREF c) {
    HBITMAP bmp = CreateCompatibleBitmap(ref, w, h);
    HDC dc = CreateCompatibleDC(ref);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(dc, x, y, c);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}

// Returns the pixels row by row from the top. The bitmap must not be selected into another context
// at the time.
std::vector<COLORREF> Pixels(HDC ref, HBITMAP bmp, int w, int h) {
    std::vector<COLORREF> out;
    HDC dc = CreateCompatibleDC(ref);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    return out;
}

TEST(LabelRecolour, ZeroDeltasCopyExactly) {
    MemDc m;
    HBITMAP src = SolidBitmap(m.screen, 8, 6, RGB(255, 0, 0));
    // one pixel of another colour, so a copy of the wrong area would show
    {
        HDC dc = CreateCompatibleDC(m.screen);
        HGDIOBJ old = SelectObject(dc, src);
        SetPixel(dc, 7, 5, RGB(200, 100, 51));
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    HBITMAP kept = CreateCompatibleBitmap(m.screen, 1, 1);
    // A bitmap of the test's own is selected so that its return can be recognised afterwards.
    HGDIOBJ original = SelectObject(m.dc, kept);

    HBITMAP out = nullptr;
    RecolourBitmapCopy(&out, src, m.dc, 0, 0, 0);
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out, src);
    EXPECT_EQ(GetCurrentObject(m.dc, OBJ_BITMAP), kept) << "the caller's bitmap is selected back";
    // Pure red makes this strict, as a conversion pass would have turned 255 into 254.
    EXPECT_EQ(Pixels(m.screen, out, 8, 6), Pixels(m.screen, src, 8, 6));
    BITMAP a, b;
    GetObjectA(out, sizeof a, &a);
    GetObjectA(src, sizeof b, &b);
    EXPECT_EQ(a.bmWidth, 8);
    EXPECT_EQ(a.bmHeight, 6);
    EXPECT_EQ(a.bmBitsPixel, b.bmBitsPixel);

    // A bitmap cannot be deleted properly while selected, so the original goes back first.
    SelectObject(m.dc, original);
    DeleteObject(kept);
    DeleteObject(out);
    DeleteObject(src);
}

TEST(LabelRecolour, DeltasShiftEveryPixelAndLeaveSourceAlone) {
    MemDc m;
    HBITMAP src = SolidBitmap(m.screen, 4, 4, RGB(128, 128, 128));
    HBITMAP out = nullptr;
    RecolourBitmapCopy(&out, src, m.dc, 0, 100, 0);
    ASSERT_NE(out, nullptr);
    for (COLORREF c : Pixels(m.screen, out, 4, 4)) EXPECT_EQ(c, RGB(178, 78, 78));
    for (COLORREF c : Pixels(m.screen, src, 4, 4)) EXPECT_EQ(c, RGB(128, 128, 128));
    DeleteObject(out);
    DeleteObject(src);
}

TEST(LabelRecolour, NoSourceGivesNoBitmap) {
    MemDc m;
    // A non-null marker, so a result left unwritten would fail.
    HBITMAP out = reinterpret_cast<HBITMAP>(1);
    RecolourBitmapCopy(&out, nullptr, m.dc, 0, 0, 20);
    EXPECT_EQ(out, nullptr);
}

}  // namespace
