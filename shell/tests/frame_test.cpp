// The frame side of the framework layer, in process: a frame with a toolbar, a status
// bar and a pane, its command routing and idle-time updates, its prompts and tool tips,
// and its self-deletion.
#include <appfw/appfw.h>
#include <gtest/gtest.h>

#include <string>

#include "bvtest/support.h"
#include "frame_test_ids.h"

namespace {

// The counters live outside the objects because a frame deletes itself, and a test still has to
// read the result afterwards. SetUp sets all three back to zero.
int g_appCommands = 0;
int g_frameCommands = 0;
int g_framesDestroyed = 0;

// The application comes after the frame in command routing. It handles only ID_CMD_APP, so
// ID_CMD_NONE finds no handler in either place.
class CTestApp : public CWinApp {
protected:
    afx_msg void OnAppCommand() { ++g_appCommands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_CMD_APP, &CTestApp::OnAppCommand)
END_MESSAGE_MAP()

CTestApp theApp;

// A frame with one toolbar, one status bar and one plain pane. It has to be made with new, since
// it deletes itself once its window is gone.
class CTestFrame : public CFrameWnd {
public:
    ~CTestFrame() override { ++g_framesDestroyed; }

    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CWnd m_pane;
    // Read while the window is being created, so it must be set before LoadFrame.
    bool m_failCreate = false;
    // OnCreate loads the toolbar from this id, so a change after LoadFrame has no effect.
    UINT m_barId = IDR_TESTBAR;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        // Returning -1 from WM_CREATE makes the system destroy the window and fail its creation.
        // The base handler runs first, so m_failCreate ends a creation that had gone well so far.
        if (CFrameWnd::OnCreate(cs) == -1 || m_failCreate) return -1;
        // The pane's id is the one the frame's layout gives the space left over by the bars. An
        // empty rectangle is enough here, because RecalcLayout below sizes it.
        if (!m_pane.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                             CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
            return -1;
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP) ||
            !m_toolBar.LoadToolBar(m_barId))
            return -1;
        // The order fixes the pane indices the tests use: 0 takes the prompts, 1 is Caps Lock, 2
        // Num Lock and 3 Scroll Lock.
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                          ID_INDICATOR_SCRL};
        if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 4)) return -1;
        // The two flags are added to the present style so that the alignment is kept. CBRS_FLYBY
        // is what lets a hot button put its prompt in the status bar.
        m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        RecalcLayout();
        return 0;
    }
    afx_msg void OnFrameCommand() { ++g_frameCommands; }
    afx_msg void OnUpdateFrameCommand(CCmdUI* pCmdUI) {
        // Disabled and checked together is a state no default update produces, so seeing both
        // proves that this handler ran.
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_CMD_FRAME, &CTestFrame::OnFrameCommand)
    ON_UPDATE_COMMAND_UI(ID_CMD_FRAME, &CTestFrame::OnUpdateFrameCommand)
END_MESSAGE_MAP()

RECT ChildRect(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    // Converts from screen to the parent's client coordinates. The count of 2 treats the rectangle
    // as its two corner points.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string StatusText(CStatusBar& bar) {
    char text[256] = "";
    // A status bar answers WM_GETTEXT with the text of its first part, the one that shows prompts.
    bar.SendMessage(WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

std::string PaneText(CStatusBar& bar, int index) {
    char text[256] = "";
    // SB_GETTEXTA carries no buffer size, so the buffer must simply be larger than the text of the
    // pane asked for.
    bar.SendMessage(SB_GETTEXTA, index, reinterpret_cast<LPARAM>(text));
    return text;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_appCommands = g_frameCommands = g_framesDestroyed = 0;
        // Only the object exists at this point; a test gets the window by calling Load or
        // LoadFrame.
        frame_ = new CTestFrame;
    }
    void TearDown() override {
        // The counter is tested first because frame_ may point to a deleted frame; the short
        // circuit then keeps m_hWnd from being read.
        if (g_framesDestroyed == 0 && frame_->m_hWnd) frame_->DestroyWindow();
        // theApp outlives each test, so it must not keep a pointer to this test's frame.
        theApp.m_pMainWnd = nullptr;
    }
    bool Load(DWORD style = WS_OVERLAPPEDWINDOW) {
        // OnCreate runs inside this call, so the bars and the pane exist when it succeeds. The
        // fixed outer size set next gives the layout tests a known start.
        if (!frame_->LoadFrame(IDR_TESTFRAME, style)) return false;
        ::SetWindowPos(frame_->m_hWnd, nullptr, 50, 50, 500, 300, SWP_NOZORDER);
        return true;
    }
    CTestFrame* frame_ = nullptr;
};

TEST_F(FrameTest, LoadFrameTakesTitleMenuAndIconFromTheResource) {
    ASSERT_TRUE(Load());
    char title[64] = "";
    GetWindowTextA(frame_->m_hWnd, title, sizeof(title));
    EXPECT_STREQ(title, "Test Frame");
    EXPECT_STREQ(frame_->GetTitle(), "Test Frame");
    HMENU menu = GetMenu(frame_->m_hWnd);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), static_cast<UINT>(ID_CMD_FRAME));
    EXPECT_NE(GetClassLongPtrA(frame_->m_hWnd, GCLP_HICON), 0);
    EXPECT_FALSE(IsWindowVisible(frame_->m_hWnd)) << "LoadFrame shows nothing by itself";
    EXPECT_TRUE(frame_->GetExStyle() & WS_EX_CLIENTEDGE);
}

