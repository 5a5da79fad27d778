// Temporary wrappers for handles that have no object of their own. They only
// wrap the handle: freeing one never destroys or deletes what it wraps.
#include "internal.h"

#include <vector>

CObject* AfxGetTempObject(AfxTempKind kind, void* h, CObject* (*create)(void* h)) {
    AfxThreadState* ts = AfxGetThreadState();
    auto& map = ts->temps[kind];
    auto it = map.find(h);
    if (it != map.end()) return it->second.pObject;
    CObject* p = create(h);
    map.emplace(h, AfxTempEntry{p, ts->nDispatchDepth > 0});
    return p;
}

static void ReleaseTemp(AfxTempKind kind, CObject* p) {
    switch (kind) {
    case kTempWnd:
        static_cast<CWnd*>(p)->m_hWnd = nullptr;
        break;
    case kTempDC:
        static_cast<CDC*>(p)->m_hDC = nullptr;
        break;
    case kTempGdi:
        static_cast<CGdiObject*>(p)->m_hObject = nullptr;
        break;
    case kTempMenu:
        static_cast<CMenu*>(p)->m_hMenu = nullptr;
        break;
    default:
        break;
    }
    delete p;
}

void AfxDeleteTempObjects(bool bInMessageOnly) {
    AfxThreadState* ts = AfxGetThreadState();
    for (int k = 0; k < kTempKinds; ++k) {
        auto& map = ts->temps[k];
        // Collect first: a destructor must not see the map half-erased.
        std::vector<CObject*> doomed;
        for (auto it = map.begin(); it != map.end();) {
            if (!bInMessageOnly || it->second.bInMessage) {
                doomed.push_back(it->second.pObject);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
        for (CObject* p : doomed) ReleaseTemp(static_cast<AfxTempKind>(k), p);
    }
}

void AfxDeleteTempObjects() { AfxDeleteTempObjects(false); }
