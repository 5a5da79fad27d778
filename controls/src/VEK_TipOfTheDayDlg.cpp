#include "controls/VEK_TipOfTheDayDlg.h"

#include <cstdlib>
#include <cstring>

#include <appfw/gdiutil.h>
#include <appfw/textcopy.h>

#include "controls/VEK_Label2.h"

IMPLEMENT_DYNAMIC(VEK_TipOfTheDayDlg, CDialog)

BEGIN_MESSAGE_MAP(VEK_TipOfTheDayDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr UINT kLabelId = 0xFFFF;
constexpr COLORREF kHoverText = 0x323232;
constexpr int kHoverLighter = 30;

RECT RectOf(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

// The owner's client area on the screen; false when it shows none (no owner, hidden,
// minimised or empty).
bool VisibleClientArea(HWND owner, RECT* area) {
    if (!owner || !::IsWindowVisible(owner) || ::IsIconic(owner)) return false;
    if (!::GetClientRect(owner, area) || ::IsRectEmpty(area)) return false;
    ::MapWindowPoints(owner, HWND_DESKTOP, reinterpret_cast<POINT*>(area), 2);
    return true;
}

// The work area of the screen the owner is on (the primary one without an owner).
RECT WorkArea(HWND owner) {
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    const HMONITOR monitor = owner ? ::MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY)
                                   : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (::GetMonitorInfoA(monitor, &info)) return info.rcWork;
    RECT area = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

VEK_TipOfTheDayDlg::VEK_TipOfTheDayDlg(CWnd* owner)
    : m_flags(0), m_template(new VEK_TIPOFTHEDAY_TEMPLATE()), m_resources(nullptr),
      m_owner(owner->GetSafeHwnd()), m_tipCommandId(0), m_initialCheck(0), m_modal(0),
      m_backgroundWidth(0), m_backgroundHeight(0), m_font((HFONT)GetStockObject(ANSI_VAR_FONT)),
      m_backgroundBitmapId(0), m_title(nullptr), m_tipWnd(nullptr), m_tipRect(), m_tip(nullptr),
      m_ok(), m_more(), m_check(), m_buttonChecked(0) {
    m_pParentWnd = owner;
}

VEK_TipOfTheDayDlg::~VEK_TipOfTheDayDlg() {
    for (Control* control : {&m_ok, &m_more, &m_check}) {
        if (control->button && ::IsWindow(control->button)) ::DestroyWindow(control->button);
        delete[] control->text;
    }
    delete[] m_title;
    delete[] m_tip;
    delete m_template;
    if (m_hWnd && CWnd::FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

CGdiHandle<HBITMAP> VEK_TipOfTheDayDlg::LoadBitmapId(UINT id) const {
    if (!id) return {};
    return CGdiHandle<HBITMAP>::Owned(
        (HBITMAP)LoadImageA(m_resources, MAKEINTRESOURCEA(id & 0xFFFF), IMAGE_BITMAP, 0, 0, 0));
}

int VEK_TipOfTheDayDlg::Setup(const VEK_TIPOFTHEDAY_INFO_STRUCT* info) {
    m_flags = info->flags;
    m_modal = info->modal;
    m_backgroundBitmapId = info->backgroundBitmapId;
    m_tipCommandId = info->nextTipCommandId;
    m_tipRect = RectOf(info->tipX, info->tipY, info->tipWidth, info->tipHeight);
    m_initialCheck = info->initialCheck;
    m_resources = info->resources;
    if (!m_resources && m_owner)
        m_resources = (HINSTANCE)GetWindowLongPtrA(m_owner, GWLP_HINSTANCE);

    {
        const CGdiHandle<HBITMAP> background = LoadBitmapId(m_backgroundBitmapId);
        if (!background) return 2;
        const SIZE size = BitmapSize(background);
        m_backgroundWidth = size.cx;
        m_backgroundHeight = size.cy;
    }

    const LONG units = GetDialogBaseUnits();
    RECT owner{};
    if (m_owner) ::GetClientRect(m_owner, &owner);
    const int x = owner.left + (owner.right - owner.left) / 2 - m_backgroundWidth / 2;
    const int y = owner.top + (owner.bottom - owner.top) / 2 - m_backgroundHeight / 2;
    const int unitX = LOWORD(units) / 4;
    const int unitY = HIWORD(units) / 8;
    if (unitX <= 0 || unitY <= 0) return 3;
    m_template->style = WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_FIXEDSYS;
    if (m_flags & VEK_TIPOFTHEDAY_CAPTION) m_template->style |= WS_CAPTION | WS_SYSMENU;
    m_template->x = (int16_t)((int16_t)x / unitX);
    m_template->y = (int16_t)((int16_t)y / unitY);
    m_template->cx = (int16_t)((int16_t)m_backgroundWidth / unitX);
    m_template->cy = (int16_t)((int16_t)m_backgroundHeight / unitY);

    m_ok.rect = RectOf(info->okX, info->okY, info->okWidth, info->okHeight);
    m_okBitmap = LoadBitmapId(info->okBitmapId);
    m_ok.text = CopyText(info->okText);
    m_more.rect = RectOf(info->moreX, info->moreY, info->moreWidth, info->moreHeight);
    m_moreBitmap = LoadBitmapId(info->moreBitmapId);
    m_more.text = CopyText(info->moreText);
    m_check.rect = RectOf(info->checkX, info->checkY, info->checkWidth, info->checkHeight);
    m_checkedBitmap = LoadBitmapId(info->checkedBitmapId);
    m_uncheckedBitmap = LoadBitmapId(info->uncheckedBitmapId);
    m_hoverBitmap = LoadBitmapId(info->hoverBitmapId);
    m_check.text = CopyText(info->checkText);
    m_tip = CopyText(info->firstTip);
    if (m_flags & VEK_TIPOFTHEDAY_CAPTION) m_title = CopyText(info->title);

    // The owner given to the constructor owns the dialog, so the template's place is
    // taken relative to its client area.
    const LPCDLGTEMPLATEA dlgTemplate = reinterpret_cast<LPCDLGTEMPLATEA>(m_template);
    const BOOL ok = m_modal ? InitModalIndirect(dlgTemplate, m_pParentWnd)
                            : CreateIndirect(dlgTemplate, m_pParentWnd);
    return ok ? 1 : 3;
}

char* VEK_TipOfTheDayDlg::RequestTip() {
    char* text = nullptr;
    if (!m_owner) return nullptr;
    m_pendingTipRequest = &text;
    ::SendMessageA(m_owner, WM_COMMAND, m_tipCommandId, (LPARAM)&text);
    m_pendingTipRequest = nullptr;
    return text;
}

std::unique_ptr<VEK_Label2> VEK_TipOfTheDayDlg::MakeLabel(DWORD flags, int x, int y,
                                                          const char* text, HBITMAP normal,
                                                          HBITMAP hover, HBITMAP checked,
                                                          WPARAM command) {
    VEK_LABEL2_INFO_STRUCT info{};
    info.flags = flags;
    info.target = m_hWnd;
    info.cmdWParam = command;
    info.normal.bitmap = normal;
    info.normal.ownFlags = VEK_LABEL2_SHARED_IMAGE;
    info.hover.bitmap = hover;
    info.hover.ownFlags = hover ? VEK_LABEL2_SHARED_IMAGE : 0;
    info.hover.textColour = kHoverText;
    info.hover.dL = kHoverLighter;
    info.checked.bitmap = checked;
    info.checked.ownFlags = checked ? VEK_LABEL2_SHARED_IMAGE : 0;
    auto label = std::make_unique<VEK_Label2>();
    label->Create(text ? text : "", kLabelStyle, this, RECT{x, y, x, y}, &info, nullptr, kLabelId);
    return label;
}

HWND VEK_TipOfTheDayDlg::MakeButton(DWORD style, UINT id, const RECT& rect, const char* text) {
    HWND button = ::CreateWindowExA(0, "BUTTON", text ? text : "", style, rect.left, rect.top,
                                    rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                                    (HMENU)(UINT_PTR)id,
                                    (HINSTANCE)GetWindowLongPtrA(m_hWnd, GWLP_HINSTANCE), nullptr);
    if (button) ::SendMessageA(button, WM_SETFONT, (WPARAM)m_font, FALSE);
    return button;
}

void VEK_TipOfTheDayDlg::PlaceInPixels() {
    // The template's dialog units are truncated and coarser than pixels: sized by them the
    // client area misses the background's size at most DPIs and the dialog sits off centre.
    // The window takes the exact size and the centred place in pixels before it is shown.
    RECT frame = {0, 0, m_backgroundWidth, m_backgroundHeight};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)));
    RECT area;
    if (!VisibleClientArea(m_owner, &area)) area = WorkArea(m_owner);
    // As with the template's place, (x, y) is the client area's corner.
    const int x = area.left + (area.right - area.left) / 2 - m_backgroundWidth / 2;
    const int y = area.top + (area.bottom - area.top) / 2 - m_backgroundHeight / 2;
    ::SetWindowPos(m_hWnd, nullptr, x + frame.left, y + frame.top, frame.right - frame.left,
                   frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL VEK_TipOfTheDayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    PlaceInPixels();
    if (m_flags & VEK_TIPOFTHEDAY_LABELS) {
        m_checkLabel = MakeLabel(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_TRANSPARENT |
                                     VEK_LABEL2_AUTOSIZE | VEK_LABEL2_TOGGLECHECK,
                                 m_check.rect.left, m_check.rect.top, m_check.text,
                                 m_uncheckedBitmap, m_hoverBitmap, m_checkedBitmap, 0);
        if (m_initialCheck) m_checkLabel->SetCheck(1);
        const DWORD linkFlags = VEK_LABEL2_IMAGELEFT | VEK_LABEL2_TRANSPARENT |
                                VEK_LABEL2_RECOLOURHOVER | VEK_LABEL2_AUTOSIZE |
                                VEK_LABEL2_POSTCOMMAND;
        m_okLabel = MakeLabel(linkFlags, m_ok.rect.left, m_ok.rect.top, m_ok.text, m_okBitmap,
                              nullptr, nullptr, IDOK);
        if (m_flags & VEK_TIPOFTHEDAY_MORETIPS)
            m_moreLabel = MakeLabel(linkFlags, m_more.rect.left, m_more.rect.top, m_more.text,
                                    m_moreBitmap, nullptr, nullptr, m_tipCommandId);
    } else {
        const DWORD base = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_FLAT;
        m_check.button = MakeButton(base | BS_AUTOCHECKBOX, VEK_TIPOFTHEDAY_CHECK_ID, m_check.rect,
                                    m_check.text);
        if (m_initialCheck && m_check.button)
            ::SendMessageA(m_check.button, BM_SETCHECK, BST_CHECKED, 0);
        NoteCheckState();
        m_ok.button = MakeButton(base | BS_DEFPUSHBUTTON, IDOK, m_ok.rect, m_ok.text);
        if (m_flags & VEK_TIPOFTHEDAY_MORETIPS)
            m_more.button =
                MakeButton(base | BS_DEFPUSHBUTTON, m_tipCommandId, m_more.rect, m_more.text);
    }

    if (!m_tip) {
        char* answer = RequestTip();
        if (answer) {
            m_tip = CopyText(answer);
            free(answer);  // the owner's malloc
        }
    }
    m_tipWnd = ::CreateWindowExA(0, "STATIC", m_tip ? m_tip : "", WS_CHILD | WS_VISIBLE,
                                 m_tipRect.left, m_tipRect.top, m_tipRect.right - m_tipRect.left,
                                 m_tipRect.bottom - m_tipRect.top, m_hWnd, (HMENU)0,
                                 (HINSTANCE)GetWindowLongPtrA(m_hWnd, GWLP_HINSTANCE), nullptr);
    if (m_tipWnd) ::SendMessageA(m_tipWnd, WM_SETFONT, (WPARAM)m_font, FALSE);

    for (Control* control : {&m_ok, &m_more, &m_check}) {
        FreeText(control->text);
    }
    FreeText(m_tip);
    if (m_title) {
        SetWindowText(m_title);
        FreeText(m_title);
    }
    return TRUE;
}

void VEK_TipOfTheDayDlg::NoteCheckState() {
    if (m_check.button && ::IsWindow(m_check.button))
        m_buttonChecked = ::SendMessageA(m_check.button, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

BOOL VEK_TipOfTheDayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The check box goes with the dialog's window; its state is kept as it stood.
    NoteCheckState();
    if (wParam == m_tipCommandId) {
        char* answer = RequestTip();
        if (answer) {
            if (m_tipWnd) ::SetWindowTextA(m_tipWnd, answer);
            free(answer);
            ::RedrawWindow(m_hWnd, &m_tipRect, nullptr,
                           RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
        }
        return TRUE;
    }
    const UINT id = LOWORD(wParam);
    if (!m_modal && (id == IDOK || id == IDCANCEL) && HIWORD(wParam) == 0) {
        // The modeless form simply goes away.
        DestroyWindow();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void VEK_TipOfTheDayDlg::OnPaint() {
    CPaintDC paint(this);
    const CGdiHandle<HBITMAP> background = LoadBitmapId(m_backgroundBitmapId);
    if (!background) return;
    const CCompatibleDC memory(paint.GetSafeHdc());
    const CSelectObject selected(memory, background);
    BitBlt(paint.GetSafeHdc(), 0, 0, m_backgroundWidth, m_backgroundHeight, memory, 0, 0, SRCCOPY);
}

HBRUSH VEK_TipOfTheDayDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    const HWND control = wnd->GetSafeHwnd();
    if (ctlColor == CTLCOLOR_BTN || (ctlColor == CTLCOLOR_STATIC && control != m_check.button)) {
        ::SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
        return (HBRUSH)GetStockObject(NULL_BRUSH);
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

int VEK_TipOfTheDayDlg::GetShowAtStartup() const {
    if (m_checkLabel) return m_checkLabel->GetCheck() == 1 ? 1 : 0;
    if (m_check.button) return m_buttonChecked;
    return 0;
}
