// A drag source for tests: a data object that offers a file list (CF_HDROP, ANSI or
// wide) or a text, and a real OLE drag (DoDragDrop) of it onto a point of the screen,
// which the system delivers to the drop target registered for the window there.
// The thread must have initialised OLE.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace bvtest {

class TestDataObject : public IDataObject {
public:
    // A CF_HDROP block holding files (wide: the list in UTF-16, as the shell gives it).
    static TestDataObject* FileList(const std::vector<std::string>& files, bool wide) {
        size_t chars = 1;
        for (const std::string& f : files) chars += f.size() + 1;
        const size_t bytes = sizeof(DROPFILES) + chars * (wide ? sizeof(WCHAR) : 1);
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        auto* df = static_cast<DROPFILES*>(GlobalLock(h));
        df->pFiles = sizeof(DROPFILES);
        df->fWide = wide;
        char* out = reinterpret_cast<char*>(df) + sizeof(DROPFILES);
        for (const std::string& f : files) {
            for (char c : f) {
                if (wide) {
                    *reinterpret_cast<WCHAR*>(out) = static_cast<unsigned char>(c);
                    out += sizeof(WCHAR);
                } else {
                    *out++ = c;
                }
            }
            out += wide ? sizeof(WCHAR) : 1;  // the zero that ends the name
        }
        GlobalUnlock(h);
        return new TestDataObject(CF_HDROP, h);
    }
    // The same, but GetData lends the object's own block (pUnkForRelease set), as a
    // source that keeps its data does.
    static TestDataObject* LendingFileList(const std::vector<std::string>& files) {
        TestDataObject* d = FileList(files, false);
        d->m_lends = true;
        return d;
    }
    HGLOBAL Block() const { return m_data; }
    static TestDataObject* Text(const char* text) {
        const size_t n = std::strlen(text) + 1;
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
        std::memcpy(GlobalLock(h), text, n);
        GlobalUnlock(h);
        return new TestDataObject(CF_TEXT, h);
    }

    // How often a receiver took the data (GetData).
    int dataTaken = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
            *ppv = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_ref; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG n = --m_ref;
        if (!n) delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
        if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
        ++dataTaken;
        m->tymed = TYMED_HGLOBAL;
        if (m_lends) {
            m->hGlobal = m_data;
            m->pUnkForRelease = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        const SIZE_T size = GlobalSize(m_data);
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
        if (!copy) return E_OUTOFMEMORY;
        std::memcpy(GlobalLock(copy), GlobalLock(m_data), size);
        GlobalUnlock(copy);
        GlobalUnlock(m_data);
        m->hGlobal = copy;
        m->pUnkForRelease = nullptr;  // the receiver owns the copy
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
        if (!f || f->cfFormat != m_format) return DV_E_FORMATETC;
        if (!(f->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
        if (f->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** e) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        FORMATETC f = {m_format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &f, e);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    TestDataObject(CLIPFORMAT format, HGLOBAL data) : m_format(format), m_data(data) {}
    ~TestDataObject() { GlobalFree(m_data); }
    ULONG m_ref = 1;
    CLIPFORMAT m_format;
    HGLOBAL m_data;
    bool m_lends = false;
};

// Holds the (left) button for a few steps of the drag, then lets go. Keeps the
// effects the target answered on the way.
class TestDropSource : public IDropSource {
public:
    std::vector<DWORD> feedback;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
            *ppv = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD) override {
        if (escape) return DRAGDROP_S_CANCEL;
        return ++m_steps < 3 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
        feedback.push_back(effect);
        return S_OK;
    }

private:
    int m_steps = 0;
};

struct DragResult {
    HRESULT hr = E_FAIL;
    DWORD effect = DROPEFFECT_NONE;  // what the drop did
    std::vector<DWORD> feedback;     // what the target answered while dragging
};

// Drags data to the screen point (the cursor is put there) and drops it. The first
// answer of the target is in feedback[0].
inline DragResult DragAndDrop(IDataObject* data, POINT screenPoint,
                              DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK) {
    SetCursorPos(screenPoint.x, screenPoint.y);
    TestDropSource source;
    DragResult r;
    r.hr = DoDragDrop(data, &source, allowed, &r.effect);
    r.feedback = source.feedback;
    return r;
}

// The screen point at x, y of a window's client area.
inline POINT ClientToScreenPoint(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    return p;
}

}  // namespace bvtest
