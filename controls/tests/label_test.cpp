// VEK_Label2: layout, looks, ownership, real mouse hover and clicks, and a dialog
// static turned into a label.
#include <gtest/gtest.h>
#include <windows.h>

#include <bvtest/support.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "controls/VEK_Label2.h"
#include "controls/hls.h"
#include "res/tipdlg_test_res.h"
#include "ui_support.h"

using ctltest::HostWindow;

namespace {

const COLORREF kGreen = RGB(0, 128, 0);  // the centre of tip_ok.bmp
const COLORREF kKey = RGB(255, 0, 255);  // its top-left corner
const COLORREF kBlue = RGB(0, 0, 200);   // tip_checked.bmp
constexpr int kImageProbe = 8;           // inside the solid centre of a 16 x 16 image

// Reads through a temporary memory context, so the bitmap must not be selected anywhere else
// during the call.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

// Computes expected colours by the same steps as the recolouring, rounding included. Green (0,
// 128, 0) with dL 30 goes from lightness 64 to 94 and becomes (0, 188, 0).
COLORREF Shifted(COLORREF c, int dH, int dS, int dL) {
    BYTE h, s, l, r, g, b;
    RGBtoHLS(GetRValue(c), GetGValue(c), GetBValue(c), h, s, l);
    AddHLSDeltas(h, s, l, dH, dS, dL);
    HLStoRGB(h, s, l, r, g, b);
    return RGB(r, g, b);
}

// Measures text outside any window, so the expected layouts follow the fonts installed on the
// machine instead of fixed numbers.
SIZE TextSize(HFONT font, const char* text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE s{};
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &s);
    SelectObject(dc, old);
    DeleteDC(dc);
    return s;
}

HBITMAP LoadTestBitmap(UINT id) {
    return (HBITMAP)LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0,
                               0);
}

// Used after a label is gone to see which handles it deleted, as GetObjectType returns 0 for a
// dead one.
bool IsGdiObject(HGDIOBJ object) { return GetObjectType(object) != 0; }

// A message-only window that records the WM_COMMANDs it receives.
class CommandSink {
public:
    CommandSink() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "BvLabelTestSink";
        RegisterClassA(&wc);
        m_hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, this);
    }
    ~CommandSink() { DestroyWindow(m_hwnd); }
    HWND hwnd() const { return m_hwnd; }
    int Count() const { return m_count; }
    WPARAM wParam = 0;
    LPARAM lParam = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
        // Stores the object pointer and then goes on to DefWindowProcA, whose result lets the
        // creation continue. A message that arrives earlier finds a null pointer and gets default
        // handling.
        if (message == WM_NCCREATE)
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)((CREATESTRUCTA*)lp)->lpCreateParams);
        auto* self = (CommandSink*)GetWindowLongPtrA(hwnd, GWLP_USERDATA);
        if (self && message == WM_COMMAND) {
            ++self->m_count;
            self->wParam = wp;
            self->lParam = lp;
            return 0;
        }
        return DefWindowProcA(hwnd, message, wp, lp);
    }
    HWND m_hwnd = nullptr;
    int m_count = 0;
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window created under a resting mouse gets no move, so no hover: start away.
        ctltest::MouseAway();
        ASSERT_TRUE(host.Open(100, 100, 360, 240));
    }
    // The mouse button is let go before the pointer leaves, and the label is destroyed while its
    // host still exists.
    void TearDown() override {
        ctltest::MouseUp();
        ctltest::MouseAway();
        label.reset();
    }

    // A zeroed description with the parts that the tests share: resources from this program,
    // commands sent to the recorder and a normal image. Tests that hand over a bitmap of their own
    // clear the bitmap id again.
    VEK_LABEL2_INFO_STRUCT Info(DWORD flags) {
        VEK_LABEL2_INFO_STRUCT info{};
        info.flags = flags;
        info.resources = GetModuleHandleA(nullptr);
        info.target = recorder.hwnd();
        info.normal.bitmapId = IDB_TIP_OK;
        return info;
    }

    VEK_Label2& Make(const VEK_LABEL2_INFO_STRUCT& info, const char* text = "Ok",
                     const char* url = nullptr, RECT rect = RECT{20, 20, 20, 20}) {
        label = std::make_unique<VEK_Label2>();
        EXPECT_TRUE(label->Create(text, WS_CHILD | WS_VISIBLE, &host, rect, &info, url, 77));
        bvtest::PumpMessages();
        return *label;
    }

    // Asks the label where its image is, so the probe works for every placement.
    COLORREF ImagePixel() {
        const POINT p = label->GetImagePos();
        return ctltest::PixelAt(label->m_hWnd, p.x + kImageProbe, p.y + kImageProbe);
    }

    HostWindow host;
    CommandSink recorder;
    std::unique_ptr<VEK_Label2> label;
};

