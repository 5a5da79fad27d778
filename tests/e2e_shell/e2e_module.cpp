// A task module for the end-to-end tests: E2E_PAGES pages whose answers come from the
// registry, logging every call the main program makes. Built like the shipping modules.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <framework/TaskModule.h>
#include <commctrl.h>
#include "e2e_common.h"

#ifndef E2E_PAGES
#error E2E_PAGES must be set
#endif
#ifndef E2E_NAME
#error E2E_NAME must be set
#endif

namespace {

// Plays scripted page behaviour to the main program and records how it is driven. The exported
// functions at the end hand a static page table to the shared TaskModule helpers. A page builds
// its task id and registry key from its index and reads its registry answers at the time of the
// call, so a test can change them mid-run. Initialize also hooks the frame's thread to catch its
// first show, and Uninitialize must remove that hook before the library is unloaded. The page
// objects are statics, so their destructor lines mark the unload itself.
class CE2eModuleApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        return TRUE;
    }
};

CE2eModuleApp theApp;

// Looks the module up by this function's own address, which yields this library and not the
// executable. The reference count stays unchanged; otherwise every call would keep the library
// loaded and the "Destroyed" lines would come late.
HMODULE OwnModule() {
    HMODULE self = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&OwnModule), &self);
    return self;
}

class CE2ePage : public CTaskDialogTmpl {
public:
    // With E2E_NAME "Two" and index 1 the id is "E2ETwo.Page1" and the key
    // "Software\BrisvaneTest\E2ETwo.Page1". The driver's PageId and PageKey build the same
    // strings, so the format must change in both places.
    CE2ePage(int index, UINT dialogId) : CTaskDialogTmpl(dialogId, nullptr), m_index(index) {
        char id[64];
        std::snprintf(id, sizeof(id), "E2E%s.Page%d", E2E_NAME, index);
        SetTaskId(id);
        std::snprintf(m_configKey, sizeof(m_configKey), "%s\\%s", E2E_KEY, id);
    }
    ~CE2ePage() override {
        E2eLog("%s Destroyed window=%d", m_szTaskId, m_created && ::IsWindow(m_created) ? 1 : 0);
    }

    HWND CreatedWindow() const { return m_created; }

