// One ping of the ping page, as its worker thread runs it.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <string>

#include <framework/WorkerResult.h>

enum class PingKind : UINT { Manual = 0, Auto = 1 };

// Handed to each ping thread, which owns and frees it.
struct PINGJOB {
    PingKind kind;
    char host[256];        // at most 254 characters and the zero
    HWND page;             // results are posted here; nothing else of the page is touched
    BOOL checkConnection;  // the page's check box when the ping was started
};

// Posted back to the page window.
struct PINGRESULT {
    __time64_t time;  // when the thread began the ping
    PingKind kind;
    UINT messageId;   // 701 to 705
    UINT averageMs;   // read for 701 only
    bool enablePing;  // a manual ping that disabled "&Ping" gives it back
};

constexpr UINT WM_PING_STARTED = WM_PAGE_WORKER_FIRST;     // a manual ping disables "&Ping"
constexpr UINT WM_PING_RESULT = WM_PAGE_WORKER_FIRST + 1;  // lParam: PINGRESULT*

// The thread procedure; its argument is a PINGJOB from new.
UINT PingThread(LPVOID job);
