// Windows bound to objects: message maps with base chaining, the creation hook,
// WM_NCDESTROY and what outlives a window, temporaries, translation walk.
#include <appfw/appfw.h>
#include <bvtest/support.h>
#include <bvtest/watch.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks the window layer by sending real Win32 messages to small probe objects and comparing what
// the probes recorded. A message is looked up in the probe's own message map, then in its base
// class's map, and falls through to the default procedure when no entry matches. Handlers leave
// their traces in public fields or in the return value. The later tests follow the tie between a
// handle and its object: when it is made, which object may hold it, and when it ends.
const UINT WM_BASE_ONLY = WM_APP + 1;
const UINT WM_SHADOWED = WM_APP + 2;
const UINT WM_QUALIFIED = WM_APP + 3;
const UINT WM_NESTED = WM_APP + 4;
// The system hands out this number at run time, from 0xC000 upwards, so it cannot be a
// compile-time constant like the WM_APP values above.
const UINT g_wmRegistered = RegisterWindowMessageA("appfw.test.registered");

LPCSTR TestClass() { return AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW)); }

// ---- message maps ----

class CBaseProbe : public CWnd {
public:
    // Holds the four messages the handlers below record, in arrival order and with repeats. A
    // message without such a handler leaves no trace here.
    std::vector<UINT> seen;
    // No real client width is -1, so a WM_SIZE that never arrived cannot pass for one that did.
    int lastSizeCx = -1;
    HWND hWndInCreate = nullptr;
    int nPostNcDestroy = 0;
    HWND hCtlColorWnd = nullptr;
    // Starts outside the CTLCOLOR_ codes. Zero would not do, because CTLCOLOR_MSGBOX is 0 and a
    // handler that never ran would look right.
    UINT nCtlColor = 99;
    HBRUSH hBrush = CreateSolidBrush(RGB(1, 2, 3));
    ~CBaseProbe() override { DeleteObject(hBrush); }

protected:
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* p) {
        seen.push_back(WM_GETMINMAXINFO);
        CWnd::OnGetMinMaxInfo(p);
    }
    // Returning 0 from WM_NCCREATE makes CreateWindowEx fail, so the handler records the message
    // and then lets the default procedure supply the answer.
    afx_msg LRESULT OnNcCreateMsg(WPARAM, LPARAM) {
        seen.push_back(WM_NCCREATE);
        return Default();
    }
    afx_msg int OnCreate(LPCREATESTRUCT) {
        seen.push_back(WM_CREATE);
        // Copies the handle while creation is still running, which later shows that the object was
        // bound before WM_CREATE and not after CreateEx returned.
        hWndInCreate = m_hWnd;
        return 0;
    }
    afx_msg void OnSize(UINT, int cx, int) {
        seen.push_back(WM_SIZE);
        lastSizeCx = cx;
    }
    // Adds wParam to a base number, so the result proves both which handler ran and that the
    // argument came through: 5 gives 1005.
    afx_msg LRESULT OnBaseOnly(WPARAM w, LPARAM) { return 1000 + (LRESULT)w; }
    afx_msg LRESULT OnShadowed(WPARAM, LPARAM) { return 1; }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor_) {
        hCtlColorWnd = pWnd->GetSafeHwnd();
        nCtlColor = nCtlColor_;
        // Changes the DC through the wrapper. The colour test reads the mode back from its raw
        // HDC, so both must stand for the same device context.
        pDC->SetBkMode(TRANSPARENT);
        return hBrush;
    }
    // Only counts and does not delete the object, so the probes can live on the stack or as
    // members and be inspected after their window is gone.
    void PostNcDestroy() override { ++nPostNcDestroy; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseProbe, CWnd)
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_NCCREATE, OnNcCreateMsg)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_BASE_ONLY, OnBaseOnly)
    ON_MESSAGE(WM_SHADOWED, OnShadowed)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class CDerivedProbe : public CBaseProbe {
public:
    // One log for the command and notification handlers. Fixed values 1 and 2, plain ids for the
    // menu range, and offsets of 10000 and 20000 for notifications keep the sources apart.
    std::vector<int> commands;
    LRESULT notifyResult = 0;

protected:
    afx_msg LRESULT OnShadowedAgain(WPARAM, LPARAM) { return 2; }
    afx_msg LRESULT OnQualified(WPARAM, LPARAM l) { return 3000 + (LRESULT)l; }
    afx_msg LRESULT OnRegistered(WPARAM, LPARAM) { return 4000; }
    afx_msg void OnButton() { commands.push_back(1); }
    afx_msg void OnEditChange() { commands.push_back(2); }
    afx_msg void OnMenuRange(UINT nID) { commands.push_back((int)nID); }
    // The value stored through pResult becomes the return value of the WM_NOTIFY that SendMessage
    // delivered, which is how the test sees 77.
    afx_msg void OnClickNotify(NMHDR* pNMHDR, LRESULT* pResult) {
        commands.push_back(10000 + (int)pNMHDR->idFrom);
        *pResult = 77;
    }
    afx_msg void OnRangeNotify(UINT nID, NMHDR*, LRESULT* pResult) {
        commands.push_back(20000 + (int)nID);
        *pResult = 88;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerivedProbe, CBaseProbe)
    ON_MESSAGE(WM_SHADOWED, OnShadowedAgain)
    ON_MESSAGE(WM_QUALIFIED, &CDerivedProbe::OnQualified)
    ON_REGISTERED_MESSAGE(g_wmRegistered, OnRegistered)
    ON_BN_CLICKED(501, OnButton)
    ON_EN_CHANGE(502, &CDerivedProbe::OnEditChange)
    ON_COMMAND_RANGE(600, 610, OnMenuRange)
    ON_NOTIFY(NM_CLICK, 700, OnClickNotify)
    ON_NOTIFY_RANGE(NM_DBLCLK, 710, 719, OnRangeNotify)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can rely on wnd having a
    // window.
    void SetUp() override {
        ASSERT_TRUE(wnd.CreateEx(0, TestClass(), "probe", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                 nullptr, nullptr));
    }
    // gtest builds a new fixture for each test, so every one begins with an empty command log and
    // a window of its own.
    CDerivedProbe wnd;
};

