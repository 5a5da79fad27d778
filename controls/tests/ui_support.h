// What the control tests share: a foreground host window, real mouse input
// through SendInput, and pixels read back from a window's device context.
#pragma once
#include <windows.h>

#include <appfw/appfw.h>
#include <bvtest/support.h>

#include <string>

namespace ctltest {

// A top-level, topmost host at a fixed screen place, brought to the foreground so
// that real input reaches it.
class HostWindow : public CWnd {
public:
    BOOL Open(int x, int y, int width, int height, COLORREF background = RGB(255, 255, 255));
    ~HostWindow() override;

private:
    HBRUSH m_brush = nullptr;
};

// The host's class cursor, so a cursor a control sets is told apart from it.
HCURSOR HostCursor();

// Records the messages a control sends to it (notifications under test).
class Recorder {
public:
    struct Entry {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    Recorder();
    ~Recorder();
    HWND hwnd() const { return m_hwnd; }
    int Count() const { return m_count; }
    const Entry& Last() const { return m_last; }
    void Reset() {
        m_count = 0;
        m_last = Entry{};
    }
    // Called inside the notification, before it returns.
    void (*onMessage)(Recorder*, void*) = nullptr;
    void* context = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hwnd = nullptr;
    int m_count = 0;
    Entry m_last{};
};

// Moves the real mouse to a point of a window's client area; waits until the
// cursor is there and the resulting messages were handled.
void MouseTo(HWND window, int x, int y);
// Parks the mouse at the screen's top-left corner, away from every test window.
void MouseAway();
void MouseDown();
void MouseUp();
// Down and up at a client point.
void ClickAt(HWND window, int x, int y);

// A pixel of a window's client area as it is painted now.
COLORREF PixelAt(HWND window, int x, int y);
// Waits (bounded) until the pixel has the colour; returns whether it came.
bool WaitForPixel(HWND window, int x, int y, COLORREF colour, DWORD timeoutMs = 3000);

using bvtest::RectInParent;

// A solid bitmap of the screen's format.
HBITMAP SolidBitmap(int width, int height, COLORREF colour);

std::string Hex(COLORREF c);

}  // namespace ctltest
