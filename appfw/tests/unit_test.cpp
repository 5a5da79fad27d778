// The layer's pieces that need no window: value types, run-time classes,
// command maps and GDI wrappers on memory DCs.
#include <appfw/appfw.h>
#include <gtest/gtest.h>

#include <vector>

// ---- CRect, CPoint, CSize ----

TEST(CRectTest, MeasuresAndMoves) {
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), CSize(100, 50));
    // The midpoints of the sides: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 70)));  // right/bottom are outside

    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(15, 15, 115, 65));
    // Both sides move outwards, so the width grows by 2 and the height by 4: left 15 - 1, top 15 -
    // 2, right 115 + 1, bottom 65 + 2.
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(14, 13, 116, 67));
    // Four arguments shrink the sides separately in the order left, top, right, bottom, so the
    // right side goes from 116 to 113 and the bottom from 67 to 63.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(15, 15, 113, 63));
    // A point or a size shifts the whole rectangle without resizing it; plus 1 and minus 2 leave
    // it one unit up and to the left.
    r += CPoint(1, 1);
    r -= CSize(2, 2);
    EXPECT_EQ(r, CRect(14, 14, 112, 62));
}

TEST(CRectTest, CornersAreReferencesIntoTheRectangle) {
    CRect r(1, 2, 3, 4);
    r.TopLeft() = CPoint(-5, -6);
    r.BottomRight().Offset(10, 10);
    EXPECT_EQ(r, CRect(-5, -6, 13, 14));
    // Left, top and right, bottom lie in memory as two consecutive points, so the second point's x
    // is the right side.
    POINT* p = &r.TopLeft();
    p[1].x = 99;  // the way MapWindowPoints sees a rectangle
    EXPECT_EQ(r.right, 99);
}

TEST(CRectTest, SetOperations) {
    // The rows cover a partial overlap, a shared edge and one rectangle inside the other. In the
    // second row both touch x = 10, but the right side is exclusive, so the intersection is empty
    // and comes back as all zeros while the union still spans 0 to 20.
    struct Case {
        CRect a, b, intersect, unite;
        BOOL overlaps;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, {0, 0, 20, 20}, TRUE},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, FALSE},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE},
    };
    for (const Case& c : cases) {
        CRect i, u;
        EXPECT_EQ(i.IntersectRect(c.a, c.b), c.overlaps);
        u.UnionRect(c.a, c.b);
        EXPECT_EQ(i, c.intersect);
        EXPECT_EQ(u, c.unite);
        EXPECT_EQ(c.a & c.b, c.intersect);
        EXPECT_EQ(c.a | c.b, c.unite);
    }
    // Right and bottom lie before left and top, which counts as empty until NormalizeRect swaps
    // them.
    CRect n(10, 10, 0, 0);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(0, 0, 10, 10));
    n.SetRectEmpty();
    // Null is stricter than empty: all four coordinates have to be zero, not just the area.
    EXPECT_TRUE(n.IsRectNull());
}

TEST(CPointTest, UnpacksSignedCoordinatesFromLParam) {
    // The low word holds -3 as 0xFFFD. It has to be sign-extended, or the point would read 65533;
    // negative coordinates are normal on a monitor left of or above the primary one.
    CPoint pt(MAKELPARAM(-3, 7));
    EXPECT_EQ(pt, CPoint(-3, 7));
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
}

// ---- run-time classes ----

class CUnitBase : public CWnd {
    DECLARE_DYNCREATE(CUnitBase)
};
IMPLEMENT_DYNCREATE(CUnitBase, CWnd)

class CUnitDerived : public CUnitBase {
    // Declared without dynamic creation, unlike its base, so its record can be tested for kinship
    // but cannot make an object.
    DECLARE_DYNAMIC(CUnitDerived)
};
IMPLEMENT_DYNAMIC(CUnitDerived, CUnitBase)

TEST(RuntimeClassTest, IsKindOfFollowsTheBaseChain) {
    CUnitDerived d;
    EXPECT_STREQ(d.GetRuntimeClass()->m_lpszClassName, "CUnitDerived");
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CUnitDerived)));
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CUnitBase)));
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(d.IsKindOf(RUNTIME_CLASS(CDialog)));
    // A null class matches nothing; the walk must not take the end of the base chain for a match.
    EXPECT_FALSE(d.IsKindOf(nullptr));
    EXPECT_EQ(DYNAMIC_DOWNCAST(CUnitBase, &d), &d);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CDialog, &d), nullptr);
}