TEST_F(FrameTest, BarsTakeTheEdgesAndThePaneTheRest) {
    ASSERT_TRUE(Load());
    RECT client;
    GetClientRect(frame_->m_hWnd, &client);
    const RECT tb = ChildRect(frame_->m_toolBar.m_hWnd);
    const RECT sb = ChildRect(frame_->m_statusBar.m_hWnd);
    const RECT pane = ChildRect(frame_->m_pane.m_hWnd);
    EXPECT_EQ(tb.top, 0);
    EXPECT_EQ(tb.right - tb.left, client.right);
    EXPECT_EQ(tb.bottom - tb.top, 23) << "16-pixel images in 23-pixel buttons";
    EXPECT_EQ(sb.bottom, client.bottom);
    EXPECT_GT(sb.bottom - sb.top, 10);
    // The pane starts where the toolbar ends and stops where the status bar begins, so there is
    // neither a gap nor an overlap.
    EXPECT_EQ(pane.top, tb.bottom);
    EXPECT_EQ(pane.bottom, sb.top);
    EXPECT_EQ(pane.right - pane.left, client.right);

    // The bar styles stay with the bar objects, out of the controls' own styles.
    EXPECT_EQ(frame_->m_toolBar.GetBarStyle(),
              static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY));
    // CBRS_ALIGN_TOP and TBSTYLE_CUSTOMERASE are the same bit, 0x2000. A bar style passed on to
    // the control would therefore show up here.
    EXPECT_FALSE(frame_->m_toolBar.GetStyle() & TBSTYLE_CUSTOMERASE);

    ::SetWindowPos(frame_->m_hWnd, nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
    // RecalcLayout is not called here: the resize alone has to bring the status bar and the pane
    // to the new edges.
    GetClientRect(frame_->m_hWnd, &client);
    EXPECT_EQ(ChildRect(frame_->m_statusBar.m_hWnd).bottom, client.bottom);
    EXPECT_EQ(ChildRect(frame_->m_pane.m_hWnd).right, client.right);

    // A layout that finds everything in place moves nothing.
    static int moves;
    // The counter is static because a hook callback cannot capture locals. It therefore keeps its
    // value between runs and needs this reset.
    moves = 0;
    // The hook sees messages sent to this thread's windows before their procedures do.
    // SetWindowPos sends WM_WINDOWPOSCHANGING, so each attempt to place a window is counted, even
    // one that would change nothing.
    HHOOK hook = SetWindowsHookExA(
        WH_CALLWNDPROC,
        [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
            if (code == HC_ACTION &&
                reinterpret_cast<CWPSTRUCT*>(lp)->message == WM_WINDOWPOSCHANGING)
                ++moves;
            return CallNextHookEx(nullptr, code, wp, lp);
        },
        nullptr, GetCurrentThreadId());
    frame_->RecalcLayout();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(moves, 0);
}

TEST_F(FrameTest, ToolbarResourceInBothLayouts) {
    for (UINT id : {static_cast<UINT>(IDR_TESTBAR), static_cast<UINT>(IDR_TESTBAR_WINDRES)}) {
        SCOPED_TRACE(id);
        // Each layout gets a frame of its own, because the toolbar is loaded once, during
        // creation.
        CTestFrame* frame = new CTestFrame;
        frame->m_barId = id;
        ASSERT_TRUE(frame->LoadFrame(IDR_TESTFRAME));
        CToolBar& bar = frame->m_toolBar;
        ASSERT_EQ(bar.GetCount(), 5);
        EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(ID_CMD_FRAME));
        EXPECT_EQ(bar.GetItemID(1), static_cast<UINT>(ID_SEPARATOR));
        EXPECT_EQ(bar.GetButtonStyle(1), static_cast<UINT>(TBBS_SEPARATOR));
        EXPECT_EQ(bar.GetItemID(4), static_cast<UINT>(ID_CMD_TIP));
        // Separators count as buttons: with one at index 1, ID_CMD_NONE is at 3 and ID_CMD_TIP at
        // 4.
        EXPECT_EQ(bar.CommandToIndex(ID_CMD_NONE), 3);
        // This also deletes the frame, so no delete follows.
        frame->DestroyWindow();
    }
    delete frame_;  // never created
    frame_ = nullptr;
}

