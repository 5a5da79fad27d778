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

constexpr DWORD kClickBits = VEK_LABEL2_OPENURL | VEK_LABEL2_POSTCOMMAND | VEK_LABEL2_TOGGLECHECK;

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
    HGDIOBJ old = SelectObject(dc, font);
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
    SelectObject(dc, old);
    return size;
}

}  // namespace

VEK_Label2::VEK_Label2()
    : m_target(nullptr), m_resources(nullptr), m_flags(VEK_LABEL2_AUTOSIZE), m_cmdWParam(0),
      m_cmdLParam(0), m_hover(0), m_clickable(0), m_checked(0), m_background(nullptr), m_rect(),
      m_looks(), m_imageWidth(0), m_imageHeight(0), m_imageX(0), m_imageY(0), m_textX(0),
      m_textY(0), m_textWidth(0), m_textHeight(0), m_text(nullptr), m_url(nullptr), m_track(),
      m_cursor(nullptr), m_ownsCursor(0) {}

VEK_Label2::~VEK_Label2() {
    // Gone first, so no paint reaches a label whose images were released.
    if (m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this) DestroyWindow();
    ReleaseResources();
}

void VEK_Label2::RecolourBitmap(HBITMAP* result, HBITMAP source, HDC dc, int dH, int dS, int dL) {
    RecolourBitmapCopy(result, source, dc, dH, dS, dL);
}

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
    m_background = info->background;
    m_clickable = (m_flags & kClickBits) ? 1 : 0;

    HWND parentWnd = parent->GetSafeHwnd();
    HDC parentDC = ::GetDC(parentWnd);
    HDC dc = CreateCompatibleDC(parentDC);
    ::ReleaseDC(parentWnd, parentDC);

    // Normal look, and the source the other looks may be recoloured from.
    Look& normal = m_looks[0];
    normal = Look{};
    normal.ownFlags = info->normal.ownFlags;
    HBITMAP source = nullptr;
    bool deleteSource = false;
    if (m_flags & VEK_LABEL2_RECOLOURNORMAL) {
        if (info->normal.bitmapId) {
            source = LoadLookBitmap(m_resources, info->normal.bitmapId);
            deleteSource = true;
        } else {
            source = info->normal.bitmap;
            deleteSource = !(info->normal.ownFlags & VEK_LABEL2_SHARED_IMAGE);
        }
        RecolourBitmap(&normal.image, source, dc, info->normal.dH, info->normal.dS,
                       info->normal.dL);
        normal.ownFlags &= ~VEK_LABEL2_SHARED_IMAGE;
    } else {
        normal.image = GivenImage(m_resources, info->normal);
        source = normal.image;
    }
    if (normal.image) normal.keyColour = TopLeftPixel(normal.image, dc);
    normal.font = info->normal.font;
    normal.textColour = info->normal.textColour;

    const VEK_LABEL2_LOOK_INFO_STRUCT* given[3] = {&info->normal, &info->hover, &info->checked};
    const DWORD recolourBits[3] = {0, VEK_LABEL2_RECOLOURHOVER, VEK_LABEL2_RECOLOURCHECKED};
    for (int i = 1; i < 3; ++i) {
        Look& look = m_looks[i];
        look = Look{};
        look.ownFlags = given[i]->ownFlags;
        if (m_flags & recolourBits[i]) {
            RecolourBitmap(&look.image, source, dc, given[i]->dH, given[i]->dS, given[i]->dL);
            // A copy the label made is always its own, whatever the caller marked.
            look.ownFlags &= ~VEK_LABEL2_SHARED_IMAGE;
        } else {
            look.image = GivenImage(m_resources, *given[i]);
        }
        if (look.image) look.keyColour = TopLeftPixel(look.image, dc);
        look.font = given[i]->font;
        look.textColour = given[i]->textColour;
    }
    for (int i = 1; i < 3; ++i) {
        if (m_looks[i].image) continue;
        m_looks[i].image = normal.image;
        m_looks[i].keyColour = normal.keyColour;
        m_looks[i].ownFlags |= VEK_LABEL2_SHARED_IMAGE;
    }
    if (!normal.font) {
        normal.font = (HFONT)GetStockObject(ANSI_VAR_FONT);
        normal.ownFlags |= VEK_LABEL2_SHARED_FONT;  // a stock object
    }
    for (int i = 1; i < 3; ++i) {
        if (m_looks[i].font) continue;
        m_looks[i].font = normal.font;
        m_looks[i].ownFlags |= VEK_LABEL2_SHARED_FONT;
    }

    if (info->cursor) {
        m_cursor = info->cursor;
        m_ownsCursor = info->ownsCursor ? 1 : 0;
    } else if (info->cursorId) {
        // A private copy (no LR_SHARED), so destroying it on release is right.
        m_cursor = (HCURSOR)LoadImageA(m_resources, MAKEINTRESOURCEA(info->cursorId & 0xFFFF),
                                       IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
        m_ownsCursor = m_cursor ? 1 : 0;
    } else {
        m_cursor = nullptr;
        m_ownsCursor = 0;
    }

    m_rect = rect;
    Layout(dc, &m_rect);
    DeleteDC(dc);
    if (deleteSource && source) DeleteObject(source);
    return TRUE;
}