TEST(RuntimeClassTest, ComparesByNameNotByRecord) {
    // What another binary's copy of the layer looks like: the same names in other records.
    static const CRuntimeClass otherObject = {"CObject", 0, nullptr, nullptr};
    // The chain is linked by hand through the last field, from dialog to window to object, and
    // shares no record with the layer's own chain.
    static const CRuntimeClass otherWnd = {"CWnd", 0, nullptr, &otherObject};
    static const CRuntimeClass otherDialog = {"CDialog", 0, nullptr, &otherWnd};
    CUnitDerived d;
    // This record is not in the object's chain by address; the match comes from the name "CWnd"
    // alone.
    EXPECT_TRUE(d.IsKindOf(&otherWnd));
    EXPECT_FALSE(d.IsKindOf(&otherDialog));
    // The opposite direction: a foreign chain is searched for one of the layer's own records.
    EXPECT_TRUE(otherDialog.IsDerivedFrom(RUNTIME_CLASS(CWnd)));
}

TEST(RuntimeClassTest, DynCreateMakesObjects) {
    CObject* p = RUNTIME_CLASS(CUnitBase)->CreateObject();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CUnitBase)));
    // The caller owns what CreateObject returns.
    delete p;
    EXPECT_EQ(RUNTIME_CLASS(CUnitDerived)->CreateObject(), nullptr);
}

// ---- command maps without windows ----

struct Calls {
    std::vector<int> log;
};

class CBaseTarget : public CCmdTarget {
public:
    // Public so that the tests can read the log; the handlers stay protected and are reached
    // through the message map.
    Calls calls;

protected:
    afx_msg void OnOne() { calls.log.push_back(1); }
    afx_msg void OnTwo() { calls.log.push_back(2); }
    // Logs the id it was given, which shows that the command's own id is passed on, not the start
    // of the range.
    afx_msg void OnRange(UINT nID) { calls.log.push_back((int)nID); }
    // Tests the pointer but never reads through it, which lets the test pass the address of a
    // plain int.
    afx_msg void OnUpdate(CCmdUI* pCmdUI) { calls.log.push_back(pCmdUI ? -1 : -2); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(1, OnOne)
    ON_COMMAND(2, &CBaseTarget::OnTwo)
    ON_COMMAND_RANGE(100, 199, OnRange)
    ON_UPDATE_COMMAND_UI(1, OnUpdate)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
protected:
    // Logs 22 where the base handler for the same command logs 2, so the log tells which of the
    // two ran.
    afx_msg void OnTwoAgain() { calls.log.push_back(22); }
    afx_msg void OnNotifyCode(NMHDR* pNMHDR, LRESULT* pResult) {
        calls.log.push_back((int)pNMHDR->idFrom);
        *pResult = 5;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(2, OnTwoAgain)
    ON_NOTIFY(NM_CLICK, 7, OnNotifyCode)
END_MESSAGE_MAP()

TEST(CommandMapTest, DerivedEntriesComeFirstThenTheBaseChain) {
    CDerivedTarget t;
    // 150 lies inside the range 100 to 199, while 99 and 200 sit just outside its ends. Command 2
    // is mapped in both classes; the log must hold exactly 22, so the base handler must not run as
    // well.
    struct Case {
        UINT id;
        BOOL handled;
        int logged;
    } cases[] = {{1, TRUE, 1}, {2, TRUE, 22}, {150, TRUE, 150}, {99, FALSE, 0}, {200, FALSE, 0}};
    for (const Case& c : cases) {
        t.calls.log.clear();
        EXPECT_EQ(t.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled) << c.id;
        if (c.handled)
            EXPECT_EQ(t.calls.log, std::vector<int>{c.logged}) << c.id;
        else
            EXPECT_TRUE(t.calls.log.empty()) << c.id;
    }
}

TEST(CommandMapTest, UpdateNotifyAndHandlerQuery) {
    CDerivedTarget t;
    int dummy = 0;
    EXPECT_TRUE(
        t.OnCmdMsg(1, (int)CN_UPDATE_COMMAND_UI, reinterpret_cast<CCmdUI*>(&dummy), nullptr));
    // Command 2 has handlers for the command itself but no update entry, so the notification code
    // has to take part in the match and not just the id.
    EXPECT_FALSE(
        t.OnCmdMsg(2, (int)CN_UPDATE_COMMAND_UI, reinterpret_cast<CCmdUI*>(&dummy), nullptr));
    EXPECT_EQ(t.calls.log, std::vector<int>{-1});

    NMHDR hdr = {nullptr, 7, (UINT)NM_CLICK};
    LRESULT result = 0;
    AFX_NOTIFY notify = {&result, &hdr};
    // The code carries the notification in its low word and WM_NOTIFY in its high word, which sets
    // it apart from a plain command code.
    EXPECT_TRUE(t.OnCmdMsg(7, (int)MAKELONG(NM_CLICK, WM_NOTIFY), &notify, nullptr));
    EXPECT_EQ(result, 5);
    // The header still says 7; the id passed to OnCmdMsg decides the match, so 8 finds no entry.
    EXPECT_FALSE(t.OnCmdMsg(8, (int)MAKELONG(NM_CLICK, WM_NOTIFY), &notify, nullptr));

    t.calls.log.clear();
    AFX_CMDHANDLERINFO info = {};
    // With an info structure the call asks who would handle the command: it fills in the target
    // and returns TRUE without running the handler.
    EXPECT_TRUE(t.OnCmdMsg(150, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &t);
    EXPECT_TRUE(t.calls.log.empty());  // a query calls nothing
}

// ---- GDI wrappers ----

class MemoryDC : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = 20;
        // A negative height makes the bitmap top-down, with row 0 at the top.
        bi.bmiHeader.biHeight = -20;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        ASSERT_TRUE(
            bitmap.Attach(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0)));
        // The returned wrapper stands for the bitmap the DC started with and is kept so that
        // TearDown can put it back.
        old = dc.SelectObject(&bitmap);
        ASSERT_NE(old, nullptr);
    }
    // Members are destroyed in reverse order, the bitmap before the DC, and GDI does not delete a
    // bitmap that is still selected. Putting the old one back first lets it go.
    void TearDown() override { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST_F(MemoryDC, SelectObjectHandsBackThePreviousObjectAsATemporary) {
    EXPECT_EQ(old->GetObjectType(), (UINT)OBJ_BITMAP);
    EXPECT_TRUE(old->IsKindOf(RUNTIME_CLASS(CBitmap)));
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* oldPen = dc.SelectObject(&pen);
    ASSERT_NE(oldPen, nullptr);
    EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN));
    // Also takes the local pen out of the DC, which outlives it, before the pen's destructor
    // deletes it.
    CPen* back = dc.SelectObject(oldPen);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_hObject, pen.m_hObject);
    // Freeing temporaries never deletes what they wrap.
    HGDIOBJ hStock = old->m_hObject;
    AfxDeleteTempObjects();
    EXPECT_EQ(GetObjectType(hStock), (DWORD)OBJ_BITMAP);
    // The wrapper held until now may be gone with the temporaries, so a new one is made from the
    // raw handle for TearDown to select.
    old = CBitmap::FromHandle((HBITMAP)hStock);
}

