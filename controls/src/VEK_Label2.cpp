/*
 * Shows a link label: an image and one line of text that change look under the pointer or when
 * checked, and that act on a click. Create makes a new window, while AttachToControl works on an
 * existing one; both go through Init, which copies the texts, builds the normal, hover and checked
 * looks in m_looks and lays the content out. Looks 1 and 2 may borrow from look 0, so
 * ReleaseResources clears them together. The mouse handlers set m_hover, OnClick carries out what
 * m_flags asks for, and OnPaint picks the look from m_checked and m_hover.
 */
#include "controls/VEK_Label2.h"

#include <shellapi.h>

#include <cstring>

#include <appfw/gdiutil.h>
#include <appfw/textcopy.h>

#include "controls/hls.h"

IMPLEMENT_DYNAMIC(VEK_Label2, CWnd)

BEGIN_MESSAGE_MAP(VEK_Label2, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &VEK_Label2::OnMouseLeave)
    ON_MESSAGE(WM_LBUTTONUP, &VEK_Label2::OnClick)
    ON_MESSAGE(WM_HOTKEY, &VEK_Label2::OnClick)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// Any of these bits makes the label clickable, and OnPaint shows the hover look just for a
// clickable label.
constexpr DWORD kClickBits = VEK_LABEL2_OPENURL | VEK_LABEL2_POSTCOMMAND | VEK_LABEL2_TOGGLECHECK;

// Loads without LR_SHARED, so the bitmap is a private copy that its holder has to delete. Null for
// id 0 or when loading fails.
HBITMAP LoadLookBitmap(HINSTANCE resources, UINT id) {
    if (!id) return nullptr;
    return (HBITMAP)LoadImageA(resources, MAKEINTRESOURCEA(id & 0xFFFF), IMAGE_BITMAP, 0, 0, 0);
}

// The look's given image: the resource id wins over the handle.
HBITMAP GivenImage(HINSTANCE resources, const VEK_LABEL2_LOOK_INFO_STRUCT& look) {
    if (look.bitmapId) return LoadLookBitmap(resources, look.bitmapId);
    return look.bitmap;
}

SIZE MeasureText(HDC dc, HFONT font, const char* text) {
    const CSelectObject selected(dc, font);
    SIZE size{0, 0};
    const int length = text ? (int)std::strlen(text) : 0;
    if (length > 0) {
        GetTextExtentPoint32A(dc, text, length, &size);
    } else {
        // An empty text still takes a line's height, so the label keeps its row.
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        size.cy = tm.tmHeight;
    }
    return size;
}

}  // namespace

VEK_Label2::VEK_Label2()
    : m_target(nullptr), m_resources(nullptr), m_flags(VEK_LABEL2_AUTOSIZE), m_cmdWParam(0),
      m_cmdLParam(0), m_hover(0), m_clickable(0), m_checked(0), m_background(), m_rect(), m_looks(),
      m_imageWidth(0), m_imageHeight(0), m_imageX(0), m_imageY(0), m_textX(0), m_textY(0),
      m_textWidth(0), m_textHeight(0), m_text(nullptr), m_url(nullptr), m_track(), m_cursor() {}

// DestroyWindow runs only while the handle still maps to this object; a window that belongs to
// another object by now is left alone.
VEK_Label2::~VEK_Label2() {
    // Gone first, so no paint reaches a label whose images were released.
    if (m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this) DestroyWindow();
    ReleaseResources();
}

void VEK_Label2::RecolourBitmap(HBITMAP* result, HBITMAP source, HDC dc, int dH, int dS, int dL) {
    RecolourBitmapCopy(result, source, dc, dH, dS, dL);
}

// Handle and flag change together, so GetLook reports who owns the image held now, even after a
// recoloured copy has replaced one that the caller marked as shared.
void VEK_Label2::HeldLook::SetImage(HBITMAP bitmap, bool shared) {
    image = shared ? CGdiHandle<HBITMAP>::Borrowed(bitmap) : CGdiHandle<HBITMAP>::Owned(bitmap);
    ownFlags = shared ? ownFlags | VEK_LABEL2_SHARED_IMAGE : ownFlags & ~VEK_LABEL2_SHARED_IMAGE;
}