TEST_F(MessageMapTest, WindowMessagesFindTheMostDerivedEntry) {
    struct Case {
        UINT msg;
        WPARAM w;
        LPARAM l;
        LRESULT expected;
    } cases[] = {
        {WM_BASE_ONLY, 5, 0, 1005},    // only in the base map
        {WM_SHADOWED, 0, 0, 2},        // the derived entry wins
        {WM_QUALIFIED, 0, 9, 3009},    // handler named &Class::Fn
        {g_wmRegistered, 0, 0, 4000},  // registered message
        {WM_APP + 50, 0, 0, 0},        // no entry: default procedure
    };
    for (const Case& c : cases) EXPECT_EQ(wnd.SendMessage(c.msg, c.w, c.l), c.expected) << c.msg;
}

TEST_F(MessageMapTest, CommandsAndNotificationsReachTheirEntries) {
    // Only the handle matters. It also serves as the sender for id 502, though it is no edit
    // control, because the entries match on the id and code packed into wParam.
    HWND hButton = CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 10, 10, wnd, (HMENU)501,
                                   nullptr, nullptr);
    struct Case {
        WPARAM w;
        LPARAM l;
        int logged;  // 0: not handled
    } cases[] = {
        {MAKEWPARAM(501, BN_CLICKED), (LPARAM)hButton, 1},
        {MAKEWPARAM(502, EN_CHANGE), (LPARAM)hButton, 2},
        {MAKEWPARAM(502, EN_UPDATE), (LPARAM)hButton, 0},  // other code, same id
        {MAKEWPARAM(605, 0), 0, 605},                      // menu
        {MAKEWPARAM(606, 1), 0, 606},                      // accelerator
        {MAKEWPARAM(611, 0), 0, 0},
    };
    for (const Case& c : cases) {
        // Clearing before each send keeps the cases independent. The last case, 611, lies just
        // past the range 600 to 610 and logs nothing, so the log is empty when the notifications
        // start.
        wnd.commands.clear();
        wnd.SendMessage(WM_COMMAND, c.w, c.l);
        if (c.logged)
            EXPECT_EQ(wnd.commands, std::vector<int>{c.logged}) << LOWORD(c.w);
        else
            EXPECT_TRUE(wnd.commands.empty()) << LOWORD(c.w);
    }

    NMHDR click = {hButton, 700, (UINT)NM_CLICK};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 700, (LPARAM)&click), 77);
    NMHDR dbl = {hButton, 715, (UINT)NM_DBLCLK};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 715, (LPARAM)&dbl), 88);
    // Right id but a code without an entry: the result must be 0 and nothing may be logged, so the
    // list below has two items, 10000 + 700 and 20000 + 715.
    NMHDR other = {hButton, 700, (UINT)NM_RCLICK};
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 700, (LPARAM)&other), 0);
    EXPECT_EQ(wnd.commands, (std::vector<int>{10700, 20715}));
}

