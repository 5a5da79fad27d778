// VEK_Hyperlink on its own: the fonts its looks own or share, filling, clicks without a
// URL, and text drawn at the left whatever the static's alignment.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <bvtest/support.h>

#include "VEK_Hyperlink.h"
#include "hyperlink_test_ids.h"
#include "ui_support.h"

namespace {

const COLORREF kDialogColour = RGB(200, 0, 0);
const COLORREF kFill = RGB(230, 230, 235);

class LinkHost : public CDialog {
public:
    LinkHost() : CDialog(IDD_LINK_HOST) {}
    VEK_Hyperlink a, b;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_LINK_A, a);
        DDX_Control(pDX, IDC_LINK_B, b);
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        RECT r;
        GetClientRect(&r);
        HBRUSH brush = CreateSolidBrush(kDialogColour);
        FillRect(pDC->m_hDC, &r, brush);
        DeleteObject(brush);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LinkHost, CDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

bool IsFont(HFONT f) { return f && GetObjectType(f) == OBJ_FONT; }

HFONT MakeFont(int height) {
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
}

std::set<COLORREF> ColoursIn(HWND window, RECT* bounds = nullptr) {
    RECT r;
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    const std::vector<COLORREF> px = bvtest::CopyPixels(dc, 0, 0, r.right, r.bottom);
    ReleaseDC(window, dc);
    if (bounds) *bounds = {r.right, r.bottom, -1, -1};
    std::set<COLORREF> colours;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) {
            const COLORREF c = px[y * r.right + x];
            colours.insert(c);
            if (bounds && GetRValue(c) < 100 && GetGValue(c) < 100) {
                bounds->left = std::min<LONG>(bounds->left, x);
                bounds->right = std::max<LONG>(bounds->right, x);
            }
        }
    return colours;
}

class HyperlinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Open(50, 50, 500, 200));
        dialog = std::make_unique<LinkHost>();
        ASSERT_TRUE(dialog->Create(IDD_LINK_HOST, &host));
        bvtest::PumpMessages();
    }
    void TearDown() override {
        ctltest::MouseAway();
        if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
        dialog.reset();
    }
    void Redraw(HWND w) {
        RedrawWindow(w, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        bvtest::PumpMessages();
    }

    ctltest::HostWindow host;
    std::unique_ptr<LinkHost> dialog;
};

