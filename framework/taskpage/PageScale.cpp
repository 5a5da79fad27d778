#include <framework/PageScale.h>

#include <appfw/gdiutil.h>
#include <framework/BitmapHelpers.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// "MS Shell Dlg" 8 at 96 DPI: the base units the pixel layouts were made with.
constexpr int kDesignUnitX = 6;
constexpr int kDesignUnitY = 13;

// Half of a difference, rounded down: a drawing one pixel larger than its box keeps the
// box's right and bottom edges, where the heading beside it or the control below begins.
int Half(int difference) { return difference >= 0 ? difference / 2 : (difference - 1) / 2; }

bool HasBitmap(HINSTANCE instance, UINT id) {
    return ::FindResourceA(instance, MAKEINTRESOURCEA(id), RT_BITMAP) != nullptr;
}

// The static that shows the header picture: a bitmap static at the page's top-left.
HWND HeaderStatic(HWND page) {
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[16] = "";
        ::GetClassNameA(child, cls, sizeof(cls));
        const LONG_PTR style = ::GetWindowLongPtrA(child, GWL_STYLE);
        if (lstrcmpiA(cls, "Static") != 0 || (style & SS_TYPEMASK) != SS_BITMAP) continue;
        RECT r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
        if (r.left == 0 && r.top == 0) return child;
    }
    return nullptr;
}

}  // namespace

PageScale::PageScale(HWND dialog) : m_unitX(kDesignUnitX), m_unitY(kDesignUnitY) {
    RECT units = {0, 0, 4, 8};  // one base unit across, one down
    if (dialog && ::MapDialogRect(dialog, &units) && units.right > 0 && units.bottom > 0) {
        m_unitX = units.right;
        m_unitY = units.bottom;
    }
}

int PageScale::X(int x) const { return ::MulDiv(x, m_unitX, kDesignUnitX); }
int PageScale::Y(int y) const { return ::MulDiv(y, m_unitY, kDesignUnitY); }

RECT PageScale::Rect(int left, int top, int right, int bottom) const {
    return RECT{X(left), Y(top), X(right), Y(bottom)};
}

UINT PageScale::NearestBitmapId(HINSTANCE instance, UINT bitmapId, int designSize) const {
    const int wanted = std::max(::MulDiv(designSize, m_unitX, kDesignUnitX),
                                ::MulDiv(designSize, m_unitY, kDesignUnitY));
    // Drawings at 4, 5 and 6 quarters of the design size (96, 120 and 144 DPI).
    int nearest = 0;
    for (int k = 1; k < 3; ++k) {
        const int size = designSize * (4 + k) / 4;
        const int best = designSize * (4 + nearest) / 4;
        if (std::abs(size - wanted) < std::abs(best - wanted)) nearest = k;
    }
    for (int k = nearest; k > 0; --k) {
        const UINT id = bitmapId + static_cast<UINT>(k) * kBitmapDpiVariantStep;
        if (HasBitmap(instance, id)) return id;
    }
    return bitmapId;
}

int DrawPageBitmap(HDC dc, UINT bitmapId, int x, int y, int width, int height, HINSTANCE instance,
                   const PageScale& scale) {
    const UINT id = scale.NearestBitmapId(instance, bitmapId, std::max(width, height));
    const auto loaded = CGdiHandle<HBITMAP>::Owned(::LoadBitmapA(instance, MAKEINTRESOURCEA(id)));
    if (!loaded) return 1;
    const SIZE size = BitmapSize(loaded);
    const RECT box = scale.Rect(x, y, x + width, y + height);
    const int left = box.left + Half(box.right - box.left - size.cx);
    const int top = box.top + Half(box.bottom - box.top - size.cy);
    const CCompatibleDC memory(dc);
    const CSelectObject selected(memory, loaded);
    const COLORREF key = ::GetPixel(memory, 0, 0);
    DrawTransparent(dc, left, top, size.cx, size.cy, memory, 0, 0, size.cx, size.cy, key);
    return 0;
}

void FitHeaderBitmap(HWND page, CGdiHandle<HBITMAP>* stretched) {
    const HWND header = HeaderStatic(page);
    if (!header) return;
    const auto source =
        reinterpret_cast<HBITMAP>(::SendMessageA(header, STM_GETIMAGE, IMAGE_BITMAP, 0));
    const SIZE from = BitmapSize(source);
    const PageScale scale(page);
    const SIZE to = {scale.X(from.cx), scale.Y(from.cy)};
    if (!source || (to.cx == from.cx && to.cy == from.cy)) return;

    const CGetDC screen(nullptr);
    auto copy = CGdiHandle<HBITMAP>::Owned(::CreateCompatibleBitmap(screen, to.cx, to.cy));
    const CCompatibleDC target(screen);
    const CCompatibleDC origin(screen);
    if (!copy || !target.IsValid() || !origin.IsValid()) return;
    {
        const CSelectObject intoTarget(target, copy);
        const CSelectObject fromOrigin(origin, source);
        const int mode = ::SetStretchBltMode(target, HALFTONE);
        ::SetBrushOrgEx(target, 0, 0, nullptr);
        ::StretchBlt(target, 0, 0, to.cx, to.cy, origin, 0, 0, from.cx, from.cy, SRCCOPY);
        ::SetStretchBltMode(target, mode);
    }
    // The static loaded the original from the template itself and hands it back here.
    const HBITMAP previous = reinterpret_cast<HBITMAP>(
        ::SendMessageA(header, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(copy.Get())));
    if (previous != stretched->Get()) CGdiHandle<HBITMAP>::Owned(previous).Reset();
    *stretched = std::move(copy);
}
