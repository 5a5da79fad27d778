/*
 * Wraps GDI device contexts. A CDC holds one handle, taken in through Attach, and its destructor
 * deletes whatever handle is still there. The paint, client and window DCs get their handle from a
 * window in the constructor and must give it back with the matching call in their own destructor,
 * before ~CDC runs. Selecting an object returns the one it replaced, so that the caller can put it
 * back before the new one is destroyed.
 */
#include "internal.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC() {
    if (m_hDC) ::DeleteDC(AfxTake(m_hDC));
}

HDC CDC::GetSafeHdc() const { return reinterpret_cast<uintptr_t>(this) == 0 ? nullptr : m_hDC; }

static CObject* NewTempDC(void* h) {
    CDC* p = new CDC;
    p->m_hDC = (HDC)h;
    return p;
}

CDC* CDC::FromHandle(HDC hDC) {
    if (!hDC) return nullptr;
    return static_cast<CDC*>(AfxGetTempObject(kTempDC, hDC, NewTempDC));
}

BOOL CDC::Attach(HDC hDC) {
    // Refusing null turns a failed system create call into FALSE for the callers below. An object
    // that already holds a DC keeps it, so call DeleteDC or Detach before attaching another.
    if (!hDC || m_hDC) return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach() { return AfxTake(m_hDC); }

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC->GetSafeHdc())); }

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput,
                   const DEVMODEA* lpInitData) {
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    return ::DeleteDC(AfxTake(m_hDC));
}

static CGdiObject* SelectInto(HDC hDC, HGDIOBJ hObject) {
    // A null object selects nothing and returns null. Otherwise GDI returns the replaced object,
    // which is of the same kind as the new one; the casts in the typed overloads below depend on
    // that.
    return hObject ? CGdiObject::FromHandle(::SelectObject(hDC, hObject)) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    return SelectInto(m_hDC, ::GetStockObject(nIndex));
}
CPen* CDC::SelectObject(CPen* pPen) {
    return static_cast<CPen*>(SelectInto(m_hDC, pPen->GetSafeHandle()));
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
    return static_cast<CBrush*>(SelectInto(m_hDC, pBrush->GetSafeHandle()));
}
CFont* CDC::SelectObject(CFont* pFont) {
    return static_cast<CFont*>(SelectInto(m_hDC, pFont->GetSafeHandle()));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return static_cast<CBitmap*>(SelectInto(m_hDC, pBitmap->GetSafeHandle()));
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
    return SelectInto(m_hDC, pObject->GetSafeHandle());
}

CPoint CDC::SetViewportOrg(int x, int y) {
    // The old origin is returned for restoring later. Since pt starts zeroed, a failed call yields
    // (0, 0), which cannot be told from a real origin there. The three functions below work the
    // same way.
    POINT pt = {};
    ::SetViewportOrgEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    POINT pt = {};
    ::SetWindowOrgEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::MoveTo(int x, int y) {
    POINT pt = {};
    ::MoveToEx(m_hDC, x, y, &pt);
    return pt;
}

CPoint CDC::GetCurrentPosition() const {
    POINT pt = {};
    ::GetCurrentPositionEx(m_hDC, &pt);
    return pt;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    // An opaque text call without text paints just the rectangle in the background colour, so no
    // brush has to be created. The DC's previous background colour is put back afterwards.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    RECT rc = {x, y, x + cx, y + cy};
    FillSolidRect(&rc, clr);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // The upper and left edges stop one pixel short, which leaves the two shared corners to
    // clrBottomRight. For a 10 by 5 box at (0, 0) the top edge covers x 0 to 8, the left edge y 0
    // to 3, the right edge all of x = 9 and the bottom edge all of y = 4.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString) {
    return ::TextOutA(m_hDC, x, y, lpszString, (int)std::strlen(lpszString));
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
    SIZE size = {};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(LPCSTR lpszString) const {
    return GetTextExtent(lpszString, (int)std::strlen(lpszString));
}

// ---- window DCs ----

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming back.
    // m_ps has to live as long as the object because EndPaint needs the same data.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    if (m_hDC) {
        ::EndPaint(m_hWnd, &m_ps);
        // Cleared because ~CDC runs next and would call DeleteDC on a handle that EndPaint has
        // already given back.
        m_hDC = nullptr;
    }
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
    // ReleaseDC needs the window the DC came from, which is why m_hWnd is kept from the
    // constructor.
    if (m_hDC) ::ReleaseDC(m_hWnd, AfxTake(m_hDC));
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, AfxTake(m_hDC));
}
