// VEK_Menu: colours, measuring and painting of the owner-drawn items.
#include <controls/VEK_Menu.h>

#include <appfw/gdiutil.h>
#include <appfw/handles.h>

namespace {

// Measuring and drawing share these flags so that the measured size fits the drawn text.
// DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_EXPANDTABS makes room for a tab
// before a shortcut.
constexpr UINT kTextFormat = DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;

// The menu font of the current non-client metrics; the caller deletes it.
HFONT CreateMenuFont() {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return nullptr;
    return CreateFontIndirectA(&metrics.lfMenuFont);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    const auto brush = CGdiHandle<HBRUSH>::Owned(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush);
}

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
    const auto brush = CGdiHandle<HBRUSH>::Owned(CreateSolidBrush(colour));
    FrameRect(dc, &rect, brush);
}

// The pen is declared before the selection, so the selection ends first and the pen is no longer
// in the DC when it is deleted. LineTo leaves out the end point itself.
void Line(HDC dc, int width, COLORREF colour, int x0, int y0, int x1, int y1) {
    const auto pen = CGdiHandle<HPEN>::Owned(CreatePen(PS_SOLID, width, colour));
    const CSelectObject selected(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// Walks the bitmap pixel by pixel and sets each non-key pixel to colourOf(pixel).
template <class ColourOf>
DWORD KeyedBlit(HDC dc, int x, int y, HBITMAP bitmap, COLORREF keyColour, ColourOf colourOf) {
    // The bitmap's own size sets the loop limits, so the image is drawn in full whatever metrics
    // the menu uses.
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof(info), &info)) return FailCode();
    const CCompatibleDC source(dc);
    if (!source.IsValid()) return FailCode();
    const CSelectObject selected(source, bitmap);
    // A bitmap can be selected into just one DC at a time, so this fails while another DC still
    // holds it.
    if (!selected.Selected()) return FailCode();
    for (int row = 0; row < info.bmHeight; ++row)
        for (int col = 0; col < info.bmWidth; ++col) {
            COLORREF pixel = GetPixel(source, col, row);
            // The comparison is exact: a pixel that differs from the key by a single step in one
            // channel is drawn.
            if (pixel != keyColour) SetPixel(dc, col + x, row + y, colourOf(pixel));
        }
    return 0;
}

// Lightens a colour to a pastel by squeezing each channel into 179 to 254. A channel of 0 gives
// 179, 120 gives 12 * 3 + 179 = 215, and 255 gives 25 * 3 + 179 = 254.
COLORREF Tint(COLORREF c) {
    auto channel = [](int v) { return (v / 10) * 3 + 179; };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

// A scheme's colour: a fixed one, a system colour read when the scheme is applied, or the
// highlight colour tinted.
constexpr COLORREF kSystemColour = 0x80000000;
// Plain RGB values leave the top byte of a COLORREF at zero, so the two high bits can mark the
// special entries without clashing with a fixed colour.
constexpr COLORREF kHighlightTint = 0x40000000;
constexpr COLORREF System(int index) { return kSystemColour | static_cast<COLORREF>(index); }
constexpr COLORREF kHighlight = System(COLOR_HIGHLIGHT);

// Resolves one table entry. COLOR_HIGHLIGHT is 13, so its entry is 0x8000000D; clearing the mark
// gives the 13 back as the index for GetSysColor.
COLORREF SchemeColour(COLORREF c) {
    if (c == kHighlightTint) return Tint(GetSysColor(COLOR_HIGHLIGHT));
    if (c & kSystemColour) return GetSysColor(static_cast<int>(c & ~kSystemColour));
    return c;
}

// The colours in the order SetColors takes them: background, selection fill, gradient left
// and right, text, selected text, grayed text, selection frame, separator, check mark.
struct ColourScheme {
    // The number is a key to search for, not an array index: the table goes from 9 straight to 16.
    int number;
    // COLORREF order is blue, green, red from the high byte down, so 0xEED2C1 has red 0xC1, green
    // 0xD2 and blue 0xEE.
    COLORREF colours[10];
};
constexpr ColourScheme kColourSchemes[] = {
    {1,
     {System(COLOR_MENU), kHighlight, 0xDEEDEF, 0xDEEDEF, System(COLOR_MENUTEXT),
      System(COLOR_HIGHLIGHTTEXT), System(COLOR_GRAYTEXT), kHighlight, 0x000000, 0x000000}},
    {2,
     {0xFFFFFF, kHighlightTint, 0xDEEDEF, 0xDEEDEF, 0x000000, 0x000000, 0xC8C8C8, kHighlight,
      0x7A898B, 0x000000}},
    {3,
     {0xFFFFFF, 0xEED2C1, 0xDEEDEF, 0xDEEDEF, 0x000000, 0x000000, 0xC8C8C8, 0xC56A31, 0x7A898B,
      0x000000}},
    {4,
     {0x6595BC, 0x684D3B, 0x6F9FC6, 0x6F9FC6, 0x000000, 0xFFFFFF, 0x646464, 0x684D3B, 0x466782,
      0x000000}},
    {5,
     {0x659500, 0x68B13B, 0x68B13B, 0x68B13B, 0x000000, 0xFFFFFF, 0x646464, 0x68B13B, 0x466782,
      0x000000}},
    {6,
     {0xFFF5EC, 0xFFFAF1, 0xE1D7CE, 0xE1D7CE, 0x000000, 0x745030, 0x646464, 0xFFFAF1, 0xC69975,
      0xC69975}},
    {7,
     {0xB1B1B1, 0x6F6F6F, 0x979797, 0x979797, 0x000000, 0xFFFFFF, 0x8E7060, 0x404040, 0x575757,
      0x000000}},
    {8,
     {0x8282FF, 0x323250, 0x6464B4, 0x6464B4, 0x000000, 0xFFFFFF, 0x646464, 0x6464B4, 0x646464,
      0x000000}},
    {9,
     {0xFFFFFF, 0xC2EEFF, 0xEDC4A7, 0xEDC4A7, 0x000000, 0x000000, 0x646464, 0x800000, 0xCB8C6A,
      0x000000}},
    {16,
     {0xF1F4F4, kHighlightTint, 0xF1F4F4, 0xF5C4A6, 0x000000, 0x000000, 0x99A8AC, 0xC56A31,
      0x99A8AC, 0x000000}},
    {17,
     {0xF6F6F6, 0xC2EEFF, 0xFFEFE3, 0xE4AD87, 0x000000, 0x000000, 0x99A8AC, 0x800000, 0xCB8C6A,
      0x000000}},
};

}  // namespace

