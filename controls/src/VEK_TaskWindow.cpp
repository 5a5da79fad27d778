/*
 * Shows a collapsible group of buttons inside a pane: a caption bar that a click folds and
 * unfolds, with a column of items below it. The skin supplies fonts, colours, cursors and arrow
 * images, and it measures and paints the caption. Create must come before AddItem, which needs the
 * skin and the window; the group does not delete the skin, so the skin must outlive it. Size
 * changes made by the group itself go through ResizeSelf, whose counter tells OnSize to skip the
 * layout for them.
 */
#include "controls/VEK_TaskWindow.h"

#include <cstring>

#include <appfw/gdiutil.h>
#include <appfw/textcopy.h>

// --- VEK_TaskWindowDefaultSkin ---

VEK_TaskWindowDefaultSkin::VEK_TaskWindowDefaultSkin()
    : m_textColor(), m_arrowSize(), m_arrowTransparent(), m_captionText() {
    // The arrow is a shared system cursor that must not be destroyed, hence the borrowed handle.
    m_cursor[0] =
        CCursorHandle::Borrowed(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

VEK_TaskWindowDefaultSkin::~VEK_TaskWindowDefaultSkin() = default;

HCURSOR VEK_TaskWindowDefaultSkin::GetCursor(BYTE index) {
    return index < 2 ? m_cursor[index].Get() : nullptr;
}

HBRUSH VEK_TaskWindowDefaultSkin::GetBackgroundBrush() { return m_itemBrush; }

// Index 0 is the bold caption font, 1 the item font and 2 the underlined font for hovered items.
HFONT VEK_TaskWindowDefaultSkin::GetFont(BYTE index) {
    return index < 3 ? m_font[index].Get() : nullptr;
}

COLORREF VEK_TaskWindowDefaultSkin::GetTextColor(BYTE index) {
    return index < 3 ? m_textColor[index] : 0;
}

void VEK_TaskWindowDefaultSkin::SetFont(HFONT font) {
    for (CGdiHandle<HFONT>& f : m_font) {
        if (f.Get() == font) f.Release();  // handed in again: it stays, as the item font
        f.Reset();
    }
    m_font[1].Reset(font);
    LOGFONTA lf;
    // Without a font, or when it cannot be read, the caption and hover fonts stay empty after the
    // reset above.
    if (!font || !GetObjectA(font, sizeof lf, &lf)) return;
    lf.lfUnderline = 1;
    m_font[2].Reset(CreateFontIndirectA(&lf));
    // The same description is reused, so the underline must be cleared again before the bold
    // caption font is made.
    lf.lfUnderline = 0;
    lf.lfWeight = FW_BOLD;
    m_font[0].Reset(CreateFontIndirectA(&lf));
}

void VEK_TaskWindowDefaultSkin::SetColors(COLORREF item, COLORREF hover, COLORREF caption,
                                          HBRUSH itemArea, HBRUSH captionBar) {
    // The array order differs from the parameter order: 0 is the caption, 1 the item and 2 the
    // hovered item, as in GetFont.
    m_textColor[1] = item;
    m_textColor[2] = hover;
    m_textColor[0] = caption;
    m_itemBrush.Reset(itemArea);
    m_captionBrush.Reset(captionBar);
}

void VEK_TaskWindowDefaultSkin::SetBitmaps(HBITMAP collapsed, HBITMAP expanded,
                                           HCURSOR captionCursor) {
    m_arrow[1].Reset(collapsed);
    m_arrow[0].Reset(expanded);
    m_cursor[1].Reset(captionCursor);
    // The sizes are kept because MeasureCaption and DrawCaption both use them; an arrow replaced
    // elsewhere would leave them stale.
    for (int i = 0; i < 2; ++i) m_arrowSize[i] = BitmapSize(m_arrow[i]);
}

// Besides returning the height, this stores the text size and the arrows' transparent colours,
// which DrawCaption reads afterwards.
int VEK_TaskWindowDefaultSkin::MeasureCaption(VEK_TASKWINDOW_CAPTION_STRUCT* caption, HDC dc) {
    for (int i = 0; i < 2; ++i)
        if (m_arrow[i]) m_arrowTransparent[i] = TopLeftPixel(m_arrow[i], dc);

    // Measured in whatever font dc holds; the skin selects none here.
    m_captionText = SIZE{0, 0};
    const char* text = caption ? caption->text : nullptr;
    if (text) GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &m_captionText);

    // Both arrows count, whichever is shown, so the caption keeps its height when the group folds.
    // Text 16 high with arrows of 18 and 20 gives 20 + 2 = 22.
    LONG h = m_captionText.cy;
    if (m_arrowSize[0].cy > h) h = m_arrowSize[0].cy;
    if (m_arrowSize[1].cy > h) h = m_arrowSize[1].cy;
    return h + 2;
}

void VEK_TaskWindowDefaultSkin::DrawCaption(HDC dc, RECT* rect,
                                            VEK_TASKWINDOW_CAPTION_STRUCT* caption) {
    const int height = MeasureCaption(caption, dc);
    // Changes the caller's rectangle. The height is used as a bottom coordinate, so the rectangle
    // must start at the top of the client area, as the one from OnPaint does.
    rect->bottom = height;
    if (m_captionBrush) FillRect(dc, rect, m_captionBrush);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_textColor[0]);
    const char* text = caption ? caption->text : nullptr;
    if (text && *text) {
        const CSelectObject font(dc, m_font[0]);
        // Centres the text, one pixel lowered: a height of 22 and text of 16 give 11 - 8 + 1 = 4.
        TextOutA(dc, 5, height / 2 - m_captionText.cy / 2 + 1, text,
                 static_cast<int>(std::strlen(text)));
    }

    // Matches the slots in SetBitmaps: 0 for expanded, 1 for collapsed. A missing caption counts
    // as collapsed.
    const int a = (caption && (caption->flags & VEK_TWC_EXPANDED)) ? 0 : 1;
    if (m_arrow[a]) {
        const CCompatibleDC mem(dc);
        const CSelectObject arrow(mem, m_arrow[a]);
        TransparentBlt(dc, rect->right - m_arrowSize[a].cx, height / 2 - m_arrowSize[a].cy / 2,
                       m_arrowSize[a].cx, m_arrowSize[a].cy, mem, 0, 0, m_arrowSize[a].cx,
                       m_arrowSize[a].cy, m_arrowTransparent[a]);
    }
}

