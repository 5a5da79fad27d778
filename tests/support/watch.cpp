/*
 * Watches a test's windows in two ways: a message hook on the creating thread logs each WM_SETTEXT
 * with the text before and after it, and a patched import slot counts one module's GetDC calls for
 * one window. The callbacks get no object pointer, so they find their state in the file's globals,
 * which serve one watch of each kind at a time. Destructors undo the hook and the patch.
 */
#include "bvtest/watch.h"

#include <cstring>

namespace bvtest {

namespace {

SetTextWatch* g_textWatch = nullptr;

HWND g_dcWindow = nullptr;
int g_dcCount = 0;
using GetDcFn = HDC(WINAPI*)(HWND);
GetDcFn g_getDc = nullptr;

HDC WINAPI CountingGetDc(HWND window) {
    // The null test keeps screen DC requests, GetDC(nullptr), out of the count while g_dcWindow is
    // null too.
    if (window && window == g_dcWindow) ++g_dcCount;
    return g_getDc(window);
}

// The import address slot through which module calls dll!function; nullptr when none.
void** ImportSlot(HMODULE module, const char* dll, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress) return nullptr;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name;
         ++d) {
        if (_stricmp(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
        // Two parallel tables: the loader leaves the names in the first and puts the resolved
        // addresses in the second, so both pointers must advance together.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void WriteSlot(void** slot, void* value) {
    DWORD old = 0;
    // The import table may be mapped read-only, where a plain store would fault.
    VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &old);
    *slot = value;
    VirtualProtect(slot, sizeof(*slot), old, &old);
}

}  // namespace

SetTextWatch::SetTextWatch() {
    g_textWatch = this;
    m_hook = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
}

SetTextWatch::~SetTextWatch() {
    if (m_hook) UnhookWindowsHookEx(m_hook);
    g_textWatch = nullptr;
}

LRESULT CALLBACK SetTextWatch::Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && g_textWatch && msg->message == WM_SETTEXT) {
        // Called before the window handles the message: it still holds the old text.
        char before[1024] = "";
        GetWindowTextA(msg->hwnd, before, sizeof(before));
        const char* after = reinterpret_cast<const char*>(msg->lParam);
        // A WM_SETTEXT with a null text is logged as an empty string.
        g_textWatch->m_sets.push_back({msg->hwnd, before, after ? after : ""});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

int SetTextWatch::SetsOf(HWND window) const {
    int n = 0;
    for (const Set& s : m_sets) n += s.window == window;
    return n;
}

// Counts sets that changed nothing: an empty window given "a", "a", "b" has three sets and one
// repeat.
int SetTextWatch::RepeatsOf(HWND window) const {
    int n = 0;
    for (const Set& s : m_sets) n += s.window == window && s.before == s.after;
    return n;
}

GetDcWatch::GetDcWatch(HMODULE module, HWND window) {
    m_slot = module ? ImportSlot(module, "user32.dll", "GetDC") : nullptr;
    if (!m_slot) return;
    m_original = *m_slot;
    // Must be set before the slot is patched, since the next call through the slot forwards to it.
    g_getDc = reinterpret_cast<GetDcFn>(m_original);
    g_dcWindow = window;
    g_dcCount = 0;
    WriteSlot(m_slot, reinterpret_cast<void*>(&CountingGetDc));
}

// The slot lies inside the watched module's image, so the watch must end before that module is
// unloaded.
GetDcWatch::~GetDcWatch() {
    if (!m_slot) return;
    WriteSlot(m_slot, m_original);
    g_dcWindow = nullptr;
}

int GetDcWatch::Count() const { return g_dcCount; }

}  // namespace bvtest