// The weights add up to 256, so the shift by 8 brings the sum back to 0 to 255: white stays 255,
// and pure red becomes 77 * 255 >> 8 = 76.
DWORD GrayBlit(HDC dc, int x, int y, HBITMAP bitmap, COLORREF keyColour) {
    return KeyedBlit(dc, x, y, bitmap, keyColour, [](COLORREF p) {
        int g = (77 * GetRValue(p) + 150 * GetGValue(p) + 29 * GetBValue(p)) >> 8;
        return RGB(g, g, g);
    });
}

// Paints the image's outline in one colour, ignoring the pixel values; DrawImage uses it for the
// shadow of a selected image.
DWORD SilhouetteBlit(HDC dc, int x, int y, HBITMAP bitmap, COLORREF colour, COLORREF keyColour) {
    return KeyedBlit(dc, x, y, bitmap, keyColour, [colour](COLORREF) { return colour; });
}

void VEK_Menu::SetColors(COLORREF background, COLORREF selectionFill, COLORREF gradientLeft,
                         COLORREF gradientRight, COLORREF text, COLORREF selectedText,
                         COLORREF grayedText, COLORREF selectionFrame, COLORREF separator,
                         COLORREF checkMark) {
    m_background = background;
    m_selectionFill = selectionFill;
    m_gradientLeft = gradientLeft;
    m_gradientRight = gradientRight;
    m_text = text;
    m_selectedText = selectedText;
    m_grayedText = grayedText;
    m_selectionFrame = selectionFrame;
    m_separator = separator;
    m_checkMark = checkMark;
    COLORREF ends[2] = {gradientLeft, gradientRight};
    for (int i = 0; i < 2; ++i) {
        // GradientFill takes 16-bit channels with the colour in the high byte, so 0xF1 becomes
        // 0xF100. The corner positions are not set here but at each painting.
        m_gradient[i].Red = static_cast<COLOR16>(GetRValue(ends[i]) << 8);
        m_gradient[i].Green = static_cast<COLOR16>(GetGValue(ends[i]) << 8);
        m_gradient[i].Blue = static_cast<COLOR16>(GetBValue(ends[i]) << 8);
        m_gradient[i].Alpha = 0;
    }
    // The flat menu bar colour exists from version 5.1 on, later majors included.
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExA(&version);
    // Version 6.0 passes by its major number alone, although its minor number is below 1; 5.0
    // fails both tests and gets the button face colour.
    bool hasMenuBar =
        version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1);
    m_bar = GetSysColor(hasMenuBar ? COLOR_MENUBAR : COLOR_BTNFACE);
    m_shadow = GetSysColor(COLOR_BTNSHADOW);
}

