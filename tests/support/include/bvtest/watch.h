// Watches what the code under test does to its windows, without changing it: the texts it
// sets and the window device contexts it takes.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace bvtest {

// Records every WM_SETTEXT sent to a window of this thread while it lives, with the
// text the window held before.
class SetTextWatch {
public:
    struct Set {
        HWND window;
        std::string before;
        std::string after;
    };
    SetTextWatch();
    ~SetTextWatch();
    SetTextWatch(const SetTextWatch&) = delete;
    SetTextWatch& operator=(const SetTextWatch&) = delete;

    const std::vector<Set>& Sets() const { return m_sets; }
    int SetsOf(HWND window) const;
    // Sets that gave a window the text it already held.
    int RepeatsOf(HWND window) const;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook = nullptr;
    std::vector<Set> m_sets;
};

// Counts the GetDC calls that one loaded module makes for one window, through the
// module's own import of GetDC, while it lives.
class GetDcWatch {
public:
    GetDcWatch(HMODULE module, HWND window);
    ~GetDcWatch();
    GetDcWatch(const GetDcWatch&) = delete;
    GetDcWatch& operator=(const GetDcWatch&) = delete;

    // False when the module has no import of GetDC to watch.
    bool Watching() const { return m_slot != nullptr; }
    int Count() const;

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

}  // namespace bvtest
