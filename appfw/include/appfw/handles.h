// Ownership types for the Windows handles that code above the layer manages:
// registry keys, loaded libraries, kernel handles, file searches, ICMP handles, GDI
// objects, icons, cursors, menus, DC selections and memory DCs. Each frees what it owns in
// its destructor; Detach (or Release) hands it on. Plain Win32 code may include this
// header alone (target appfw_handles): it needs nothing else of the layer.
// They hold nothing but the handle, so a function can take the error code it
// returns before any destructor runs.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

// A registry key opened or created by this object.
class CRegKey {
public:
    CRegKey() = default;
    explicit CRegKey(HKEY key) : m_hKey(key) {}
    ~CRegKey() { Close(); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    CRegKey(CRegKey&& other) noexcept : m_hKey(other.Detach()) {}
    CRegKey& operator=(CRegKey&& other) noexcept {
        if (this != &other) Attach(other.Detach());
        return *this;
    }

    operator HKEY() const { return m_hKey; }
    bool IsOpen() const { return m_hKey != nullptr; }

    LONG Open(HKEY root, const char* subKey, REGSAM access = KEY_READ) {
        Close();
        return ::RegOpenKeyExA(root, subKey, 0, access, &m_hKey);
    }
    LONG Create(HKEY root, const char* subKey, REGSAM access = KEY_ALL_ACCESS) {
        Close();
        return ::RegCreateKeyExA(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                 &m_hKey, nullptr);
    }
    // data may be NULL to ask for the type and size only.
    LONG QueryValue(const char* name, DWORD* type, void* data, DWORD* size) const {
        return ::RegQueryValueExA(m_hKey, name, nullptr, type, static_cast<BYTE*>(data), size);
    }
    LONG SetValue(const char* name, DWORD type, const void* data, DWORD size) {
        return ::RegSetValueExA(m_hKey, name, 0, type, static_cast<const BYTE*>(data), size);
    }
    // A value of a fixed size read over *value, whatever its stored type: a stored value
    // of at most sizeof(T) bytes replaces that many leading bytes; a missing or longer
    // value leaves *value whole, so a default put there first survives.
    template <typename T>
    LONG QueryOver(const char* name, T* value) const {
        static_assert(std::is_trivially_copyable<T>::value, "read as raw bytes");
        T read;
        std::memcpy(&read, value, sizeof(T));
        DWORD size = sizeof(T);
        const LONG rc = QueryValue(name, nullptr, &read, &size);
        if (rc == ERROR_SUCCESS) std::memcpy(value, &read, sizeof(T));
        return rc;
    }
    // The 4-byte settings and system values, read as QueryOver reads them.
    LONG QueryDword(const char* name, DWORD* value) const { return QueryOver(name, value); }
    LONG DeleteValue(const char* name) { return ::RegDeleteValueA(m_hKey, name); }
    // The name of subkey index, cut to size; ERROR_NO_MORE_ITEMS past the last.
    LONG EnumKey(DWORD index, char* name, DWORD size) const {
        DWORD length = size;
        return ::RegEnumKeyExA(m_hKey, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    }

    void Attach(HKEY key) {
        Close();
        m_hKey = key;
    }
    HKEY Detach() { return std::exchange(m_hKey, nullptr); }
    void Close() {
        if (m_hKey) ::RegCloseKey(std::exchange(m_hKey, nullptr));
    }

private:
    HKEY m_hKey = nullptr;
};

// A library loaded by this object.
class CLibrary {
public:
    CLibrary() = default;
    ~CLibrary() { Free(); }
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;
    CLibrary(CLibrary&& other) noexcept : m_hModule(other.Detach()) {}
    CLibrary& operator=(CLibrary&& other) noexcept {
        if (this != &other) Attach(other.Detach());
        return *this;
    }

    operator HMODULE() const { return m_hModule; }
    bool IsLoaded() const { return m_hModule != nullptr; }

    // By full path: no search of the program's or the current folder.
    bool Load(const char* fullPath) {
        Attach(::LoadLibraryExA(fullPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
        return m_hModule != nullptr;
    }
    // A system library by file name, from the system directory only.
    bool LoadSystem(const char* fileName) {
        char dir[MAX_PATH];
        const UINT n = ::GetSystemDirectoryA(dir, sizeof(dir));
        if (n == 0 || n >= sizeof(dir)) return false;
        char path[MAX_PATH];
        const int length = std::snprintf(path, sizeof(path), "%s\\%s", dir, fileName);
        if (length < 0 || length >= static_cast<int>(sizeof(path))) return false;
        return Load(path);
    }
    // An export as the function type it has; NULL when missing.
    template <typename Fn>
    Fn GetProc(const char* name) const {
        return m_hModule ? reinterpret_cast<Fn>(
                               reinterpret_cast<void*>(::GetProcAddress(m_hModule, name)))
                         : nullptr;
    }

    void Attach(HMODULE module) {
        Free();
        m_hModule = module;
    }
    HMODULE Detach() { return std::exchange(m_hModule, nullptr); }
    void Free() {
        if (m_hModule) ::FreeLibrary(std::exchange(m_hModule, nullptr));
    }

private:
    HMODULE m_hModule = nullptr;
};

// A kernel handle closed by this object; NULL and INVALID_HANDLE_VALUE both mean none.
class CHandle {
public:
    CHandle() = default;
    explicit CHandle(HANDLE handle) : m_h(handle) {}
    ~CHandle() { Close(); }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept : m_h(other.Detach()) {}
    CHandle& operator=(CHandle&& other) noexcept {
        if (this != &other) Attach(other.Detach());
        return *this;
    }

    operator HANDLE() const { return m_h; }
    bool IsValid() const { return m_h != nullptr && m_h != INVALID_HANDLE_VALUE; }
    void Attach(HANDLE handle) {
        Close();
        m_h = handle;
    }
    HANDLE Detach() { return std::exchange(m_h, nullptr); }
    void Close() {
        if (IsValid()) ::CloseHandle(m_h);
        m_h = nullptr;
    }

private:
    HANDLE m_h = nullptr;
};

// A file search (FindFirstFileA, FindNextFileA), closed by this object.
class CFindHandle {
public:
    CFindHandle() = default;
    ~CFindHandle() { Close(); }
    CFindHandle(const CFindHandle&) = delete;
    CFindHandle& operator=(const CFindHandle&) = delete;
    CFindHandle(CFindHandle&& other) noexcept : m_h(other.Detach()) {}
    CFindHandle& operator=(CFindHandle&& other) noexcept {
        if (this != &other) {
            Close();
            m_h = other.Detach();
        }
        return *this;
    }

    // The first match into data; false when nothing matches or the search cannot start.
    bool First(const char* pattern, WIN32_FIND_DATAA* data) {
        Close();
        m_h = ::FindFirstFileA(pattern, data);
        return IsOpen();
    }
    // The next match into data; false after the last one (or with no search open).
    bool Next(WIN32_FIND_DATAA* data) { return IsOpen() && ::FindNextFileA(m_h, data); }

    operator HANDLE() const { return m_h; }
    bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE Detach() { return std::exchange(m_h, INVALID_HANDLE_VALUE); }
    void Close() {
        if (IsOpen()) ::FindClose(Detach());
    }

private:
    HANDLE m_h = INVALID_HANDLE_VALUE;
};

// An ICMP handle (IcmpCreateFile), closed with the IcmpCloseHandle of the library that
// made it: ICMP.DLL is loaded at run time, so the close function comes with the handle.
// The library must stay loaded for longer than this object.
class CIcmpHandle {
public:
    using CloseFn = BOOL(WINAPI*)(HANDLE);

    CIcmpHandle() = default;
    CIcmpHandle(HANDLE handle, CloseFn close) : m_h(handle), m_close(close) {}
    ~CIcmpHandle() { Close(); }
    CIcmpHandle(const CIcmpHandle&) = delete;
    CIcmpHandle& operator=(const CIcmpHandle&) = delete;
    CIcmpHandle(CIcmpHandle&& other) noexcept : m_h(other.Detach()), m_close(other.m_close) {}
    CIcmpHandle& operator=(CIcmpHandle&& other) noexcept {
        if (this != &other) {
            Close();
            m_close = other.m_close;
            m_h = other.Detach();
        }
        return *this;
    }

    operator HANDLE() const { return m_h; }
    // NULL and INVALID_HANDLE_VALUE both mean none, and so does a missing close function.
    bool IsValid() const { return m_h != nullptr && m_h != INVALID_HANDLE_VALUE && m_close; }
    HANDLE Detach() { return std::exchange(m_h, INVALID_HANDLE_VALUE); }
    void Close() {
        if (IsValid()) m_close(Detach());
        m_h = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_h = INVALID_HANDLE_VALUE;
    CloseFn m_close = nullptr;
};

// A GDI object that is either owned (deleted by this object) or borrowed (shared with
// whoever handed it in, never deleted here). The distinction the controls' "not owned"
// flags record, kept with the handle.
template <typename T>
class CGdiHandle {
public:
    CGdiHandle() = default;
    ~CGdiHandle() { Reset(); }
    CGdiHandle(const CGdiHandle&) = delete;
    CGdiHandle& operator=(const CGdiHandle&) = delete;
    CGdiHandle(CGdiHandle&& other) noexcept : m_h(other.m_h), m_owned(other.m_owned) {
        other.m_h = nullptr;
    }
    CGdiHandle& operator=(CGdiHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.m_h, other.m_owned);
            other.m_h = nullptr;
        }
        return *this;
    }

    static CGdiHandle Owned(T handle) { return CGdiHandle(handle, true); }
    static CGdiHandle Borrowed(T handle) { return CGdiHandle(handle, false); }

    operator T() const { return m_h; }
    T Get() const { return m_h; }
    bool IsOwned() const { return m_h && m_owned; }

    // Takes the new handle, deleting an owned old one unless it is the same object.
    void Reset(T handle = nullptr, bool owned = true) {
        if (m_h && m_owned && m_h != handle) ::DeleteObject(m_h);
        m_h = handle;
        m_owned = owned;
    }
    // Gives up the handle without deleting it.
    T Release() { return std::exchange(m_h, nullptr); }

private:
    CGdiHandle(T handle, bool owned) : m_h(handle), m_owned(owned) {}
    T m_h = nullptr;
    bool m_owned = true;
};

// Selects an object into a DC for one scope and puts the old one back.
class CSelectObject {
public:
    CSelectObject(HDC dc, HGDIOBJ object)
        : m_hDC(dc), m_hOld(object ? ::SelectObject(dc, object) : nullptr) {}
    ~CSelectObject() {
        if (m_hOld && m_hOld != HGDI_ERROR) ::SelectObject(m_hDC, m_hOld);
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;
    // False when the object could not be selected.
    bool Selected() const { return m_hOld && m_hOld != HGDI_ERROR; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// A DC of its own, compatible with another, deleted by this object.
class CCompatibleDC {
public:
    explicit CCompatibleDC(HDC like) : m_hDC(::CreateCompatibleDC(like)) {}
    ~CCompatibleDC() {
        if (m_hDC) ::DeleteDC(m_hDC);
    }
    CCompatibleDC(const CCompatibleDC&) = delete;
    CCompatibleDC& operator=(const CCompatibleDC&) = delete;
    operator HDC() const { return m_hDC; }
    bool IsValid() const { return m_hDC != nullptr; }

private:
    HDC m_hDC;
};

// A window's DC for one scope (GetDC, ReleaseDC); NULL is the screen's.
class CGetDC {
public:
    explicit CGetDC(HWND window) : m_hWnd(window), m_hDC(::GetDC(window)) {}
    ~CGetDC() {
        if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
    }
    CGetDC(const CGetDC&) = delete;
    CGetDC& operator=(const CGetDC&) = delete;
    operator HDC() const { return m_hDC; }
    bool IsValid() const { return m_hDC != nullptr; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// Double buffering: drawing goes to a memory bitmap the size of rect, which the
// destructor copies to the target DC. When the memory DC or bitmap cannot be had,
// the object draws straight to the target (Get() is the target then).
class CMemoryDC {
public:
    CMemoryDC(HDC target, const RECT& rect)
        : m_hTarget(target), m_rect(rect), m_memory(target),
          m_bitmap(CGdiHandle<HBITMAP>::Owned(
              ::CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top))),
          m_select(m_memory.IsValid() && m_bitmap ? static_cast<HDC>(m_memory) : nullptr,
                   m_memory.IsValid() ? m_bitmap.Get() : nullptr) {
        if (m_select.Selected()) ::SetWindowOrgEx(m_memory, rect.left, rect.top, nullptr);
    }
    ~CMemoryDC() {
        if (!m_select.Selected()) return;
        ::BitBlt(m_hTarget, m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                 m_rect.bottom - m_rect.top, m_memory, m_rect.left, m_rect.top, SRCCOPY);
    }
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    HDC Get() const { return m_select.Selected() ? static_cast<HDC>(m_memory) : m_hTarget; }
    operator HDC() const { return Get(); }
    bool IsBuffered() const { return m_select.Selected(); }

private:
    HDC m_hTarget;
    RECT m_rect;
    CCompatibleDC m_memory;
    CGdiHandle<HBITMAP> m_bitmap;
    CSelectObject m_select;
};

// --- Icons, cursors and menus ---------------------------------------------------------

namespace handles_detail {
struct DestroysIcon {
    static void Destroy(HICON icon) { ::DestroyIcon(icon); }
};
struct DestroysCursor {
    static void Destroy(HCURSOR cursor) { ::DestroyCursor(cursor); }
};
struct DestroysMenu {
    // A menu given to a window goes with that window; one already gone is left alone.
    static void Destroy(HMENU menu) {
        if (::IsMenu(menu)) ::DestroyMenu(menu);
    }
};
}  // namespace handles_detail

// A user-interface object that is either owned (destroyed by this object) or borrowed (a
// system or shared one, or the caller's, never destroyed here): CGdiHandle for the
// objects that DeleteObject does not free.
template <typename T, typename Destroyer>
class CUserHandle {
public:
    CUserHandle() = default;
    ~CUserHandle() { Reset(); }
    CUserHandle(const CUserHandle&) = delete;
    CUserHandle& operator=(const CUserHandle&) = delete;
    CUserHandle(CUserHandle&& other) noexcept : m_h(other.m_h), m_owned(other.m_owned) {
        other.m_h = nullptr;
    }
    CUserHandle& operator=(CUserHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.m_h, other.m_owned);
            other.m_h = nullptr;
        }
        return *this;
    }

    static CUserHandle Owned(T handle) { return CUserHandle(handle, true); }
    static CUserHandle Borrowed(T handle) { return CUserHandle(handle, false); }

    operator T() const { return m_h; }
    T Get() const { return m_h; }
    bool IsOwned() const { return m_h && m_owned; }

    // Takes the new handle, destroying an owned old one unless it is the same object.
    void Reset(T handle = nullptr, bool owned = true) {
        if (m_h && m_owned && m_h != handle) Destroyer::Destroy(m_h);
        m_h = handle;
        m_owned = owned;
    }
    // Gives up the handle without destroying it.
    T Release() { return std::exchange(m_h, nullptr); }

private:
    CUserHandle(T handle, bool owned) : m_h(handle), m_owned(owned) {}
    T m_h = nullptr;
    bool m_owned = true;
};

// Icons and cursors are one handle type, told apart by how they are destroyed.
using CIconHandle = CUserHandle<HICON, handles_detail::DestroysIcon>;
using CCursorHandle = CUserHandle<HCURSOR, handles_detail::DestroysCursor>;
using CMenuHandle = CUserHandle<HMENU, handles_detail::DestroysMenu>;
