#include "IESetingsCache.h"

#include <wininet.h>
#include <objbase.h>
#include <urlhist.h>
#include <shlguid.h>

#include <string>
#include <vector>

#include <appfw/handles.h>

namespace {

// One entry at a time into a buffer that grows to what the cache asks for. The
// enumeration handle is closed when the walk ends.
class UrlCacheWalk {
public:
    UrlCacheWalk() : m_buffer(kFirstSize / sizeof(ULONGLONG)) {}
    ~UrlCacheWalk() {
        if (m_find) FindCloseUrlCache(m_find);
    }
    UrlCacheWalk(const UrlCacheWalk&) = delete;
    UrlCacheWalk& operator=(const UrlCacheWalk&) = delete;

    // The next entry, or NULL at the end or on an error.
    const INTERNET_CACHE_ENTRY_INFOA* Next() {
        for (;;) {
            auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(m_buffer.data());
            entry->dwStructSize = sizeof(INTERNET_CACHE_ENTRY_INFOA);
            const DWORD capacity = static_cast<DWORD>(m_buffer.size() * sizeof(ULONGLONG));
            DWORD size = capacity;
            BOOL ok;
            if (m_find) {
                ok = FindNextUrlCacheEntryA(m_find, entry, &size);
            } else if (m_started) {
                return nullptr;
            } else {
                m_find = FindFirstUrlCacheEntryA(nullptr, entry, &size);
                ok = m_find != nullptr;
            }
            if (ok) {
                m_started = true;
                return entry;
            }
            // A size no larger than the buffer would ask again for ever.
            if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= capacity) {
                m_started = true;
                return nullptr;
            }
            m_buffer.assign((size + sizeof(ULONGLONG) - 1) / sizeof(ULONGLONG), 0);
        }
    }

private:
    static const DWORD kFirstSize = 4096;
    std::vector<ULONGLONG> m_buffer;  // 8-byte aligned for the record's pointers
    HANDLE m_find = nullptr;
    bool m_started = false;
};

bool IsHistory(const INTERNET_CACHE_ENTRY_INFOA& entry) {
    return (entry.CacheEntryType & URLHISTORY_CACHE_ENTRY) != 0;
}

bool IsCookie(const INTERNET_CACHE_ENTRY_INFOA& entry) {
    return (entry.CacheEntryType & COOKIE_CACHE_ENTRY) != 0;
}

// The size of the entry's local file; 0 when it has none or it cannot be opened.
ULONGLONG LocalFileSize(const INTERNET_CACHE_ENTRY_INFOA& entry) {
    if (!entry.lpszLocalFileName || !entry.lpszLocalFileName[0]) return 0;
    const CHandle file(CreateFileA(entry.lpszLocalFileName, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return 0;
    LARGE_INTEGER size;
    const bool known = GetFileSizeEx(file, &size) != 0;
    return known && size.QuadPart > 0 ? static_cast<ULONGLONG>(size.QuadPart) : 0;
}

}  // namespace

IECacheCounts CountUrlCache() {
    IECacheCounts counts;
    UrlCacheWalk walk;
    while (const INTERNET_CACHE_ENTRY_INFOA* entry = walk.Next()) {
        if (IsHistory(*entry)) continue;
        const ULONGLONG bytes = LocalFileSize(*entry);
        if (IsCookie(*entry)) {
            ++counts.cookies;
            counts.cookiesBytes += bytes;
        } else {
            ++counts.files;
            counts.filesBytes += bytes;
        }
    }
    return counts;
}

void DeleteUrlCacheEntries(bool cookies, bool temporaryFiles) {
    if (!cookies && !temporaryFiles) return;
    // Deleted after the walk, so the enumeration never sees its own deletions.
    std::vector<std::string> doomed;
    {
        UrlCacheWalk walk;
        while (const INTERNET_CACHE_ENTRY_INFOA* entry = walk.Next()) {
            if (IsHistory(*entry) || !entry->lpszSourceUrlName) continue;
            if (IsCookie(*entry) ? cookies : temporaryFiles)
                doomed.emplace_back(entry->lpszSourceUrlName);
        }
    }
    for (const std::string& url : doomed) DeleteUrlCacheEntryA(url.c_str());
}

HistoryClearResult ClearUrlHistory() {
    const HRESULT init = CoInitialize(nullptr);
    HistoryClearResult result = HistoryClearResult::NoHistoryObject;
    IUrlHistoryStg2* history = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IUrlHistoryStg2, reinterpret_cast<void**>(&history))) &&
        history) {
        result = SUCCEEDED(history->ClearHistory()) ? HistoryClearResult::Cleared
                                                    : HistoryClearResult::Refused;
        history->Release();
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return result;
}
