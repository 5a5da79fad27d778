// Tip-of-the-day dialog built from an in-memory template: a background bitmap, a
// tip text that the owner supplies on request, "Ok", "More tips" and a
// show-at-start-up check control, as link labels or plain buttons.
#pragma once
#include <appfw/appfw.h>

#include <cstdint>
#include <memory>

class VEK_Label2;

constexpr DWORD VEK_TIPOFTHEDAY_LABELS = 0x1;
constexpr DWORD VEK_TIPOFTHEDAY_MORETIPS = 0x4;
constexpr DWORD VEK_TIPOFTHEDAY_CAPTION = 0x8;

// Tip request to the owner: WM_COMMAND, wParam the command id, lParam the address of
// a char* holding null that the owner sets to a malloc'ed text or leaves null.
constexpr UINT ID_GET_NEXT_TIP = 1025;
// The button form's check box.
constexpr UINT VEK_TIPOFTHEDAY_CHECK_ID = 0x555;

// Positions and sizes are pixels of the dialog's client area; bitmap ids use their
// low 16 bits; texts are copied by Setup.
struct VEK_TIPOFTHEDAY_INFO_STRUCT {
    DWORD flags;
    DWORD modal;
    HINSTANCE resources;  // 0: the owner window's module
    UINT backgroundBitmapId;
    UINT nextTipCommandId;
    const char* title;
    int tipX, tipY, tipWidth, tipHeight;
    const char* firstTip;  // null: the dialog asks the owner
    int okX, okY, okWidth, okHeight;
    const char* okText;
    UINT okBitmapId;
    int moreX, moreY, moreWidth, moreHeight;
    const char* moreText;
    UINT moreBitmapId;
    int checkX, checkY, checkWidth, checkHeight;
    const char* checkText;
    UINT checkedBitmapId;
    UINT uncheckedBitmapId;
    UINT hoverBitmapId;
    DWORD initialCheck;
};

// The system's DLGTEMPLATE followed by empty menu, class and title words.
#pragma pack(push, 2)
struct VEK_TIPOFTHEDAY_TEMPLATE {
    uint32_t style;
    uint32_t exStyle;
    uint16_t items;
    int16_t x, y, cx, cy;
    uint16_t menu;
    uint16_t windowClass;
    uint16_t title;
};
#pragma pack(pop)
static_assert(sizeof(VEK_TIPOFTHEDAY_TEMPLATE) == 24, "dialog template block");

class VEK_TipOfTheDayDlg : public CDialog {
    DECLARE_DYNAMIC(VEK_TipOfTheDayDlg)
public:
    explicit VEK_TipOfTheDayDlg(CWnd* owner);
    ~VEK_TipOfTheDayDlg() override;

    // 1 success, 2 the background bitmap cannot be loaded, 3 the dialog cannot be
    // initialised or created.
    int Setup(const VEK_TIPOFTHEDAY_INFO_STRUCT* info);
    // 1 when the check control was checked as the dialog closed, else 0.
    int GetShowAtStartup() const;

    const VEK_TIPOFTHEDAY_TEMPLATE* GetTemplate() const { return m_template; }
    HWND GetTipWindow() const { return m_tipWnd; }
    VEK_Label2* GetCheckLabel() const { return m_checkLabel.get(); }
    VEK_Label2* GetOkLabel() const { return m_okLabel.get(); }
    VEK_Label2* GetMoreLabel() const { return m_moreLabel.get(); }
    // While the dialog waits for its owner's answer to a tip request: the address it sent
    // as lParam; null at every other time. Lets the owner tell the dialog's own request
    // from a command that only looks like one.
    const void* GetPendingTipRequest() const { return m_pendingTipRequest; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    // The owner's answer, or null.
    char* RequestTip();
    CGdiHandle<HBITMAP> LoadBitmapId(UINT id) const;
    // Client area exactly the background, centred over the owner's client area, or over the
    // work area when the owner shows none.
    void PlaceInPixels();
    std::unique_ptr<VEK_Label2> MakeLabel(DWORD flags, int x, int y, const char* text,
                                          HBITMAP normal, HBITMAP hover, HBITMAP checked,
                                          WPARAM command);
    HWND MakeButton(DWORD style, UINT id, const RECT& rect, const char* text);
    void NoteCheckState();

    struct Control {
        RECT rect;
        char* text;
        HWND button;
    };

    DWORD m_flags;
    VEK_TIPOFTHEDAY_TEMPLATE* m_template;
    HINSTANCE m_resources;
    HWND m_owner;
    UINT m_tipCommandId;
    DWORD m_initialCheck;
    DWORD m_modal;
    int m_backgroundWidth;
    int m_backgroundHeight;
    HFONT m_font;
    UINT m_backgroundBitmapId;
    char* m_title;
    HWND m_tipWnd;
    RECT m_tipRect;
    char* m_tip;
    Control m_ok;
    Control m_more;
    Control m_check;
    std::unique_ptr<VEK_Label2> m_okLabel;
    std::unique_ptr<VEK_Label2> m_moreLabel;
    std::unique_ptr<VEK_Label2> m_checkLabel;
    // The dialog's own. Members go in reverse order, so these are deleted before the labels
    // that borrow them, whose windows are gone by then.
    CGdiHandle<HBITMAP> m_okBitmap;
    CGdiHandle<HBITMAP> m_moreBitmap;
    CGdiHandle<HBITMAP> m_checkedBitmap;
    CGdiHandle<HBITMAP> m_uncheckedBitmap;
    CGdiHandle<HBITMAP> m_hoverBitmap;
    int m_buttonChecked;  // the button form's check box as last seen
    char** m_pendingTipRequest = nullptr;
};
