// The drop target over the system's OLE drag and drop: registration as the system sees
// it, its end with the window, and real drags (DoDragDrop) delivered to the virtual
// operations; the data object's ownership of the blocks it hands out.
#include <appfw/appfw.h>
#include <bvtest/dragdrop.h>
#include <bvtest/support.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// References the system holds on a target's interface.
ULONG SystemRefs(COleDropTarget& t) {
    IDropTarget* p = t.GetDropTargetInterface();
    // The pair leaves the count as it was, and Release returns what remains without the reference
    // taken here, so a target that nobody else holds reads 0.
    p->AddRef();
    return p->Release();
}

struct Window {
    CWnd wnd;
    Window(int x = 200, int y = 200) {
        // Topmost keeps ordinary windows from covering it, since a real drag goes to whatever
        // window lies under the cursor. Pumping afterwards lets the window's pending messages run
        // before a test starts a drag.
        wnd.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW)), "drop",
                     WS_POPUP | WS_VISIBLE, x, y, 240, 160, nullptr, nullptr);
        bvtest::PumpMessages();
    }
    ~Window() {
        // Some tests destroy the window themselves; the handle is null by then and there is
        // nothing left to destroy.
        if (wnd.m_hWnd) wnd.DestroyWindow();
    }
};

// Answers copy for a file list and records what reaches it.
class CProbeTarget : public COleDropTarget {
public:
    int enters = 0, overs = 0, leaves = 0, drops = 0;
    CWnd* dropWnd = nullptr;
    // Starts outside the client area, so a drop that never arrived cannot pass for one at a real
    // point.
    CPoint dropPoint{-1, -1};
    DROPEFFECT dropEffect = 0;
    // Each accepted drop appends and nothing here clears the list, so a test that compares it
    // after a second drop has to empty it first.
    std::vector<std::string> files;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* d, DWORD, CPoint) override {
        ++enters;
        // The answer depends on the format alone and ignores what the source allows; the move-only
        // drag below relies on that to have a copy refused.
        return d->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* d, DWORD, CPoint) override {
        ++overs;
        return d->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override { ++leaves; }
    BOOL OnDrop(CWnd* pWnd, COleDataObject* d, DROPEFFECT effect, CPoint point) override {
        ++drops;
        dropWnd = pWnd;
        dropPoint = point;
        dropEffect = effect;
        // The block belongs to the caller from here on, so the path that succeeds has to unlock
        // and free it. Without a block the drop is counted but reported as failed, and no name is
        // recorded.
        HGLOBAL h = d->GetGlobalData(CF_HDROP);
        if (!h) return FALSE;
        HDROP drop = static_cast<HDROP>(GlobalLock(h));
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            char name[MAX_PATH] = "";
            DragQueryFileA(drop, i, name, MAX_PATH);
            files.push_back(name);
        }
        GlobalUnlock(h);
        GlobalFree(h);
        return TRUE;
    }
};

TEST(OleDropTarget, RegistrationIsTheSystemsAndEndsWithRevokeTheDestructorOrTheWindow) {
    Window w;
    ASSERT_NE(w.wnd.m_hWnd, nullptr);
    COleDropTarget first, second;
    // The baseline for the later checks: with no registration the count is 0, so anything above it
    // comes from the system.
    EXPECT_EQ(SystemRefs(first), 0u);
    ASSERT_TRUE(first.Register(&w.wnd));
    EXPECT_EQ(first.GetRegisteredWindow(), w.wnd.m_hWnd);
    EXPECT_GT(SystemRefs(first), 0u) << "the system holds the registered interface";
    EXPECT_FALSE(first.Register(&w.wnd)) << "registered already";
    // The window is still held by the first target here, so this refusal comes from the window
    // being taken and not from the state of the second target.
    EXPECT_FALSE(second.Register(&w.wnd)) << "the system takes one target a window";

    first.Revoke();
    EXPECT_EQ(first.GetRegisteredWindow(), nullptr);
    EXPECT_EQ(SystemRefs(first), 0u) << "the system let go";
    // A repeated call has to be harmless, because a target may be revoked by hand and again by its
    // destructor.
    first.Revoke();  // nothing left to end

    {
        // The inner block ends the target's life while the window lives on; the next registration
        // can succeed only if the destructor gave the window up.
        COleDropTarget scoped;
        ASSERT_TRUE(scoped.Register(&w.wnd)) << "the window is free again";
    }
    ASSERT_TRUE(second.Register(&w.wnd)) << "the destructor revoked";

    // The target outlives its window here, so the registration has to end from the window's side,
    // with no call to Revoke.
    w.wnd.DestroyWindow();
    EXPECT_EQ(second.GetRegisteredWindow(), nullptr);
    EXPECT_EQ(SystemRefs(second), 0u) << "destroying the window revoked the registration";

    CWnd none;
    // The target is free again at this point, so both refusals are due to the argument: an object
    // without a window, and no object.
    EXPECT_FALSE(second.Register(&none));
    EXPECT_FALSE(second.Register(nullptr));
}