// --- VEK_TaskWindow ---

IMPLEMENT_DYNAMIC(VEK_TaskWindow, CWnd)

BEGIN_MESSAGE_MAP(VEK_TaskWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONUP()
    ON_WM_SIZE()
END_MESSAGE_MAP()

VEK_TaskWindow::VEK_TaskWindow()
    : m_skin(nullptr), m_caption{nullptr, VEK_TWC_EXPANDED}, m_captionHeight(0), m_bodyHeight(0),
      m_notifyWnd(nullptr), m_notifyMsg(0), m_notifyWParam(0), m_itemGap(3), m_edgeSpacing(2),
      m_margin(5), m_pendingSelfResizes(0), m_pane(nullptr) {}

VEK_TaskWindow::~VEK_TaskWindow() {
    delete[] m_caption.text;
    m_caption.text = nullptr;
    for (VEK_Button* item : m_items) delete item;
    m_items.clear();
    if (m_hWnd) DestroyWindow();
}

HWND VEK_TaskWindow::GetHwnd() { return m_hWnd; }

void VEK_TaskWindow::SetCaption(const char* text) {
    // Copied before the old text is deleted, so the present caption text may itself be passed in.
    char* copy = CopyText(text);
    delete[] m_caption.text;
    m_caption.text = copy;
}

// AddItem passes these values on when it creates an item without a URL, so they must be set before
// the items are added.
void VEK_TaskWindow::SetNotify(HWND window, UINT message, WPARAM wParam) {
    m_notifyWnd = window;
    m_notifyMsg = message;
    m_notifyWParam = wParam;
}

BOOL VEK_TaskWindow::Create(VEK_TaskWindowManager* pane, VEK_TaskWindowSkinTemplate* skin,
                            const char* caption, UINT id) {
    // Skin, pane and caption height must be in place before the window is created, because its
    // first messages already use them.
    m_skin = skin;
    m_pane = pane;
    SetCaption(caption);

    m_bodyHeight = 0;
    // The group has no window yet, so the pane's DC is used; the temporary lives until the whole
    // statement ends.
    m_captionHeight = skin->MeasureCaption(&m_caption, CGetDC(pane->m_hWnd));

    const char* cls =
        AfxRegisterWndClass(CS_DBLCLKS | CS_PARENTDC, nullptr, skin->GetBackgroundBrush(), nullptr);
    CRect paneRect;
    pane->GetWindowRect(&paneRect);
    const CRect rect(0, 0, paneRect.Width() - 20, m_captionHeight);
    // The first WM_SIZE, sent inside creation, lays the group out.
    if (!CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE, rect, pane, id) || !m_hWnd) return FALSE;
    // Registered only once the window exists, so a failed creation leaves the pane's list
    // untouched.
    pane->AddTaskWindow(this);
    return TRUE;
}