TEST_F(FrameTest, CommandsRouteThroughFrameThenApplication) {
    ASSERT_TRUE(Load());
    frame_->SendMessage(WM_COMMAND, ID_CMD_FRAME, 0);
    frame_->SendMessage(WM_COMMAND, ID_CMD_APP, 0);
    // Nobody handles this command, so both counters must still be 1 after it.
    frame_->SendMessage(WM_COMMAND, ID_CMD_NONE, 0);
    EXPECT_EQ(g_frameCommands, 1);
    EXPECT_EQ(g_appCommands, 1);
    // The handler-info form only reports.
    AFX_CMDHANDLERINFO info = {};
    EXPECT_TRUE(frame_->OnCmdMsg(ID_CMD_APP, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &theApp);
    EXPECT_FALSE(frame_->OnCmdMsg(ID_CMD_NONE, CN_COMMAND, nullptr, &info));
    // Still 1 from the WM_COMMAND above; 2 would mean that the query had run the handler.
    EXPECT_EQ(g_appCommands, 1);
}

TEST_F(FrameTest, MenuItemsAreUpdatedWhenTheirPopupOpens) {
    ASSERT_TRUE(Load());
    HMENU popup = GetSubMenu(GetMenu(frame_->m_hWnd), 0);
    // The message is sent by hand, so no menu has to open on screen. The FALSE in the high word
    // says that this is not the window menu.
    frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    const UINT frameState = GetMenuState(popup, ID_CMD_FRAME, MF_BYCOMMAND);
    EXPECT_TRUE(frameState & MF_GRAYED) << "its update handler disabled it";
    EXPECT_TRUE(frameState & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(popup, ID_CMD_APP, MF_BYCOMMAND) & MF_GRAYED) << "a handler exists";
    EXPECT_TRUE(GetMenuState(popup, ID_CMD_NONE, MF_BYCOMMAND) & MF_GRAYED) << "no handler at all";

    // Without automatic enabling, items without handlers are left as they are.
    EnableMenuItem(popup, ID_CMD_NONE, MF_BYCOMMAND | MF_ENABLED);
    // The first pass greyed ID_CMD_NONE. It was enabled again just above, or that old state would
    // fail the check below.
    frame_->m_bAutoMenuEnable = FALSE;
    frame_->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(0, FALSE));
    EXPECT_FALSE(GetMenuState(popup, ID_CMD_NONE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(FrameTest, IdleUpdatesToolbarButtonsAndLockKeyPanes) {
    ASSERT_TRUE(Load());
    BYTE keys[256];
    GetKeyboardState(keys);
    // The low bit of an entry is the key's toggle state, the one a lock key's pane shows; the high
    // bit would mean that the key is held down.
    keys[VK_CAPITAL] |= 1;
    keys[VK_NUMLOCK] &= ~1;
    keys[VK_SCROLL] |= 1;
    SetKeyboardState(keys);

    // Runs the idle pass directly, without a message loop. Buttons and panes are brought up to
    // date only by this call.
    frame_->SendIdleUpdate();
    CToolBar& bar = frame_->m_toolBar;
    // These messages take the command id, not the button's index. The results match the menu's:
    // own handler, default enabling, and no handler.
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_CMD_FRAME, 0));
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONCHECKED, ID_CMD_FRAME, 0));
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, ID_CMD_APP, 0));
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_CMD_NONE, 0));

    CStatusBar& status = frame_->m_statusBar;
    EXPECT_EQ(status.GetCount(), 4);
    EXPECT_EQ(PaneText(status, 1), "CAP");
    EXPECT_EQ(PaneText(status, 2), "");
    EXPECT_EQ(PaneText(status, 3), "SCRL");
    // The idle prompt; without the framework's string the built-in text.
    EXPECT_EQ(StatusText(status), "Ready");

    // A second pass with Caps Lock off shows that a pane is also cleared, not just filled.
    keys[VK_CAPITAL] &= ~1;
    SetKeyboardState(keys);
    frame_->SendIdleUpdate();
    EXPECT_EQ(PaneText(status, 1), "");
}

