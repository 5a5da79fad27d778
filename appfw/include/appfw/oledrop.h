// OLE drag and drop, receiving side.
//
// COleDataObject wraps the IDataObject a drag offers. COleDropTarget registers one
// window with the system (RegisterDragDrop) and turns the system's IDropTarget calls
// into its virtual operations, with points in that window's client coordinates.
// The registration ends with Revoke, with the destructor, or by itself when the
// window is destroyed: the system never keeps a pointer to a target whose window
// is gone (nor, in a module, to a target whose library was unloaded).
//
// The thread must have initialised OLE (OleInitialize) before Register.
#pragma once
#include <appfw/cmdtarget.h>
#include <appfw/types.h>

#include <ole2.h>

class CWnd;

// A set of DROPEFFECT_* bits.
typedef DWORD DROPEFFECT;

class COleDataObject {
public:
    COleDataObject() {}
    ~COleDataObject() { Release(); }

    // Takes lpDataObject; with bAutoRelease it is released by Release or the destructor.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    // The wrapped object (null when none), AddRef'ed for the caller with bAddRef.
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

    // Whether the object offers cfFormat (by default on an HGLOBAL, content aspect).
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
    // The data in a storage medium the caller frees with ReleaseStgMedium.
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    // The data as a global memory block that belongs to the caller (GlobalFree), a
    // copy when the object keeps its own; null when it cannot be had.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

private:
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    LPDATAOBJECT m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = FALSE;
};

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;

    // What a drag over the window may do; the answers are masked by what the source
    // allows. pWnd is the registered window's object.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                   CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                  CPoint point);
    // The drop itself: TRUE when the data was taken.
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                        CPoint point);
    // Called first on a drop; (DROPEFFECT)-1, the default, hands the drop to OnDrop.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // Asked before OnDragEnter/OnDragOver; an answer other than DROPEFFECT_NONE is
    // taken as the answer of the move. The default never scrolls.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // Registers pWnd's window; FALSE when this target is registered already, the
    // window does not exist or the system refuses (one target a window).
    virtual BOOL Register(CWnd* pWnd);
    // Ends the registration; nothing when there is none.
    virtual void Revoke();

    // The registered window, null when none.
    HWND GetRegisteredWindow() const { return m_hWnd; }
    // The interface the system was given (not AddRef'ed): what OLE calls on a drag.
    LPDROPTARGET GetDropTargetInterface() { return &m_xDropTarget; }

protected:
    HWND m_hWnd = nullptr;

private:
    // The object the system holds. Its lifetime is its owner's; the count only
    // tells how many references the system still keeps.
    struct XDropTarget : public IDropTarget {
        COleDropTarget* m_pOwner = nullptr;
        ULONG m_cRef = 0;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                            DWORD* pdwEffect) override;
        HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT STDMETHODCALLTYPE DragLeave() override;
        HRESULT STDMETHODCALLTYPE Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                       DWORD* pdwEffect) override;
    };
    friend struct XDropTarget;

    CPoint ClientPoint(POINTL pt) const;
    DROPEFFECT AnswerMove(bool bEnter, DWORD grfKeyState, POINTL pt, DWORD allowed);
    static LRESULT CALLBACK WindowGoneProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR uIdSubclass, DWORD_PTR dwRefData);

    XDropTarget m_xDropTarget;
    COleDataObject m_dragData;  // the object of the drag in progress
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};
