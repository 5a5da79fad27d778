// The top-level window and message loop that both start-up floors share.
#pragma once
#include <windows.h>

inline HWND CreateFloorWindow(HINSTANCE instance, const char* className, const char* title,
                              int width, int height, DWORD extraStyle = 0) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcA(hwnd, msg, wp, lp);
    };
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowExA(0, className, title,
                           WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | extraStyle, CW_USEDEFAULT,
                           CW_USEDEFAULT, width, height, nullptr, nullptr, instance, nullptr);
}

inline int ShowAndRun(HWND window, int show) {
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    // GetMessageA returns 0 for the WM_QUIT that follows WM_DESTROY and -1 on an error, so this
    // test ends the loop on both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
