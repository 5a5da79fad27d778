// Stands in for the system's URL history object: ClearHistory counts its calls in the
// registry and succeeds unless the registry asks it to fail; every other operation
// answers E_NOTIMPL.
#include <windows.h>
#include <objbase.h>
#include <urlhist.h>
#include <shlguid.h>

#include "urlhistory_standin.h"

namespace {

// Living History objects, counted by their constructor and destructor and read by DllCanUnloadNow.
// The static factory is not counted.
LONG g_objects = 0;

// The count lives in the registry so that it outlasts the process that loaded this DLL and another
// process can read it. When the key cannot be opened the call goes uncounted.
void CountClear() {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, URLHISTORY_STANDIN_KEY, 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    // Stays 0 when the value does not exist yet, so the first ClearHistory stores 1.
    DWORD count = 0, size = sizeof(count);
    RegQueryValueExA(key, URLHISTORY_STANDIN_CLEARS, nullptr, nullptr,
                     reinterpret_cast<BYTE*>(&count), &size);
    ++count;
    RegSetValueExA(key, URLHISTORY_STANDIN_CLEARS, 0, REG_DWORD, reinterpret_cast<BYTE*>(&count),
                   sizeof(count));
    RegCloseKey(key);
}

bool ClearShouldFail() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, URLHISTORY_STANDIN_KEY, 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return false;
    DWORD fail = 0, size = sizeof(fail);
    RegQueryValueExA(key, URLHISTORY_STANDIN_FAIL, nullptr, nullptr, reinterpret_cast<BYTE*>(&fail),
                     &size);
    RegCloseKey(key);
    return fail != 0;
}

class History : public IUrlHistoryStg2 {
public:
    History() { InterlockedIncrement(&g_objects); }
    virtual ~History() { InterlockedDecrement(&g_objects); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // One pointer serves all three IDs, because IUrlHistoryStg2 derives from IUrlHistoryStg
        // and that from IUnknown.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IUrlHistoryStg) ||
            IsEqualIID(iid, IID_IUrlHistoryStg2)) {
            *out = static_cast<IUrlHistoryStg2*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local because m_refs is gone once the object has deleted
        // itself.
        const LONG refs = InterlockedDecrement(&m_refs);
        if (!refs) delete this;
        return refs;
    }

    HRESULT STDMETHODCALLTYPE AddUrl(LPCOLESTR, LPCOLESTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeleteUrl(LPCOLESTR, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryUrl(LPCOLESTR, DWORD, LPSTATURL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToObject(LPCOLESTR, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumUrls(IEnumSTATURL**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddUrlAndNotify(LPCOLESTR, LPCOLESTR, DWORD, WINBOOL,
                                              IOleCommandTarget*, IUnknown*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearHistory() override {
        CountClear();
        return ClearShouldFail() ? E_NOTIMPL : S_OK;
    }

private:
    // Starts with the creator's own reference, which CreateInstance gives back.
    LONG m_refs = 1;
};

class Factory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object that must never be deleted, so the counts are fixed and
    // QueryInterface need not call AddRef.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The new object starts at 1. A supported interface raises that to 2 and the Release below
        // leaves the caller's 1; an unsupported one leaves it at 1, so the same Release deletes
        // the object and the caller gets E_NOINTERFACE with a null pointer.
        History* history = new History();
        const HRESULT hr = history->QueryInterface(iid, out);
        history->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(WINBOOL) override { return S_OK; }
};

Factory g_factory;

}  // namespace

// Answers for CLSID_CUrlHistory alone, and clears the output first so that a refused class leaves
// a null pointer behind.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_CUrlHistory)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, out);
}

// S_FALSE while a History object lives: unloading then would leave its holder with a vtable in
// unmapped memory.
extern "C" HRESULT WINAPI DllCanUnloadNow() { return g_objects ? S_FALSE : S_OK; }