void VEK_TaskWindow::ResizeSelf(int cx, int cy) {
    // Only a real change brings a WM_SIZE back; counting any other would make the
    // next layout the pane asks for be skipped.
    CRect window;
    GetWindowRect(&window);
    if (window.Width() == cx && window.Height() == cy) return;
    // Counted before the call, because WM_SIZE arrives while SetWindowPos is still running.
    InterlockedIncrement(&m_pendingSelfResizes);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
}

VEK_Button* VEK_TaskWindow::AddItem(HBITMAP image, const char* text, DWORD flags, DWORD id,
                                    const char* url) {
    CRect group;
    GetWindowRect(&group);
    int top;
    if (!m_items.empty()) {
        CRect last;
        m_items.back()->GetWindowRect(&last);
        // Screen coordinates are turned into a position inside the group: a last item ending at
        // 300 in a group starting at 200 gives 100 + 3 = 103.
        top = last.bottom - group.top + m_itemGap;
    } else {
        top = m_edgeSpacing + m_captionHeight + m_itemGap;
    }
    // No height yet: the button sizes itself when its first state is set.
    const RECT rect = {m_margin, top, group.Width() - 2 * m_margin, top};

    VEK_Button* item = new VEK_Button;
    item->Create(VEK_BS_PUSH | VEK_BS_FILL | VEK_BS_BRUSH_NOT_OWNED | VEK_BS_TRANSPARENT |
                     VEK_BS_WORDWRAP | VEK_BS_IMAGE_LEFT,
                 text, &rect, this, m_skin->GetBackgroundBrush(), 0);

    VEK_BUTTON_STATE_INFO_STRUCT normal = {};
    // The font and cursor belong to the skin and are shared by all items, and the image stays the
    // caller's, so the button must not delete them.
    normal.flags =
        flags | VEK_BSF_FONT_NOT_OWNED | VEK_BSF_IMAGE_NOT_OWNED | VEK_BSF_CURSOR_NOT_OWNED;
    normal.image = image;
    normal.font = m_skin->GetFont(1);
    normal.textColor = m_skin->GetTextColor(1);
    normal.cursor = m_skin->GetCursor(0);
    item->SetState(VEK_BST_NORMAL, &normal);

    VEK_BUTTON_STATE_INFO_STRUCT hover = {};
    // This state brings no image of its own and shares one instead, so the normal state with the
    // image is set first.
    hover.flags = flags | VEK_BSF_FONT_NOT_OWNED | VEK_BSF_CURSOR_NOT_OWNED | VEK_BSF_SHARE_IMAGE |
                  VEK_BSF_RECOLOUR;
    hover.dL = 20;
    hover.font = m_skin->GetFont(2);
    hover.textColor = m_skin->GetTextColor(2);
    hover.cursor = m_skin->GetCursor(1);
    item->SetState(VEK_BST_HOVER, &hover);

    if (url)
        item->SetURL(url);
    else
        item->SetNotify(m_notifyWnd, m_notifyMsg, m_notifyWParam, static_cast<LPARAM>(id));

    CRect itemRect;
    item->GetWindowRect(&itemRect);
    // Grows the group when the new item comes too near its lower edge. With the group's top at
    // 200, a caption of 22 and an item ending at 260, the new bottom is 265, the height 65 and the
    // body 43.
    if (itemRect.bottom > group.bottom - m_edgeSpacing - m_itemGap) {
        const int newBottom = itemRect.bottom + m_itemGap + m_edgeSpacing;
        ResizeSelf(group.Width(), newBottom - group.top);
        m_bodyHeight = newBottom - group.top - m_captionHeight;
    }
    m_items.push_back(item);
    // The group keeps ownership and deletes the item in its destructor.
    return item;
}