TEST_F(LabelTest, AutosizedPlacements) {
    const SIZE text = TextSize((HFONT)GetStockObject(ANSI_VAR_FONT), "Show tips");
    const int W1 = 16 + text.cx + 5, H1 = text.cy > 16 ? text.cy : 16;  // side by side
    const int W2 = text.cx > 16 ? text.cx : 16, H2 = 16 + 5 + text.cy;  // one over the other
    const int H3 = H1;                                                  // centred
    struct Case {
        DWORD flag;
        int width, height;
        POINT image, text;
    } cases[] = {
        {VEK_LABEL2_IMAGELEFT, W1, H1, {0, H1 / 2 - 8}, {21, H1 / 2 - text.cy / 2}},
        {VEK_LABEL2_IMAGERIGHT, W1, H1, {text.cx + 5, H1 / 2 - 8}, {0, H1 / 2 - text.cy / 2}},
        {VEK_LABEL2_IMAGEABOVE, W2, H2, {W2 / 2 - 8, 0}, {W2 / 2 - text.cx / 2, 21}},
        {VEK_LABEL2_IMAGEBELOW, W2, H2, {W2 / 2 - 8, text.cy + 5}, {W2 / 2 - text.cx / 2, 0}},
        {VEK_LABEL2_IMAGECENTER,
         W2,
         H3,
         {W2 / 2 - 8, H3 / 2 - 8},
         {W2 / 2 - text.cx / 2, H3 / 2 - text.cy / 2}},
        // The later placement flag wins.
        {VEK_LABEL2_IMAGELEFT | VEK_LABEL2_IMAGERIGHT,
         W1,
         H1,
         {text.cx + 5, H1 / 2 - 8},
         {0, H1 / 2 - text.cy / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        VEK_Label2& l = Make(Info(VEK_LABEL2_AUTOSIZE | c.flag), "Show tips");
        const RECT r = ctltest::RectInParent(l.m_hWnd);
        EXPECT_EQ(r.left, 20);
        EXPECT_EQ(r.top, 20);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        EXPECT_EQ(l.GetImagePos().x, c.image.x);
        EXPECT_EQ(l.GetImagePos().y, c.image.y);
        EXPECT_EQ(l.GetTextPos().x, c.text.x);
        EXPECT_EQ(l.GetTextPos().y, c.text.y);
    }
}

TEST_F(LabelTest, FixedRectangleAndTheLargerFontMeasured) {
    HFONT big = CreateFontA(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    // Measured before the label exists, because the label deletes this font in the end.
    const SIZE bigText = TextSize(big, "Restart");
    VEK_LABEL2_INFO_STRUCT info = Info(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_POSTCOMMAND);
    info.hover.font = big;  // the label's own
    VEK_Label2& l = Make(info, "Restart", nullptr, RECT{10, 10, 210, 70});
    const RECT r = ctltest::RectInParent(l.m_hWnd);
    EXPECT_EQ(r.right - r.left, 200) << "no autosize: the given rectangle";
    EXPECT_EQ(r.bottom - r.top, 60);
    // The normal look uses the smaller stock font, yet the layout must leave room for the larger
    // hover text.
    EXPECT_EQ(l.GetTextSize().cx, bigText.cx);
    EXPECT_EQ(l.GetTextSize().cy, bigText.cy);
    // The label is 60 high, so its content is centred on 30 and the 16 pixel image starts at 22.
    EXPECT_EQ(l.GetTextPos().y, 30 - bigText.cy / 2);
    EXPECT_EQ(l.GetImagePos().y, 30 - 8);
    // The normal look without a font takes the stock one; the checked look, lacking
    // one, shares the normal font.
    EXPECT_EQ(l.GetLook(0).font, (HFONT)GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(l.GetLook(1).font, big);
    EXPECT_EQ(l.GetLook(2).font, l.GetLook(0).font);
    // The bit marks the font as borrowed from the normal look, so that this look does not release
    // it too.
    EXPECT_TRUE(l.GetLook(2).ownFlags & VEK_LABEL2_SHARED_FONT);
    label.reset();
    EXPECT_FALSE(IsGdiObject(big)) << "the hover font was the label's";
    EXPECT_TRUE(IsGdiObject(GetStockObject(ANSI_VAR_FONT)));
}

TEST_F(LabelTest, RecolouredImagesAndOwnership) {
    HBITMAP shared = LoadTestBitmap(IDB_TIP_OK);
    HBITMAP owned = LoadTestBitmap(IDB_TIP_CHECKED);
    VEK_LABEL2_INFO_STRUCT info =
        Info(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_AUTOSIZE | VEK_LABEL2_RECOLOURHOVER);
    info.normal.bitmapId = 0;
    info.normal.bitmap = shared;
    info.normal.ownFlags = VEK_LABEL2_SHARED_IMAGE;
    info.hover.dL = 30;
    info.hover.ownFlags = VEK_LABEL2_SHARED_IMAGE;  // a derived copy is the label's all the same
    info.checked.bitmap = owned;
    VEK_Label2& l = Make(info);

    const VEK_Label2::Look& normal = l.GetLook(0);
    const VEK_Label2::Look& hover = l.GetLook(1);
    EXPECT_EQ(normal.image, shared);
    EXPECT_EQ(normal.keyColour, kKey);
    EXPECT_EQ(PixelOf(shared, kImageProbe, kImageProbe), kGreen) << "the source stays unchanged";
    ASSERT_NE(hover.image, nullptr);
    EXPECT_NE(hover.image, shared);
    const COLORREF lighter = Shifted(kGreen, 0, 0, 30);
    EXPECT_EQ(PixelOf(hover.image, kImageProbe, kImageProbe), lighter);
    EXPECT_GT(GetGValue(lighter), GetGValue(kGreen));
    EXPECT_EQ(hover.keyColour, Shifted(kKey, 0, 0, 30));
    EXPECT_EQ(l.GetLook(2).image, owned);
    EXPECT_EQ(l.GetLook(2).keyColour, kKey);

    const HBITMAP hoverCopy = hover.image;
    label.reset();
    EXPECT_TRUE(IsGdiObject(shared)) << "marked shared";
    EXPECT_FALSE(IsGdiObject(hoverCopy)) << "the recoloured copy";
    EXPECT_FALSE(IsGdiObject(owned)) << "handed over without the shared bit";
    DeleteObject(shared);
}

TEST_F(LabelTest, RecolouredNormalImageFromAResource) {
    VEK_LABEL2_INFO_STRUCT info = Info(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_AUTOSIZE |
                                       VEK_LABEL2_RECOLOURNORMAL | VEK_LABEL2_RECOLOURCHECKED);
    info.normal.dL = -40;
    info.normal.ownFlags = VEK_LABEL2_SHARED_IMAGE | VEK_LABEL2_SHARED_FONT;
    info.checked.dH = 85;
    VEK_Label2& l = Make(info);
    EXPECT_EQ(PixelOf(l.GetLook(0).image, kImageProbe, kImageProbe), Shifted(kGreen, 0, 0, -40));
    EXPECT_EQ(l.GetLook(0).ownFlags & VEK_LABEL2_SHARED_IMAGE, 0u) << "the copy is the label's";
    EXPECT_TRUE(l.GetLook(0).ownFlags & VEK_LABEL2_SHARED_FONT) << "other bits as given";
    // Checked is derived from the loaded source, not from the darkened normal copy.
    EXPECT_EQ(PixelOf(l.GetLook(2).image, kImageProbe, kImageProbe), Shifted(kGreen, 85, 0, 0));
    EXPECT_EQ(l.GetLook(1).image, l.GetLook(0).image) << "hover has none: it shares the normal one";
    EXPECT_TRUE(l.GetLook(1).ownFlags & VEK_LABEL2_SHARED_IMAGE);
    EXPECT_EQ(ImagePixel(), Shifted(kGreen, 0, 0, -40)) << "drawn";
}

TEST_F(LabelTest, HoverLookFollowsTheRealMouse) {
    VEK_LABEL2_INFO_STRUCT info =
        Info(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_AUTOSIZE | VEK_LABEL2_TRANSPARENT |
             VEK_LABEL2_RECOLOURHOVER | VEK_LABEL2_POSTCOMMAND);
    info.hover.dL = 30;
    VEK_Label2& l = Make(info);
    const COLORREF lighter = Shifted(kGreen, 0, 0, 30);
    EXPECT_EQ(ImagePixel(), kGreen);
    // The key colour is left out: the host's white shows through.
    EXPECT_EQ(ctltest::PixelAt(l.m_hWnd, l.GetImagePos().x, l.GetImagePos().y), RGB(255, 255, 255));
    ctltest::MouseTo(l.m_hWnd, 4, 4);
    EXPECT_TRUE(ctltest::WaitForPixel(l.m_hWnd, l.GetImagePos().x + kImageProbe,
                                      l.GetImagePos().y + kImageProbe, lighter));
    EXPECT_TRUE(l.IsHover());
    ctltest::MouseAway();
    EXPECT_TRUE(ctltest::WaitForPixel(l.m_hWnd, l.GetImagePos().x + kImageProbe,
                                      l.GetImagePos().y + kImageProbe, kGreen));
    EXPECT_TRUE(bvtest::WaitFor([&] { return !l.IsHover(); }));
}

TEST_F(LabelTest, WithoutClickBitsNoHoverAndNoAction) {
    VEK_LABEL2_INFO_STRUCT info =
        Info(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_AUTOSIZE | VEK_LABEL2_RECOLOURHOVER);
    info.hover.dL = 30;
    VEK_Label2& l = Make(info, "Ok", "http://brisvane.invalid/none");
    ctltest::MouseTo(l.m_hWnd, 4, 4);
    ctltest::ClickAt(l.m_hWnd, 4, 4);
    bvtest::PumpMessages();
    EXPECT_EQ(ImagePixel(), kGreen);
    EXPECT_EQ(l.GetCheck(), 0);
    EXPECT_EQ(recorder.Count(), 0);
    EXPECT_EQ(bvtest::UrlLog(), "");
}

TEST_F(LabelTest, ClickPostsTheCommandAndToggles) {
    VEK_LABEL2_INFO_STRUCT info =
        Info(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_AUTOSIZE | VEK_LABEL2_POSTCOMMAND |
             VEK_LABEL2_TOGGLECHECK | VEK_LABEL2_RECOLOURHOVER);
    info.cmdWParam = 1025;
    info.cmdLParam = 0x12345;
    info.hover.dL = 30;
    info.checked.bitmapId = IDB_TIP_CHECKED;
    VEK_Label2& l = Make(info);
    ctltest::ClickAt(l.m_hWnd, 4, 4);
    ASSERT_TRUE(bvtest::WaitFor([&] {
        bvtest::PumpMessages();
        return recorder.Count() == 1;
    }));
    EXPECT_EQ(recorder.wParam, 1025u);
    EXPECT_EQ(recorder.lParam, 0x12345);
    EXPECT_EQ(l.GetCheck(), 1);
    EXPECT_EQ(ImagePixel(), kBlue) << "a checked label under the mouse keeps its checked look";

    // A release over the label counts even when the press was elsewhere.
    ctltest::MouseTo(host.m_hWnd, 300, 200);
    ctltest::MouseDown();
    ctltest::MouseTo(l.m_hWnd, 4, 4);
    ctltest::MouseUp();
    EXPECT_TRUE(bvtest::WaitFor([&] {
        bvtest::PumpMessages();
        return recorder.Count() == 2;
    }));
    EXPECT_EQ(l.GetCheck(), 0);
    EXPECT_EQ(ImagePixel(), Shifted(kGreen, 0, 0, 30)) << "unchecked under the mouse: hover";

    // 2 is stored as given: neither checked look nor a checked state for toggling.
    l.SetCheck(2);
    EXPECT_EQ(l.GetCheck(), 2);
    EXPECT_EQ(ImagePixel(), Shifted(kGreen, 0, 0, 30));
    ::SendMessageA(l.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(l.GetCheck(), 0);
    l.SetCheck(1);
    EXPECT_EQ(ImagePixel(), kBlue);
}

TEST_F(LabelTest, ClickOpensTheUrlWithTheShell) {
    ASSERT_NE(std::getenv("BV_URL_LOG_W"), nullptr);
    const char* url = "http://brisvane.invalid/restart-help";
    Make(Info(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_AUTOSIZE | VEK_LABEL2_OPENURL |
              VEK_LABEL2_POSTCOMMAND),
         "Help", url);
    ctltest::ClickAt(label->m_hWnd, 4, 4);
    EXPECT_TRUE(bvtest::WaitFor([&] { return bvtest::UrlLog() == std::string(url) + "\n"; }, 15000))
        << "log: " << bvtest::UrlLog();
    EXPECT_TRUE(bvtest::WaitFor([&] {
        bvtest::PumpMessages();
        return recorder.Count() >= 1;
    }));
    EXPECT_EQ(recorder.Count(), 1) << "one click";
}

TEST_F(LabelTest, CursorIsSetAndAnOwnedOneDestroyed) {
    HCURSOR own = (HCURSOR)CopyImage(LoadCursorA(nullptr, (LPCSTR)IDC_HAND), IMAGE_CURSOR, 0, 0, 0);
    ASSERT_NE(own, nullptr);
    VEK_LABEL2_INFO_STRUCT info =
        Info(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_AUTOSIZE | VEK_LABEL2_POSTCOMMAND);
    info.cursor = own;
    info.ownsCursor = 1;
    VEK_Label2& l = Make(info);
    ctltest::MouseTo(l.m_hWnd, 4, 4);
    EXPECT_TRUE(bvtest::WaitFor([&] {
        bvtest::PumpMessages();
        return GetCursor() == own;
    }));
    ctltest::MouseAway();
    label.reset();
    ICONINFO ii{};
    EXPECT_FALSE(GetIconInfo(own, &ii)) << "the label's own cursor is destroyed";
}

// A dialog whose static control is taken over by a label member. The member lives as long as the
// dialog object, so the window has to be destroyed before that object ends.
class AttachHost : public CDialog {
public:
    AttachHost() : CDialog(IDD_LABEL_HOST) {}
    VEK_Label2 note;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        // Subclasses the static during the first data exchange, while the dialog is being
        // initialised, so note already has its window when Create returns.
        DDX_Control(pDX, IDC_RESTART_NOTE, note);
    }
};

TEST_F(LabelTest, AttachToControlTurnsAStaticIntoALabel) {
    ASSERT_NE(std::getenv("BV_URL_LOG_W"), nullptr);
    AttachHost dialog;
    ASSERT_TRUE(dialog.Create(IDD_LABEL_HOST, &host));
    HWND staticWnd = ::GetDlgItem(dialog.m_hWnd, IDC_RESTART_NOTE);
    ASSERT_EQ(dialog.note.m_hWnd, staticWnd);
    const RECT before = ctltest::RectInParent(staticWnd);

    VEK_LABEL2_INFO_STRUCT info =
        Info(VEK_LABEL2_IMAGELEFT | VEK_LABEL2_AUTOSIZE | VEK_LABEL2_OPENURL);
    info.target = dialog.m_hWnd;
    const char* url = "http://brisvane.invalid/restart";
    EXPECT_TRUE(dialog.note.AttachToControl(&info, &dialog, url));
    bvtest::PumpMessages();

    const RECT after = ctltest::RectInParent(staticWnd);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    const SIZE text =
        TextSize((HFONT)GetStockObject(ANSI_VAR_FONT), "You must restart the computer.");
    EXPECT_EQ(after.right - after.left, 16 + 5 + text.cx) << "shrunk to its content";
    EXPECT_EQ(after.bottom - after.top, text.cy > 16 ? text.cy : 16);
    EXPECT_STREQ(dialog.note.GetText(), "You must restart the computer.");
    EXPECT_TRUE(dialog.note.GetStyle() & SS_NOTIFY);
    EXPECT_TRUE(dialog.note.GetExStyle() & WS_EX_TRANSPARENT);
    ::RedrawWindow(staticWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(ctltest::PixelAt(staticWnd, kImageProbe, dialog.note.GetImagePos().y + kImageProbe),
              kGreen);

    ctltest::ClickAt(staticWnd, 4, 4);
    EXPECT_TRUE(bvtest::WaitFor(
        [&] { return bvtest::UrlLog().find(std::string(url) + "\n") != std::string::npos; }, 15000))
        << "log: " << bvtest::UrlLog();

    // Attaching again releases what the first one made.
    const HBITMAP first = dialog.note.GetLook(0).image;
    info.flags &= ~VEK_LABEL2_AUTOSIZE;
    EXPECT_TRUE(dialog.note.AttachToControl(&info, &dialog, nullptr));
    EXPECT_FALSE(IsGdiObject(first));
    dialog.DestroyWindow();
}

}  // namespace
