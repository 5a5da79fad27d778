#include <framework/RegistryHelpers.h>

#include <appfw/handles.h>

#include <cstring>
#include <vector>

LONG RegWriteValue(HKEY root, const char* subKey, const char* valueName, const void* data,
                   DWORD type, DWORD size, BYTE write) {
    CRegKey key;
    const LONG rc = key.Create(root, subKey);
    if (rc != ERROR_SUCCESS) return rc;
    if (write & 0xFF) return key.SetValue(valueName, type, data, size);
    return key.DeleteValue(valueName);
}

LONG RegReadValue(HKEY root, const char* subKey, const char* valueName, void* data, DWORD* type,
                  DWORD* size) {
    CRegKey key;
    LONG rc = key.Create(root, subKey);
    if (rc != ERROR_SUCCESS) return rc;
    // A size or existence query: nothing of the caller's can be spoilt.
    if (!data || !size) return key.QueryValue(valueName, type, data, size);
    // A failed query may leave part of a value behind; the caller's preset must stay.
    std::vector<BYTE> buffer(*size ? *size : 1);
    DWORD got = *size;
    DWORD gotType = REG_NONE;
    rc = key.QueryValue(valueName, &gotType, buffer.data(), &got);
    if (rc == ERROR_SUCCESS) {
        std::memcpy(data, buffer.data(), got);
        *size = got;
        if (type) *type = gotType;
    } else if (rc == ERROR_MORE_DATA) {
        *size = got;  // the size the value needs, as the platform reports it
        if (type) *type = gotType;
    }
    return rc;
}