void VEK_Label2::HeldLook::SetFont(HFONT newFont, bool shared) {
    font = shared ? CGdiHandle<HFONT>::Borrowed(newFont) : CGdiHandle<HFONT>::Owned(newFont);
    ownFlags = shared ? ownFlags | VEK_LABEL2_SHARED_FONT : ownFlags & ~VEK_LABEL2_SHARED_FONT;
}

VEK_Label2::Look VEK_Label2::GetLook(int index) const {
    const HeldLook& look = m_looks[index];
    return Look{look.image, look.keyColour, look.font, look.textColour, look.ownFlags};
}

// Prepares everything except the window, so it can run before one exists. info must not be null.
// The result is TRUE even if an image fails to load; such a look just has no image of its own.
BOOL VEK_Label2::Init(const char* text, CWnd* parent, const RECT& rect,
                      const VEK_LABEL2_INFO_STRUCT* info, const char* url) {
    delete[] m_text;
    delete[] m_url;
    m_text = CopyText(text ? text : "");
    m_url = CopyText(url);
    m_imageWidth = m_imageHeight = m_textWidth = m_textHeight = 0;

    m_target = info->target;
    m_resources = info->resources;
    m_flags = info->flags;
    m_cmdWParam = info->cmdWParam;
    m_cmdLParam = info->cmdLParam;
    // The brush's ownership bit is read from the normal look's flags.
    m_background = (info->normal.ownFlags & VEK_LABEL2_SHARED_BRUSH)
                       ? CGdiHandle<HBRUSH>::Borrowed(info->background)
                       : CGdiHandle<HBRUSH>::Owned(info->background);
    m_clickable = (m_flags & kClickBits) ? 1 : 0;

    CGdiHandle<HBITMAP> source;  // declared first: deleted after the DC, at the very end
    const CCompatibleDC dc(CGetDC(parent->GetSafeHwnd()));
    // The order matters: recoloured looks need the source that the normal one returns,
    // ShareNormalLook can tell what is lacking only after both other looks are prepared, and
    // Layout needs the final images and fonts.
    source = PrepareNormalLook(info, dc);
    PrepareLook(1, info->hover, VEK_LABEL2_RECOLOURHOVER, source, dc);
    PrepareLook(2, info->checked, VEK_LABEL2_RECOLOURCHECKED, source, dc);
    ShareNormalLook();
    TakeCursor(info);

    m_rect = rect;
    Layout(dc, &m_rect);
    return TRUE;
}

// The normal look. Returns the source that recoloured looks start from: the normal image
// itself (borrowed), or with VEK_LABEL2_RECOLOURNORMAL the given image the normal one was
// recoloured from, deleted after Init unless the caller shares it.
CGdiHandle<HBITMAP> VEK_Label2::PrepareNormalLook(const VEK_LABEL2_INFO_STRUCT* info, HDC dc) {
    const VEK_LABEL2_LOOK_INFO_STRUCT& given = info->normal;
    HeldLook& normal = m_looks[0];
    normal.ownFlags = given.ownFlags;
    CGdiHandle<HBITMAP> source;
    if (m_flags & VEK_LABEL2_RECOLOURNORMAL) {
        if (given.bitmapId)
            source = CGdiHandle<HBITMAP>::Owned(LoadLookBitmap(m_resources, given.bitmapId));
        else if (given.ownFlags & VEK_LABEL2_SHARED_IMAGE)
            source = CGdiHandle<HBITMAP>::Borrowed(given.bitmap);
        else
            source = CGdiHandle<HBITMAP>::Owned(given.bitmap);
        HBITMAP copy = nullptr;
        RecolourBitmap(&copy, source, dc, given.dH, given.dS, given.dL);
        normal.SetImage(copy, false);
    } else {
        normal.SetImage(GivenImage(m_resources, given), given.ownFlags & VEK_LABEL2_SHARED_IMAGE);
        source = CGdiHandle<HBITMAP>::Borrowed(normal.image);
    }
    // Taken from the final image: recolouring shifts the corner pixel as well, and TransparentBlt
    // compares the key with the pixels as drawn.
    normal.keyColour = normal.image ? TopLeftPixel(normal.image, dc) : 0;
    normal.SetFont(given.font, given.ownFlags & VEK_LABEL2_SHARED_FONT);
    normal.textColour = given.textColour;
    return source;
}

