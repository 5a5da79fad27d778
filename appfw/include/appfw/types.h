// Value types over the platform's POINT, SIZE and RECT.
#pragma once
#include <windows.h>

// Thin classes derived from the platform's POINT, SIZE and RECT, adding constructors, arithmetic
// and comparison but no data members, so their objects can go straight to calls that expect the
// plain structures. Points and sizes combine by component: a point moved by a size is a point, and
// the difference of two points is a size. Rectangle work is partly done here and partly forwarded
// to the platform's rectangle functions. Edges are stored exactly as given, so a rectangle may be
// inverted until NormalizeRect is called.
class CSize;
class CRect;

// may_alias: CRect hands out its corners as CPoint references.
class __attribute__((__may_alias__)) CPoint : public POINT {
public:
    CPoint() {
        x = 0;
        y = 0;
    }
    CPoint(int initX, int initY) {
        x = initX;
        y = initY;
    }
    CPoint(POINT pt) {
        x = pt.x;
        y = pt.y;
    }
    // Explicit, so a SIZE does not turn into a point unnoticed; the constructor from POINT is
    // implicit.
    explicit CPoint(SIZE sz) {
        x = sz.cx;
        y = sz.cy;
    }
    // Unpacks a packed coordinate pair, x in the low word and y in the high word. The casts to
    // short keep the sign, which matters for positions left of or above the origin: 0xFFF60014
    // gives x = 20, y = -10, where unsigned words would give y = 65526.
    explicit CPoint(LPARAM dwPoint) {
        x = (short)LOWORD(dwPoint);
        y = (short)HIWORD(dwPoint);
    }

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(POINT pt) {
        x += pt.x;
        y += pt.y;
    }
    void Offset(SIZE sz) {
        x += sz.cx;
        y += sz.cy;
    }
    void SetPoint(int X, int Y) {
        x = X;
        y = Y;
    }

    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
    void operator+=(SIZE sz) {
        x += sz.cx;
        y += sz.cy;
    }
    void operator-=(SIZE sz) {
        x -= sz.cx;
        y -= sz.cy;
    }
    void operator+=(POINT pt) {
        x += pt.x;
        y += pt.y;
    }
    void operator-=(POINT pt) {
        x -= pt.x;
        y -= pt.y;
    }
    CPoint operator+(SIZE sz) const { return CPoint(x + sz.cx, y + sz.cy); }
    CPoint operator-(SIZE sz) const { return CPoint(x - sz.cx, y - sz.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    // Only declared here because CSize is still an incomplete type; the body has to follow its
    // definition.
    inline CSize operator-(POINT pt) const;
};

class CSize : public SIZE {
public:
    CSize() {
        cx = 0;
        cy = 0;
    }
    CSize(int initCX, int initCY) {
        cx = initCX;
        cy = initCY;
    }
    CSize(SIZE sz) {
        cx = sz.cx;
        cy = sz.cy;
    }
    explicit CSize(POINT pt) {
        cx = pt.x;
        cy = pt.y;
    }

    bool operator==(SIZE sz) const { return cx == sz.cx && cy == sz.cy; }
    bool operator!=(SIZE sz) const { return !(*this == sz); }
    void operator+=(SIZE sz) {
        cx += sz.cx;
        cy += sz.cy;
    }
    void operator-=(SIZE sz) {
        cx -= sz.cx;
        cy -= sz.cy;
    }
    void SetSize(int CX, int CY) {
        cx = CX;
        cy = CY;
    }
    CSize operator+(SIZE sz) const { return CSize(cx + sz.cx, cy + sz.cy); }
    CSize operator-(SIZE sz) const { return CSize(cx - sz.cx, cy - sz.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

inline CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& rc) { ::CopyRect(this, &rc); }
    CRect(LPCRECT prc) { ::CopyRect(this, prc); }
    // Builds the far corner from origin plus extent: (10, 20) with size 30 by 40 gives right = 40
    // and bottom = 60.
    CRect(POINT pt, SIZE sz) {
        left = pt.x;
        top = pt.y;
        right = pt.x + sz.cx;
        bottom = pt.y + sz.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) {
        left = topLeft.x;
        top = topLeft.y;
        right = bottomRight.x;
        bottom = bottomRight.y;
    }

    // Signed: negative while left is greater than right, as Height is while top is greater than
    // bottom.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // References into the rectangle, so that &rc.TopLeft() can be handed to
    // point-mapping calls as usual; POINT is two LONGs like left/top.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    // Aliases right and bottom in place, so writing through the result moves that corner. The
    // reference is valid only as long as the rectangle.
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction towards zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty, which accepts any rectangle without positive width and height:
    // (5, 5, 5, 5) is empty but not null.
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // The left and top edges count as inside, the right and bottom edges do not. An inverted
    // rectangle contains no point.
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }
    BOOL EqualRect(LPCRECT prc) const { return ::EqualRect(this, prc); }

    void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT prc) { ::CopyRect(this, prc); }

    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT pt) { ::OffsetRect(this, pt.x, pt.y); }
    void OffsetRect(SIZE sz) { ::OffsetRect(this, sz.cx, sz.cy); }
    // The far edge must be set first, because Height() still needs the old top. With top 10,
    // bottom 30 and y 50, bottom becomes 70 and then top 50; the other order would leave bottom at
    // 30. MoveToX depends on the same order.
    void MoveToY(int y) {
        bottom = Height() + y;
        top = y;
    }
    void MoveToX(int x) {
        right = Width() + x;
        left = x;
    }
    void MoveToXY(int x, int y) {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }

    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE sz) { ::InflateRect(this, sz.cx, sz.cy); }
    // The argument holds four separate margins, not an area: {1, 2, 3, 4} turns (10, 10, 20, 20)
    // into (9, 8, 23, 24).
    void InflateRect(LPCRECT prc) {
        left -= prc->left;
        top -= prc->top;
        right += prc->right;
        bottom += prc->bottom;
    }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(SIZE sz) { ::InflateRect(this, -sz.cx, -sz.cy); }
    void DeflateRect(LPCRECT prc) {
        left += prc->left;
        top += prc->top;
        right -= prc->right;
        bottom -= prc->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) {
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }

    // Swaps each inverted pair of edges on its own, for instance after a drag up or to the left.
    // PtInRect and the intersection and union calls need ordered edges to give useful results.
    void NormalizeRect() {
        if (left > right) {
            LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }
    // Returns FALSE and leaves this rectangle all zero when the two do not overlap.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    // An empty source is ignored, so uniting with one yields the other rectangle unchanged.
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    // Trims a only where b spans it completely in one direction. From (0, 0, 10, 10), removing (5,
    // 0, 10, 10) leaves (0, 0, 5, 10), but removing (5, 5, 10, 10) leaves a whole, since the rest
    // would not be a rectangle.
    BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }
    void operator+=(POINT pt) { OffsetRect(pt); }
    void operator+=(SIZE sz) { OffsetRect(sz); }
    // The operand's type picks the meaning: a point or size shifts the rectangle, a rectangle
    // pointer grows it by margins.
    void operator+=(LPCRECT prc) { InflateRect(prc); }
    void operator-=(POINT pt) { ::OffsetRect(this, -pt.x, -pt.y); }
    void operator-=(SIZE sz) { ::OffsetRect(this, -sz.cx, -sz.cy); }
    void operator-=(LPCRECT prc) { DeflateRect(prc); }
    void operator&=(const RECT& rc) { ::IntersectRect(this, this, &rc); }
    void operator|=(const RECT& rc) { ::UnionRect(this, this, &rc); }
    CRect operator+(POINT pt) const {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const {
        CRect r(*this);
        r -= pt;
        return r;
    }
    CRect operator+(SIZE sz) const {
        CRect r(*this);
        r.OffsetRect(sz);
        return r;
    }
    CRect operator-(SIZE sz) const {
        CRect r(*this);
        r -= sz;
        return r;
    }
    CRect operator&(const RECT& rc) const {
        CRect r;
        ::IntersectRect(&r, this, &rc);
        return r;
    }
    CRect operator|(const RECT& rc) const {
        CRect r;
        ::UnionRect(&r, this, &rc);
        return r;
    }
};
