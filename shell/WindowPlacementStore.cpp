/*
 * Keeps a window's placement in one registry value, written either as a 44-byte or as a 12-byte
 * record. Save chooses the record by its flag; Restore tells the two apart by the number of bytes
 * read and passes the record to RestoreFull or RestoreShort. Both of these filter the show command
 * through RestoredShowCommand and work within bounds measured for that call. Init has to succeed
 * first, because Save and Restore return ERROR_INVALID_DATA without a key path and a root.
 */
#include "WindowPlacementStore.h"

#include <appfw/handles.h>

#include <cstdlib>
#include <cstring>

namespace {

// The stored show command as the window is to be shown again. Hidden or minimised would
// leave the program running without a window to see or close (a minimised frame in tray
// mode hides itself), and a value outside the system's commands shows nothing: each of
// them starts the window normally, as programs do with a saved placement.
UINT RestoredShowCommand(uint32_t stored) {
    // The whole 32-bit value is compared, so 0x10001 falls to the default although its low word
    // equals SW_SHOWNORMAL.
    switch (stored) {
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_SHOWNOACTIVATE:
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        return stored;
    default:
        return SW_SHOWNORMAL;
    }
}

// The registry read fills bytes, and the size it reports decides which record is then read. The
// union is exactly as big as the full form, so a longer value fails the query.
union StoredPlacement {
    WndPosFull full;
    WndPosShort brief;
    BYTE bytes[sizeof(WndPosFull)];
};

// The bounds a restored window is kept within; none when not clamping.
struct VirtualScreen {
    bool clamp;
    int left, top, right, bottom;

    static VirtualScreen Get(bool clamp) {
        if (!clamp) return {false, 0, 0, 0, 0};
        const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        // The far edges are origin plus extent, which also holds for a negative origin: left -1920
        // and width 3840 give right 1920.
        return {true, left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }
};

// Moves the rectangle onto the screen, keeping its size.
void ClampRect(WndPosFull& r, const VirtualScreen& screen) {
    // Both extents are taken before an edge moves. With the screen's top at 0, a rectangle from
    // -400 to -200 has height 200 and ends up from 0 to 200.
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (r.left < screen.left) {
        r.left = screen.left;
        r.right = screen.left + w;
    }
    if (r.left > screen.right) {
        r.right = screen.right;
        r.left = screen.right - w;
    }
    if (r.top < screen.top) {
        r.top = screen.top;
        r.bottom = screen.top + h;
    }
    if (r.top > screen.bottom) {
        r.bottom = screen.bottom;
        r.top = screen.bottom - h;
    }
}

LONG RestoreFull(HWND window, WndPosFull r, const VirtualScreen& screen) {
    if (screen.clamp) ClampRect(r, screen);
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    wp.flags = r.flags;
    wp.showCmd = RestoredShowCommand(r.showCmd);
    wp.ptMinPosition = {r.minX, r.minY};
    wp.ptMaxPosition = {r.maxX, r.maxY};
    wp.rcNormalPosition = {r.left, r.top, r.right, r.bottom};
    if (!SetWindowPlacement(window, &wp)) {
        // 0 means restored to the caller, so a failure that left no error code still has to return
        // something else.
        const DWORD err = GetLastError();
        return err ? static_cast<LONG>(err) : ERROR_INVALID_PARAMETER;
    }
    return ERROR_SUCCESS;
}

void RestoreShort(HWND window, const WndPosShort& rec, const VirtualScreen& screen) {
    int x = rec.left;
    int y = rec.top;
    if (screen.clamp) {
        if (x < screen.left) x = screen.left;
        // The short form has no width to fit against the edge, so a position past it goes to half
        // the edge's coordinate: 2000 on a screen ending at 1920 becomes 960.
        if (x > screen.right) x = screen.right / 2;
        if (y < screen.top) y = screen.top;
        if (y > screen.bottom) y = screen.bottom / 2;
    }
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window, static_cast<int>(RestoredShowCommand(rec.showCmd)));
}

}  // namespace

WindowPlacementStore::WindowPlacementStore() : m_pszSubKey(nullptr), m_hRootKey(nullptr) {}

WindowPlacementStore::~WindowPlacementStore() { std::free(m_pszSubKey); }

int WindowPlacementStore::Init(const char* subKey, HKEY rootKey) {
    // Frees the path of an earlier Init, so the store can be pointed at another key. If the
    // allocation below fails the path stays null, and Save and Restore refuse to run.
    std::free(m_pszSubKey);
    const size_t len = std::strlen(subKey) + 1;
    m_pszSubKey = static_cast<char*>(std::malloc(len));
    if (!m_pszSubKey) return 0;
    std::memcpy(m_pszSubKey, subKey, len);
    m_hRootKey = rootKey;
    return 1;
}

LONG WindowPlacementStore::Save(HWND window, const char* valueName, BOOL full, BOOL createKey) {
    if (!m_pszSubKey || !m_hRootKey) return ERROR_INVALID_DATA;

    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    GetWindowPlacement(window, &wp);

    CRegKey key;
    // Only the low byte of createKey counts, so 0x100 acts as FALSE and a missing key is an error.
    LONG rc = static_cast<BYTE>(createKey) ? key.Create(m_hRootKey, m_pszSubKey, KEY_ALL_ACCESS)
                                           : key.Open(m_hRootKey, m_pszSubKey, KEY_ALL_ACCESS);
    if (rc != ERROR_SUCCESS) return rc;

    if (static_cast<BYTE>(full)) {
        WndPosFull rec = {};
        rec.length = sizeof(WndPosFull);
        rec.flags = wp.flags;
        rec.showCmd = wp.showCmd;
        rec.minX = wp.ptMinPosition.x;
        rec.minY = wp.ptMinPosition.y;
        rec.maxX = wp.ptMaxPosition.x;
        rec.maxY = wp.ptMaxPosition.y;
        rec.left = wp.rcNormalPosition.left;
        rec.top = wp.rcNormalPosition.top;
        rec.right = wp.rcNormalPosition.right;
        rec.bottom = wp.rcNormalPosition.bottom;
        return key.SetValue(valueName, REG_BINARY, &rec, sizeof(rec));
    }
    const WndPosShort rec = {wp.rcNormalPosition.left, wp.rcNormalPosition.top, wp.showCmd};
    return key.SetValue(valueName, REG_BINARY, &rec, sizeof(rec));
}

LONG WindowPlacementStore::Restore(HWND window, const char* valueName, BOOL clamp) {
    if (!m_pszSubKey || !m_hRootKey) return ERROR_INVALID_DATA;

    StoredPlacement rec = {};
    DWORD size = sizeof(rec);
    {
        CRegKey key;
        LONG rc = key.Open(m_hRootKey, m_pszSubKey, KEY_ALL_ACCESS);
        if (rc != ERROR_SUCCESS) return rc;
        rc = key.QueryValue(valueName, nullptr, rec.bytes, &size);
        if (rc != ERROR_SUCCESS) return rc;
    }
    // Fewer bytes than the short form would leave the position partly unset.
    if (size < sizeof(WndPosShort)) return ERROR_FILE_NOT_FOUND;

    const VirtualScreen screen = VirtualScreen::Get(static_cast<BYTE>(clamp) != 0);
    // Only exactly 44 bytes are the full form. Any size from 12 to 43 is read as the short form
    // from its first 12 bytes.
    if (size == sizeof(WndPosFull)) return RestoreFull(window, rec.full, screen);
    RestoreShort(window, rec.brief, screen);
    return ERROR_SUCCESS;
}