TEST_F(HyperlinkTest, LooksOwnOrShareTheirFonts) {
    VEK_Hyperlink& l = dialog->a;
    l.Attach(dialog.get(), 0, "http://www.example.com/", nullptr, kFill);
    EXPECT_STREQ(l.GetText(), "First link");
    EXPECT_STREQ(l.GetUrl(), "http://www.example.com/");
    EXPECT_TRUE(l.GetStyle() & SS_NOTIFY);
    // One copy of the dialog's font, owned by the normal look, shared by the hover look.
    VEK_HYPERLINK_STYLE_STRUCT normal = l.GetLinkStyle(VEK_Hyperlink::NormalStyle);
    VEK_HYPERLINK_STYLE_STRUCT hover = l.GetLinkStyle(VEK_Hyperlink::HoverStyle);
    HFONT dialogFont = reinterpret_cast<HFONT>(dialog->SendMessage(WM_GETFONT));
    ASSERT_TRUE(IsFont(normal.font));
    EXPECT_NE(normal.font, dialogFont);
    EXPECT_EQ(normal.flags, 0u);
    EXPECT_EQ(hover.font, normal.font);
    EXPECT_EQ(hover.flags, VEK_HYPERLINK_SHARED_FONT);

    // A normal look without a font: the old copy goes, a new copy comes, and the hover
    // look follows it.
    const HFONT first = normal.font;
    const VEK_HYPERLINK_STYLE_STRUCT plain = {0, RGB(0, 0, 150), nullptr};
    l.SetLinkStyle(VEK_Hyperlink::NormalStyle, &plain);
    normal = l.GetLinkStyle(VEK_Hyperlink::NormalStyle);
    EXPECT_FALSE(IsFont(first));
    ASSERT_TRUE(IsFont(normal.font));
    EXPECT_EQ(normal.color, RGB(0, 0, 150));
    EXPECT_EQ(l.GetLinkStyle(VEK_Hyperlink::HoverStyle).font, normal.font);

    // Any "which" but 1 is the hover look. An owned hover font is deleted when replaced;
    // a shared one never.
    const HFONT owned = MakeFont(20), shared = MakeFont(22);
    const VEK_HYPERLINK_STYLE_STRUCT ownedHover = {0, RGB(0, 0, 255), owned};
    l.SetLinkStyle(3, &ownedHover);
    hover = l.GetLinkStyle(VEK_Hyperlink::HoverStyle);
    EXPECT_EQ(hover.font, owned);
    EXPECT_EQ(hover.color, RGB(0, 0, 255));
    const VEK_HYPERLINK_STYLE_STRUCT sharedHover = {VEK_HYPERLINK_SHARED_FONT, RGB(0, 0, 255),
                                                    shared};
    l.SetLinkStyle(VEK_Hyperlink::HoverStyle, &sharedHover);
    EXPECT_FALSE(IsFont(owned));
    EXPECT_EQ(l.GetLinkStyle(VEK_Hyperlink::HoverStyle).font, shared);
    // Replacing the normal look leaves a hover look with its own font alone.
    l.SetLinkStyle(VEK_Hyperlink::NormalStyle, &plain);
    EXPECT_EQ(l.GetLinkStyle(VEK_Hyperlink::HoverStyle).font, shared);
    EXPECT_TRUE(IsFont(shared));
    // A hover look without a font borrows the normal one.
    const VEK_HYPERLINK_STYLE_STRUCT bare = {0, RGB(0, 0, 255), nullptr};
    l.SetLinkStyle(VEK_Hyperlink::HoverStyle, &bare);
    EXPECT_TRUE(IsFont(shared));
    hover = l.GetLinkStyle(VEK_Hyperlink::HoverStyle);
    EXPECT_EQ(hover.font, l.GetLinkStyle(VEK_Hyperlink::NormalStyle).font);
    EXPECT_EQ(hover.flags, VEK_HYPERLINK_SHARED_FONT);

    // Destroyed: its own font goes, the shared one stays.
    l.SetLinkStyle(VEK_Hyperlink::HoverStyle, &sharedHover);
    const HFONT last = l.GetLinkStyle(VEK_Hyperlink::NormalStyle).font;
    dialog->DestroyWindow();
    dialog.reset();
    EXPECT_FALSE(IsFont(last));
    EXPECT_TRUE(IsFont(shared));
    DeleteObject(shared);
}

TEST_F(HyperlinkTest, TextAtTheLeftOverTheDialogOrOnTheFill) {
    dialog->a.Attach(dialog.get(), 0, nullptr, nullptr, kFill);
    dialog->b.Attach(dialog.get(), VEK_HYPERLINK_FILL, nullptr, nullptr, kFill);
    const VEK_HYPERLINK_STYLE_STRUCT look = {0, RGB(0, 0, 150), nullptr};
    dialog->a.SetLinkStyle(VEK_Hyperlink::NormalStyle, &look);
    dialog->b.SetLinkStyle(VEK_Hyperlink::NormalStyle, &look);
    Redraw(dialog->m_hWnd);

    RECT ink;
    std::set<COLORREF> colours = ColoursIn(dialog->a.m_hWnd, &ink);
    EXPECT_TRUE(colours.count(kDialogColour)) << "no fill: the dialog's own colour around the text";
    EXPECT_FALSE(colours.count(kFill));
    EXPECT_TRUE(colours.count(RGB(0, 0, 150)));
    colours = ColoursIn(dialog->b.m_hWnd, &ink);
    EXPECT_TRUE(colours.count(kFill));
    EXPECT_FALSE(colours.count(kDialogColour));
    // A right-aligned static's text still starts at the left.
    EXPECT_LE(ink.left, 3);
}

TEST_F(HyperlinkTest, AClickWithoutUrlOpensNothing) {
    ASSERT_NE(std::getenv("BV_URL_LOG_W"), nullptr);
    dialog->a.Attach(dialog.get(), VEK_HYPERLINK_FILL, nullptr, nullptr, kFill);
    dialog->b.Attach(dialog.get(), VEK_HYPERLINK_FILL, "http://support.example.com/", nullptr,
                     kFill);
    EXPECT_EQ(dialog->a.GetUrl(), nullptr);
    ctltest::ClickAt(dialog->a.m_hWnd, 3, 3);
    ctltest::ClickAt(dialog->b.m_hWnd, 3, 3);
    // The second click's URL arrives alone: the first opened nothing.
    EXPECT_TRUE(bvtest::WaitFor([] { return !bvtest::UrlLog().empty(); }, 15000));
    EXPECT_EQ(bvtest::UrlLog(), "http://support.example.com/\n");
}

}  // namespace
