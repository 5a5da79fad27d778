// What a page places in pixels, in the page's real pixels.
//
// The pages' pixel positions and sizes (painted pictures, legend squares, chart windows,
// list columns) were laid out for 96 DPI, where 8-point "MS Shell Dlg" has dialog base
// units of 6 x 13 pixels. A page's controls grow with its own base units at another DPI;
// PageScale turns a 96-DPI value into the page's pixels by the same ratio, so what is
// painted beside a control stays beside it. At 96 DPI every value maps to itself.
#pragma once
#include <windows.h>

#include <appfw/handles.h>

class PageScale {
public:
    // The base units of the dialog (MapDialogRect); a window that is no dialog, or none,
    // keeps the 96-DPI values.
    explicit PageScale(HWND dialog);

    int X(int x) const;
    int Y(int y) const;
    // Edges are scaled one by one, so rectangles that touch at 96 DPI still touch.
    RECT Rect(int left, int top, int right, int bottom) const;
    RECT Rect(const RECT& design) const {
        return Rect(design.left, design.top, design.right, design.bottom);
    }

    // The resource id of the drawing of a small picture nearest to this scale: a picture of
    // designSize pixels comes with drawings for 120 and 144 DPI (a quarter and a half
    // larger) under its id plus kBitmapDpiVariantStep and plus twice that. A drawing that
    // the instance lacks falls back to the next smaller one.
    UINT NearestBitmapId(HINSTANCE instance, UINT bitmapId, int designSize) const;

private:
    int m_unitX;
    int m_unitY;
};

// The id distance between a small picture and its 120-DPI drawing, and between that and
// the 144-DPI one.
constexpr UINT kBitmapDpiVariantStep = 10000;

// Draws a small picture that a 96-DPI page draws at (x, y), width x height pixels, with
// the colour of its top-left pixel transparent: the drawing nearest to the page's scale,
// at its own size (drawings stay sharp), centred on the box that the 96-DPI box becomes.
// Returns 0 when drawn, 1 when the instance has no such picture (the DC is not touched).
int DrawPageBitmap(HDC dc, UINT bitmapId, int x, int y, int width, int height, HINSTANCE instance,
                   const PageScale& scale);

// A page's header picture (the bitmap static at its top-left) stretched, with a halftone
// filter, to its 96-DPI size scaled to the page, so it spans the page at any DPI. The
// static shows the stretched copy, which the caller keeps alive in `stretched` as long as
// the static lives. At 96 DPI, or without such a static, nothing changes.
void FitHeaderBitmap(HWND page, CGdiHandle<HBITMAP>* stretched);
