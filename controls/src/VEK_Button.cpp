/*
 * Draws a button from an image and a text, and reports clicks. Each look is a record in m_states;
 * m_style, m_hover and m_pressState decide which one shows. Create stores the style, text and
 * parent that SetState reads, so it comes first, and state 0 must be set before states that borrow
 * its image, font or cursor. The mouse handlers change hover and press and call UpdateState, which
 * picks a configured record through SelectState and repaints at once. Sizes are measured when a
 * state is set or the window resized; OnPaint just uses the stored numbers.
 */
#include "controls/VEK_Button.h"

#include <shellapi.h>
#include <commctrl.h>

#include <cstring>

#include <appfw/gdiutil.h>
#include <appfw/handles.h>
#include <appfw/textcopy.h>

#include "controls/hls.h"

namespace {

// Gives a state one of its objects together with the bit that says it does not own it.
template <typename Handle, typename T>
void Take(Handle* handle, DWORD* flags, DWORD notOwnedBit, T object, bool owned) {
    *handle = owned ? Handle::Owned(object) : Handle::Borrowed(object);
    if (owned)
        *flags &= ~notOwnedBit;
    else
        *flags |= notOwnedBit;
}

}  // namespace

// WM_MOUSELEAVE arrives only because OnMouseMove asks for it through _TrackMouseEvent; without
// that request the hover look would stay.
IMPLEMENT_DYNAMIC(VEK_Button, CWnd)

BEGIN_MESSAGE_MAP(VEK_Button, CWnd)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

VEK_Button::VEK_Button()
    : m_style(0), m_parent(nullptr), m_background(), m_currentState(0), m_pressState(0),
      m_hover(FALSE), m_gapX(5), m_gapY(2), m_track(), m_text(nullptr), m_url(nullptr),
      m_notifyWnd(nullptr), m_notifyMsg(0), m_notifyWParam(0), m_notifyLParam(0), m_states() {}

VEK_Button::~VEK_Button() {
    // Gone first, so no message reaches a window whose handles were released.
    if (m_hWnd) DestroyWindow();
    delete[] m_url;
    delete[] m_text;
}

// Style, text and brush are stored before the window is made, since creation already sends
// messages whose handlers read them. Unless VEK_BS_BRUSH_NOT_OWNED is set the button takes the
// brush over, and the caller must not delete it.
BOOL VEK_Button::Create(DWORD style, const char* text, const RECT* rect, CWnd* parent,
                        HBRUSH background, UINT id) {
    m_style = style;
    m_parent = parent;
    m_background = (style & VEK_BS_BRUSH_NOT_OWNED) ? CGdiHandle<HBRUSH>::Borrowed(background)
                                                    : CGdiHandle<HBRUSH>::Owned(background);
    delete[] m_text;
    m_text = CopyText(text);

    // The class has neither cursor nor background brush: OnSetCursor and OnPaint supply them, and
    // without VEK_BS_FILL nothing is painted behind the content.
    const char* cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    const BOOL ok = CWnd::Create(cls, nullptr, WS_CHILD | WS_VISIBLE, *rect, parent, id);

    // The platform's record size: the 32-bit layout's 16 bytes make the x64 call fail.
    m_track.cbSize = sizeof(TRACKMOUSEEVENT);
    m_track.dwFlags = 0;
    m_track.hwndTrack = m_hWnd;
    m_track.dwHoverTime = HOVER_DEFAULT;
    return ok;
}

void VEK_Button::SetURL(const char* url) {
    delete[] m_url;
    m_url = CopyText(url);
}

void VEK_Button::SetNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    m_notifyWnd = window;
    m_notifyMsg = message;
    m_notifyWParam = wParam;
    m_notifyLParam = lParam;
}

void VEK_Button::FreeState(int index) { m_states[index] = VEK_BUTTON_STATE_STRUCT(); }

void VEK_Button::RecolourBitmap(HBITMAP* result, HBITMAP source, int dH, int dS, int dL) {
    BITMAP bm;
    *result = CreateBitmapLike(source, &bm);
    if (!*result) return;
    const CGetDC window(m_hWnd);
    const CCompatibleDC target(window);
    const CCompatibleDC from(window);
    // The selections are declared after both contexts and so end before them; the new bitmap is
    // free again when the caller selects it elsewhere.
    const CSelectObject targetSelected(target, *result);
    const CSelectObject fromSelected(from, source);
    RecolourPixels(from, target, bm.bmWidth, bm.bmHeight, dH, dS, dL);
}