TEST(OleDropTarget, TheWindowKeepsWorkingAfterItsRegistrationEnds) {
    // The target sits in the window's procedure chain while registered; taking it out
    // again must leave the window's own procedure in place.
    Window w;
    COleDropTarget t;
    ASSERT_TRUE(t.Register(&w.wnd));
    t.Revoke();
    // The handle still maps to the same object, and the text set and read back below passes
    // through the window's procedure once the target has left the chain.
    EXPECT_EQ(CWnd::FromHandlePermanent(w.wnd.m_hWnd), &w.wnd);
    w.wnd.SetWindowText("still bound");
    char text[32] = "";
    w.wnd.GetWindowText(text, sizeof(text));
    EXPECT_STREQ(text, "still bound");
    // Saved first because destruction clears the member, and the handle is still needed to ask the
    // system whether the window is gone.
    HWND h = w.wnd.m_hWnd;
    w.wnd.DestroyWindow();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(w.wnd.m_hWnd, nullptr) << "WM_NCDESTROY still reached the object";
}

TEST(OleDropTarget, RealDragsReachTheVirtualOperations) {
    Window w;
    CProbeTarget t;
    ASSERT_TRUE(t.Register(&w.wnd));
    // With the default position and no border, client point 30,40 lies at 230,240 on the screen.
    // The drag works in screen coordinates, the drop handler gets client ones.
    const POINT at = bvtest::ClientToScreenPoint(w.wnd.m_hWnd, 30, 40);

    {
        SCOPED_TRACE("a file list");
        IDataObject* files =
            bvtest::TestDataObject::FileList({"C:\\a\\one.exe", "C:\\b\\two.txt"}, false);
        const bvtest::DragResult r = bvtest::DragAndDrop(files, at);
        files->Release();
        EXPECT_EQ(r.hr, DRAGDROP_S_DROP);
        EXPECT_EQ(r.effect, static_cast<DWORD>(DROPEFFECT_COPY));
        // An assertion and not an expectation, because the next line reads the first element.
        ASSERT_FALSE(r.feedback.empty());
        EXPECT_EQ(r.feedback[0], static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(t.enters, 1);
        EXPECT_EQ(t.drops, 1);
        EXPECT_EQ(t.dropWnd, &w.wnd);
        EXPECT_EQ(t.dropPoint, CPoint(30, 40)) << "client coordinates";
        EXPECT_EQ(t.dropEffect, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(t.files, (std::vector<std::string>{"C:\\a\\one.exe", "C:\\b\\two.txt"}));
    }
    {
        SCOPED_TRACE("a text");
        // The target is shared by all the drags in this test, so the counters a block checks are
        // reset at its start; the others carry over.
        t.drops = t.leaves = 0;
        IDataObject* text = bvtest::TestDataObject::Text("hello");
        const bvtest::DragResult r = bvtest::DragAndDrop(text, at);
        text->Release();
        EXPECT_EQ(r.effect, static_cast<DWORD>(DROPEFFECT_NONE));
        ASSERT_FALSE(r.feedback.empty());
        EXPECT_EQ(r.feedback[0], static_cast<DWORD>(DROPEFFECT_NONE)) << "the no-drop cursor";
        EXPECT_EQ(t.drops, 0);
        // A drag released where the answer was no drop ends in a leave, not in a drop.
        EXPECT_EQ(t.leaves, 1);
    }
    {
        SCOPED_TRACE("a source that allows only a move");
        t.drops = 0;
        IDataObject* files = bvtest::TestDataObject::FileList({"C:\\a\\one.exe"}, false);
        // The target answers copy, but the source offers move alone. The two have no effect in
        // common, so the result is none and OnDrop is not called.
        const bvtest::DragResult r = bvtest::DragAndDrop(files, at, DROPEFFECT_MOVE);
        files->Release();
        EXPECT_EQ(r.effect, static_cast<DWORD>(DROPEFFECT_NONE)) << "copy is not allowed";
        EXPECT_EQ(t.drops, 0);
    }
    {
        SCOPED_TRACE("outside the window");
        t.drops = t.enters = 0;
        IDataObject* files = bvtest::TestDataObject::FileList({"C:\\a\\one.exe"}, false);
        RECT r;
        GetWindowRect(w.wnd.m_hWnd, &r);
        // The window spans 200,200 to 440,360, so the cursor goes to 480,400, clear of its lower
        // right corner.
        const bvtest::DragResult d = bvtest::DragAndDrop(files, {r.right + 40, r.bottom + 40});
        files->Release();
        EXPECT_EQ(d.effect, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(t.enters, 0);
        EXPECT_EQ(t.drops, 0);
    }

    // A revoked window takes no drop.
    t.Revoke();
    // Reset after revoking, so the zeros below speak for this last drag alone.
    t.drops = t.enters = 0;
    IDataObject* files = bvtest::TestDataObject::FileList({"C:\\a\\one.exe"}, false);
    const bvtest::DragResult r = bvtest::DragAndDrop(files, at);
    files->Release();
    EXPECT_EQ(r.effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(t.enters, 0);
    EXPECT_EQ(t.drops, 0);
}

TEST(OleDataObject, GlobalDataBelongsToTheCaller) {
    const struct {
        const char* what;
        // True for a source that keeps its block and lends it out, false for one that hands the
        // block over. The caller must see no difference: either way it gets a block it may free.
        bool lends;
    } cases[] = {{"a block handed over", false}, {"a block the source keeps", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::TestDataObject* source =
            c.lends ? bvtest::TestDataObject::LendingFileList({"C:\\x.exe"})
                    : bvtest::TestDataObject::FileList({"C:\\x.exe"}, false);
        COleDataObject data;
        // FALSE leaves the source's first reference with the test, which gives it up itself in the
        // last line of the loop.
        data.Attach(source, FALSE);
        EXPECT_TRUE(data.IsDataAvailable(CF_HDROP));
        EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
        EXPECT_EQ(data.GetGlobalData(CF_TEXT), nullptr);
        HGLOBAL h = data.GetGlobalData(CF_HDROP);
        ASSERT_NE(h, nullptr);
        // Freeing the lent block itself would pull it from under the source, so the data object
        // has to return a different handle.
        if (c.lends) EXPECT_NE(h, source->Block()) << "a copy of the lent block";
        char name[MAX_PATH] = "";
        DragQueryFileA(static_cast<HDROP>(h), 0, name, MAX_PATH);
        EXPECT_STREQ(name, "C:\\x.exe");
        // GlobalFree returns null on success and the handle on failure.
        EXPECT_EQ(GlobalFree(h), nullptr) << "the caller may free it";
        EXPECT_EQ(data.Detach(), source);
        // Zero means that this was the last reference. A count left over from IsDataAvailable,
        // GetGlobalData or Detach would show here.
        EXPECT_EQ(source->Release(), 0u) << "the data object let go of every reference";
    }
}

}  // namespace
