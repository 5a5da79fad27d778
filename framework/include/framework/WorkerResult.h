// How a page's worker thread hands its result to the page: a heap object posted to the
// page window, taken back by the window thread's handler. A worker touches no window
// itself; when the page window is gone the post fails and the worker deletes the result.
#pragma once
#include <windows.h>

#include <memory>

// Page-private messages start here (the page window is the page's own; the frame's
// WM_APP messages go to other windows).
constexpr UINT WM_PAGE_WORKER_FIRST = WM_APP + 0x100;

template <typename T>
bool PostWorkerResult(HWND page, UINT message, std::unique_ptr<T> result, WPARAM wParam = 0) {
    if (!page || !::IsWindow(page)) return false;
    if (!::PostMessageA(page, message, wParam, reinterpret_cast<LPARAM>(result.get())))
        return false;
    result.release();  // the window thread owns it now
    return true;
}

template <typename T>
std::unique_ptr<T> TakeWorkerResult(LPARAM lParam) {
    return std::unique_ptr<T>(reinterpret_cast<T*>(lParam));
}
