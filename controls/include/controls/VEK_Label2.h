// Image-and-text link label with normal, hover and checked looks; a click opens a
// URL, posts a command and/or toggles the checked state.
#pragma once
#include <appfw/appfw.h>

// Behaviour and layout bits (VEK_LABEL2_INFO_STRUCT::flags).
constexpr DWORD VEK_LABEL2_OPENURL = 0x1;
constexpr DWORD VEK_LABEL2_POSTCOMMAND = 0x2;
constexpr DWORD VEK_LABEL2_TOGGLECHECK = 0x4;
constexpr DWORD VEK_LABEL2_AUTOSIZE = 0x10;
constexpr DWORD VEK_LABEL2_RECOLOURNORMAL = 0x20;
constexpr DWORD VEK_LABEL2_RECOLOURHOVER = 0x40;
constexpr DWORD VEK_LABEL2_RECOLOURCHECKED = 0x80;
constexpr DWORD VEK_LABEL2_FILL = 0x100;
constexpr DWORD VEK_LABEL2_TRANSPARENT = 0x200;
constexpr DWORD VEK_LABEL2_IMAGERIGHT = 0x1000;
constexpr DWORD VEK_LABEL2_IMAGELEFT = 0x2000;
constexpr DWORD VEK_LABEL2_IMAGEABOVE = 0x4000;
constexpr DWORD VEK_LABEL2_IMAGEBELOW = 0x8000;
constexpr DWORD VEK_LABEL2_IMAGECENTER = 0x10000;

// Ownership bits (VEK_LABEL2_LOOK_INFO_STRUCT::ownFlags).
constexpr DWORD VEK_LABEL2_SHARED_IMAGE = 0x1;
constexpr DWORD VEK_LABEL2_SHARED_FONT = 0x2;
constexpr DWORD VEK_LABEL2_SHARED_BRUSH = 0x4;  // normal look only: the background brush

// The gap between image and text, in pixels.
constexpr int VEK_LABEL2_GAP = 5;

struct VEK_LABEL2_LOOK_INFO_STRUCT {
    UINT bitmapId;  // resource id in `resources`, low 16 bits; 0 = use `bitmap`
    HBITMAP bitmap;
    HFONT font;
    COLORREF textColour;
    DWORD ownFlags;
    int dH, dS, dL;  // shift of a recoloured image
};

struct VEK_LABEL2_INFO_STRUCT {
    DWORD flags;
    HINSTANCE resources;
    HWND target;  // receives the posted command; owner window of the URL opening
    WPARAM cmdWParam;
    LPARAM cmdLParam;
    HBRUSH background;
    UINT cursorId;   // low 16 bits; 0 = none
    HCURSOR cursor;  // takes precedence over cursorId
    BYTE ownsCursor;
    VEK_LABEL2_LOOK_INFO_STRUCT normal;
    VEK_LABEL2_LOOK_INFO_STRUCT hover;
    VEK_LABEL2_LOOK_INFO_STRUCT checked;
};

class VEK_Label2 : public CWnd {
    DECLARE_DYNAMIC(VEK_Label2)
public:
    // One prepared look, as the tests and owners see it.
    struct Look {
        HBITMAP image;
        COLORREF keyColour;  // the image's top-left pixel
        HFONT font;
        COLORREF textColour;
        DWORD ownFlags;
    };

    VEK_Label2();
    ~VEK_Label2() override;

    // rect is in the parent's client coordinates; info is read, not kept.
    virtual BOOL Create(const char* text, DWORD style, CWnd* parent, const RECT& rect,
                        const VEK_LABEL2_INFO_STRUCT* info, const char* url, UINT id);
    // The static must already be subclassed by this object (DDX_Control).
    BOOL AttachToControl(const VEK_LABEL2_INFO_STRUCT* info, CWnd* parent, const char* url);

    int GetCheck() const { return m_checked; }
    void SetCheck(int value);

    BOOL Init(const char* text, CWnd* parent, const RECT& rect, const VEK_LABEL2_INFO_STRUCT* info,
              const char* url);
    void Layout(HDC dc, RECT* rect);
    void ReleaseResources();
    // *result receives a new bitmap (the caller's); dc is a memory context of the caller.
    void RecolourBitmap(HBITMAP* result, HBITMAP source, HDC dc, int dH, int dS, int dL);

    // What the tests and owners may look at.
    DWORD GetFlags() const { return m_flags; }
    const RECT& GetLabelRect() const { return m_rect; }
    POINT GetImagePos() const { return POINT{m_imageX, m_imageY}; }
    POINT GetTextPos() const { return POINT{m_textX, m_textY}; }
    SIZE GetTextSize() const { return SIZE{m_textWidth, m_textHeight}; }
    SIZE GetImageSize() const { return SIZE{m_imageWidth, m_imageHeight}; }
    Look GetLook(int index) const;  // 0 normal, 1 hover, 2 checked
    const char* GetText() const { return m_text; }
    BOOL IsHover() const { return m_hover != 0; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg LRESULT OnClick(WPARAM, LPARAM);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // A look as the label keeps it: its image and font owned or borrowed as the
    // VEK_LABEL2_SHARED_* bits of ownFlags say, the two set together.
    struct HeldLook {
        CGdiHandle<HBITMAP> image;
        COLORREF keyColour = 0;
        CGdiHandle<HFONT> font;
        COLORREF textColour = 0;
        DWORD ownFlags = 0;
        void SetImage(HBITMAP bitmap, bool shared);
        void SetFont(HFONT newFont, bool shared);
    };

    CGdiHandle<HBITMAP> PrepareNormalLook(const VEK_LABEL2_INFO_STRUCT* info, HDC dc);
    void PrepareLook(int index, const VEK_LABEL2_LOOK_INFO_STRUCT& given, DWORD recolourBit,
                     HBITMAP source, HDC dc);
    void ShareNormalLook();
    void TakeCursor(const VEK_LABEL2_INFO_STRUCT* info);
    void MeasureContent(HDC dc);
    void FitToContent(RECT* rect) const;
    void PlaceContent(int width, int height);
    void RedrawNow();

    HWND m_target;
    HINSTANCE m_resources;
    DWORD m_flags;
    WPARAM m_cmdWParam;
    LPARAM m_cmdLParam;
    BYTE m_hover;
    BYTE m_clickable;
    int m_checked;
    CGdiHandle<HBRUSH> m_background;
    RECT m_rect;
    HeldLook m_looks[3];
    int m_imageWidth, m_imageHeight;
    int m_imageX, m_imageY;
    int m_textX, m_textY;
    int m_textWidth, m_textHeight;
    char* m_text;
    char* m_url;
    TRACKMOUSEEVENT m_track;
    CCursorHandle m_cursor;
};