// The hover or checked look: the given image, or with its recolour bit a copy of the
// source that is the label's whatever the caller marked.
void VEK_Label2::PrepareLook(int index, const VEK_LABEL2_LOOK_INFO_STRUCT& given, DWORD recolourBit,
                             HBITMAP source, HDC dc) {
    HeldLook& look = m_looks[index];
    look.ownFlags = given.ownFlags;
    if (m_flags & recolourBit) {
        // Without a usable source the copy is null, and ShareNormalLook then lends this look the
        // normal image.
        HBITMAP copy = nullptr;
        RecolourBitmap(&copy, source, dc, given.dH, given.dS, given.dL);
        look.SetImage(copy, false);
    } else {
        look.SetImage(GivenImage(m_resources, given), given.ownFlags & VEK_LABEL2_SHARED_IMAGE);
    }
    look.keyColour = look.image ? TopLeftPixel(look.image, dc) : 0;
    look.SetFont(given.font, given.ownFlags & VEK_LABEL2_SHARED_FONT);
    look.textColour = given.textColour;
}

// What a look lacks it borrows from the normal look; the normal font defaults to a stock one.
void VEK_Label2::ShareNormalLook() {
    // The key colour travels with a borrowed image, but text colours are not shared, so the caller
    // gives one for each look. The normal font gets its default before the second loop, because
    // the other looks borrow whatever it holds by then.
    HeldLook& normal = m_looks[0];
    for (int i = 1; i < 3; ++i) {
        if (m_looks[i].image) continue;
        m_looks[i].SetImage(normal.image, true);
        m_looks[i].keyColour = normal.keyColour;
    }
    if (!normal.font) normal.SetFont(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), true);
    for (int i = 1; i < 3; ++i)
        if (!m_looks[i].font) m_looks[i].SetFont(normal.font, true);
}

