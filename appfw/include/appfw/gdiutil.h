// Small GDI helpers shared by the controls and the page framework.
#pragma once
#include <windows.h>

#include <appfw/handles.h>

// The code of the step that just failed. A few GDI calls fail without setting one;
// such a failure must still not read as success.
inline DWORD FailCode() {
    const DWORD code = ::GetLastError();
    return code ? code : ERROR_GEN_FAILURE;
}

// A bitmap's width and height; 0 x 0 for none.
inline SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP bm = {};
    if (!bitmap || !::GetObjectA(bitmap, sizeof(bm), &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// The colour of a bitmap's top-left pixel, the key colour of an image drawn with one
// colour transparent, read on a DC compatible with `like` (NULL: the screen). Returns
// the failing step's code (key untouched) or 0.
inline DWORD ReadTopLeftPixel(HBITMAP bitmap, HDC like, COLORREF* key) {
    CCompatibleDC dc(like);
    if (!dc.IsValid()) return FailCode();
    CSelectObject selected(dc, bitmap);
    if (!selected.Selected()) return FailCode();
    *key = ::GetPixel(dc, 0, 0);
    return 0;
}

// The same as a value: CLR_INVALID when the bitmap cannot be read.
inline COLORREF TopLeftPixel(HBITMAP bitmap, HDC like = nullptr) {
    COLORREF key = CLR_INVALID;
    ReadTopLeftPixel(bitmap, like, &key);
    return key;
}
