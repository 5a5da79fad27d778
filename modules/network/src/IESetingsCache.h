// The browser's URL cache as the Internet Explorer settings page sees it: cookies and
// temporary files counted and deleted, and the history cleared through its COM object.
// Called on worker threads; nothing here touches a window.
#pragma once
#include <windows.h>

struct IECacheCounts {
    DWORD files = 0;
    ULONGLONG filesBytes = 0;
    DWORD cookies = 0;
    ULONGLONG cookiesBytes = 0;
};

// Walks the whole cache. History entries are neither files nor cookies.
IECacheCounts CountUrlCache();
// Deletes the cookies and/or the temporary files; the history entries stay.
void DeleteUrlCacheEntries(bool cookies, bool temporaryFiles);
enum class HistoryClearResult {
    Cleared,
    NoHistoryObject,  // the system has none to offer
    Refused,          // the object's ClearHistory failed
};
// Initialises COM on the calling thread for the call.
HistoryClearResult ClearUrlHistory();