void VEK_TaskWindow::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // This size came from ResizeSelf, whose callers have already settled the layout, so one
    // pending count is used up and nothing is moved.
    if (m_pendingSelfResizes > 0) {
        InterlockedDecrement(&m_pendingSelfResizes);
        return;
    }
    int y = m_captionHeight + m_edgeSpacing;
    for (VEK_Button* item : m_items) {
        if (!item) continue;
        CRect client;
        item->GetClientRect(&client);
        ::SetWindowPos(item->m_hWnd, nullptr, m_margin, y + m_itemGap, cx - 4 * m_margin,
                       client.Height(), SWP_NOZORDER);
        // A word-wrapping item answers a new width with its own height.
        item->GetClientRect(&client);
        y += m_itemGap + client.Height();
    }
    // Stored even while the group is folded, so that a click can restore the full height. With a
    // caption of 22 and two items of 20, y ends at 70, the full height is 75 and the body 53.
    m_bodyHeight = y + m_itemGap + m_edgeSpacing - m_captionHeight;
    const int wanted =
        (m_caption.flags & VEK_TWC_EXPANDED) ? y + m_itemGap + m_edgeSpacing : m_captionHeight;
    if (wanted != cy) ResizeSelf(cx, wanted);
}

void VEK_TaskWindow::OnLButtonUp(UINT flags, CPoint point) {
    (void)flags;
    if (point.y > m_captionHeight) return;
    CRect client;
    GetClientRect(&client);
    // Decided by the present height, not by the flag.
    if (client.Height() > m_captionHeight) {
        // The resize is counted and OnSize returns early, so it does not read the flag before the
        // next line changes it.
        ResizeSelf(client.Width(), m_captionHeight);
        m_caption.flags = 0;
    } else {
        ResizeSelf(client.Width(), m_captionHeight + m_bodyHeight);
        m_caption.flags |= VEK_TWC_EXPANDED;
    }
    // The group's height has changed, so the pane has to arrange its groups again.
    if (m_pane) m_pane->Relayout();
}

BOOL VEK_TaskWindow::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    (void)wnd;
    (void)hitTest;
    (void)message;
    // Cursor and window rectangle are both in screen coordinates, so the caption's lower edge is
    // the window's top plus the caption height.
    POINT pos;
    GetCursorPos(&pos);
    CRect window;
    GetWindowRect(&window);
    ::SetCursor(m_skin->GetCursor(pos.y <= window.top + m_captionHeight ? 1 : 0));
    return TRUE;
}

void VEK_TaskWindow::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Just the caption is painted here; the area behind the items comes from the class brush
    // registered in Create.
    m_skin->DrawCaption(dc.m_hDC, &client, &m_caption);
}