    BOOL CreatePage(UINT dialogId, CWnd* parent, const char* settingsRoot,
                    BOOL uninstallMode) override {
        const BOOL ok = CTaskDialogTmpl::CreatePage(dialogId, parent, settingsRoot, uninstallMode);
        // A copy, because MFC clears m_hWnd when the window is destroyed; the destructor and
        // Uninitialize still need the handle to ask whether the window is alive.
        m_created = m_hWnd;
        E2eLog("%s CreatePage ok=%d flags=%lu key=%s", m_szTaskId, ok ? 1 : 0,
               static_cast<unsigned long>(m_dwFlags), m_szRegKey);
        return ok;
    }
    void GetTaskInfo(TASKINFO* info) override {
        E2eLog("%s GetTaskInfo", m_szTaskId);
        // Created on the first request and kept, so later requests hand out the same handle.
        if (!m_hTaskBitmap) m_hTaskBitmap.Reset(MakeBitmap());
        info->bitmap = m_hTaskBitmap;
        // Captions count from 1 while task ids count from 0: index 0 reads "page 1".
        std::snprintf(info->caption, sizeof(info->caption), "%s page %d", E2E_NAME, m_index + 1);
    }
    DWORD GetFlags() override {
        E2eLog("%s GetFlags", m_szTaskId);
        DWORD flags = CTaskDialogTmpl::GetFlags();
        if (E2eReadDword(m_configKey, "HasTips", 0)) flags |= TaskPageFlags::HasTips;
        return flags;
    }
    // "ApplyFails" plays a page that cannot write a value: it keeps its changes.
    void ApplyChanges() override {
        E2eLog("%s ApplyChanges", m_szTaskId);
        // Leaves before "Changed" is cleared and before a restart is noted, so the next IsChanged
        // still answers true.
        if (E2eReadDword(m_configKey, "ApplyFails", 0)) return;
        // Held in memory with no reset here, not even in UndoChanges: once an apply has asked for
        // a restart, later closes in the same run ask again.
        if (E2eReadDword(m_configKey, "RebootOnApply", 0)) m_bRebootNeeded = 1;
        E2eWriteDword(m_configKey, "Changed", 0);
    }
    void UndoChanges() override {
        E2eLog("%s UndoChanges", m_szTaskId);
        E2eWriteDword(m_configKey, "Changed", 0);
    }
    bool IsChanged() override {
        const bool changed = E2eReadDword(m_configKey, "Changed", 0) != 0;
        E2eLog("%s IsChanged %d", m_szTaskId, changed ? 1 : 0);
        return changed;
    }
    bool IsRebootNeeded() override {
        const bool needed = m_bRebootNeeded || E2eReadDword(m_configKey, "RebootNeeded", 0) != 0;
        E2eLog("%s IsRebootNeeded %d", m_szTaskId, needed ? 1 : 0);
        return needed;
    }
    // A page that offers tips answers "Tip of <task id>" from this module's heap, unless
    // "GiveTip" is 0.
    void GetTip(char** text) override {
        E2eLog("%s GetTip", m_szTaskId);
        if (!E2eReadDword(m_configKey, "HasTips", 0)) {
            CTaskDialogTmpl::GetTip(text);
            return;
        }
        *text = nullptr;
        // Leaves the null set above: a page that offers tips but has none to give.
        if (!E2eReadDword(m_configKey, "GiveTip", 1)) return;
        char tip[128];
        std::snprintf(tip, sizeof(tip), "Tip of %s", m_szTaskId);
        *text = static_cast<char*>(std::malloc(std::strlen(tip) + 1));
        if (*text) std::strcpy(*text, tip);
    }
    // The text came from this module's malloc, so it has to be released here and not by the
    // caller's runtime. "HasTips" picks the branch as in GetTip, so it must not change between the
    // two calls. The log line comes first because it prints the text.
    void FreeTip(char** text) override {
        E2eLog("%s FreeTip %s", m_szTaskId, *text ? *text : "(null)");
        if (!E2eReadDword(m_configKey, "HasTips", 0)) {
            CTaskDialogTmpl::FreeTip(text);
            return;
        }
        std::free(*text);
        *text = nullptr;
    }
    void ShowHelp(HELPINFO* info) override {
        E2eLog("%s ShowHelp info=%d", m_szTaskId, info ? 1 : 0);
    }
    BOOL OnHostNotify(WPARAM code, LPARAM value) override {
        const DWORD result = E2eReadDword(m_configKey, "Notify", 0);
        // The driver's Drain waits for this line with its own marker number, such as "
        // OnHostNotify 9001 ", so the wording and spacing matter.
        E2eLog("%s OnHostNotify %llu %lld -> %lu", m_szTaskId,
               static_cast<unsigned long long>(code), static_cast<long long>(value),
               static_cast<unsigned long>(result));
        return result ? TRUE : FALSE;
    }
    void OnUninstall() override {
        const HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
        E2eLog("%s OnUninstall frameVisible=%d", m_szTaskId,
               root && ::IsWindowVisible(root) ? 1 : 0);
    }

protected:
    BOOL OnInitDialog() override {
        CTaskDialogTmpl::OnInitDialog();
        // The driver finds the page windows by this title.
        ::SetWindowTextA(m_hWnd, m_szTaskId);
        char text[128];
        std::snprintf(text, sizeof(text), "%s page %d", E2E_NAME, m_index + 1);
        ::SetDlgItemTextA(m_hWnd, 1001, text);
        return TRUE;
    }

private:
    HBITMAP MakeBitmap() {
        // A 16 x 16 square, its colour telling the pages apart; the corner pixel is the
        // transparent colour.
        static const COLORREF kColours[] = {RGB(60, 120, 200), RGB(230, 120, 40), RGB(60, 160, 80)};
        HDC screen = ::GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // Made from the screen DC: a fresh memory DC holds a monochrome bitmap, and a bitmap
        // compatible with it would have no colours.
        HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 16);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bmp);
        RECT all = {0, 0, 16, 16};
        HBRUSH key = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(dc, &all, key);
        DeleteObject(key);
        HBRUSH fill = CreateSolidBrush(kColours[m_index % 3]);
        // Right and bottom are exclusive, so this fills 12 x 12 pixels and leaves a 2-pixel
        // border, corner included, in the key colour.
        RECT inner = {2, 2, 14, 14};
        FillRect(dc, &inner, fill);
        DeleteObject(fill);
        // The bitmap must be out of the DC before it is returned, since it cannot be selected into
        // another DC while it is still selected here.
        SelectObject(dc, old);
        DeleteDC(dc);
        return bmp;
    }

    int m_index;
    HWND m_created = nullptr;
    char m_configKey[128];
};

// All three pages are constructed whatever E2E_PAGES says, so a two-page module also logs
// "Destroyed" for its third. The dialog ids must match those in kAllPages.
CE2ePage s_page0(0, E2E_DIALOG_LARGE);
CE2ePage s_page1(1, E2E_DIALOG_SMALL);
CE2ePage s_page2(2, E2E_DIALOG_LARGE);

const TaskModulePage kAllPages[] = {
    {&s_page0, E2E_DIALOG_LARGE},
    {&s_page1, E2E_DIALOG_SMALL},
    {&s_page2, E2E_DIALOG_LARGE},
};
constexpr size_t kPageCount = E2E_PAGES;
static_assert(kPageCount <= sizeof(kAllPages) / sizeof(kAllPages[0]), "at most three pages");