// System colours and tints are resolved at the moment of the call, so a change of the Windows
// colours shows only after another call. An unknown number leaves the present colours as they are.
void VEK_Menu::SetColorScheme(int scheme) {
    for (const ColourScheme& entry : kColourSchemes) {
        if (entry.number != scheme) continue;
        COLORREF c[10];
        for (int i = 0; i < 10; ++i) c[i] = SchemeColour(entry.colours[i]);
        SetColors(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]);
        return;
    }
}

DWORD VEK_Menu::MeasureItem(MEASUREITEMSTRUCT* mis) {
    // The record may be another menu object's: the owner measures both its menus here.
    auto* record = reinterpret_cast<VEK_MENU_ITEMDATA_STRUCT*>(mis->itemData);
    if (!record) return ERROR_INVALID_PARAMETER;
    // A separator at the top level is measured like text, because DrawItem passes all top-level
    // items to DrawTopLevelItem before it looks for separators.
    if ((record->state & MF_SEPARATOR) && !record->topLevel) {
        mis->itemWidth = static_cast<UINT>(m_cellWidth + 2 * m_textIndent + 1);
        // DrawSeparator relies on this height: its gradient ends 5 pixels below the item's top.
        mis->itemHeight = 5;
        return 0;
    }
    const auto font = CGdiHandle<HFONT>::Owned(CreateMenuFont());
    if (!font) return FailCode();
    auto fail = [mis] {
        mis->itemWidth = 0;
        mis->itemHeight = 0;
        return FailCode();
    };
    const CGetDC windowDc(m_owner);
    if (!windowDc.IsValid()) return fail();
    const CCompatibleDC dc(windowDc);
    if (!dc.IsValid()) return fail();
    const CSelectObject fontSelected(dc, font);
    RECT text = {0, 0, 0, 0};
    // DT_CALCRECT draws nothing and instead stretches the rectangle to the size of the text.
    DrawTextA(dc, record->text, record->textLength, &text, DT_CALCRECT | kTextFormat);
    int width = text.right - text.left;
    int height = text.bottom - text.top;
    if (record->topLevel) {
        mis->itemWidth = static_cast<UINT>(width + 4);
        mis->itemHeight = static_cast<UINT>(height + 4);
    } else {
        // The taller of text and image cell sets the height. With the constructor's metrics, text
        // of 60 by 15 gives a width of 22 + 20 + 60 = 102 and a height of 20, since 15 + 4 = 19 is
        // less than the cell's 20.
        int textHeight = height + 2 * m_textPaddingY;
        mis->itemWidth = static_cast<UINT>(m_cellWidth + 2 * m_textIndent + width);
        mis->itemHeight = static_cast<UINT>(textHeight > m_cellHeight ? textHeight : m_cellHeight);
    }
    return 0;
}

// Draws an image in the item's left cell. When selected, the shadow is shifted one pixel right and
// down and the image one pixel left and up, so the image seems to float two pixels above its
// shadow.
void VEK_Menu::DrawImage(HDC dc, const RECT& item, HBITMAP bitmap, COLORREF key,
                         bool selected) const {
    int raise = 0;
    if (selected) {
        SilhouetteBlit(dc, item.left + m_paddingX + 1, item.top + m_paddingY + 1, bitmap, m_shadow,
                       key);
        raise = 1;
    }
    const CCompatibleDC source(dc);
    if (!source.IsValid()) return;
    const CSelectObject selectedBitmap(source, bitmap);
    // Source and target sizes are equal, so nothing is scaled, and pixels in the key colour leave
    // the background visible.
    TransparentBlt(dc, item.left + m_paddingX - raise, item.top + m_paddingY - raise, m_bitmapWidth,
                   m_bitmapHeight, source, 0, 0, m_bitmapWidth, m_bitmapHeight, key);
}

