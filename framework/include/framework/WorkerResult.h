// How a page's worker thread hands its result to the page: a heap object posted to the
// page window, taken back by the window thread's handler. A worker touches no window
// itself. Every result is freed once: by the handler that takes it; by the worker when
// the post fails (the page window is gone); or, when the window is destroyed before the
// result was taken, by the page itself (CTaskDialogTmpl calls FreeWorkerResults as its
// window goes), so a result posted just before the end is not lost.
#pragma once
#include <windows.h>

#include <memory>

// Page-private messages start here (the page window is the page's own; the frame's
// WM_APP messages go to other windows).
constexpr UINT WM_PAGE_WORKER_FIRST = WM_APP + 0x100;

// A posted result whose type only the poster and the taker know.
class WorkerResultBox {
public:
    virtual ~WorkerResultBox() = default;
};

namespace worker_result {

template <typename T>
struct Box : WorkerResultBox {
    explicit Box(std::unique_ptr<T> result) : value(std::move(result)) {}
    std::unique_ptr<T> value;
};

// Posts box to page and keeps it among the page's results until it is taken or the page
// window goes. False, the box still the caller's, when the window is gone or the post fails.
bool Post(HWND page, UINT message, WPARAM wParam, WorkerResultBox* box);
// The box posted with lParam, now the caller's; NULL when there is none.
WorkerResultBox* Take(LPARAM lParam);

}  // namespace worker_result

template <typename T>
bool PostWorkerResult(HWND page, UINT message, std::unique_ptr<T> result, WPARAM wParam = 0) {
    auto box = std::make_unique<worker_result::Box<T>>(std::move(result));
    if (!worker_result::Post(page, message, wParam, box.get())) return false;
    box.release();  // kept for the page now
    return true;
}

template <typename T>
std::unique_ptr<T> TakeWorkerResult(LPARAM lParam) {
    const std::unique_ptr<WorkerResultBox> box(worker_result::Take(lParam));
    if (!box) return nullptr;
    return std::move(static_cast<worker_result::Box<T>*>(box.get())->value);
}

// Frees every result posted to page and not taken, and those of windows already gone.
void FreeWorkerResults(HWND page);
