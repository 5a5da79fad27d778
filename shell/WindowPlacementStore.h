// Keeps a window's position and show state in one REG_BINARY value and puts them back,
// optionally keeping the window on the virtual screen. The size is never stored.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// The 44-byte form of "WndPos": the system's placement record, laid out with fixed-width
// fields so the stored bytes are the same on every platform.
struct WndPosFull {
    uint32_t length;
    uint32_t flags;
    uint32_t showCmd;
    int32_t minX, minY;
    int32_t maxX, maxY;
    int32_t left, top, right, bottom;
};
static_assert(sizeof(WndPosFull) == 44, "WndPos full form is 44 bytes");
static_assert(offsetof(WndPosFull, showCmd) == 8, "WndPos full form layout");
static_assert(offsetof(WndPosFull, minX) == 12, "WndPos full form layout");
static_assert(offsetof(WndPosFull, maxX) == 20, "WndPos full form layout");
static_assert(offsetof(WndPosFull, left) == 28, "WndPos full form layout");

// The 12-byte form the main program writes.
struct WndPosShort {
    int32_t left;
    int32_t top;
    uint32_t showCmd;
};
static_assert(sizeof(WndPosShort) == 12, "WndPos short form is 12 bytes");

class WindowPlacementStore {
public:
    WindowPlacementStore();
    ~WindowPlacementStore();
    WindowPlacementStore(const WindowPlacementStore&) = delete;
    WindowPlacementStore& operator=(const WindowPlacementStore&) = delete;

    // 1 when the key path was copied, 0 when it could not be allocated.
    int Init(const char* subKey, HKEY rootKey);
    // Win32 result: 0 saved, ERROR_INVALID_DATA when not initialised, else the failing call's code.
    LONG Save(HWND window, const char* valueName, BOOL full, BOOL createKey);
    // Win32 result: 0 restored, ERROR_INVALID_DATA when not initialised, else the failing
    // call's code; a value too short to hold a position counts as missing. A stored show
    // command that is hidden, minimised or none of the system's shows the window normally.
    LONG Restore(HWND window, const char* valueName, BOOL clamp);

private:
    char* m_pszSubKey;
    HKEY m_hRootKey;
};