// Each WM_CTLCOLOR message has to arrive at OnCtlColor with its own control code, the control's
// handle and the caller's DC, and the brush returned there must come back as the message result.
TEST_F(MessageMapTest, ColourMessagesFoldIntoOneHandler) {
    HWND hEdit =
        CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 10, 10, wnd, (HMENU)502, nullptr, nullptr);
    HDC hdc = GetDC(hEdit);
    struct Case {
        UINT msg;
        UINT code;
    } cases[] = {{WM_CTLCOLOREDIT, CTLCOLOR_EDIT},
                 {WM_CTLCOLORSTATIC, CTLCOLOR_STATIC},
                 {WM_CTLCOLORBTN, CTLCOLOR_BTN},
                 {WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX}};
    for (const Case& c : cases) {
        // Resets the mode on each pass. Otherwise the TRANSPARENT left by the first case would
        // satisfy the check in the following ones.
        SetBkMode(hdc, OPAQUE);
        EXPECT_EQ((HBRUSH)wnd.SendMessage(c.msg, (WPARAM)hdc, (LPARAM)hEdit), wnd.hBrush);
        EXPECT_EQ(wnd.nCtlColor, c.code);
        EXPECT_EQ(wnd.hCtlColorWnd, hEdit);
        EXPECT_EQ(GetBkMode(hdc), TRANSPARENT);
    }
    ReleaseDC(hEdit, hdc);
}

// ---- creation hook ----

TEST(CreationHookTest, FirstMessagesReachTheMapInsideCreateWindowEx) {
    CBaseProbe wnd;
    ASSERT_TRUE(wnd.CreateEx(0, TestClass(), "probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                             200, nullptr, nullptr));
    // Everything below arrived before CreateEx returned.
    std::vector<UINT> firsts;
    // Folds runs of the same message into one entry, so a WM_SIZE sent twice in a row counts once
    // and the order can be checked by position.
    for (UINT m : wnd.seen)
        if (firsts.empty() || firsts.back() != m) firsts.push_back(m);
    std::string order;
    for (UINT m : firsts) order += std::to_string(m) + " ";
    // Has to be an ASSERT: the lines below index up to firsts[3] and would read past the end of a
    // shorter list. The joined numbers show the actual order on failure.
    ASSERT_GE(firsts.size(), 4u) << order;
    EXPECT_EQ(firsts[0], (UINT)WM_GETMINMAXINFO);
    EXPECT_EQ(firsts[1], (UINT)WM_NCCREATE);
    EXPECT_EQ(firsts[2], (UINT)WM_CREATE);
    EXPECT_EQ(firsts[3], (UINT)WM_SIZE);
    EXPECT_EQ(wnd.hWndInCreate, wnd.m_hWnd);
    CRect rc;
    wnd.GetClientRect(&rc);
    // WM_SIZE carries the client width, so it is compared with the client rectangle and not with
    // the outer width of 300 passed to CreateEx.
    EXPECT_EQ(wnd.lastSizeCx, rc.Width());
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd), &wnd);
}

