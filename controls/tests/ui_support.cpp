/*
 * Gives control tests a real window, drives the actual mouse and reads back what was painted.
 * Injected input reaches a window through the system, so each mouse helper sends an event, waits
 * until the system state shows it, then pumps messages so that the target can handle it before the
 * test goes on. Every wait has a time limit, and Open returns FALSE when the host does not reach
 * the foreground.
 */
#include "ui_support.h"

#include <bvtest/support.h>

#include <cstdio>

namespace ctltest {

HCURSOR HostCursor() { return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_CROSS)); }

BOOL HostWindow::Open(int x, int y, int width, int height, COLORREF background) {
    m_brush = CreateSolidBrush(background);
    const char* cls = AfxRegisterWndClass(0, HostCursor(), m_brush, nullptr);
    if (!CreateEx(WS_EX_TOPMOST, cls, "controls test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                  x, y, width, height, nullptr, nullptr))
        return FALSE;
    ::SetForegroundWindow(m_hWnd);
    ::UpdateWindow(m_hWnd);
    // Activation can finish after SetForegroundWindow returns, or be refused, so it is polled here
    // and the final state read afresh below.
    bvtest::WaitFor([&] { return ::GetForegroundWindow() == m_hWnd; }, 3000);
    return ::GetForegroundWindow() == m_hWnd;
}

HostWindow::~HostWindow() {
    if (m_hWnd) DestroyWindow();
    // The window goes first because its class paints with this brush.
    if (m_brush) DeleteObject(m_brush);
}

Recorder::Recorder() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "controls test recorder";
    // From the second Recorder on, this fails because the class exists already, and the creation
    // below simply uses it.
    RegisterClassA(&wc);
    m_hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, this);
}

Recorder::~Recorder() { ::DestroyWindow(m_hwnd); }

LRESULT CALLBACK Recorder::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<Recorder*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Only the WM_APP range, 0x8000 to 0xBFFF, is recorded; registered window messages begin at
    // 0xC000.
    if (self && message >= WM_APP && message < 0xC000) {
        ++self->m_count;
        self->m_last = Entry{message, wParam, lParam};
        if (self->onMessage) self->onMessage(self, self->context);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    in.mi.dx = dx;
    in.mi.dy = dy;
    SendInput(1, &in, sizeof in);
}

void MouseTo(HWND window, int x, int y) {
    POINT p = {x, y};
    ::ClientToScreen(window, &p);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // Absolute input runs from 0 to 65535 across the primary screen: at a width of 1920, x = 960
    // becomes 960 * 65535 / 1919 = 32784.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, p.x * 65535 / (w - 1),
              p.y * 65535 / (h - 1));
    bvtest::WaitFor(
        [&] {
            POINT now;
            GetCursorPos(&now);
            return now.x == p.x && now.y == p.y;
        },
        2000);
    bvtest::PumpMessages();
}

void MouseAway() { MouseTo(HWND_DESKTOP, 0, 0); }

void MouseDown() {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    bvtest::WaitFor([] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }, 2000);
    bvtest::PumpMessages();
}

void MouseUp() {
    SendMouse(MOUSEEVENTF_LEFTUP);
    bvtest::WaitFor([] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; }, 2000);
    bvtest::PumpMessages();
}

void ClickAt(HWND window, int x, int y) {
    MouseTo(window, x, y);
    MouseDown();
    MouseUp();
}

COLORREF PixelAt(HWND window, int x, int y) {
    HDC dc = ::GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return c;
}

bool WaitForPixel(HWND window, int x, int y, COLORREF colour, DWORD timeoutMs) {
    return bvtest::WaitFor([&] { return PixelAt(window, x, y) == colour; }, timeoutMs);
}

HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
    HDC screen = ::GetDC(nullptr);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would yield
    // another.
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r = {0, 0, width, height};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    // Deselected so that the caller, who must delete the bitmap, can select it into another DC.
    SelectObject(dc, old);
    DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return bmp;
}

std::string Hex(COLORREF c) {
    char buf[16];
    // A COLORREF keeps red in its low byte: 0x000080FF prints as #FF8000.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

}  // namespace ctltest
