/*
 * Paints a static control as a link and switches between two looks as the mouse enters and leaves.
 * Attach captures the text, the URL and the parent's font, and SetLinkStyle may then replace
 * either look. The mouse handlers move m_currentStyle between the two styles and redraw at once,
 * and OnPaint draws from whichever style is current. The hover style may borrow the normal style's
 * font, so a change of the normal font has to reach it too.
 */
#include "VEK_Hyperlink.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstring>
#include <new>

IMPLEMENT_DYNAMIC(VEK_Hyperlink, CWnd)

BEGIN_MESSAGE_MAP(VEK_Hyperlink, CWnd)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// A heap copy of text, or none when the allocation fails.
std::unique_ptr<char[]> CopyText(const char* text) {
    const size_t length = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length]);
    if (copy) std::memcpy(copy.get(), text, length);
    return copy;
}

}  // namespace

void VEK_Hyperlink::Style::SetFont(HFONT newFont, bool shared) {
    // The second argument tells the handle whether it owns the font. The flag is kept in step, so
    // GetLinkStyle reports the same ownership.
    font.Reset(newFont, !shared);
    if (shared)
        flags |= VEK_HYPERLINK_SHARED_FONT;
    else
        flags &= ~VEK_HYPERLINK_SHARED_FONT;
}

// m_currentStyle is declared before the styles and so is set before they are constructed; taking
// the address alone is fine at that point.
VEK_Hyperlink::VEK_Hyperlink() : m_currentStyle(&m_normalStyle) {}

VEK_Hyperlink::~VEK_Hyperlink() = default;

// Makes a separate font with the parent's description, which the link can own and delete without
// touching the parent's. Returns none if there is no parent window or its font can't be read.
HFONT VEK_Hyperlink::CopyParentFont() const {
    HWND parent = m_parent ? m_parent->GetSafeHwnd() : nullptr;
    if (!parent) return nullptr;
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(parent, WM_GETFONT, 0, 0));
    LOGFONTA description;
    if (!font || ::GetObjectA(font, sizeof(description), &description) != sizeof(description))
        return nullptr;
    return ::CreateFontIndirectA(&description);
}

void VEK_Hyperlink::Attach(CWnd* parent, DWORD flags, const char* url, HCURSOR cursor,
                           COLORREF background) {
    m_flags = flags;
    m_cursor = cursor;
    m_background = background;
    m_parent = parent;

    m_url.reset();
    if (url) m_url = CopyText(url);

    m_text.reset();
    // The text is taken once. Painting uses this copy, so later changes to the window text don't
    // show.
    const int length = GetWindowTextLength();
    m_text.reset(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    if (m_text) {
        m_text[0] = '\0';
        ::GetWindowTextA(m_hWnd, m_text.get(), length + 1);
    }

    // A static gets mouse input and clicks only with the notify style.
    ModifyStyle(0, SS_NOTIFY);

    // One font for both looks, deleted once: the normal style owns it.
    m_normalStyle.SetFont(CopyParentFont(), false);
    m_hoverStyle.SetFont(m_normalStyle.font, true);

    // Prepared once and reused by the mouse handlers, which change only its flags.
    m_trackMouse.cbSize = sizeof(TRACKMOUSEEVENT);
    m_trackMouse.dwFlags = TME_LEAVE;
    m_trackMouse.hwndTrack = m_hWnd;
    m_trackMouse.dwHoverTime = HOVER_DEFAULT;
}

void VEK_Hyperlink::SetLinkStyle(int which, const VEK_HYPERLINK_STYLE_STRUCT* style) {
    if (!style) return;
    Style& target = which == NormalStyle ? m_normalStyle : m_hoverStyle;
    // Kept just to compare handle values below; the font itself may be deleted by the next call.
    const HFONT replaced = target.font;
    target.SetFont(style->font, (style->flags & VEK_HYPERLINK_SHARED_FONT) != 0);
    // Copies the caller's flags whole. Where a font is substituted below, SetFont corrects the
    // sharing bit: a hover style with flags 0 and no font ends with 0x100, as it borrows the
    // normal font.
    target.flags = style->flags;
    target.color = style->color;

    if (&target == &m_normalStyle) {
        if (!style->font) target.SetFont(CopyParentFont(), false);
        // The hover look shared the font just replaced: it follows the new one.
        if (replaced && m_hoverStyle.font.Get() == replaced)
            m_hoverStyle.SetFont(m_normalStyle.font, true);
    } else if (!style->font) {
        target.SetFont(m_normalStyle.font, true);
    }
}

VEK_HYPERLINK_STYLE_STRUCT VEK_Hyperlink::GetLinkStyle(int which) const {
    const Style& s = which == NormalStyle ? m_normalStyle : m_hoverStyle;
    return {s.flags, s.color, s.font.Get()};
}

void VEK_Hyperlink::Redraw() {
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void VEK_Hyperlink::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    CSelectObject font(dc, m_currentStyle->font.Get());
    ::SetTextColor(dc, m_currentStyle->color);
    ::SetBkMode(dc, TRANSPARENT);
    // The text is drawn transparently, so this fill is what removes the previous look's pixels.
    if (m_flags & VEK_HYPERLINK_FILL) {
        CGdiHandle<HBRUSH> brush = CGdiHandle<HBRUSH>::Owned(::CreateSolidBrush(m_background));
        ::FillRect(dc, &client, brush);
    }
    // One line at (1, 0), whatever alignment the static's style asks for.
    if (m_text) ::TextOutA(dc, 1, 0, m_text.get(), static_cast<int>(std::strlen(m_text.get())));
}

BOOL VEK_Hyperlink::OnSetCursor(CWnd*, UINT, UINT) {
    // Without a cursor of its own the link leaves the message to the static's default handling.
    if (!m_cursor) return static_cast<BOOL>(Default());
    ::SetCursor(m_cursor);
    return TRUE;
}

void VEK_Hyperlink::OnMouseMove(UINT, CPoint) {
    // Moves inside the link end here, so an entry costs one redraw however far the mouse travels.
    if (m_currentStyle == &m_hoverStyle) return;
    // Windows drops a tracking request once it has reported the leave, so each entry asks anew.
    // The flags are set again because OnMouseLeave left TME_CANCEL in the shared structure.
    m_trackMouse.dwFlags = TME_LEAVE;
    _TrackMouseEvent(&m_trackMouse);
    m_currentStyle = &m_hoverStyle;
    Redraw();
}

void VEK_Hyperlink::OnMouseLeave() {
    m_currentStyle = &m_normalStyle;
    m_trackMouse.dwFlags = TME_CANCEL;
    _TrackMouseEvent(&m_trackMouse);
    Redraw();
}

// Acts on the button's release. The shell picks the program by the URL's scheme, so web and mailto
// links take the same path.
void VEK_Hyperlink::OnLButtonUp(UINT, CPoint) {
    if (!m_url) return;
    ::ShellExecuteA(nullptr, "open", m_url.get(), "", "", SW_SHOW);
}
