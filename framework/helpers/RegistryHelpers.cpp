#include <framework/RegistryHelpers.h>

#include <cstring>
#include <vector>

namespace {

LONG OpenOrCreate(HKEY root, const char* subKey, HKEY* key) {
    return RegCreateKeyExA(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, key, nullptr);
}

}  // namespace

LONG RegWriteValue(HKEY root, const char* subKey, const char* valueName, const void* data,
                   DWORD type, DWORD size, BYTE write) {
    HKEY key;
    LONG rc = OpenOrCreate(root, subKey, &key);
    if (rc != ERROR_SUCCESS) return rc;
    if (write & 0xFF)
        rc = RegSetValueExA(key, valueName, 0, type, static_cast<const BYTE*>(data), size);
    else
        rc = RegDeleteValueA(key, valueName);
    RegCloseKey(key);
    return rc;
}

LONG RegReadValue(HKEY root, const char* subKey, const char* valueName, void* data,
                  DWORD* type, DWORD* size) {
    HKEY key;
    LONG rc = OpenOrCreate(root, subKey, &key);
    if (rc != ERROR_SUCCESS) return rc;
    if (!data || !size) {
        // A size or existence query: nothing of the caller's can be spoilt.
        rc = RegQueryValueExA(key, valueName, nullptr, type, static_cast<BYTE*>(data), size);
    } else {
        // A failed query may leave part of a value behind; the caller's preset must stay.
        std::vector<BYTE> buffer(*size ? *size : 1);
        DWORD got = *size;
        DWORD gotType = REG_NONE;
        rc = RegQueryValueExA(key, valueName, nullptr, &gotType, buffer.data(), &got);
        if (rc == ERROR_SUCCESS) {
            std::memcpy(data, buffer.data(), got);
            *size = got;
            if (type) *type = gotType;
        } else if (rc == ERROR_MORE_DATA) {
            *size = got;  // the size the value needs, as the platform reports it
            if (type) *type = gotType;
        }
    }
    RegCloseKey(key);
    return rc;
}
