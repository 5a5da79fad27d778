// A dialog's static text turned into a link: it paints the text the static had when it
// was attached, in a normal or a hover look, shows a given cursor, and opens its URL
// with the shell when clicked. It makes no window of its own: the dialog binds the
// static to the object (DDX_Control) and then calls Attach.
#pragma once
#include <appfw/appfw.h>

#include <memory>

// Link flags: fill the control with the background colour before drawing the text.
constexpr DWORD VEK_HYPERLINK_FILL = 0x1;
// Style flags: the font belongs to someone else and is never deleted by the link.
constexpr DWORD VEK_HYPERLINK_SHARED_FONT = 0x100;

// One look of the link. A font of none given as the normal style means a copy of the
// parent's font; as the hover style, the normal style's font.
struct VEK_HYPERLINK_STYLE_STRUCT {
    DWORD flags;
    COLORREF color;
    HFONT font;
};

class VEK_Hyperlink : public CWnd {
    DECLARE_DYNAMIC(VEK_Hyperlink)

public:
    enum { NormalStyle = 1, HoverStyle = 2 };

    VEK_Hyperlink();
    ~VEK_Hyperlink() override;

    // Once, after the static is bound to this object. url may be NULL (clicks do
    // nothing); cursor may be NULL (the static's own cursor handling).
    void Attach(CWnd* parent, DWORD flags, const char* url, HCURSOR cursor, COLORREF background);
    // which: NormalStyle, anything else the hover style. The style is copied; the link
    // owns its font unless its flags hold VEK_HYPERLINK_SHARED_FONT.
    void SetLinkStyle(int which, const VEK_HYPERLINK_STYLE_STRUCT* style);

    const char* GetUrl() const { return m_url.get(); }
    const char* GetText() const { return m_text.get(); }
    bool IsHover() const { return m_currentStyle == &m_hoverStyle; }
    VEK_HYPERLINK_STYLE_STRUCT GetLinkStyle(int which) const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // A style as the link keeps it: the font is owned unless the flags say shared.
    struct Style {
        DWORD flags = 0;
        COLORREF color = 0;
        CGdiHandle<HFONT> font;
        void SetFont(HFONT newFont, bool shared);
    };

    HFONT CopyParentFont() const;
    void Redraw();

    std::unique_ptr<char[]> m_url;
    std::unique_ptr<char[]> m_text;
    DWORD m_flags = 0;
    HCURSOR m_cursor = nullptr;
    COLORREF m_background = 0;
    CWnd* m_parent = nullptr;
    TRACKMOUSEEVENT m_trackMouse = {};
    Style* m_currentStyle;
    // Destroyed in reverse order: the hover style's font before the normal style's.
    Style m_normalStyle;
    Style m_hoverStyle;
};