// Rebuilds one state in a fixed order: image and font must be in place before MeasureState reads
// them, and their sizes before ComputeContentSize combines them. The old record is freed first, so
// info must not name an object this state still owns. An index out of range or a null info changes
// nothing and returns FALSE.
BOOL VEK_Button::SetState(BYTE index, const VEK_BUTTON_STATE_INFO_STRUCT* info) {
    if (index >= VEK_BST_COUNT || !info) return FALSE;
    FreeState(index);
    VEK_BUTTON_STATE_STRUCT& s = m_states[index];
    s.flags = info->flags & ~VEK_BSF_CONFIGURED;
    s.textColor = info->textColor;
    TakeImage(index, info);
    TakeFontAndCursor(index, info);
    MeasureState(index);
    ComputeContentSize(index);
    AutoSize();
    // Set last because AutoSize can resize the window and so enter OnSize, which passes over a
    // state without this bit.
    s.flags |= VEK_BSF_CONFIGURED;
    return TRUE;
}

// The state's image: its own, state 0's (state 2's for state 3 of a toggle button) when
// shared, replaced by a recoloured copy that the state owns when asked.
void VEK_Button::TakeImage(int index, const VEK_BUTTON_STATE_INFO_STRUCT* info) {
    VEK_BUTTON_STATE_STRUCT& s = m_states[index];
    if (s.flags & VEK_BSF_SHARE_IMAGE) {
        const int from = (index == VEK_BST_HOVER_ACTIVE && (m_style & VEK_BS_TOGGLE))
                             ? VEK_BST_ON
                             : VEK_BST_NORMAL;
        // The handle is only borrowed: the lending state must be set already and must keep its
        // image as long as this one uses it.
        Take(&s.image, &s.flags, VEK_BSF_IMAGE_NOT_OWNED, m_states[from].image.Get(), false);
    } else {
        Take(&s.image, &s.flags, VEK_BSF_IMAGE_NOT_OWNED, info->image,
             !(s.flags & VEK_BSF_IMAGE_NOT_OWNED));
    }
    // Without a source image there is nothing to recolour; the state stays without one.
    if (!(s.flags & VEK_BSF_RECOLOUR) || !s.image) return;
    HBITMAP copy = nullptr;
    // The copy is made while the source is still held; replacing the source afterwards releases it
    // if the state owned it. If no copy could be made, the unshifted image stays.
    RecolourBitmap(&copy, s.image, info->dH, info->dS, info->dL);
    if (copy) Take(&s.image, &s.flags, VEK_BSF_IMAGE_NOT_OWNED, copy, true);
}

// The given font and cursor, else the defaults: for state 0 a copy of the parent's font
// (or the system font) and the arrow, for the others state 0's, borrowed.
void VEK_Button::TakeFontAndCursor(int index, const VEK_BUTTON_STATE_INFO_STRUCT* info) {
    VEK_BUTTON_STATE_STRUCT& s = m_states[index];
    Take(&s.font, &s.flags, VEK_BSF_FONT_NOT_OWNED, info->font,
         !(s.flags & VEK_BSF_FONT_NOT_OWNED));
    Take(&s.cursor, &s.flags, VEK_BSF_CURSOR_NOT_OWNED, info->cursor,
         !(s.flags & VEK_BSF_CURSOR_NOT_OWNED));
    if (index != VEK_BST_NORMAL) {
        if (!s.cursor)
            Take(&s.cursor, &s.flags, VEK_BSF_CURSOR_NOT_OWNED, m_states[0].cursor.Get(), false);
        if (!s.font) Take(&s.font, &s.flags, VEK_BSF_FONT_NOT_OWNED, m_states[0].font.Get(), false);
        return;
    }
    if (!s.cursor) {
        Take(&s.cursor, &s.flags, VEK_BSF_CURSOR_NOT_OWNED,
             LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)), false);
    }
    if (!s.font) {
        if (HFONT copy = CopyParentFont())
            Take(&s.font, &s.flags, VEK_BSF_FONT_NOT_OWNED, copy, true);
        else
            Take(&s.font, &s.flags, VEK_BSF_FONT_NOT_OWNED,
                 static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), false);
    }
}

