// An answerer for the message boxes of the program under test, from a thread of its own
// (a box runs its modal loop inside the call that showed it).
#pragma once
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include <bvtest/support.h>

namespace bvtest {

// Watches this process for a message box, notes its caption, text and default button,
// and answers it. Started before the action that may show one; Stop() when the action
// returned tells whether one came.
class BoxAnswerer {
public:
    explicit BoxAnswerer(int answer, DWORD timeoutMs = 15000) : answer_(answer) {
        thread_ = std::thread([this, timeoutMs] { Run(timeoutMs); });
    }
    ~BoxAnswerer() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // Waits for a box to come and go (pumping this thread's messages meanwhile).
    bool WaitAnswered(DWORD timeoutMs = 15000) {
        return bvtest::WaitFor([&] { return answered_.load(); }, timeoutMs);
    }
    bool Seen() const { return answered_; }
    std::string caption, text;
    int defaultButton = 0;
    int count = 0;

private:
    HWND Find() {
        struct S {
            HWND found;
        } s = {nullptr};
        EnumWindows(
            [](HWND h, LPARAM p) -> BOOL {
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                char cls[64] = "";
                GetClassNameA(h, cls, sizeof(cls));
                if (pid == GetCurrentProcessId() && std::strcmp(cls, "#32770") == 0 &&
                    IsWindowVisible(h) && GetWindowLongPtrA(h, GWL_STYLE) & WS_POPUP) {
                    reinterpret_cast<S*>(p)->found = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }
    void Run(DWORD timeoutMs) {
        const DWORD start = GetTickCount();
        while (!stop_ && GetTickCount() - start < timeoutMs) {
            HWND box = Find();
            if (!box) {
                Sleep(10);
                continue;
            }
            caption = bvtest::TextOf(box);
            std::string longest;
            for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
                char cls[64] = "";
                GetClassNameA(c, cls, sizeof(cls));
                if (_stricmp(cls, "Static") == 0 && bvtest::TextOf(c).size() > longest.size())
                    longest = bvtest::TextOf(c);
                if (GetWindowLongPtrA(c, GWL_STYLE) & BS_DEFPUSHBUTTON &&
                    _stricmp(cls, "Button") == 0)
                    defaultButton = GetDlgCtrlID(c);
            }
            // The box shows line ends as CR LF.
            for (size_t i = 0; i < longest.size(); ++i)
                if (!(longest[i] == '\r' && i + 1 < longest.size() && longest[i + 1] == '\n'))
                    text += longest[i];
            ++count;
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer_, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, answer_)));
            const DWORD closing = GetTickCount();
            while (IsWindow(box) && GetTickCount() - closing < 5000) Sleep(5);
            answered_ = true;
            return;
        }
    }
    int answer_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> answered_{false};
    std::thread thread_;
};

}  // namespace bvtest
