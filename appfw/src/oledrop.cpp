// OLE drop target and data object over the system's drag and drop.
#include <appfw/appfw.h>
#include <appfw/oledrop.h>

#include <cstring>

// ---- COleDataObject ----

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease) {
    // Drops the former object first. With bAutoRelease this object takes over a reference the
    // caller already holds; no AddRef happens here.
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// Hands the pointer out without releasing it, so a reference held for auto-release becomes the
// caller's to release.
LPDATAOBJECT COleDataObject::Detach() {
    LPDATAOBJECT p = m_lpDataObject;
    m_lpDataObject = nullptr;
    m_bAutoRelease = FALSE;
    return p;
}

void COleDataObject::Release() {
    if (m_lpDataObject && m_bAutoRelease) m_lpDataObject->Release();
    m_lpDataObject = nullptr;
    m_bAutoRelease = FALSE;
}

// With bAddRef the caller gets a reference of its own; without it the pointer is borrowed and
// lasts while this object holds it.
LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef) {
    if (m_lpDataObject && bAddRef) m_lpDataObject->AddRef();
    return m_lpDataObject;
}

// A caller's FORMATETC supplies aspect, index and medium, but cfFormat replaces the format stored
// in it. The default asks for the whole content (index -1) in global memory.
static FORMATETC FormatFor(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    if (lpFormatEtc) {
        FORMATETC f = *lpFormatEtc;
        f.cfFormat = cfFormat;
        return f;
    }
    FORMATETC f = {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return f;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    if (!m_lpDataObject) return FALSE;
    FORMATETC f = FormatFor(cfFormat, lpFormatEtc);
    return m_lpDataObject->QueryGetData(&f) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium,
                             LPFORMATETC lpFormatEtc) {
    if (!m_lpDataObject || !lpStgMedium) return FALSE;
    FORMATETC f = FormatFor(cfFormat, lpFormatEtc);
    // Cleared so that after a failed GetData the medium names no storage to free.
    std::memset(lpStgMedium, 0, sizeof(*lpStgMedium));
    return m_lpDataObject->GetData(&f, lpStgMedium) == S_OK;
}

// A non-null result belongs to the caller, who must free it, whether it is the source's block or a
// copy.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
    FORMATETC f = FormatFor(cfFormat, lpFormatEtc);
    // Overrides the medium in a caller's FORMATETC, because the code below can read global memory
    // and nothing else.
    f.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium;
    if (!GetData(cfFormat, &medium, &f)) return nullptr;
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A null pUnkForRelease means the receiver owns the medium, so the block passes on without
    // ReleaseStgMedium.
    if (!medium.pUnkForRelease) return medium.hGlobal;  // ours already

    // The source keeps the block: hand out a copy of our own.
    HGLOBAL copy = nullptr;
    const SIZE_T size = GlobalSize(medium.hGlobal);
    const void* from = GlobalLock(medium.hGlobal);
    if (from) {
        // An empty block still gets one byte, since a movable block of size 0 could not be locked.
        copy = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
        if (void* to = copy ? GlobalLock(copy) : nullptr) {
            std::memcpy(to, from, size);
            GlobalUnlock(copy);
        } else if (copy) {
            GlobalFree(copy);
            copy = nullptr;
        }
        GlobalUnlock(medium.hGlobal);
    }
    // Must follow the copying, as it may free the source's block.
    ReleaseStgMedium(&medium);
    return copy;
}

// ---- COleDropTarget ----

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

COleDropTarget::COleDropTarget() { m_xDropTarget.m_pOwner = this; }

// The system and the window's subclass hold pointers into this object, so both must be undone
// before it goes.
COleDropTarget::~COleDropTarget() { COleDropTarget::Revoke(); }

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

// The value -1 means not handled and makes Drop go on to OnDrop.
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return (DROPEFFECT)-1;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

// A result other than DROPEFFECT_NONE makes AnswerMove skip OnDragEnter or OnDragOver for that
// move.
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

// A target serves one window at a time. OLE must be initialised on the thread, or RegisterDragDrop
// fails. m_hWnd is set last, so a failure at either step leaves the target unregistered.
BOOL COleDropTarget::Register(CWnd* pWnd) {
    HWND hWnd = pWnd->GetSafeHwnd();
    if (m_hWnd || !hWnd || !::IsWindow(hWnd)) return FALSE;
    if (FAILED(::RegisterDragDrop(hWnd, &m_xDropTarget))) return FALSE;
    // Revoke before the window goes, whoever destroys it.
    if (!::SetWindowSubclass(hWnd, WindowGoneProc, reinterpret_cast<UINT_PTR>(this), 0)) {
        ::RevokeDragDrop(hWnd);
        return FALSE;
    }
    m_hWnd = hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!m_hWnd) return;
    HWND hWnd = m_hWnd;
    // Cleared first, so a nested Revoke returns at once and drag callbacks refuse.
    m_hWnd = nullptr;
    if (::IsWindow(hWnd)) {
        ::RemoveWindowSubclass(hWnd, WindowGoneProc, reinterpret_cast<UINT_PTR>(this));
        ::RevokeDragDrop(hWnd);
    }
    m_dragData.Release();
    m_lastEffect = DROPEFFECT_NONE;
}

