// GDI object wrappers. A wrapper deletes the object it holds when destroyed;
// Detach first to keep it. Temporary wrappers (FromHandle, CDC::SelectObject
// results) never delete and are freed by the framework at idle time or when the
// outermost message handler returns.
#pragma once
#include <appfw/object.h>
#include <appfw/types.h>

class CBitmap;
class CDC;

// The creation calls in the derived classes follow one path: the Win32 function makes the object
// and Attach hands its handle to this wrapper, which then owns it. GDI will not delete a pen or
// brush that is still selected into a DC, so select the old object back before the wrapper goes.
class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    // The derived classes add no storage: their typed operators just cast this handle. Nothing
    // checks the kind at that point.
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() {}
    ~CGdiObject() override;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const;

    // The permanent wrapper is never found by handle; this gives a temporary one
    // of the right class (CPen, CBrush, ...) for any GDI handle.
    static CGdiObject* FromHandle(HGDIOBJ hObject);

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // Returns the number of bytes written, or 0 on failure. With a null buffer it returns the size
    // needed.
    int GetObject(int nCount, LPVOID lpObject) const {
        return ::GetObjectA(m_hObject, nCount, lpObject);
    }
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() {}
    // A constructor cannot return the result of CreatePen, so check the handle afterwards or call
    // CreatePen on an empty wrapper.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    // The cast is unchecked, so hPen must really be a pen handle. The same holds for the
    // FromHandle of the other classes here.
    static CPen* FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }
    operator HPEN() const { return (HPEN)m_hObject; }
    // Width 0 gives a one-pixel line whatever the mapping mode. The dashed and dotted styles need
    // a width of 1 or less; wider pens draw solid.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
    int GetLogPen(LOGPEN* pLogPen) { return ::GetObjectA(m_hObject, sizeof(LOGPEN), pLogPen); }
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() {}
    // Explicit because COLORREF is a plain integer, which would otherwise turn into a brush
    // unnoticed.
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    static CBrush* FromHandle(HBRUSH hBrush) {
        return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
    }
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor) {
        return Attach(::CreateHatchBrush(nIndex, crColor));
    }
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
        return Attach(::CreateBrushIndirect(lpLogBrush));
    }
    // Makes a brush of its own instead of using GetSysColorBrush, whose brushes belong to the
    // system and must not be deleted. The colour is read once, so after a system colour change the
    // brush has to be made again.
    BOOL CreateSysColorBrush(int nIndex) {
        return Attach(::CreateSolidBrush(::GetSysColor(nIndex)));
    }
    int GetLogBrush(LOGBRUSH* pLogBrush) {
        return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), pLogBrush);
    }
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() {}
    static CFont* FromHandle(HFONT hFont) {
        return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
    }
    operator HFONT() const { return (HFONT)m_hObject; }
    // A missing face is no failure: GDI picks the nearest match when the font is selected.
    // Negative lfHeight asks for character height, positive for cell height.
    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont) {
        return Attach(::CreateFontIndirectA(lpLogFont));
    }
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                    LPCSTR lpszFacename) {
        return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                    bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                    nQuality, nPitchAndFamily, lpszFacename));
    }
    // nPointSize is in tenths of a point, as the dialog editors give it.
    BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC = nullptr);
    int GetLogFont(LOGFONTA* pLogFont) {
        return ::GetObjectA(m_hObject, sizeof(LOGFONTA), pLogFont);
    }
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() {}
    static CBitmap* FromHandle(HBITMAP hBitmap) {
        return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
    }
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    // From the current resource handle (AfxGetResourceHandle).
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    // The null instance makes Windows look among its own predefined bitmaps (OBM_ numbers), so the
    // resource handle plays no part.
    BOOL LoadOEMBitmap(UINT nIDBitmap) {
        return Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(nIDBitmap)));
    }
    // Rows in lpBits are padded to 16 bits: a 17-pixel row at 1 bit per pixel takes 4 bytes, not
    // 3. With null lpBits the contents are undefined.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    // Give the DC that will finally be drawn to. A new memory DC holds a 1 x 1 monochrome bitmap,
    // so a bitmap compatible with it is monochrome too.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) { return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap); }
    CSize GetBitmapDimension() const;
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() {}
    static CRgn* FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }
    operator HRGN() const { return (HRGN)m_hObject; }
    // The right and bottom edges are left out: for (0, 0, 10, 10), PtInRegion(9, 9) is true and
    // PtInRegion(10, 5) is false.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) {
        return Attach(::CreateRectRgn(x1, y1, x2, y2));
    }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) {
        return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
    }
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
        return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
    }
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
        return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
    }
    // Writes into the region already held here, so create one first, for instance an empty
    // CreateRectRgn(0, 0, 0, 0). The result is a region type, not a BOOL: ERROR (0) is failure,
    // while NULLREGION (1) is a success with an empty result.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
        return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->GetSafeHandle(),
                            (HRGN)pRgn2->GetSafeHandle(), nCombineMode);
    }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
    BOOL PtInRegion(POINT pt) const { return ::PtInRegion((HRGN)m_hObject, pt.x, pt.y); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
    // Reshapes the existing region in place and keeps its handle, so a region must have been
    // created before.
    BOOL SetRectRgn(int x1, int y1, int x2, int y2) {
        return ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2);
    }
};
