// The About page: version, rights notice, the maker's links and the feedback form.
#include <framework/HtmlHelp.h>
#include <framework/PageScale.h>

#include <memory>
#include <new>

#include "MailSender.h"
#include "Pages.h"
#include "VEK_Hyperlink.h"
#include "maker.h"
#include "resource.h"

namespace {

// Implements the About page as one static object that AboutPage hands out. When the dialog is
// created, the three link statics are first bound to their objects; OnInitDialog then makes the
// fonts, sets the bold one on the labels and attaches the links. Labels and links borrow fonts and
// cursor from the page object, which keeps them for a later dialog window. The send button runs a
// complete mail exchange on a local sender and reports the result in the form or in a message box.
const char kSendFailedText[] =
    "Sorry, but your fedback doesn't send. Try to copy text and send your message using "
    "standart mailer.";
const char kThanksText[] = "Thank You for your feedback.";
const char kHelpTopic[] = "bvxhelp.chm::/Using Brisvane/acquaintancewithinterface.html";

const COLORREF kLinkColour = RGB(0, 0, 150);
const COLORREF kLinkHoverColour = RGB(0, 0, 255);

// Used by OnInitDialog, which sets the font, and by OnCtlColor, which selects it, so a label added
// here gets both.
bool IsBoldLabel(int id) {
    switch (id) {
    case IDC_ABOUT_VERSION:
    case IDC_ABOUT_SITE_LABEL:
    case IDC_ABOUT_EMAIL_LABEL:
    case IDC_ABOUT_DESK_LABEL:
    case IDC_ABOUT_RIGHTS_CAPTION:
    case IDC_ABOUT_RIGHTS_NOTICE:
        return true;
    default:
        return false;
    }
}

class CAboutDialog : public CTaskDialogTmpl {
    DECLARE_DYNAMIC(CAboutDialog)

public:
    CAboutDialog() : CTaskDialogTmpl(ABOUT_DIALOG, nullptr) {
        SetTaskId("BVXCore.About");
        SetTipRange(ABOUT_TIP_FIRST, ABOUT_TIP_LAST_INDEX);
    }

    void GetTaskInfo(TASKINFO* info) override {
        FillTaskInfo(info, ABOUT_TASK_BITMAP, ABOUT_CAPTION);
    }
    void ShowHelp(HELPINFO*) override { OpenHtmlHelp(m_hWnd, kHelpTopic, kHelpDisplayTopic, 0); }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CTaskDialogTmpl::DoDataExchange(pDX);
        // The binding has to exist before OnInitDialog calls Attach, since that is when a link
        // takes over the static's text.
        DDX_Control(pDX, IDC_ABOUT_SITE_LINK, m_siteLink);
        DDX_Control(pDX, IDC_ABOUT_EMAIL_LINK, m_emailLink);
        DDX_Control(pDX, IDC_ABOUT_DESK_LINK, m_deskLink);
    }

    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg void OnSend();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void MakeFonts();

    VEK_Hyperlink m_siteLink;
    VEK_Hyperlink m_emailLink;
    VEK_Hyperlink m_deskLink;
    HCURSOR m_hHandCursor = nullptr;  // the main program's, shared: never destroyed
    // Declared after the links, so destroyed before them; the links only borrow them.
    CGdiHandle<HFONT> m_boldFont;
    CGdiHandle<HFONT> m_underlineFont;
};

IMPLEMENT_DYNAMIC(CAboutDialog, CTaskDialogTmpl)

BEGIN_MESSAGE_MAP(CAboutDialog, CTaskDialogTmpl)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_ABOUT_SEND, OnSend)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CAboutDialog::MakeFonts() {
    // Both fonts derive from the page's own font and so keep its face and height. If that font
    // can't be read, both handles stay empty and the page goes on without bold labels.
    HFONT pageFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    LOGFONTA description;
    if (!pageFont ||
        ::GetObjectA(pageFont, sizeof(description), &description) != sizeof(description))
        return;
    // The description serves twice: the weight is put back so that the hover font is underlined
    // but not bold.
    const LONG weight = description.lfWeight;
    description.lfWeight = FW_BOLD;
    m_boldFont.Reset(::CreateFontIndirectA(&description));
    description.lfWeight = weight;
    description.lfUnderline = TRUE;
    m_underlineFont.Reset(::CreateFontIndirectA(&description));
}