DWORD VEK_Menu::DrawItem(const DRAWITEMSTRUCT* dis) {
    auto* record = reinterpret_cast<VEK_MENU_ITEMDATA_STRUCT*>(dis->itemData);
    if (!record) return 0;
    if (record->topLevel) return DrawTopLevelItem(dis);
    if (record->state & MF_SEPARATOR) return DrawSeparator(dis);

    HDC dc = dis->hDC;
    const RECT& item = dis->rcItem;
    bool disabled = (dis->itemState & ODS_GRAYED) != 0;
    // A grayed item under the cursor is painted as unselected, so it shows no highlight.
    bool selected = (dis->itemState & ODS_SELECTED) && !disabled;
    RECT column = {item.left, item.top, item.left + m_cellWidth, item.bottom};

    if (!selected) {
        Fill(dc, item, m_background);
        // The two corners are shared with DrawSeparator and hold the last painted item's position,
        // so they must be set before each GradientFill. The gradient covers just the image column,
        // on top of the background fill.
        m_gradient[0].x = item.left;
        m_gradient[0].y = item.top;
        m_gradient[1].x = item.left + m_cellWidth;
        m_gradient[1].y = item.bottom;
        GradientFill(dc, m_gradient, 2, &m_gradientRect, 1, GRADIENT_FILL_RECT_H);
        SetTextColor(dc, disabled ? m_grayedText : m_text);
    } else {
        Fill(dc, item, m_selectionFill);
        Frame(dc, item, m_selectionFrame);
        SetTextColor(dc, m_selectedText);
    }

    // The check mark takes the place of the item's own image; a checked item does not show both.
    if (dis->itemState & ODS_CHECKED) {
        if (m_checkBitmap) {
            DrawImage(dc, item, m_checkBitmap, m_checkKeyColour, selected);
        } else {
            Frame(dc, column, m_selectionFrame);
            int cx = item.left + m_cellWidth / 2;
            // The tick's lowest point lies two thirds down the item. For a 22-pixel cell and a
            // 20-pixel item at the origin it is (11, 13): a thick stroke comes from (8, 9), and a
            // thin one goes up towards (18, 4).
            int cy = item.top + (2 * (item.bottom - item.top)) / 3;
            Line(dc, 2, m_checkMark, cx - 3, cy - 4, cx, cy);
            Line(dc, 1, m_checkMark, cx, cy, cx + 7, cy - 9);
        }
    } else if (record->bitmap && record->bitmap->bitmap) {
        if (disabled)
            GrayBlit(dc, item.left + m_paddingX, item.top + m_paddingY, record->bitmap->bitmap,
                     record->bitmap->keyColour);
        else
            DrawImage(dc, item, record->bitmap->bitmap, record->bitmap->keyColour, selected);
    }

    const auto font = CGdiHandle<HFONT>::Owned(CreateMenuFont());
    const CSelectObject fontSelected(dc, font);
    RECT text = {item.left + m_cellWidth + m_textIndent, item.top + m_textPaddingY, item.right,
                 item.bottom};
    // Without this the text would paint its own background box over the fill. The old mode is put
    // back because the DC belongs to the caller.
    int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, record->text, record->textLength, &text, kTextFormat);
    SetBkMode(dc, oldMode);
    return 0;
}

DWORD VEK_Menu::DrawSeparator(const DRAWITEMSTRUCT* dis) {
    HDC dc = dis->hDC;
    const RECT& item = dis->rcItem;
    Fill(dc, item, m_background);
    m_gradient[0].x = item.left;
    m_gradient[0].y = item.top;
    m_gradient[1].x = item.left + m_cellWidth;
    m_gradient[1].y = item.top + 5;
    GradientFill(dc, m_gradient, 2, &m_gradientRect, 1, GRADIENT_FILL_RECT_H);
    // The middle of the item: top 40 and bottom 45 give 40 - (-5) / 2 = 42, since the division
    // rounds towards zero.
    int y = item.top - (item.top - item.bottom) / 2;
    Line(dc, 1, m_separator, item.left + m_cellWidth + m_textIndent, y, item.right, y);
    return 0;
}

DWORD VEK_Menu::DrawTopLevelItem(const DRAWITEMSTRUCT* dis) {
    HDC dc = dis->hDC;
    const RECT& item = dis->rcItem;
    auto* record = reinterpret_cast<VEK_MENU_ITEMDATA_STRUCT*>(dis->itemData);
    bool disabled = (dis->itemState & ODS_GRAYED) != 0;
    Fill(dc, item, m_bar);
    // Leaves four pixels free at the right, where the shadow of an open menu goes.
    RECT box = {item.left + 1, item.top + 2, item.right - 4, item.bottom};
    // Tested first, so hot tracking decides the look even when the item is also selected.
    if (dis->itemState & ODS_HOTLIGHT) {
        Fill(dc, box, m_selectionFill);
        Frame(dc, box, m_selectionFrame);
        SetTextColor(dc, m_selectedText);
    } else if ((dis->itemState & ODS_SELECTED) && !disabled) {
        // For an item from 0 to 50 the box ends at 46 and the shadow covers 47 to 50. It starts
        // two pixels lower than the box, which makes the box look raised.
        RECT shadow = {box.right + 1, item.top + 4, item.right, item.bottom};
        Fill(dc, shadow, m_shadow);
        Fill(dc, box, m_selectionFill);
        Frame(dc, box, m_selectionFrame);
        SetTextColor(dc, m_text);
    } else {
        SetTextColor(dc, disabled ? m_grayedText : m_text);
    }
    // There is no image column at the top level, so the text starts close to the left edge.
    RECT text = {item.left + 6, item.top + 3, item.right, item.bottom};
    int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, record->text, record->textLength, &text, kTextFormat);
    SetBkMode(dc, oldMode);
    return 0;
}
