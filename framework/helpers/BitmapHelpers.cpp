#include <framework/BitmapHelpers.h>

int DrawTransparent(HDC dest, int x, int y, int /*destWidth*/, int /*destHeight*/, HDC source,
                    int sourceX, int sourceY, int width, int height, COLORREF key) {
    HDC image = CreateCompatibleDC(source);
    HBITMAP imageBitmap = CreateCompatibleBitmap(source, width, height);
    HGDIOBJ imageOld = SelectObject(image, imageBitmap);
    BitBlt(image, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);

    // Colour to monochrome: pixels of the background colour become 1, all others 0.
    HDC mask = CreateCompatibleDC(source);
    HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ maskOld = SelectObject(mask, maskBitmap);
    COLORREF imageBk = SetBkColor(image, key);
    BitBlt(mask, 0, 0, width, height, image, 0, 0, SRCCOPY);
    SetBkColor(image, imageBk);

    HDC inverse = CreateCompatibleDC(source);
    HBITMAP inverseBitmap = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ inverseOld = SelectObject(inverse, inverseBitmap);
    BitBlt(inverse, 0, 0, width, height, mask, 0, 0, NOTSRCCOPY);

    // Monochrome to colour takes 0 as the text colour and 1 as the background colour of
    // the target; black and white make the masks exact whatever the caller's DC holds.
    COLORREF destText = SetTextColor(dest, RGB(0, 0, 0));
    COLORREF destBk = SetBkColor(dest, RGB(255, 255, 255));
    BitBlt(dest, x, y, width, height, mask, 0, 0, SRCAND);
    SetTextColor(dest, destText);
    SetBkColor(dest, destBk);

    COLORREF imageText = SetTextColor(image, RGB(0, 0, 0));
    imageBk = SetBkColor(image, RGB(255, 255, 255));
    BitBlt(image, 0, 0, width, height, inverse, 0, 0, SRCAND);
    SetTextColor(image, imageText);
    SetBkColor(image, imageBk);

    BitBlt(dest, x, y, width, height, image, 0, 0, SRCPAINT);

    SelectObject(image, imageOld);
    SelectObject(mask, maskOld);
    SelectObject(inverse, inverseOld);
    DeleteObject(imageBitmap);
    DeleteObject(maskBitmap);
    DeleteObject(inverseBitmap);
    DeleteDC(image);
    DeleteDC(mask);
    DeleteDC(inverse);
    return 1;
}

int DrawBitmapResource(HDC dc, LPCSTR bitmap, int x, int y, int width, int height,
                       HINSTANCE instance) {
    HBITMAP loaded = LoadBitmapA(instance, bitmap);
    if (!loaded) return 1;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, loaded);
    COLORREF key = GetPixel(memory, 0, 0);
    DrawTransparent(dc, x, y, width, height, memory, 0, 0, width, height, key);
    SelectObject(memory, old);
    DeleteObject(loaded);
    DeleteDC(memory);
    return 0;
}
