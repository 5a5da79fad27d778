// Device context wrappers. CDC deletes a DC it created (CreateCompatibleDC,
// CreateDC) in its destructor; CPaintDC, CClientDC and CWindowDC end or release
// theirs. CDC::FromHandle gives a temporary wrapper that never deletes.
#pragma once
#include <appfw/gdiobject.h>

// A forward declaration is enough, as the classes below only take CWnd pointers.
class CWnd;

// Holds one HDC and forwards most calls to the GDI function of the same name. Colours, mode,
// selected objects and clipping belong to the DC itself, so two wrappers of one handle share them.
// Results are GDI's own, and setters usually return the previous value for restoring later.
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    HDC m_hDC = nullptr;

    CDC() {}
    ~CDC() override;

    // Lets a CDC be passed where an HDC is expected; ownership stays with the wrapper.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const;
    static CDC* FromHandle(HDC hDC);

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput,
                  const DEVMODEA* lpInitData);
    BOOL DeleteDC();

    // Selection: the previous object comes back as a temporary wrapper.
    CGdiObject* SelectStockObject(int nIndex);
    // Keep the returned object and select it back before destroying the new one: GDI does not
    // delete a pen, brush or font while a DC has it selected.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    // Bitmaps go only into memory DCs, and one bitmap can be in only one DC at a time.
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Works on raw handles without any wrapper. The :: is essential here and in the other
    // forwarding methods, since the plain name would find the member instead of the GDI function.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    // Null removes the clip region. GDI copies the region, so pRgn may be destroyed afterwards;
    // its coordinates are device units, not logical ones.
    int SelectClipRgn(CRgn* pRgn) {
        return ::SelectClipRgn(m_hDC, pRgn ? (HRGN)pRgn->m_hObject : nullptr);
    }
    // This and the next three getters wrap an object the DC is still using, so it must not be
    // deleted through the result.
    CPen* GetCurrentPen() const {
        return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN));
    }
    CBrush* GetCurrentBrush() const {
        return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH));
    }
    CFont* GetCurrentFont() const {
        return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT));
    }
    CBitmap* GetCurrentBitmap() const {
        return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP));
    }

    // Returns an id for RestoreDC, or 0 on failure. States form a stack: restoring one also
    // discards those saved after it, and -1 means the latest.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

    // Colours and modes.
    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    // Governs the gaps behind text, hatched brushes and broken pens: OPAQUE fills them with the
    // background colour, TRANSPARENT leaves them alone.
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    // With TA_UPDATECP, text output starts at the current position and ignores the x and y passed
    // to it.
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int SetStretchBltMode(int nMode) { return ::SetStretchBltMode(m_hDC, nMode); }
    int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetWindowOrg(int x, int y);

    // Clipping.
    int IntersectClipRect(int x1, int y1, int x2, int y2) {
        // Clipping calls of this kind can only shrink the visible area; widen it again with
        // RestoreDC or SelectClipRgn.
        return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    }
    int IntersectClipRect(LPCRECT lpRect) {
        return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int ExcludeClipRect(int x1, int y1, int x2, int y2) {
        return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    }
    int ExcludeClipRect(LPCRECT lpRect) {
        return ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // The bounding box comes in logical units; NULLREGION as result means nothing can be drawn.
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws up to but not including the end point, then makes that point the current position.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return ::LineTo(m_hDC, point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    // Closes the figure by itself and fills it with the current brush; Polyline does neither.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    // lpPolyCounts has nCount entries and lpPoints holds all the points in a row: counts {3, 4}
    // with nCount 2 read seven points.
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
        return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
    }
    // Outlined with the current pen and filled with the current brush. Right and bottom are
    // exclusive: (0, 0, 10, 10) with a one-pixel pen covers pixels 0 to 9.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) {
        return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // x3 and y3 are the width and height of the corner ellipse, not a position.
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
        return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
    }
    BOOL RoundRect(LPCRECT lpRect, POINT point) {
        return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x,
                           point.y);
    }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect) {
        return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // The first four values bound the ellipse. The last two points only set the directions of the
    // radials from its centre, so they need not lie on the curve.
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
        return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }

    // Fills and frames.
    void FillRect(LPCRECT lpRect, CBrush* pBrush) {
        ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle());
    }
    // Takes a real brush or a system colour index plus one cast to HBRUSH, such as
    // (HBRUSH)(COLOR_WINDOW + 1).
    void FillRect(LPCRECT lpRect, HBRUSH hBrush) { ::FillRect(m_hDC, lpRect, hBrush); }
    // The border is drawn with a brush, not the pen, and is one logical unit wide.
    void FrameRect(LPCRECT lpRect, CBrush* pBrush) {
        ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle());
    }
    void FrameRect(LPCRECT lpRect, HBRUSH hBrush) { ::FrameRect(m_hDC, lpRect, hBrush); }
    // Inverting the same rectangle twice restores the pixels.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) {
        return ::FillRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle());
    }
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
        return ::FrameRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle(),
                          nWidth, nHeight);
    }
    // Keeps the background colour of the DC as it was.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
        return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
    }
    // Drawn by XOR, so a second call with the same rectangle erases it.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
        return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
    }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
    // The handle travels in the LPARAM and no callback is needed for a bitmap. The image type is
    // ORed in, so nFlags should carry only DSS_ bits; hBrush matters only with DSS_MONO.
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr) {
        return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx,
                            size.cy, nFlags | DST_BITMAP);
    }
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr) {
        return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy,
                            nFlags | DST_ICON);
    }
    // dwMode decides how pMesh is read: GRADIENT_RECT entries for the two rectangle modes,
    // GRADIENT_TRIANGLE entries for the triangle mode. nMeshElements counts those entries, not
    // vertices.
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                      DWORD dwMode) {
        return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
    }

    // Bitmaps and pixels.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop) {
        // A null source suits raster operations that read no source, such as BLACKNESS or PATCOPY.
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        dwRop);
    }
    // Sizes of opposite sign in source and destination mirror the image.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop) {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc,
                            ySrc, nSrcWidth, nSrcHeight, dwRop);
    }
    // Unlike the two blits above, this one always needs a source, so pSrcDC must not be null.
    BOOL TransparentBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
        return ::TransparentBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
                                nSrcHeight, clrTransparent);
    }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    // CLR_INVALID means the point lies outside the clipping region.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
    // Returns the colour really set, which can differ from crColor when the device cannot show it
    // exactly.
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor) {
        return ::SetPixel(m_hDC, point.x, point.y, crColor);
    }

    // Text.
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) {
        return ::TextOutA(m_hDC, x, y, lpszString, nCount);
    }
    BOOL TextOut(int x, int y, LPCSTR lpszString);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                    LPINT lpDxWidths) {
        return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    // DT_CALCRECT draws nothing and writes the needed size into lpRect, so pass a copy if the
    // original is still wanted.
    int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
        return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(LPCSTR lpszString, LPRECT lpRect, UINT nFormat) {
        // -1 makes the system count up to the terminating zero.
        return DrawText(lpszString, -1, lpRect, nFormat);
    }
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
    CSize GetTextExtent(LPCSTR lpszString) const;
    BOOL GetTextMetrics(LPTEXTMETRICA lpMetrics) const {
        return ::GetTextMetricsA(m_hDC, lpMetrics);
    }
    int GetTextFace(int nCount, LPSTR lpszFacename) const {
        return ::GetTextFaceA(m_hDC, nCount, lpszFacename);
    }

    // Coordinates.
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
    // Converts in place. A RECT can be passed as two points with nCount 2; the default of 1 would
    // convert only its top left corner.
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
};

// For use inside a WM_PAINT handler only: painting is clipped to the update region, and WM_PAINT
// keeps coming until that region is validated.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // Public so that handlers can read rcPaint and limit drawing to the damaged part.
    PAINTSTRUCT m_ps;

protected:
    // Kept because ending the paint needs the window as well as m_ps.
    HWND m_hWnd;
};

// Client area DC for drawing outside WM_PAINT, with its origin at the client area's top left
// corner.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

// Covers the whole window including caption and borders, so its origin is the window's corner
// rather than the client area's.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