// Whether the main program's own settings were already written (it saves them when its
// window is destroyed, which must come before any module is told to finish).
int SettingsSaved() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Halvorn\\Brisvane", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return 0;
    DWORD size = 0;
    // Asks only whether the value exists. That shows a save by this run only if no "WndPos" was
    // stored before the start.
    const bool has =
        RegQueryValueExA(key, "WndPos", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return has ? 1 : 0;
}

// Watches the main program's frame (the root of the pages' parent) on its thread and
// logs, once, how it looks at the moment it is first shown: its outer size and the texts
// of its status bar's four panes.
HHOOK s_showHook = nullptr;
HWND s_frame = nullptr;

LRESULT CALLBACK FrameShowHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // This hook type runs before the window procedure gets the message, so the size and texts are
    // those the frame has before it handles the show. A nonzero wParam means shown, not hidden.
    if (code == HC_ACTION && s_frame && call->hwnd == s_frame && call->message == WM_SHOWWINDOW &&
        call->wParam) {
        RECT r;
        ::GetWindowRect(s_frame, &r);
        std::string panes;
        const HWND bar = ::GetDlgItem(s_frame, 0xE801);
        for (int i = 0; i < 4; ++i) {
            char text[128] = "";
            if (bar) ::SendMessageA(bar, SB_GETTEXTA, i, reinterpret_cast<LPARAM>(text));
            // Joins the panes with bars: "Ready||NUM|" when only Num Lock is on. Without a status
            // bar the result is "|||".
            panes += std::string(i ? "|" : "") + text;
        }
        E2eLog("%s FrameShown cx=%ld cy=%ld status=%s", E2E_NAME, r.right - r.left,
               r.bottom - r.top, panes.c_str());
        s_frame = nullptr;  // the first show only
    }
    return ::CallNextHookEx(s_showHook, code, wParam, lParam);
}

// Must run on the frame's own thread and before its first show, because the hook covers the
// calling thread only. A second call does nothing while the hook is in place.
void WatchFrame(CWnd* parent) {
    if (!parent || !parent->m_hWnd || s_showHook) return;
    s_frame = ::GetAncestor(parent->m_hWnd, GA_ROOT);
    s_showHook =
        ::SetWindowsHookExA(WH_CALLWNDPROC, FrameShowHook, OwnModule(), ::GetCurrentThreadId());
}

}  // namespace

extern "C" __declspec(dllexport) int Initialize(CWnd* parent, const char* settingsRoot,
                                                BYTE uninstallMode, HINSTANCE moduleInstance,
                                                HINSTANCE hostResources, char* caption) {
    char parentClass[64] = {};
    HWND parentWnd = parent ? parent->m_hWnd : nullptr;
    if (parentWnd) GetClassNameA(parentWnd, parentClass, sizeof(parentClass));
    E2eLog("%s Initialize parent=%llx root=%s uninstall=%u ownInstance=%d hostIsExe=%d", E2E_NAME,
           static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(parentWnd)),
           settingsRoot ? settingsRoot : "(null)", static_cast<unsigned>(uninstallMode),
           moduleInstance == OwnModule() ? 1 : 0,
           hostResources == GetModuleHandleA(nullptr) ? 1 : 0);
    WatchFrame(parent);
    return TaskModuleInitialize(kAllPages, kPageCount, E2E_IDS_GROUP, parent, settingsRoot,
                                uninstallMode, moduleInstance, hostResources, caption);
}

extern "C" __declspec(dllexport) int GetTaskCount() {
    E2eLog("%s GetTaskCount", E2E_NAME);
    // Still counts a page withheld through E2E_NO_PAGE_AT, so the numbers after the hole are asked
    // for: with 1 of three withheld, pages 0 and 2 are given.
    return static_cast<int>(kPageCount);
}

extern "C" __declspec(dllexport) CTaskDialogTmpl* GetTask(unsigned index) {
    E2eLog("%s GetTask %u", E2E_NAME, index);
#ifdef E2E_NO_PAGE_AT
    // A module that has no page for one of its numbers.
    if (index == E2E_NO_PAGE_AT) return nullptr;
#endif
    return TaskModuleGetTask(kAllPages, kPageCount, index);
}

extern "C" __declspec(dllexport) int Uninitialize() {
    int alive = 0;
    for (size_t i = 0; i < kPageCount; ++i) {
        // The cast holds because kAllPages contains nothing but CE2ePage objects.
        const HWND w = static_cast<CE2ePage*>(kAllPages[i].page)->CreatedWindow();
        if (w && IsWindow(w)) ++alive;
    }
    // Left installed, the hook would have the thread call into a library that is no longer loaded.
    if (s_showHook) ::UnhookWindowsHookEx(s_showHook);
    s_showHook = nullptr;
    E2eLog("%s Uninitialize pagesAlive=%d settingsSaved=%d", E2E_NAME, alive, SettingsSaved());
    return 0;
}