void VEK_Label2::Layout(HDC dc, RECT* rect) {
    m_imageWidth = m_imageHeight = 0;
    BITMAP bm{};
    if (m_looks[0].image && GetObjectA(m_looks[0].image, sizeof bm, &bm)) {
        m_imageWidth = bm.bmWidth;
        m_imageHeight = bm.bmHeight;
    }
    const SIZE normalText = MeasureText(dc, m_looks[0].font, m_text);
    const SIZE hoverText = MeasureText(dc, m_looks[1].font, m_text);
    m_textWidth = normalText.cx > hoverText.cx ? normalText.cx : hoverText.cx;
    m_textHeight = normalText.cy > hoverText.cy ? normalText.cy : hoverText.cy;

    const int widest = m_imageWidth > m_textWidth ? m_imageWidth : m_textWidth;
    const int tallest = m_imageHeight > m_textHeight ? m_imageHeight : m_textHeight;
    if (m_flags & VEK_LABEL2_AUTOSIZE) {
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

    const int W = rect->right - rect->left;
    const int H = rect->bottom - rect->top;
    // Without a placement flag both are centred, as the autosize above assumed.
    m_imageX = W / 2 - m_imageWidth / 2;
    m_imageY = H / 2 - m_imageHeight / 2;
    m_textX = W / 2 - m_textWidth / 2;
    m_textY = H / 2 - m_textHeight / 2;
    if (m_flags & VEK_LABEL2_IMAGELEFT) {
        m_imageX = 0;
        m_imageY = H / 2 - m_imageHeight / 2;
        m_textX = m_imageWidth + VEK_LABEL2_GAP;
        m_textY = H / 2 - m_textHeight / 2;
    }
    if (m_flags & VEK_LABEL2_IMAGERIGHT) {
        m_imageX = m_textWidth + VEK_LABEL2_GAP;
        m_imageY = H / 2 - m_imageHeight / 2;
        m_textX = 0;
        m_textY = H / 2 - m_textHeight / 2;
    }
    if (m_flags & VEK_LABEL2_IMAGEABOVE) {
        m_imageX = W / 2 - m_imageWidth / 2;
        m_imageY = 0;
        m_textX = W / 2 - m_textWidth / 2;
        m_textY = m_imageHeight + VEK_LABEL2_GAP;
    }
    if (m_flags & VEK_LABEL2_IMAGEBELOW) {
        m_imageX = W / 2 - m_imageWidth / 2;
        m_imageY = m_textHeight + VEK_LABEL2_GAP;
        m_textX = W / 2 - m_textWidth / 2;
        m_textY = 0;
    }
    if (m_flags & VEK_LABEL2_IMAGECENTER) {
        m_imageX = W / 2 - m_imageWidth / 2;
        m_imageY = H / 2 - m_imageHeight / 2;
        m_textX = W / 2 - m_textWidth / 2;
        m_textY = H / 2 - m_textHeight / 2;
    }
}

void VEK_Label2::ReleaseResources() {
    for (int i = 0; i < 3; ++i) {
        Look& look = m_looks[i];
        if (look.image && !(look.ownFlags & VEK_LABEL2_SHARED_IMAGE)) DeleteObject(look.image);
        if (look.font && !(look.ownFlags & VEK_LABEL2_SHARED_FONT)) DeleteObject(look.font);
    }
    if (m_background && !(m_looks[0].ownFlags & VEK_LABEL2_SHARED_BRUSH))
        DeleteObject(m_background);
    if (m_cursor && m_ownsCursor) DestroyCursor(m_cursor);
    delete[] m_text;
    delete[] m_url;
    for (Look& look : m_looks) look = Look{};
    m_background = nullptr;
    m_text = nullptr;
    m_url = nullptr;
    m_cursor = nullptr;
    m_ownsCursor = 0;
}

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

BOOL VEK_Label2::AttachToControl(const VEK_LABEL2_INFO_STRUCT* info, CWnd* parent,
                                 const char* url) {
    ReleaseResources();
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    const int length = ::GetWindowTextLengthA(m_hWnd);
    char* text = new char[(size_t)length + 1];
    text[0] = '\0';
    ::GetWindowTextA(m_hWnd, text, length + 1);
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

void VEK_Label2::SetCheck(int value) {
    m_checked = value;
    RedrawNow();
}

void VEK_Label2::RedrawNow() {
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void VEK_Label2::OnPaint() {
    CPaintDC paint(this);
    HDC dc = paint.GetSafeHdc();
    const Look& look = m_checked == 1             ? m_looks[2]
                       : (m_hover && m_clickable) ? m_looks[1]
                                                  : m_looks[0];
    SetTextColor(dc, look.textColour);
    HGDIOBJ oldFont = SelectObject(dc, look.font);
    if ((m_flags & VEK_LABEL2_FILL) && m_background) {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        FillRect(dc, &client, m_background);
    }
    if (look.image) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ oldImage = SelectObject(memory, look.image);
        if (m_flags & VEK_LABEL2_TRANSPARENT) {
            TransparentBlt(dc, m_imageX, m_imageY, m_imageWidth, m_imageHeight, memory, 0, 0,
                           m_imageWidth, m_imageHeight, look.keyColour);
        } else {
            BitBlt(dc, m_imageX, m_imageY, m_imageWidth, m_imageHeight, memory, 0, 0, SRCCOPY);
        }
        SelectObject(memory, oldImage);
        DeleteDC(memory);
    }
    SetBkMode(dc, TRANSPARENT);
    if (m_text) TextOutA(dc, m_textX, m_textY, m_text, (int)std::strlen(m_text));
    SelectObject(dc, oldFont);
}

void VEK_Label2::OnMouseMove(UINT, CPoint) {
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

BOOL VEK_Label2::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    if (m_cursor) {
        ::SetCursor(m_cursor);
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}
