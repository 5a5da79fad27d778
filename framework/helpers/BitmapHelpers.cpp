#include <framework/BitmapHelpers.h>

#include <appfw/handles.h>

namespace {

// A DC compatible with `like` holding a bitmap of its own for one scope.
struct BitmapDC {
    BitmapDC(HDC like, HBITMAP created)
        : dc(like), bitmap(CGdiHandle<HBITMAP>::Owned(created)), selected(dc, bitmap) {}
    CCompatibleDC dc;
    CGdiHandle<HBITMAP> bitmap;
    CSelectObject selected;
};

// Sets a DC's text and background colours for one scope.
class DCColours {
public:
    DCColours(HDC dc, COLORREF text, COLORREF background)
        : m_hDC(dc), m_text(SetTextColor(dc, text)), m_background(SetBkColor(dc, background)) {}
    ~DCColours() {
        SetTextColor(m_hDC, m_text);
        SetBkColor(m_hDC, m_background);
    }
    DCColours(const DCColours&) = delete;
    DCColours& operator=(const DCColours&) = delete;

private:
    HDC m_hDC;
    COLORREF m_text;
    COLORREF m_background;
};

}  // namespace

int DrawTransparent(HDC dest, int x, int y, int /*destWidth*/, int /*destHeight*/, HDC source,
                    int sourceX, int sourceY, int width, int height, COLORREF key) {
    BitmapDC image(source, CreateCompatibleBitmap(source, width, height));
    BitBlt(image.dc, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);

    // Colour to monochrome: pixels of the background colour become 1, all others 0.
    BitmapDC mask(source, CreateBitmap(width, height, 1, 1, nullptr));
    {
        const COLORREF imageBk = SetBkColor(image.dc, key);
        BitBlt(mask.dc, 0, 0, width, height, image.dc, 0, 0, SRCCOPY);
        SetBkColor(image.dc, imageBk);
    }

    BitmapDC inverse(source, CreateBitmap(width, height, 1, 1, nullptr));
    BitBlt(inverse.dc, 0, 0, width, height, mask.dc, 0, 0, NOTSRCCOPY);

    // Monochrome to colour takes 0 as the text colour and 1 as the background colour of
    // the target; black and white make the masks exact whatever the caller's DC holds.
    {
        const DCColours exact(dest, RGB(0, 0, 0), RGB(255, 255, 255));
        BitBlt(dest, x, y, width, height, mask.dc, 0, 0, SRCAND);
    }
    {
        const DCColours exact(image.dc, RGB(0, 0, 0), RGB(255, 255, 255));
        BitBlt(image.dc, 0, 0, width, height, inverse.dc, 0, 0, SRCAND);
    }

    BitBlt(dest, x, y, width, height, image.dc, 0, 0, SRCPAINT);
    return 1;
}

int DrawBitmapResource(HDC dc, LPCSTR bitmap, int x, int y, int width, int height,
                       HINSTANCE instance) {
    const auto loaded = CGdiHandle<HBITMAP>::Owned(LoadBitmapA(instance, bitmap));
    if (!loaded) return 1;
    const CCompatibleDC memory(dc);
    const CSelectObject selected(memory, loaded);
    const COLORREF key = GetPixel(memory, 0, 0);
    DrawTransparent(dc, x, y, width, height, memory, 0, 0, width, height, key);
    return 0;
}
