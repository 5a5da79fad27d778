// Owner-painted image-and-text button with five visual states, hover tracking,
// press/toggle behaviour, and a URL and/or window message sent on a click.
#pragma once
#include <appfw/appfw.h>

// Style bits (the `style` argument of VEK_Button::Create).
constexpr DWORD VEK_BS_PUSH = 0x00000001;
constexpr DWORD VEK_BS_TOGGLE = 0x00000002;
constexpr DWORD VEK_BS_FILL = 0x00000010;
constexpr DWORD VEK_BS_BRUSH_NOT_OWNED = 0x00000020;
constexpr DWORD VEK_BS_TRANSPARENT = 0x00000040;
constexpr DWORD VEK_BS_WORDWRAP = 0x00000100;
constexpr DWORD VEK_BS_AUTOSIZE = 0x00000200;
constexpr DWORD VEK_BS_DISABLED = 0x00001000;
constexpr DWORD VEK_BS_IMAGE_LEFT = 0x00010000;
constexpr DWORD VEK_BS_IMAGE_ABOVE = 0x00020000;
constexpr DWORD VEK_BS_IMAGE_RIGHT = 0x00040000;
constexpr DWORD VEK_BS_IMAGE_BELOW = 0x00080000;

// State flags.
constexpr DWORD VEK_BSF_CONFIGURED = 0x01;
constexpr DWORD VEK_BSF_FONT_NOT_OWNED = 0x02;
constexpr DWORD VEK_BSF_IMAGE_NOT_OWNED = 0x04;
constexpr DWORD VEK_BSF_CURSOR_NOT_OWNED = 0x08;
constexpr DWORD VEK_BSF_SHARE_IMAGE = 0x10;
constexpr DWORD VEK_BSF_RECOLOUR = 0x20;

// Visual states.
constexpr BYTE VEK_BST_NORMAL = 0;
constexpr BYTE VEK_BST_HOVER = 1;
constexpr BYTE VEK_BST_ON = 2;
constexpr BYTE VEK_BST_HOVER_ACTIVE = 3;
constexpr BYTE VEK_BST_DISABLED = 4;
constexpr int VEK_BST_COUNT = 5;

// One visual state. Its image, font and cursor are owned or borrowed as the
// VEK_BSF_*_NOT_OWNED bits of flags say; the two are set together.
struct VEK_BUTTON_STATE_STRUCT {
    DWORD flags;
    CGdiHandle<HBITMAP> image;
    LONG imageWidth;
    LONG imageHeight;
    COLORREF transparentColor;
    CGdiHandle<HFONT> font;
    COLORREF textColor;
    LONG textWidth;
    LONG textHeight;
    CCursorHandle cursor;
    LONG contentWidth;
    LONG contentHeight;
};

// The caller's description of one state for SetState.
struct VEK_BUTTON_STATE_INFO_STRUCT {
    DWORD flags;     // state flags without VEK_BSF_CONFIGURED
    HBITMAP image;   // or null
    int dH, dS, dL;  // shift applied with VEK_BSF_RECOLOUR
    HFONT font;      // or null: state 0 copies the parent's font, others borrow state 0's
    COLORREF textColor;
    HCURSOR cursor;  // or null: state 0 takes the arrow, others borrow state 0's
};

class VEK_Button : public CWnd {
    DECLARE_DYNAMIC(VEK_Button)
public:
    VEK_Button();
    ~VEK_Button() override;

    // rect is in the parent's client coordinates; the button owns background unless
    // style has VEK_BS_BRUSH_NOT_OWNED.
    virtual BOOL Create(DWORD style, const char* text, const RECT* rect, CWnd* parent,
                        HBRUSH background, UINT id);
    // Configure state 0 first. Does not redraw.
    BOOL SetState(BYTE index, const VEK_BUTTON_STATE_INFO_STRUCT* info);
    void SetURL(const char* url);
    void SetNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // *result receives a new bitmap (the caller's): every pixel of source shifted by
    // the deltas, even when all three are zero. Null without a usable source.
    void RecolourBitmap(HBITMAP* result, HBITMAP source, int dH, int dS, int dL);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void FreeState(int index);
    void TakeImage(int index, const VEK_BUTTON_STATE_INFO_STRUCT* info);
    void TakeFontAndCursor(int index, const VEK_BUTTON_STATE_INFO_STRUCT* info);
    HFONT CopyParentFont() const;
    void MeasureState(int index);
    void MeasureText(int index, const RECT& wrapRect, HDC dc);
    void ComputeContentSize(int index);
    void AutoSize();
    void UpdateState();
    void SelectState(int index);
    RECT WrapRect(LONG imageWidth) const;

    DWORD m_style;
    CWnd* m_parent;
    CGdiHandle<HBRUSH> m_background;
    int m_currentState;
    int m_pressState;
    BOOL m_hover;
    int m_gapX;
    int m_gapY;
    TRACKMOUSEEVENT m_track;
    char* m_text;
    char* m_url;
    HWND m_notifyWnd;
    UINT m_notifyMsg;
    WPARAM m_notifyWParam;
    LPARAM m_notifyLParam;
    VEK_BUTTON_STATE_STRUCT m_states[VEK_BST_COUNT];
};
