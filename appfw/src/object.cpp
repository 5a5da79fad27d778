/*
 * Implements run-time type checks and creation by class descriptor. Each descriptor points to its
 * base, and IsKindOf and the downcast walk that chain until a match or its end.
 */
#include <appfw/object.h>

#include <cstring>

const CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

CObject::~CObject() {}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    if (!pBaseClass) return FALSE;
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
        // Equal names match too, so two descriptors of one class, such as copies in separate
        // binaries, count as the same.
        if (p == pBaseClass || std::strcmp(p->m_lpszClassName, pBaseClass->m_lpszClassName) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* AfxDynamicDownCast(const CRuntimeClass* pClass, CObject* pObject) {
    return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}