BOOL CAboutDialog::OnInitDialog() {
    CTaskDialogTmpl::OnInitDialog();
    if (!m_hHandCursor)
        m_hHandCursor = ::LoadCursorA(m_hHostResources, MAKEINTRESOURCEA(HOST_HAND_CURSOR));
    // Fonts from an earlier dialog window are kept, so they are made once per page object.
    if (!m_boldFont) MakeFonts();
    // The system's static controls paint with their own font, whatever a colour
    // handler selects, so the labels are also given the bold font.
    if (m_boldFont) {
        for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
            if (IsBoldLabel(::GetDlgCtrlID(c)))
                ::SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(m_boldFont.Get()), FALSE);
    }

    // No font and no shared flag: the link makes and owns a copy of the page's font.
    const VEK_HYPERLINK_STYLE_STRUCT normal = {0, kLinkColour, nullptr};
    // The underlined font belongs to the page, and the shared flag keeps the link from deleting
    // it.
    const VEK_HYPERLINK_STYLE_STRUCT hover = {VEK_HYPERLINK_SHARED_FONT, kLinkHoverColour,
                                              m_underlineFont};
    const struct {
        VEK_Hyperlink* link;
        const char* url;
    } links[] = {
        {&m_siteLink, MAKER_WEB_SITE_URL},
        {&m_emailLink, "mailto:" MAKER_SUPPORT_EMAIL},
        {&m_deskLink, MAKER_SUPPORT_DESK_URL},
    };
    for (const auto& l : links) {
        l.link->Attach(this, VEK_HYPERLINK_FILL, l.url, m_hHandCursor, kTaskPageColour);
        l.link->SetLinkStyle(VEK_Hyperlink::NormalStyle, &normal);
        l.link->SetLinkStyle(VEK_Hyperlink::HoverStyle, &hover);
    }
    return TRUE;
}

void CAboutDialog::OnPaint() {
    // Constructing CPaintDC validates the update region; without it Windows would go on sending
    // WM_PAINT.
    CPaintDC dc(this);
    DrawPageBitmap(dc, HOST_SECTION_BITMAP, 10, 210, 16, 16, m_hHostResources, PageScale(m_hWnd));
}

HBRUSH CAboutDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The base class runs first and supplies the brush; the bold font is then selected on top.
    HBRUSH brush = CTaskDialogTmpl::OnCtlColor(pDC, pWnd, nCtlColor);
    if (nCtlColor == CTLCOLOR_STATIC && m_boldFont && pWnd && IsBoldLabel(pWnd->GetDlgCtrlID()))
        ::SelectObject(pDC->m_hDC, m_boldFont.Get());
    return brush;
}

void CAboutDialog::OnSend() {
    CMailSender mailer;
    mailer.Reset();
    HWND edit = ::GetDlgItem(m_hWnd, IDC_ABOUT_FEEDBACK);
    const int length = ::GetWindowTextLengthA(edit);
    // One more than the length for the terminator, so an empty form gets one byte. With nothrow a
    // failed allocation gives null, which leads to the error box below.
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    if (!text) {
        MessageBox(kSendFailedText, "Brisvane malloc() error", MB_OK);
    } else {
        // Keeps the buffer a valid empty string even if no text is copied.
        text[0] = '\0';
        ::GetWindowTextA(edit, text.get(), length + 1);
        // TRUE defers loading and logon, so both happen inside Send and its result covers their
        // failure too.
        mailer.Init(m_hWnd, MailSendMode::RequestMapi, TRUE);
        const bool sent = mailer.Send(MAKER_SUPPORT_EMAIL, "Brisvane feedback", text.get());
        text.reset();
        // The thanks replace the typed text only after success; after a failure it stays, so the
        // user can copy it as the message suggests.
        if (sent)
            ::SetWindowTextA(edit, kThanksText);
        else
            MessageBox(kSendFailedText, "Windows MAPI error", MB_OK);
    }
    // Reached from both branches, so an open session and the library are let go even when sending
    // failed.
    mailer.Release();
}

CAboutDialog s_page;

}  // namespace

// The page is a static of the module, so the caller must not delete it or use it after the module
// is unloaded.
CTaskDialogTmpl* AboutPage() { return &s_page; }
