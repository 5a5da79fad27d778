// Transparent bitmap drawing on memory DCs, checked pixel by pixel.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include <framework/BitmapHelpers.h>

namespace {

const int kHoles = 101;     // magenta top-left, magenta again at four inner pixels
const int kGreenKey = 102;  // green top-left and once more; magenta drawn opaque
// Both pictures are 8 by 8, so bitmap coordinates run from 0 to 7, and ExpectDrawn treats anything
// beyond that as background.
const int kSide = 8;
// The canvas is larger than a bitmap at the offsets used here, so the pixels around the drawn area
// are checked too. The furthest case, (20, 3), ends at column 27 and row 10.
const int kDestW = 32, kDestH = 24;

// The pictures of the two bitmap resources (bitmap_*.bmp were written from this).
COLORREF BitmapPixel(int id, int x, int y) {
    auto at = [&](std::initializer_list<POINT> points) {
        for (POINT p : points)
            if (p.x == x && p.y == y) return true;
        return false;
    };
    if (id == kHoles) {
        if (at({{0, 0}, {3, 3}, {4, 5}, {7, 7}, {2, 6}})) return RGB(255, 0, 255);
        // The channels stay within a byte: at x = 7, y = 7 they are 195, 205 and 90. Blue is fixed
        // at 90, so an ordinary pixel can't equal the magenta key.
        return RGB(20 + 25 * x, 30 + 25 * y, 90);
    }
    if (at({{0, 0}, {5, 1}})) return RGB(0, 128, 0);
    if (at({{3, 3}, {6, 6}})) return RGB(255, 0, 255);
    return RGB(200 - 20 * x, 40 + 20 * y, 160);
}

// Each canvas pixel has its own colour, up to red 217 and blue 230, so a shifted copy shows up.
// Green 99 occurs in neither picture, so background and bitmap pixels can't be confused.
COLORREF Background(int x, int y) { return RGB(7 * x, 99, 10 * y); }

// A 32-bit top-down DIB section filled with Background, selected into a memory DC.
class Canvas {
public:
    Canvas() {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = kDestW;
        // A negative height makes the DIB top-down, which lets row y start at bits_[y * kDestW].
        // With a positive height the rows would be read upside down.
        bi.bmiHeader.biHeight = -kDestH;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_),
                                   nullptr, 0);
        // The bitmap selected before is kept because the destructor must put it back before
        // deleting bitmap_.
        old_ = SelectObject(dc_, bitmap_);
        for (int y = 0; y < kDestH; ++y)
            for (int x = 0; x < kDestW; ++x) {
                COLORREF c = Background(x, y);
                // A COLORREF has red in its low byte, while a 32-bit BI_RGB pixel has blue there,
                // so the channels are swapped here and swapped back in At.
                bits_[y * kDestW + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
    }
    ~Canvas() {
        // The order matters: GDI does not delete a bitmap properly while it is still selected into
        // a DC.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const {
        // GDI may batch drawing calls, so the batch is flushed before the DIB memory is read
        // directly.
        GdiFlush();
        DWORD v = bits_[y * kDestW + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < kDestH; ++y)
            for (int x = 0; x < kDestW; ++x) out.push_back(At(x, y));
        return out;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    // This memory belongs to the DIB section and goes away with bitmap_; nothing frees it
    // separately.
    DWORD* bits_ = nullptr;
};

// A null name gives the module of the running executable, from which the bitmap resources are
// loaded.
HINSTANCE Self() { return GetModuleHandleA(nullptr); }

// Checks the whole canvas after a bitmap was drawn at (ox, oy).
void ExpectDrawn(const Canvas& canvas, int id, int ox, int oy) {
    COLORREF key = BitmapPixel(id, 0, 0);
    int wrong = 0;
    for (int y = 0; y < kDestH; ++y)
        for (int x = 0; x < kDestW; ++x) {
            COLORREF want = Background(x, y);
            int bx = x - ox, by = y - oy;
            // Key-coloured pixels inside the bitmap keep the background. With kHoles drawn at (5,
            // 7), canvas pixel (8, 10) is bitmap pixel (3, 3), a magenta hole, so Background(8,
            // 10) is expected.
            if (bx >= 0 && bx < kSide && by >= 0 && by < kSide && BitmapPixel(id, bx, by) != key)
                want = BitmapPixel(id, bx, by);
            // All wrong pixels are counted but just the first five are reported, so a misplaced
            // bitmap doesn't flood the log.
            if (canvas.At(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << std::hex
                              << canvas.At(x, y) << ", expected " << want;
        }
    EXPECT_EQ(0, wrong);
}

TEST(DrawBitmapResource, TopLeftColourIsTransparentWhereverItRecurs) {
    struct Case {
        int id;
        int x, y;
    } cases[] = {{kHoles, 0, 0}, {kHoles, 5, 7}, {kGreenKey, 20, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Canvas canvas;
        // Zero means success. The kGreenKey case draws magenta as an ordinary colour, so it would
        // fail if the key were fixed instead of read from the bitmap's top-left pixel.
        EXPECT_EQ(0, DrawBitmapResource(canvas.dc(), MAKEINTRESOURCEA(c.id), c.x, c.y, kSide, kSide,
                                        Self()));
        ExpectDrawn(canvas, c.id, c.x, c.y);
    }
}

TEST(DrawBitmapResource, SamePixelsWhateverColoursTheDcHolds) {
    struct Case {
        COLORREF text, bk;
    } cases[] = {{RGB(0, 0, 0), RGB(255, 255, 255)},
                 {RGB(255, 0, 0), RGB(0, 0, 255)},
                 {RGB(255, 255, 255), RGB(0, 0, 0)},
                 {RGB(1, 2, 3), RGB(250, 0, 7)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.text << "/" << c.bk);
        Canvas canvas;
        // GDI uses the text and background colours when it converts between monochrome and colour
        // bitmaps, so a mask-based draw depends on them unless it sets its own.
        SetTextColor(canvas.dc(), c.text);
        SetBkColor(canvas.dc(), c.bk);
        DrawBitmapResource(canvas.dc(), MAKEINTRESOURCEA(kHoles), 3, 4, kSide, kSide, Self());
        ExpectDrawn(canvas, kHoles, 3, 4);
        // The caller's colours must be back in place after the draw.
        EXPECT_EQ(c.text, GetTextColor(canvas.dc()));
        EXPECT_EQ(c.bk, GetBkColor(canvas.dc()));
    }
}

TEST(DrawBitmapResource, MissingBitmapLeavesTheDcUntouched) {
    Canvas canvas;
    SetTextColor(canvas.dc(), RGB(9, 8, 7));
    SetBkColor(canvas.dc(), RGB(6, 5, 4));
    std::vector<COLORREF> before = canvas.Pixels();
    EXPECT_EQ(1,
              DrawBitmapResource(canvas.dc(), MAKEINTRESOURCEA(999), 0, 0, kSide, kSide, Self()));
    // A missing name is reported like a missing number: 1, with pixels and colours as before.
    EXPECT_EQ(1, DrawBitmapResource(canvas.dc(), "NOSUCHBITMAP", 0, 0, kSide, kSide, Self()));
    EXPECT_EQ(before, canvas.Pixels());
    EXPECT_EQ(RGB(9, 8, 7), GetTextColor(canvas.dc()));
    EXPECT_EQ(RGB(6, 5, 4), GetBkColor(canvas.dc()));
}

TEST(DrawTransparent, DrawsThePartAtTheSourceOffsetUnstretched) {
    HBITMAP bitmap = LoadBitmapA(Self(), MAKEINTRESOURCEA(kGreenKey));
    ASSERT_NE(nullptr, bitmap);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, bitmap);
    Canvas canvas;
    const COLORREF key = RGB(255, 0, 255);  // here magenta is the key, green is opaque
    // destWidth and destHeight take no part: nothing is stretched.
    EXPECT_EQ(1, DrawTransparent(canvas.dc(), 10, 2, 100, 100, source, 2, 1, 5, 6, key));
    for (int y = 0; y < kDestH; ++y)
        for (int x = 0; x < kDestW; ++x) {
            // Canvas x 10 to 14 maps to source x 2 to 6, and y 2 to 7 to source y 1 to 6. That
            // part includes the second green pixel (5, 1) and both magenta ones, (3, 3) and (6,
            // 6).
            int bx = x - 10 + 2, by = y - 2 + 1;
            COLORREF want = Background(x, y);
            if (x >= 10 && x < 15 && y >= 2 && y < 8 && BitmapPixel(kGreenKey, bx, by) != key)
                want = BitmapPixel(kGreenKey, bx, by);
            EXPECT_EQ(want, canvas.At(x, y)) << x << "," << y;
        }
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

}  // namespace