// Creates a second window from inside its own WM_CREATE, so two creations are nested and the hook
// has to keep the two objects apart. Its handler replaces the one in CBaseProbe without calling
// it, so hWndInCreate stays null for the parent.
class CParentProbe : public CBaseProbe {
public:
    CBaseProbe child;

protected:
    // Returning -1 when the child fails makes the parent's creation fail too, so a parent that was
    // created implies a child that was created.
    afx_msg int OnCreate(LPCREATESTRUCT) {
        return child.CreateEx(0, TestClass(), "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50),
                              this, 9)
                   ? 0
                   : -1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentProbe, CBaseProbe)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationHookTest, WindowsCreatedInsideCreationAreBoundToTheirOwnObjects) {
    CParentProbe parent;
    ASSERT_TRUE(parent.CreateEx(0, TestClass(), "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                nullptr, nullptr));
    ASSERT_NE(parent.child.m_hWnd, nullptr);
    EXPECT_EQ(::GetParent(parent.child), parent.m_hWnd);
    EXPECT_EQ(parent.child.hWndInCreate, parent.child.m_hWnd);
    EXPECT_EQ(parent.child.GetDlgCtrlID(), 9);
    EXPECT_EQ(CWnd::FromHandlePermanent(parent.child), &parent.child);
    // Looking the child up by its id must give the bound object itself, not a temporary wrapped
    // around the same handle.
    EXPECT_EQ(parent.GetDlgItem(9), &parent.child);
}

// Probes a system window class, whose procedure belongs to Windows. Counting WM_CREATE shows
// whether the object was attached in time: attaching after CreateWindowEx returned would leave
// nCreates at 0.
class CCheckProbe : public CButton {
public:
    int nCreates = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        ++nCreates;
        return CButton::OnCreate(lpcs);
    }
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { return 0x600D; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCheckProbe, CButton)
    ON_WM_CREATE()
    ON_MESSAGE(WM_APP + 10, OnPing)
END_MESSAGE_MAP()

TEST(CreationHookTest, SystemClassesAreSubclassedFromTheirFirstMessage) {
    CBaseProbe parent;
    ASSERT_TRUE(parent.CreateEx(0, TestClass(), "p", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                nullptr));
    CCheckProbe check;
    ASSERT_TRUE(check.Create("c", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &parent, 33));
    EXPECT_EQ(check.nCreates, 1);
    EXPECT_EQ(check.SendMessage(WM_APP + 10), 0x600D);
    check.SetCheck(BST_CHECKED);  // the button's own procedure still does its work
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    char text[8] = "";
    check.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "c");
}

class CRefusingProbe : public CBaseProbe {
protected:
    // -1 from WM_CREATE makes the system destroy the half-made window and CreateWindowEx return
    // null.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRefusingProbe, CBaseProbe)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CreationHookTest, RefusedCreationLeavesTheObjectUnbound) {
    CRefusingProbe wnd;
    EXPECT_FALSE(
        wnd.CreateEx(0, TestClass(), "no", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The refused window still goes through WM_NCDESTROY, so the object gets its final call
    // exactly once even though CreateEx reported failure.
    EXPECT_EQ(wnd.nPostNcDestroy, 1);
    // The object can try again with another class of behaviour later; the hook is gone.
    HWND plain =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    // A plain window created next must not be bound to the object whose creation was refused.
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    DestroyWindow(plain);
}

// ---- WM_NCDESTROY and lifetimes ----

TEST(LifetimeTest, NcDestroyUnbindsBeforePostNcDestroy) {
    CBaseProbe wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, TestClass(), "x", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    // Keeps a copy of the handle, because m_hWnd is cleared during destruction and the checks
    // below still need the old value.
    HWND h = wnd;
    ASSERT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.nPostNcDestroy, 1);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST(LifetimeTest, DestructorLeavesStaleAndForeignHandlesAlone) {
    HWND other =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    {
        // A page object whose window was destroyed: nothing is left to destroy,
        // whatever window now has a handle value it once knew.
        auto* page = new CBaseProbe;
        ASSERT_TRUE(page->CreateEx(0, TestClass(), "page", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
        page->DestroyWindow();
        delete page;
    }
    {
        // A handle value that is not bound to this object (a reused value, say).
        CWnd stale;
        // Writes the field directly and skips Attach, so the window knows nothing of this object.
        // The destructor has to notice that and leave the window standing.
        stale.m_hWnd = other;
    }
    EXPECT_TRUE(IsWindow(other));
    {
        CBaseProbe owner;
        ASSERT_TRUE(owner.CreateEx(0, TestClass(), "mine", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
        // Reuses the variable for the owner's window, so the last check is about the window that
        // had to die with its object.
        other = owner;
    }
    EXPECT_FALSE(IsWindow(other));  // a window still bound to its object goes with it
}

// Windows destroys child windows along with their parent, and each child receives its own
// WM_NCDESTROY. The objects stay alive until the delete at the end, so the child's state can be
// read after both windows are gone.
TEST(LifetimeTest, ChildrenAreUnboundWhenTheParentGoes) {
    auto* parent = new CParentProbe;
    ASSERT_TRUE(parent->CreateEx(0, TestClass(), "p", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                 nullptr));
    parent->DestroyWindow();
    EXPECT_EQ(parent->child.m_hWnd, nullptr);
    EXPECT_EQ(parent->child.nPostNcDestroy, 1);
    delete parent;
}

// Frees itself after WM_NCDESTROY like a frame; its memory is poisoned on
// delete, so any later use of the object by the layer would crash the test.
class CSelfDeleting : public CWnd {
public:
    // Static, because it has to be read after the objects it counts no longer exist.
    static int nDeleted;
    static void operator delete(void* p, std::size_t n) {
        std::memset(p, 0xDD, n);
        ++nDeleted;
        ::operator delete(p);
    }

protected:
    afx_msg void OnClose() { DestroyWindow(); }
    // The object is already deleted when DestroyWindow returns, since PostNcDestroy runs inside
    // that call. Returning a constant is fine; touching a member here would read freed memory.
    afx_msg LRESULT OnQuitNow(WPARAM, LPARAM) {
        DestroyWindow();
        return 42;
    }
    // Works only for objects made with new, as both in the test below are.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
int CSelfDeleting::nDeleted = 0;
BEGIN_MESSAGE_MAP(CSelfDeleting, CWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_APP + 20, OnQuitNow)
END_MESSAGE_MAP()

TEST(LifetimeTest, NothingTouchesAnObjectAfterItsHandlerDestroyedIt) {
    CSelfDeleting::nDeleted = 0;
    auto* a = new CSelfDeleting;
    ASSERT_TRUE(
        a->CreateEx(0, TestClass(), "a", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    HWND ha = a->m_hWnd;
    // Sends through the raw handle and not through the object, which is deleted during the call.
    // The 42 must still travel back through the layer.
    EXPECT_EQ(SendMessageA(ha, WM_APP + 20, 0, 0), 42);
    EXPECT_EQ(CSelfDeleting::nDeleted, 1);
    EXPECT_FALSE(IsWindow(ha));

    auto* b = new CSelfDeleting;
    ASSERT_TRUE(
        b->CreateEx(0, TestClass(), "b", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    HWND hb = b->m_hWnd;
    // Posting only queues the message, so this destruction happens while WaitFor waits and not
    // inside a direct send. The counter goes from 1 to 2.
    PostMessageA(hb, WM_CLOSE, 0, 0);
    EXPECT_TRUE(bvtest::WaitFor([&] { return CSelfDeleting::nDeleted == 2; }, 3000));
    EXPECT_FALSE(IsWindow(hb));
}

// ---- temporaries ----

class CTempProbe : public CWnd {
public:
    HWND foreign = nullptr;
    // Points at something valid only while the handler runs, as a temporary made during a dispatch
    // is freed when that dispatch ends.
    CWnd* pTempInHandler = nullptr;

protected:
    afx_msg LRESULT OnNested(WPARAM, LPARAM) {
        pTempInHandler = CWnd::FromHandle(foreign);
        return pTempInHandler->m_hWnd == foreign;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTempProbe, CWnd)
    ON_MESSAGE(WM_NESTED, OnNested)
END_MESSAGE_MAP()

TEST(TemporaryTest, ForeignWindowsGetTemporariesThatOutliveNestedDispatch) {
    CTempProbe wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, TestClass(), "t", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    HWND f1 =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    HWND f2 =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(f1), nullptr);
    CWnd* t1 = CWnd::FromHandle(f1);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->m_hWnd, f1);
    EXPECT_EQ(CWnd::FromHandle(f1), t1);  // one temporary per handle
    EXPECT_EQ(CWnd::FromHandle(wnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // A message handled meanwhile frees only what it made itself.
    wnd.foreign = f2;
    EXPECT_EQ(wnd.SendMessage(WM_NESTED), TRUE);
    EXPECT_EQ(t1->m_hWnd, f1);
    EXPECT_EQ(CWnd::FromHandle(f1), t1);

    // Leaves t1 dangling, so the handle is looked up afresh and only the handle value is compared.
    // The new object may or may not sit at the old address.
    AfxDeleteTempObjects();
    CWnd* again = CWnd::FromHandle(f1);
    EXPECT_EQ(again->m_hWnd, f1);
    AfxDeleteTempObjects();
    EXPECT_TRUE(IsWindow(f1));  // freeing a temporary never destroys its window
    DestroyWindow(f1);
    DestroyWindow(f2);
}

TEST(TemporaryTest, AttachDetachAndSubclassBindOnce) {
    HWND h =
        CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    // Saved before any object touches the window, to tell later whether subclassing replaced the
    // procedure and unsubclassing put it back.
    WNDPROC original = (WNDPROC)GetWindowLongPtrA(h, GWLP_WNDPROC);
    CWnd a, b;
    EXPECT_TRUE(a.Attach(h));
    EXPECT_FALSE(b.Attach(h));  // one object per window
    EXPECT_FALSE(b.SubclassWindow(h));
    EXPECT_EQ(CWnd::FromHandle(h), &a);
    // Detach gives the handle back and leaves the window alive, which frees it for b to subclass.
    EXPECT_EQ(a.Detach(), h);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    EXPECT_TRUE(b.SubclassWindow(h));
    EXPECT_NE((WNDPROC)GetWindowLongPtrA(h, GWLP_WNDPROC), original);
    EXPECT_EQ(b.UnsubclassWindow(), h);
    EXPECT_EQ((WNDPROC)GetWindowLongPtrA(h, GWLP_WNDPROC), original);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0);  // handed back clean
    DestroyWindow(h);
}

TEST(TemporaryTest, AWindowWhoseUserDataIsSomeoneElsesIsNeverTakenForAnObject) {
    // Values that would crash if read as an object, and one that points at real memory.
    static char notAnObject[64];
    const LONG_PTR values[] = {1, 0x7FFF0, reinterpret_cast<LONG_PTR>(notAnObject)};
    for (LONG_PTR value : values) {
        HWND h = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                                 nullptr);
        // Set before the layer first sees the window, as a foreign program part would do. Lookups
        // must then find no object, and binding must be refused so that the value survives
        // unchanged.
        SetWindowLongPtrA(h, GWLP_USERDATA, value);
        EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr) << value;
        CWnd* temp = CWnd::FromHandle(h);
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->m_hWnd, h);
        CWnd a;
        EXPECT_FALSE(a.Attach(h)) << value;
        EXPECT_FALSE(a.SubclassWindow(h)) << value;
        EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), value);
        AfxDeleteTempObjects();
        DestroyWindow(h);
    }
}

// ---- the translation walk ----

class CTranslating : public CWnd {
public:
    int nSeen = 0;
    // TRUE means the message is used up and the walk stops. Everything except WM_KEYDOWN returns
    // FALSE and passes on.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message != WM_KEYDOWN) return FALSE;
        ++nSeen;
        return TRUE;
    }
};

// Only top has an object; mid and leaf are plain windows, so the walk must climb past two windows
// without one before reaching it. A WM_CHAR takes the same path but is declined, and a message
// with no window has nowhere to start.
TEST(TranslateTest, WalksFromTheTargetUpThroughItsParents) {
    CTranslating top;
    ASSERT_TRUE(
        top.CreateEx(0, TestClass(), "top", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    HWND mid =
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
    HWND leaf =
        CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 20, 20, mid, nullptr, nullptr, nullptr);
    CWinThread thread;
    MSG key = {leaf, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_TRUE(thread.PreTranslateMessage(&key));
    EXPECT_EQ(top.nSeen, 1);
    MSG chr = {leaf, WM_CHAR, 'a', 0, 0, {0, 0}};
    EXPECT_FALSE(thread.PreTranslateMessage(&chr));
    MSG none = {nullptr, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    EXPECT_FALSE(thread.PreTranslateMessage(&none));
}

// ---- frames in the modal state ----

// What a frame did with a close and a session end that came while its box ran.
struct ModalRequests {
    HWND frame;
    bool inModalState = false;
    bool survivedClose = false;
    LRESULT endSession = -1;
};
ModalRequests g_modal = {};

void CALLBACK AskWhileTheBoxRuns(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    ModalRequests& m = g_modal;
    const HWND box = GetLastActivePopup(m.frame);
    const CWnd* frame = CWnd::FromHandlePermanent(m.frame);
    m.inModalState = frame && static_cast<const CFrameWnd*>(frame)->InModalState();
    SendMessageA(m.frame, WM_CLOSE, 0, 0);
    m.survivedClose = IsWindow(m.frame) && IsWindowVisible(box);
    m.endSession = SendMessageA(m.frame, WM_QUERYENDSESSION, 0, 0);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST(FrameModalTest, AFrameUnderAModalBoxRefusesToCloseAndToEndTheSession) {
    CFrameWnd* frame = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "modal owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    g_modal = {frame->m_hWnd};
    EXPECT_FALSE(frame->InModalState());
    SetTimer(nullptr, 0, 10, AskWhileTheBoxRuns);
    MessageBoxA(frame->m_hWnd, "in the way", "box", MB_OK);
    EXPECT_TRUE(g_modal.inModalState);
    EXPECT_TRUE(g_modal.survivedClose);
    EXPECT_EQ(g_modal.endSession, FALSE);

    // Without the box both go through.
    ASSERT_TRUE(IsWindow(g_modal.frame));
    EXPECT_FALSE(frame->InModalState());
    EXPECT_NE(SendMessageA(g_modal.frame, WM_QUERYENDSESSION, 0, 0), FALSE);
    SendMessageA(g_modal.frame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(g_modal.frame));
}

// ---- texts ----

TEST(SetWindowTextTest, OnlyATextThatDiffersIsSet) {
    HWND label = CreateWindowExA(0, "STATIC", "0 b", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(label);
    const std::string longText(300, 'x');
    struct Case {
        const char* text;
        bool sets;
    };
    const Case cases[] = {
        {"0 b", false}, {"0 B", true}, {"0 B", false},           {"0 B ", true}, {"0 B", true},
        {"", true},     {"", false},   {nullptr, false},         {"1", true},    {"1", false},
        {"10", true},   {"1", true},   {longText.c_str(), true},
    };
    for (const Case& c : cases) {
        bvtest::SetTextWatch watch;
        AfxSetWindowText(label, c.text);
        EXPECT_EQ(watch.SetsOf(label), c.sets ? 1 : 0) << (c.text ? c.text : "(null)");
        EXPECT_EQ(bvtest::TextOf(label), c.text ? c.text : "");
    }
    DestroyWindow(label);
}

}  // namespace
