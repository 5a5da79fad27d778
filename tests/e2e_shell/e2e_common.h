// What the end-to-end driver and its test modules share: where the modules find their
// answers and where they log each call the main program makes.
#pragma once

// Under HKEY_CURRENT_USER. "LogFile" (REG_SZ) names the log; one subkey per task id
// holds that page's answers as DWORDs: "Changed", "RebootOnApply", "RebootNeeded",
// "ApplyFails" (Apply leaves the page changed), "Notify" (the result of OnHostNotify).
#define E2E_KEY "Software\\BrisvaneTest"

#define E2E_DIALOG_LARGE 100  // 327 x 260 dialog units
#define E2E_DIALOG_SMALL 101  // 250 x 180 dialog units
#define E2E_IDS_GROUP 150

#ifndef RC_INVOKED
#include <windows.h>

#include <cstdarg>
#include <cstdio>

inline DWORD E2eReadDword(const char* subKey, const char* name, DWORD fallback) {
    DWORD v = fallback, size = sizeof(v);
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &size) !=
                ERROR_SUCCESS ||
            size != sizeof(v))
            v = fallback;
        RegCloseKey(key);
    }
    return v;
}

inline void E2eWriteDword(const char* subKey, const char* name, DWORD value) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof(value));
        RegCloseKey(key);
    }
}

// Appends one line to the log; nothing when no log is configured.
inline void E2eLog(const char* format, ...) {
    char path[MAX_PATH] = {};
    DWORD size = sizeof(path) - 1;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, E2E_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    const LONG rc =
        RegQueryValueExA(key, "LogFile", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || !path[0]) return;

    char line[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof(line) - 2, format, args);
    va_end(args);
    if (n < 0) return;
    if (n > static_cast<int>(sizeof(line)) - 3) n = sizeof(line) - 3;
    line[n++] = '\r';
    line[n++] = '\n';
    HANDLE f = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(f, line, static_cast<DWORD>(n), &written, nullptr);
    CloseHandle(f);
}
#endif  // RC_INVOKED