// A font of the parent's LOGFONT, the caller's; null when the parent has none.
HFONT VEK_Button::CopyParentFont() const {
    // A copy keeps the button's font usable after the parent deletes its own. WM_GETFONT answers
    // null for a window that uses the system font.
    HWND parent = m_parent ? m_parent->m_hWnd : nullptr;
    HFONT parentFont =
        parent ? reinterpret_cast<HFONT>(::SendMessageA(parent, WM_GETFONT, 0, 0)) : nullptr;
    LOGFONTA lf;
    if (!parentFont || !GetObjectA(parentFont, sizeof lf, &lf)) return nullptr;
    return CreateFontIndirectA(&lf);
}

// Image size, key colour and text size, on a memory DC like the parent's.
void VEK_Button::MeasureState(int index) {
    VEK_BUTTON_STATE_STRUCT& s = m_states[index];
    const SIZE image = BitmapSize(s.image);
    s.imageWidth = image.cx;
    s.imageHeight = image.cy;
    const CCompatibleDC mem(CGetDC(m_parent ? m_parent->m_hWnd : nullptr));
    // Read from the final image, after any recolouring, because TransparentBlt compares the key
    // with the pixels that are really drawn.
    if ((m_style & VEK_BS_TRANSPARENT) && s.image) s.transparentColor = TopLeftPixel(s.image, mem);
    MeasureText(index, WrapRect(s.imageWidth), mem);
}

// The room for wrapped text beside the image: a client width of 100, a 16 pixel image and a gap of
// 5 leave 79. In the other placements the text has the full width.
RECT VEK_Button::WrapRect(LONG imageWidth) const {
    RECT r = {0, 0, 0, 0};
    if (m_hWnd) ::GetClientRect(m_hWnd, &r);
    if (m_style & VEK_BS_IMAGE_LEFT) r.right -= imageWidth + m_gapX;
    if (m_style & VEK_BS_IMAGE_RIGHT) r.right -= imageWidth + m_gapX;
    return r;
}

