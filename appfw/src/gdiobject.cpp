/*
 * Wraps GDI handles in objects that delete them on destruction. The creation methods pass the new
 * handle through Attach, which rejects null and so turns a failed GDI call into FALSE.
 * DeleteObject empties the wrapper before it deletes, so the destructor can run after an explicit
 * call. A bare handle gets a temporary wrapper from FromHandle, whose class follows the handle's
 * GDI type.
 */
#include "internal.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

HGDIOBJ CGdiObject::GetSafeHandle() const {
    return reinterpret_cast<uintptr_t>(this) == 0 ? nullptr : m_hObject;
}

static CObject* NewTempGdi(void* h) {
    CGdiObject* p;
    switch (::GetObjectType((HGDIOBJ)h)) {
    // Pens made by ExtCreatePen report a type of their own, but share the CPen wrapper.
    case OBJ_PEN:
    case OBJ_EXTPEN:
        p = new CPen;
        break;
    case OBJ_BRUSH:
        p = new CBrush;
        break;
    case OBJ_FONT:
        p = new CFont;
        break;
    case OBJ_BITMAP:
        p = new CBitmap;
        break;
    case OBJ_REGION:
        p = new CRgn;
        break;
    // Other types, and handles GDI does not recognise, get the base wrapper, so the caller
    // receives an object either way.
    default:
        p = new CGdiObject;
        break;
    }
    p->m_hObject = (HGDIOBJ)h;
    return p;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
    if (!hObject) return nullptr;
    return static_cast<CGdiObject*>(AfxGetTempObject(kTempGdi, hObject, NewTempGdi));
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject || m_hObject) return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return AfxTake(m_hObject); }

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(AfxTake(m_hObject));
}

// Stock objects belong to the system; the DeleteObject call that the destructor later makes on one
// does no harm.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    return Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle()));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
    HDC hDC = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    // The size is in tenths of a point, hence 72 * 10 = 720 units to the inch. At 96 dpi a size of
    // 90 gives 90 * 96 / 720 = 12, stored as -12; the minus sign asks for character height instead
    // of cell height.
    lf.lfHeight = -MulDiv(nPointSize, ::GetDeviceCaps(hDC, LOGPIXELSY), 720);
    lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    if (!pDC) ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

CSize CBitmap::GetBitmapDimension() const {
    // Stays 0 by 0 unless a dimension was assigned to the bitmap; this is not its size in pixels.
    SIZE size = {};
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
    return size;
}
