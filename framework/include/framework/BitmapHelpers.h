// Bitmaps drawn with one colour left transparent.
#pragma once
#include <windows.h>

// The argument list of TransparentBlt; destWidth and destHeight are not used (nothing is
// stretched). The result is the same whatever text and background colours dest holds.
// Returns 1.
int DrawTransparent(HDC dest, int x, int y, int destWidth, int destHeight, HDC source, int sourceX,
                    int sourceY, int width, int height, COLORREF key);

// Loads the bitmap resource and draws width x height pixels of it at (x, y) with the
// colour of its top-left pixel transparent. Returns 0 when drawn, 1 when the instance
// has no such bitmap (the DC is not touched).
int DrawBitmapResource(HDC dc, LPCSTR bitmap, int x, int y, int width, int height,
                       HINSTANCE instance);