LRESULT CALLBACK COleDropTarget::WindowGoneProc(HWND hWnd, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR uIdSubclass, DWORD_PTR) {
    // WM_NCDESTROY is the last message a window gets, and its handle is still valid here. Revoke
    // removes this subclass, after which the message still travels on to the remaining procedures.
    if (message == WM_NCDESTROY) reinterpret_cast<COleDropTarget*>(uIdSubclass)->Revoke();
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

CPoint COleDropTarget::ClientPoint(POINTL pt) const {
    POINT p = {pt.x, pt.y};
    ::ScreenToClient(m_hWnd, &p);
    return CPoint(p);
}

// Gives the effect for one mouse move. OnDragScroll is asked first, and its answer is returned
// unmasked; otherwise the enter or over handler decides, limited to what the source allows. If the
// source allows copy and link (1 | 4) and the handler says move (2), the result is 0, no drop.
DROPEFFECT COleDropTarget::AnswerMove(bool bEnter, DWORD grfKeyState, POINTL pt, DWORD allowed) {
    CWnd* pWnd = CWnd::FromHandle(m_hWnd);
    const CPoint point = ClientPoint(pt);
    DROPEFFECT effect = OnDragScroll(pWnd, grfKeyState, point);
    if (effect == DROPEFFECT_NONE) {
        effect = bEnter ? OnDragEnter(pWnd, &m_dragData, grfKeyState, point)
                        : OnDragOver(pWnd, &m_dragData, grfKeyState, point);
        effect &= allowed;
    }
    // Drop uses this as its default action, and scrolling is not one.
    m_lastEffect = effect & ~DROPEFFECT_SCROLL;
    return effect;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *ppv = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The count does not control lifetime: this object is a member of its COleDropTarget, and reaching
// zero deletes nothing.
ULONG STDMETHODCALLTYPE COleDropTarget::XDropTarget::AddRef() { return ++m_cRef; }

ULONG STDMETHODCALLTYPE COleDropTarget::XDropTarget::Release() { return m_cRef ? --m_cRef : 0; }

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObj,
                                                                 DWORD grfKeyState, POINTL pt,
                                                                 DWORD* pdwEffect) {
    if (!pdwEffect) return E_INVALIDARG;
    COleDropTarget* t = m_pOwner;
    if (!t->m_hWnd || !pDataObj) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    // The system's pointer is lent for the call. This reference keeps the data alive through the
    // drag, and m_dragData releases it later. On entry *pdwEffect holds the allowed effects, on
    // return the answer.
    pDataObj->AddRef();
    t->m_dragData.Attach(pDataObj, TRUE);
    *pdwEffect = t->AnswerMove(true, grfKeyState, pt, *pdwEffect);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt,
                                                                DWORD* pdwEffect) {
    if (!pdwEffect) return E_INVALIDARG;
    COleDropTarget* t = m_pOwner;
    // DragOver receives no data object, so it depends on the one kept by DragEnter and refuses the
    // drop without it.
    if (!t->m_hWnd || !t->m_dragData.GetIDataObject(FALSE)) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    *pdwEffect = t->AnswerMove(false, grfKeyState, pt, *pdwEffect);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::DragLeave() {
    COleDropTarget* t = m_pOwner;
    if (t->m_hWnd) t->OnDragLeave(CWnd::FromHandle(t->m_hWnd));
    t->m_dragData.Release();
    // Reset so that the next drag does not inherit this one's default effect.
    t->m_lastEffect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::Drop(IDataObject* pDataObj,
                                                            DWORD grfKeyState, POINTL pt,
                                                            DWORD* pdwEffect) {
    if (!pdwEffect) return E_INVALIDARG;
    COleDropTarget* t = m_pOwner;
    // The parameter serves both ways: the allowed effects are saved before it is preset to none,
    // which the early return and a failed OnDrop then report.
    const DWORD allowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    if (!t->m_hWnd || !pDataObj) {
        t->m_dragData.Release();
        return S_OK;
    }
    // The data object of the drop is the one to read, whatever the drag began with.
    pDataObj->AddRef();
    t->m_dragData.Attach(pDataObj, TRUE);
    // The last answer of the drag is the default, asked again when none came before.
    DROPEFFECT dropDefault = t->m_lastEffect & allowed;
    // If the last answer was move but copy alone is allowed now, the mask leaves 0 and the
    // drag-over handler is asked again.
    if (dropDefault == DROPEFFECT_NONE)
        dropDefault = t->AnswerMove(false, grfKeyState, pt, allowed);
    // AnswerMove returns its effect with the scroll bit still in it; only m_lastEffect was
    // stripped.
    dropDefault &= ~DROPEFFECT_SCROLL;

    CWnd* pWnd = CWnd::FromHandle(t->m_hWnd);
    const CPoint point = t->ClientPoint(pt);
    // Asked even when no default effect was agreed, so OnDropEx may still accept with one of the
    // allowed effects.
    const DROPEFFECT ex = t->OnDropEx(pWnd, &t->m_dragData, dropDefault, allowed, point);
    if (ex != (DROPEFFECT)-1) {
        *pdwEffect = ex & allowed;
    } else if (dropDefault != DROPEFFECT_NONE) {
        if (t->OnDrop(pWnd, &t->m_dragData, dropDefault, point)) *pdwEffect = dropDefault;
    } else {
        // Nothing was agreed, so the drop ends like a drag that left, and the handler can remove
        // its feedback.
        t->OnDragLeave(pWnd);
    }
    t->m_dragData.Release();
    t->m_lastEffect = DROPEFFECT_NONE;
    return S_OK;
}
