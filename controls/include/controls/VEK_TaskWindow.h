// A collapsible group of the task pane: a caption bar with an arrow and a column
// of VEK_Button items under it.
#pragma once
#include <appfw/appfw.h>
#include <vector>

#include "controls/VEK_Button.h"
#include "controls/VEK_TaskWindowManager.h"

constexpr DWORD VEK_TWC_EXPANDED = 0x1;

struct VEK_TASKWINDOW_CAPTION_STRUCT {
    char* text;   // heap copy owned by the group
    DWORD flags;  // VEK_TWC_EXPANDED
};

// The look of a group.
class VEK_TaskWindowSkinTemplate {
public:
    // 0 the arrow for the item area, 1 the caption bar and hovered items.
    virtual HCURSOR GetCursor(BYTE index) = 0;
    // Item area: class brush of the groups and fill of the items.
    virtual HBRUSH GetBackgroundBrush() = 0;
    // 0 caption, 1 item, 2 hovered item.
    virtual HFONT GetFont(BYTE index) = 0;
    virtual COLORREF GetTextColor(BYTE index) = 0;
    // Height of the caption bar, measured in the font dc holds.
    virtual int MeasureCaption(VEK_TASKWINDOW_CAPTION_STRUCT* caption, HDC dc) = 0;
    // Paints the caption bar at the top of rect and sets rect->bottom to its height.
    virtual void DrawCaption(HDC dc, RECT* rect, VEK_TASKWINDOW_CAPTION_STRUCT* caption) = 0;
    virtual ~VEK_TaskWindowSkinTemplate() = default;
};

// The main program's group look. It owns every handle handed to it and deletes
// what it held before when it is configured again.
class VEK_TaskWindowDefaultSkin : public VEK_TaskWindowSkinTemplate {
public:
    VEK_TaskWindowDefaultSkin();
    ~VEK_TaskWindowDefaultSkin() override;

    HCURSOR GetCursor(BYTE index) override;
    HBRUSH GetBackgroundBrush() override;
    HFONT GetFont(BYTE index) override;
    COLORREF GetTextColor(BYTE index) override;
    int MeasureCaption(VEK_TASKWINDOW_CAPTION_STRUCT* caption, HDC dc) override;
    void DrawCaption(HDC dc, RECT* rect, VEK_TASKWINDOW_CAPTION_STRUCT* caption) override;

    // font becomes the item font; the hovered (underlined) and caption (bold) fonts
    // are made from it.
    void SetFont(HFONT font);
    void SetColors(COLORREF item, COLORREF hover, COLORREF caption, HBRUSH itemArea,
                   HBRUSH captionBar);
    // The caption cursor is destroyed with the skin: load it unshared
    // (LoadImage without LR_SHARED), not with LoadCursor.
    void SetBitmaps(HBITMAP collapsed, HBITMAP expanded, HCURSOR captionCursor);

private:
    CGdiHandle<HBRUSH> m_itemBrush;
    CGdiHandle<HBRUSH> m_captionBrush;
    COLORREF m_textColor[3];
    CGdiHandle<HFONT> m_font[3];
    CCursorHandle m_cursor[2];       // [0] the shared arrow, borrowed
    CGdiHandle<HBITMAP> m_arrow[2];  // [0] expanded, [1] collapsed
    SIZE m_arrowSize[2];
    COLORREF m_arrowTransparent[2];
    SIZE m_captionText;
};

class VEK_TaskWindow : public CWnd, public VEK_TaskWindowTemplate {
    DECLARE_DYNAMIC(VEK_TaskWindow)
public:
    VEK_TaskWindow();
    ~VEK_TaskWindow() override;

    HWND GetHwnd() override;

    // Creates the group in the pane and adds it there; the pane then owns the object.
    // On FALSE it was not added and stays the caller's.
    virtual BOOL Create(VEK_TaskWindowManager* pane, VEK_TaskWindowSkinTemplate* skin,
                        const char* caption, UINT id);
    // Replaces the caption text; neither measures nor redraws.
    virtual void SetCaption(const char* text);
    // What items added afterwards send on a click (their id goes in lParam).
    virtual void SetNotify(HWND window, UINT message, WPARAM wParam);
    // flags are VEK_BSF_* added to both states of the item. With a url the item opens
    // it instead of notifying. The image stays the caller's; the group owns the item.
    virtual VEK_Button* AddItem(HBITMAP image, const char* text, DWORD flags, DWORD id,
                                const char* url);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void ResizeSelf(int cx, int cy);

    VEK_TaskWindowSkinTemplate* m_skin;
    VEK_TASKWINDOW_CAPTION_STRUCT m_caption;
    int m_captionHeight;
    int m_bodyHeight;
    std::vector<VEK_Button*> m_items;
    HWND m_notifyWnd;
    UINT m_notifyMsg;
    WPARAM m_notifyWParam;
    int m_itemGap;
    int m_edgeSpacing;
    int m_margin;
    volatile LONG m_pendingSelfResizes;
    VEK_TaskWindowManager* m_pane;
};