void VEK_Button::MeasureText(int index, const RECT& wrapRect, HDC dc) {
    VEK_BUTTON_STATE_STRUCT& s = m_states[index];
    s.textWidth = 0;
    s.textHeight = 0;
    if (!m_text || !*m_text) return;
    const CSelectObject font(dc, s.font);
    if (m_style & VEK_BS_WORDWRAP) {
        RECT r = wrapRect;
        DrawTextA(dc, m_text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
        s.textWidth = r.right - r.left;
        s.textHeight = r.bottom - r.top;
    } else {
        SIZE extent = {0, 0};
        GetTextExtentPoint32A(dc, m_text, static_cast<int>(std::strlen(m_text)), &extent);
        s.textWidth = extent.cx;
        s.textHeight = extent.cy;
    }
}

// With a 16 x 16 image, a 40 x 13 text and the default gaps of 5 and 2, side by side gives 61 x
// 16, stacked gives 40 x 31 and overlaid gives 40 x 16.
void VEK_Button::ComputeContentSize(int index) {
    VEK_BUTTON_STATE_STRUCT& s = m_states[index];
    if (m_style & (VEK_BS_IMAGE_LEFT | VEK_BS_IMAGE_RIGHT)) {
        s.contentWidth = s.textWidth + s.imageWidth + m_gapX;
        s.contentHeight = s.imageHeight > s.textHeight ? s.imageHeight : s.textHeight;
    } else if (m_style & (VEK_BS_IMAGE_ABOVE | VEK_BS_IMAGE_BELOW)) {
        s.contentWidth = s.imageWidth > s.textWidth ? s.imageWidth : s.textWidth;
        s.contentHeight = s.textHeight + s.imageHeight + m_gapY;
    } else {
        s.contentWidth = s.imageWidth > s.textWidth ? s.imageWidth : s.textWidth;
        s.contentHeight = s.imageHeight > s.textHeight ? s.imageHeight : s.textHeight;
    }
}

// Fits the window to the largest content among the states, so that switching states needs no
// resize.
void VEK_Button::AutoSize() {
    if (!(m_style & (VEK_BS_WORDWRAP | VEK_BS_AUTOSIZE)) || !m_hWnd) return;
    // Unconfigured records are all zero, so they count as 0.
    LONG width = 0, height = 0;
    for (const VEK_BUTTON_STATE_STRUCT& s : m_states) {
        if (s.contentWidth > width) width = s.contentWidth;
        if (s.contentHeight > height) height = s.contentHeight;
    }
    // Word wrap alone keeps the width, on which the line breaks depend, and lets just the height
    // follow the text.
    if (!(m_style & VEK_BS_AUTOSIZE)) {
        CRect client;
        GetClientRect(&client);
        width = client.Width();
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

// A new width moves the line breaks, so each configured state is measured again. AutoSize may send
// another WM_SIZE from inside this call; with word wrap alone the width stays, the second pass
// finds the same height and the nesting ends.
void VEK_Button::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (!(m_style & VEK_BS_WORDWRAP)) return;
    const RECT wrap = WrapRect(m_states[m_currentState].imageWidth);
    {
        const CCompatibleDC mem(CGetDC(m_parent ? m_parent->m_hWnd : nullptr));
        for (int i = 0; i < VEK_BST_COUNT; ++i) {
            if (!(m_states[i].flags & VEK_BSF_CONFIGURED)) continue;
            MeasureText(i, wrap, mem);
            ComputeContentSize(i);
        }
    }
    AutoSize();
}

// Falls back step by step until a configured state is found: on a toggle button
// VEK_BST_HOVER_ACTIVE goes to VEK_BST_ON and then to VEK_BST_NORMAL. Each path ends at
// VEK_BST_NORMAL, where the loop stops even if that state is not configured.
void VEK_Button::SelectState(int index) {
    int s = index;
    while (!(m_states[s].flags & VEK_BSF_CONFIGURED)) {
        if (s == VEK_BST_NORMAL) break;  // nothing configured at all: stay on 0, draw nothing
        if (s == VEK_BST_HOVER_ACTIVE)
            s = (m_style & VEK_BS_TOGGLE) ? VEK_BST_ON : VEK_BST_HOVER;
        else
            s = VEK_BST_NORMAL;
    }
    m_currentState = s;
}

// m_pressState is 0 when released, 1 when a toggle button is on and 4 while a push button is held.
// Under the pointer both 1 and 4 show VEK_BST_HOVER_ACTIVE; away from it 1 keeps VEK_BST_ON.
void VEK_Button::UpdateState() {
    int chosen;
    if (m_hover) {
        chosen = m_pressState == 0 ? VEK_BST_HOVER : VEK_BST_HOVER_ACTIVE;
    } else if (m_pressState == 1) {
        chosen = VEK_BST_ON;
    } else {
        chosen = VEK_BST_NORMAL;
        if (m_pressState == 4) m_pressState = 0;  // leaving while held drops the press
    }
    if (m_style & VEK_BS_DISABLED) chosen = VEK_BST_DISABLED;
    SelectState(chosen);
    if (m_states[m_currentState].cursor) ::SetCursor(m_states[m_currentState].cursor);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void VEK_Button::OnMouseMove(UINT flags, CPoint point) {
    (void)flags;
    (void)point;
    // Just the first move after entering does the work. A leave request is used up when
    // WM_MOUSELEAVE comes, so each new entry has to ask again.
    if (m_hover) return;
    m_hover = TRUE;
    m_track.dwFlags = TME_LEAVE;
    _TrackMouseEvent(&m_track);
    UpdateState();
}

void VEK_Button::OnMouseLeave() {
    m_hover = FALSE;
    m_track.dwFlags = TME_CANCEL;
    _TrackMouseEvent(&m_track);
    UpdateState();
}

void VEK_Button::OnLButtonDown(UINT flags, CPoint point) {
    (void)flags;
    (void)point;
    if (m_style & VEK_BS_DISABLED) return;
    if (m_style & VEK_BS_PUSH) {
        m_pressState = 4;
        UpdateState();
    }
}

// The look is settled and painted before the outside actions. A toggle button flips between 0 and
// 1 here, on release, and does nothing on the press.
void VEK_Button::OnLButtonUp(UINT flags, CPoint point) {
    (void)flags;
    (void)point;
    if (m_style & VEK_BS_DISABLED) return;
    if (m_style & VEK_BS_PUSH) {
        m_pressState = 0;
        UpdateState();
    }
    if (m_style & VEK_BS_TOGGLE) {
        m_pressState = m_pressState == 1 ? 0 : 1;
        UpdateState();
    }
    if (m_url) ShellExecuteA(m_hWnd, "open", m_url, "", "", SW_SHOW);
    // Last: the receiver may act on the click in ways that end this button.
    if (m_notifyWnd) ::SendMessageA(m_notifyWnd, m_notifyMsg, m_notifyWParam, m_notifyLParam);
}

// TRUE ends the handling of WM_SETCURSOR, so default processing does not replace the state's
// cursor.
BOOL VEK_Button::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    (void)wnd;
    (void)hitTest;
    (void)message;
    if (m_states[m_currentState].cursor) ::SetCursor(m_states[m_currentState].cursor);
    return TRUE;
}

void VEK_Button::OnPaint() {
    CPaintDC dc(this);
    const VEK_BUTTON_STATE_STRUCT& s = m_states[m_currentState];
    CRect client;
    GetClientRect(&client);
    if ((m_style & VEK_BS_FILL) && m_background) ::FillRect(dc.m_hDC, &client, m_background);
    if (!(s.flags & VEK_BSF_CONFIGURED)) return;

    const int gapX = s.image ? m_gapX : 0;
    const int gapY = s.image ? m_gapY : 0;
    // Positions refer to the content box at the client's top left corner, not to the whole window.
    // With content 16 high and text 13 high, the text starts at 8 - 6 = 2. If several placement
    // bits are set, the first match in this order wins.
    POINT img, txt;
    if (m_style & VEK_BS_IMAGE_LEFT) {
        img = {0, s.contentHeight / 2 - s.imageHeight / 2};
        txt = {s.imageWidth + gapX, s.contentHeight / 2 - s.textHeight / 2};
    } else if (m_style & VEK_BS_IMAGE_RIGHT) {
        img = {s.textWidth + gapX, s.contentHeight / 2 - s.imageHeight / 2};
        txt = {0, s.contentHeight / 2 - s.textHeight / 2};
    } else if (m_style & VEK_BS_IMAGE_ABOVE) {
        img = {s.contentWidth / 2 - s.imageWidth / 2, 0};
        txt = {s.contentWidth / 2 - s.textWidth / 2, s.imageHeight + gapY};
    } else if (m_style & VEK_BS_IMAGE_BELOW) {
        img = {s.contentWidth / 2 - s.imageWidth / 2, s.textHeight + gapY};
        txt = {s.contentWidth / 2 - s.textWidth / 2, 0};
    } else {
        img = {s.contentWidth / 2 - s.imageWidth / 2, s.contentHeight / 2 - s.imageHeight / 2};
        txt = {s.contentWidth / 2 - s.textWidth / 2, s.contentHeight / 2 - s.textHeight / 2};
    }

    if (s.image) {
        const CCompatibleDC mem(dc.m_hDC);
        const CSelectObject selected(mem, s.image);
        if (m_style & VEK_BS_TRANSPARENT)
            TransparentBlt(dc.m_hDC, img.x, img.y, s.imageWidth, s.imageHeight, mem, 0, 0,
                           s.imageWidth, s.imageHeight, s.transparentColor);
        else
            BitBlt(dc.m_hDC, img.x, img.y, s.imageWidth, s.imageHeight, mem, 0, 0, SRCCOPY);
    }
    if (m_text && *m_text) {
        const CSelectObject font(dc.m_hDC, s.font);
        SetTextColor(dc.m_hDC, s.textColor);
        SetBkMode(dc.m_hDC, TRANSPARENT);
        RECT r = {txt.x, txt.y, txt.x + s.textWidth, txt.y + s.textHeight};
        DrawTextA(dc.m_hDC, m_text, -1, &r, DT_WORDBREAK);
    }
}