TEST_F(MemoryDC, FillsAndFramesPixels) {
    // An unusual colour set beforehand, so that a fill which left its own colour behind would
    // show.
    dc.SetBkColor(RGB(9, 9, 9));
    dc.FillSolidRect(CRect(0, 0, 20, 20), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), RGB(9, 9, 9));  // left as it was
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
    // The first colour goes to the left and top sides, the second to the right and bottom. The
    // rectangle ends before 12, so its last pixels are at 11, and the corner 11,2 belongs to the
    // right side.
    dc.Draw3dRect(CRect(2, 2, 12, 12), RGB(0, 255, 0), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(2, 10), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(11, 11), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(11, 2), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 0));
    dc.FrameRect(CRect(0, 0, 20, 20), &brush);
    EXPECT_EQ(dc.GetPixel(0, 19), RGB(0, 0, 0));
    CSize ext = dc.GetTextExtent("Brisvane");
    // The extent depends on the font in the DC, so it is checked for being positive and not for a
    // fixed size.
    EXPECT_GT(ext.cx, 0);
    EXPECT_GT(ext.cy, 0);
}

TEST(GdiObjectTest, DestructorDeletesUnlessDetached) {
    HGDIOBJ deleted, kept;
    {
        CBrush a(RGB(1, 1, 1)), b(RGB(2, 2, 2));
        // The conversion copies the handle and leaves ownership with the brush, while Detach below
        // gives it up. After the block the first handle is dead and the second still valid.
        deleted = a;
        kept = b.Detach();
        EXPECT_EQ(GetObjectType(deleted), (DWORD)OBJ_BRUSH);
    }
    EXPECT_EQ(GetObjectType(deleted), 0u);
    EXPECT_EQ(GetObjectType(kept), (DWORD)OBJ_BRUSH);
    // Detached, so freeing it is up to the test.
    DeleteObject(kept);

    CFont font;
    // The size is in tenths of a point, so 90 means 9 points.
    EXPECT_TRUE(font.CreatePointFont(90, "Tahoma"));
    LOGFONTA lf;
    EXPECT_EQ(font.GetLogFont(&lf), (int)sizeof lf);
    // A negative height asks for the character height and not the cell height.
    EXPECT_LT(lf.lfHeight, 0);
    EXPECT_FALSE(font.Attach(GetStockObject(SYSTEM_FONT)));  // already holds one
}

TEST(GdiObjectTest, NullPointersGiveNullHandles) {
    // volatile: the compiler must not know they are null.
    CGdiObject* volatile none = nullptr;
    CWnd* volatile noWnd = nullptr;
    CDC* volatile noDC = nullptr;
    EXPECT_EQ(none->GetSafeHandle(), nullptr);
    EXPECT_EQ(noWnd->GetSafeHwnd(), nullptr);
    EXPECT_EQ(noDC->GetSafeHdc(), nullptr);
}
