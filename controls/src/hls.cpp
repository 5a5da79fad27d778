#include "controls/hls.h"

#include <appfw/handles.h>

void RGBtoHLS(BYTE red, BYTE green, BYTE blue, BYTE& hue, BYTE& saturation, BYTE& lightness) {
    const int r = red, g = green, b = blue;
    int mx = r > g ? r : g;
    if (b > mx) mx = b;
    int mn = r < g ? r : g;
    if (b < mn) mn = b;
    const int sum = mx + mn;
    const int spread = mx - mn;

    lightness = static_cast<BYTE>((sum * 255) / 510);
    // Equal channels leave here, which also protects the divisions below: once the spread is not
    // 0, sum can be neither 0 (black) nor 510 (white).
    if (spread == 0) {
        saturation = 0;
        hue = 255;
        return;
    }
    if (lightness <= 128)
        saturation = static_cast<BYTE>((spread * 255 + sum / 2) / sum);
    else
        saturation = static_cast<BYTE>((spread * 255 + (510 - sum) / 2) / (510 - sum));

    // The rounding term is half of max + min, not of the spread: kept so hues match
    // the images drawn with this arithmetic.
    const int dr = ((mx - r) * 42 + sum / 2) / spread;
    const int dg = ((mx - g) * 42 + sum / 2) / spread;
    const int db = ((mx - b) * 42 + sum / 2) / spread;
    int h;
    if (r == mx)
        h = db - dg;
    else if (g == mx)
        h = 85 + dr - db;
    else
        h = 170 + dg - dr;

    // A negative h turns into a large unsigned value, so taking off 255 and keeping the low byte
    // gives h + 1 modulo 256: -42 becomes 65494, then 65239, then 215.
    unsigned short wrapped = static_cast<unsigned short>(h);
    if (wrapped > 255) wrapped = static_cast<unsigned short>(wrapped - 255);
    hue = static_cast<BYTE>(wrapped & 0xFF);
}

int HueToRGB(float low, float high, BYTE hue) {
    const float h = hue;
    float v;
    if (hue < 42)
        v = low + ((high - low) * h + 21) / 42;
    else if (hue < 128)
        v = high;
    else if (hue < 170)
        v = low + ((high - low) * (170 - h) + 21) / 42;
    else
        v = low;
    return static_cast<int>(v);
}

static BYTE Clamp255(long long v) { return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v); }

void HLStoRGB(BYTE hue, BYTE saturation, BYTE lightness, BYTE& red, BYTE& green, BYTE& blue) {
    if (saturation == 0) {
        red = green = blue = lightness;
        return;
    }
    const int l = lightness, s = saturation;
    const int m2 = l < 128 ? (l * (255 + s)) / 255 : l + s - (l * s) / 255;
    const int m1 = 2 * l - m2;
    const float lo = static_cast<float>(m1), hi = static_cast<float>(m2);
    // The byte casts wrap modulo 256, although three steps of 85 make 255.
    red = Clamp255(HueToRGB(lo, hi, static_cast<BYTE>(hue + 85)));
    green = Clamp255(HueToRGB(lo, hi, hue));
    blue = Clamp255(HueToRGB(lo, hi, static_cast<BYTE>(hue - 85)));
}

void AddHLSDeltas(BYTE& hue, BYTE& saturation, BYTE& lightness, int dH, int dS, int dL) {
    // Summed wide, so a huge delta clamps instead of wrapping round.
    hue = Clamp255(static_cast<long long>(hue) + dH);
    saturation = Clamp255(static_cast<long long>(saturation) + dS);
    lightness = Clamp255(static_cast<long long>(lightness) + dL);
}

void RecolourPixels(HDC from, HDC to, int width, int height, int dH, int dS, int dL) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(from, x, y);
            BYTE h, s, l, r, g, b;
            RGBtoHLS(GetRValue(c), GetGValue(c), GetBValue(c), h, s, l);
            AddHLSDeltas(h, s, l, dH, dS, dL);
            HLStoRGB(h, s, l, r, g, b);
            SetPixel(to, x, y, RGB(r, g, b));
        }
    }
}

// Returns null if the source is null or cannot be described, and then leaves description
// unwritten. The caller owns the new bitmap.
HBITMAP CreateBitmapLike(HBITMAP source, BITMAP* description) {
    BITMAP bm = {};
    if (!source || GetObjectA(source, sizeof(bm), &bm) != sizeof(bm)) return nullptr;
    // A DIB section's bits pointer would make the copy start from its pixels; the
    // pass fills every pixel anyway, so start empty.
    bm.bmBits = nullptr;
    if (description) *description = bm;
    return CreateBitmapIndirect(&bm);
}

void RecolourBitmapCopy(HBITMAP* result, HBITMAP source, HDC dc, int dH, int dS, int dL) {
    BITMAP bm;
    *result = CreateBitmapLike(source, &bm);
    if (!*result) return;
    const CSelectObject intoDc(dc, *result);
    {
        const CCompatibleDC second(dc);
        const CSelectObject fromSecond(second, source);
        BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, second, 0, 0, SRCCOPY);
    }
    if (dH || dS || dL) RecolourPixels(dc, dc, bm.bmWidth, bm.bmHeight, dH, dS, dL);
}