// A given handle wins over a resource id. With neither, m_cursor is emptied and OnSetCursor leaves
// the choice to the base class.
void VEK_Label2::TakeCursor(const VEK_LABEL2_INFO_STRUCT* info) {
    if (info->cursor) {
        m_cursor = info->ownsCursor ? CCursorHandle::Owned(info->cursor)
                                    : CCursorHandle::Borrowed(info->cursor);
    } else if (info->cursorId) {
        // A private copy (no LR_SHARED), so destroying it on release is right.
        m_cursor = CCursorHandle::Owned(
            (HCURSOR)LoadImageA(m_resources, MAKEINTRESOURCEA(info->cursorId & 0xFFFF),
                                IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    } else {
        m_cursor.Reset();
    }
}

// Measures, fits, then places; each step uses the results of the one before. Just the rectangle's
// width and height count, so client and screen coordinates both work, and its top left corner
// never moves.
void VEK_Label2::Layout(HDC dc, RECT* rect) {
    MeasureContent(dc);
    if (m_flags & VEK_LABEL2_AUTOSIZE) FitToContent(rect);
    PlaceContent(rect->right - rect->left, rect->bottom - rect->top);
}

// The normal image's size, and the text's in the larger of the normal and hover fonts.
void VEK_Label2::MeasureContent(HDC dc) {
    const SIZE image = BitmapSize(m_looks[0].image);
    m_imageWidth = image.cx;
    m_imageHeight = image.cy;
    // Taking the larger value in each dimension leaves room when hovering switches fonts: 40 x 13
    // normal and 44 x 12 hover give 44 x 13.
    const SIZE normalText = MeasureText(dc, m_looks[0].font, m_text);
    const SIZE hoverText = MeasureText(dc, m_looks[1].font, m_text);
    m_textWidth = normalText.cx > hoverText.cx ? normalText.cx : hoverText.cx;
    m_textHeight = normalText.cy > hoverText.cy ? normalText.cy : hoverText.cy;
}

// With a 16 x 16 image and a 40 x 13 text, left or right gives a width of 56 plus the gap and a
// height of 16; above or below gives 40 and 29 plus the gap; otherwise it is 40 x 16. The gap
// counts even without an image, as it does in PlaceContent.
void VEK_Label2::FitToContent(RECT* rect) const {
    const int widest = m_imageWidth > m_textWidth ? m_imageWidth : m_textWidth;
    const int tallest = m_imageHeight > m_textHeight ? m_imageHeight : m_textHeight;
    if (m_flags & (VEK_LABEL2_IMAGELEFT | VEK_LABEL2_IMAGERIGHT)) {
        rect->right = rect->left + m_imageWidth + m_textWidth + VEK_LABEL2_GAP;
        rect->bottom = rect->top + tallest;
    } else if (m_flags & (VEK_LABEL2_IMAGEABOVE | VEK_LABEL2_IMAGEBELOW)) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + m_imageHeight + VEK_LABEL2_GAP + m_textHeight;
    } else {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + tallest;
    }
}

// Image and text positions in a client area of width x height. The placement flags are
// applied in this order, a later one overriding an earlier one.
void VEK_Label2::PlaceContent(int width, int height) {
    const int imageW = m_imageWidth, imageH = m_imageHeight;
    const int textW = m_textWidth, textH = m_textHeight;
    auto place = [this](int imageX, int imageY, int textX, int textY) {
        m_imageX = imageX;
        m_imageY = imageY;
        m_textX = textX;
        m_textY = textY;
    };
    const int W = width, H = height;
    // Without a placement flag both are centred, as the autosize assumed.
    place(W / 2 - imageW / 2, H / 2 - imageH / 2, W / 2 - textW / 2, H / 2 - textH / 2);
    // In a height of 20, a 16 pixel image starts at 10 - 8 = 2 and a 13 pixel text at 10 - 6 = 4,
    // since each half is rounded down on its own.
    if (m_flags & VEK_LABEL2_IMAGELEFT)
        place(0, H / 2 - imageH / 2, imageW + VEK_LABEL2_GAP, H / 2 - textH / 2);
    if (m_flags & VEK_LABEL2_IMAGERIGHT)
        place(textW + VEK_LABEL2_GAP, H / 2 - imageH / 2, 0, H / 2 - textH / 2);
    if (m_flags & VEK_LABEL2_IMAGEABOVE)
        place(W / 2 - imageW / 2, 0, W / 2 - textW / 2, imageH + VEK_LABEL2_GAP);
    if (m_flags & VEK_LABEL2_IMAGEBELOW)
        place(W / 2 - imageW / 2, textH + VEK_LABEL2_GAP, W / 2 - textW / 2, 0);
    if (m_flags & VEK_LABEL2_IMAGECENTER)
        place(W / 2 - imageW / 2, H / 2 - imageH / 2, W / 2 - textW / 2, H / 2 - textH / 2);
}

// All looks are cleared in one pass, so no borrowed handle outlasts its owner here. The text
// pointers become null because Init, which AttachToControl calls next, deletes them again.
void VEK_Label2::ReleaseResources() {
    for (HeldLook& look : m_looks) look = HeldLook{};
    m_background.Reset();
    m_cursor.Reset();
    delete[] m_text;
    delete[] m_url;
    m_text = nullptr;
    m_url = nullptr;
}

// Init comes first because the window is created with m_rect, which autosizing may have changed,
// and can be painted as soon as it exists. The result is that of CreateEx.
BOOL VEK_Label2::Create(const char* text, DWORD style, CWnd* parent, const RECT& rect,
                        const VEK_LABEL2_INFO_STRUCT* info, const char* url, UINT id) {
    Init(text, parent, rect, info, url);
    const char* cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    const BOOL ok = CreateEx(WS_EX_TRANSPARENT, cls, m_text, style, m_rect, parent, id);
    // The platform's record size: the 32-bit layout's 16 bytes make the x64 call fail.
    m_track.cbSize = sizeof(TRACKMOUSEEVENT);
    m_track.dwFlags = TME_LEAVE;
    m_track.hwndTrack = m_hWnd;
    m_track.dwHoverTime = HOVER_DEFAULT;
    return ok;
}

// m_hWnd must be set already. The old resources go first, then the control's own text and size
// feed Init.
BOOL VEK_Label2::AttachToControl(const VEK_LABEL2_INFO_STRUCT* info, CWnd* parent,
                                 const char* url) {
    ReleaseResources();
    // Screen coordinates are enough because just the size is used; SWP_NOMOVE below keeps the
    // control in place.
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    const int length = ::GetWindowTextLengthA(m_hWnd);
    char* text = new char[(size_t)length + 1];
    text[0] = '\0';
    ::GetWindowTextA(m_hWnd, text, length + 1);
    // A static control without SS_NOTIFY lets mouse messages pass to the window beneath, so hover
    // and clicks would not get here.
    ModifyStyle(0, SS_NOTIFY);
    ModifyStyleEx(0, WS_EX_TRANSPARENT);
    const BOOL result = Init(text, parent, rect, info, url);
    delete[] text;
    if (m_flags & VEK_LABEL2_AUTOSIZE) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_rect.right - m_rect.left,
                       m_rect.bottom - m_rect.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    m_track.cbSize = sizeof(TRACKMOUSEEVENT);
    m_track.dwFlags = TME_LEAVE;
    m_track.hwndTrack = m_hWnd;
    m_track.dwHoverTime = HOVER_DEFAULT;
    return result;
}

// Only 1 shows the checked look, while OnClick turns any nonzero value into 0.
void VEK_Label2::SetCheck(int value) {
    m_checked = value;
    RedrawNow();
}

// Does nothing before the window exists, so SetCheck can be called early. Otherwise the painting
// is done before this returns.
void VEK_Label2::RedrawNow() {
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void VEK_Label2::OnPaint() {
    CPaintDC paint(this);
    HDC dc = paint.GetSafeHdc();
    // Checked wins over hover, so a checked label keeps its look under the pointer.
    const HeldLook& look = m_checked == 1             ? m_looks[2]
                           : (m_hover && m_clickable) ? m_looks[1]
                                                      : m_looks[0];
    SetTextColor(dc, look.textColour);
    const CSelectObject font(dc, look.font);
    if ((m_flags & VEK_LABEL2_FILL) && m_background) {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        FillRect(dc, &client, m_background);
    }
    if (look.image) {
        // Each look is drawn with the normal image's size and position, so hover and checked
        // images need the same dimensions.
        const CCompatibleDC memory(dc);
        const CSelectObject image(memory, look.image);
        if (m_flags & VEK_LABEL2_TRANSPARENT) {
            TransparentBlt(dc, m_imageX, m_imageY, m_imageWidth, m_imageHeight, memory, 0, 0,
                           m_imageWidth, m_imageHeight, look.keyColour);
        } else {
            BitBlt(dc, m_imageX, m_imageY, m_imageWidth, m_imageHeight, memory, 0, 0, SRCCOPY);
        }
    }
    SetBkMode(dc, TRANSPARENT);
    if (m_text) TextOutA(dc, m_textX, m_textY, m_text, (int)std::strlen(m_text));
}

void VEK_Label2::OnMouseMove(UINT, CPoint) {
    // Just the first move after entering counts. A leave request is spent once WM_MOUSELEAVE
    // arrives, so each entry makes a new one from the unchanged m_track.
    if (m_hover) return;
    m_hover = 1;
    TrackMouseEvent(&m_track);
    RedrawNow();
}

LRESULT VEK_Label2::OnMouseLeave(WPARAM, LPARAM) {
    m_hover = 0;
    RedrawNow();
    return 0;
}

// Carries out each action whose bit is set. The command is posted and not sent, so a receiver on
// this thread handles it after the check has flipped and sees the new state; it may then destroy
// the label without cutting into this handler.
LRESULT VEK_Label2::OnClick(WPARAM, LPARAM) {
    if ((m_flags & VEK_LABEL2_OPENURL) && m_url)
        ShellExecuteA(m_target, "open", m_url, "", "", SW_SHOW);
    if (m_flags & VEK_LABEL2_POSTCOMMAND)
        ::PostMessageA(m_target, WM_COMMAND, m_cmdWParam, m_cmdLParam);
    if (m_flags & VEK_LABEL2_TOGGLECHECK) {
        m_checked = m_checked == 0 ? 1 : 0;
        RedrawNow();
    }
    return 1;
}

// TRUE keeps default processing from replacing the label's own cursor.
BOOL VEK_Label2::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    if (m_cursor) {
        ::SetCursor(m_cursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}