TEST_F(FrameTest, MenuPromptsToolTipsAndFlyBy) {
    ASSERT_TRUE(Load());
    CStatusBar& status = frame_->m_statusBar;
    HMENU menu = GetMenu(frame_->m_hWnd);
    // The low word is the selected command and the high word its menu flags.
    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CMD_TIP, MF_HILITE),
                        reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(StatusText(status), "Tip command prompt");
    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CMD_APP, MF_HILITE),
                        reinterpret_cast<LPARAM>(menu));
    EXPECT_EQ(StatusText(status), "") << "a command without a string has no prompt";
    // Flags of 0xFFFF with a null menu are how the system reports a closed menu, which brings back
    // the idle prompt.
    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(StatusText(status), "Ready");

    // Tool tips: the part after the line feed, in both character sets.
    NMTTDISPINFOA a = {};
    a.hdr.hwndFrom = frame_->m_toolBar.m_hWnd;
    a.hdr.idFrom = ID_CMD_TIP;
    a.hdr.code = TTN_NEEDTEXTA;
    frame_->SendMessage(WM_NOTIFY, ID_CMD_TIP, reinterpret_cast<LPARAM>(&a));
    // The same string gave "Tip command prompt" above: the text before the line feed is the
    // prompt, the text after it the tip.
    EXPECT_STREQ(a.lpszText, "Tip text");
    NMTTDISPINFOW w = {};
    w.hdr.hwndFrom = frame_->m_toolBar.m_hWnd;
    w.hdr.idFrom = ID_CMD_FRAME;
    w.hdr.code = TTN_NEEDTEXTW;
    frame_->SendMessage(WM_NOTIFY, ID_CMD_FRAME, reinterpret_cast<LPARAM>(&w));
    EXPECT_EQ(std::wstring(w.lpszText), L"") << "no line feed, no tip";

    // Fly-by: the hot button's prompt, and the idle prompt when the pointer leaves.
    NMTBHOTITEM hot = {};
    hot.hdr.hwndFrom = frame_->m_toolBar.m_hWnd;
    hot.hdr.idFrom = AFX_IDW_TOOLBAR;
    hot.hdr.code = TBN_HOTITEMCHANGE;
    hot.idNew = ID_CMD_FRAME;
    hot.dwFlags = HICF_MOUSE;
    frame_->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_EQ(StatusText(status), "Frame command prompt");
    // idNew still holds ID_CMD_FRAME, so the leaving flag has to win over the id.
    hot.dwFlags = HICF_LEAVING;
    frame_->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_EQ(StatusText(status), "Ready");
    // Without CBRS_FLYBY the status bar is left alone.
    frame_->m_toolBar.SetBarStyle(CBRS_ALIGN_TOP);
    // The same hot button as before, which gave its prompt while the style was set.
    hot.dwFlags = HICF_MOUSE;
    frame_->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&hot));
    EXPECT_EQ(StatusText(status), "Ready");
}

TEST_F(FrameTest, FrameDeletesItselfWhenItsWindowIsGone) {
    ASSERT_TRUE(Load());
    // The frame has to be the application's main window for its end to post WM_QUIT.
    theApp.m_pMainWnd = frame_;
    frame_->SendMessage(WM_CLOSE, 0, 0);
    // frame_ is dangling from here on, so only the counter and theApp are looked at.
    EXPECT_EQ(g_framesDestroyed, 1);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    // The main window's end asks the message loop to end.
    MSG msg;
    // PM_REMOVE takes WM_QUIT off the queue, so it cannot end a message loop in a later test.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(FrameTest, FailedCreationDeletesTheFrame) {
    frame_->m_failCreate = true;
    EXPECT_FALSE(frame_->LoadFrame(IDR_TESTFRAME));
    // LoadFrame has already deleted the object. The count of 1 also keeps TearDown away from
    // frame_.
    EXPECT_EQ(g_framesDestroyed, 1);
}

TEST(ImageList, StripWithMaskColour) {
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 2));
    CBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(IDR_TESTBAR));
    // Add returns the index of the first new image and cuts the strip by the list's width: four
    // images of 16 pixels come from a 64-pixel strip. The list starts empty with a growth step of
    // 2, so it has to grow for them.
    EXPECT_EQ(list.Add(&strip, RGB(0, 0, 0)), 0);
    EXPECT_EQ(list.GetImageCount(), 4);
    IMAGEINFO info = {};
    EXPECT_TRUE(list.GetImageInfo(3, &info));
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 16);
    // Detach hands the handle to the caller and leaves the object empty; Attach gives it back. Of
    // the two deletions that follow, the second has nothing left to delete and fails.
    HIMAGELIST h = list.Detach();
    EXPECT_EQ(list.GetSafeHandle(), nullptr);
    EXPECT_TRUE(list.Attach(h));
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_FALSE(list.DeleteImageList());

    CImageList fromResource;
    // Loads and cuts the same strip in a single call, so the image count must match the one above.
    ASSERT_TRUE(fromResource.Create(IDR_TESTBAR, 16, 0, RGB(192, 192, 192)));
    EXPECT_EQ(fromResource.GetImageCount(), 4);
}

}  // namespace
