// Colour shifts in hue, lightness and saturation on a 0..255 scale, used to
// derive the hover, pressed and checked images of buttons and labels.
#pragma once
#include <windows.h>

// Hue 0 is red, 85 green, 170 blue; an achromatic colour has hue 255 and saturation 0.
void RGBtoHLS(BYTE red, BYTE green, BYTE blue, BYTE& hue, BYTE& saturation, BYTE& lightness);
void HLStoRGB(BYTE hue, BYTE saturation, BYTE lightness, BYTE& red, BYTE& green, BYTE& blue);
int HueToRGB(float low, float high, BYTE hue);
// Each sum is clamped to 0..255; the hue does not wrap around.
void AddHLSDeltas(BYTE& hue, BYTE& saturation, BYTE& lightness, int dH, int dS, int dL);

// Reads every pixel of a width x height area from `from`, shifts it by the deltas
// and writes it to the same place in `to` (the two may be the same context).
void RecolourPixels(HDC from, HDC to, int width, int height, int dH, int dS, int dL);

// The link label's recolouring: *result receives a new bitmap (the caller's) that is
// a copy of source, shifted by the deltas unless all three are zero. `dc` is a memory
// context of the caller; it is left holding what it held. Without a usable source
// *result is null.
void RecolourBitmapCopy(HBITMAP* result, HBITMAP source, HDC dc, int dH, int dS, int dL);

// A new, uninitialised bitmap of the source's size and format; null when source is
// not a bitmap. Both recolouring forms start from it.
HBITMAP CreateBitmapLike(HBITMAP source, BITMAP* description);
