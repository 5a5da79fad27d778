/*
 * Loads one task module under a host view of its own and drives the module's pages as a user
 * would. Load makes the view first, since the module's Initialize takes it as host, and Unload
 * takes both down in the opposite order. Show, Click and SetText act and then pump messages, so a
 * test sees the result as soon as they return. The reading methods reach their window through
 * Control and answer empty or false when the page or the control does not exist.
 */
#include <bvtest/module_host.h>

#include <bvtest/support.h>

namespace bvtest {

bool ModuleHost::Load(const std::string& modulePath, BYTE uninstallArgument,
                      const char* settingsRoot) {
    // A host can be loaded again: the former module and view go first. After a failed Load the
    // view stays attached until the next Load or the destructor calls Unload.
    Unload();
    m_error.clear();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "BvTestModuleHostView";
    RegisterClassA(&wc);  // already registered after the first host
    HWND view =
        CreateWindowExA(0, wc.lpszClassName, "module host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                        0, 0, 900, 700, nullptr, nullptr, nullptr, nullptr);
    if (!view) {
        m_error = "no host view";
        return false;
    }
    m_view.Attach(view);
    if (!m_module.Load(modulePath.c_str())) {
        m_error = "cannot load " + modulePath + " (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    if (!m_module.IsModule()) {
        m_error = modulePath + " is no task module";
        return false;
    }
    m_module.Initialize(&m_view, settingsRoot, uninstallArgument, GetModuleHandleA(nullptr),
                        m_caption);
    // Ends the caption inside its buffer even if the module filled it to the last byte.
    m_caption[sizeof(m_caption) - 1] = '\0';
    PumpMessages();
    return true;
}

void ModuleHost::Unload() {
    m_shown = nullptr;
    if (m_view.m_hWnd) {
        // Detached first, so that m_view never holds a destroyed handle; a null handle here makes
        // a second Unload skip the view.
        HWND view = m_view.Detach();
        DestroyWindow(view);
    }
    m_module.Unload();
}

HWND ModuleHost::Show(unsigned index) {
    CTaskDialogTmpl* page = Page(index);
    if (!page || !page->m_hWnd) return nullptr;
    // Showing the page already on view does not hide it in between.
    if (m_shown && m_shown != page->m_hWnd) ShowWindow(m_shown, SW_HIDE);
    SetWindowPos(page->m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(page->m_hWnd, SW_SHOW);
    UpdateWindow(page->m_hWnd);
    m_shown = page->m_hWnd;
    PumpMessages();
    return m_shown;
}

// The steps capture this host, so they must not outlive it.
std::vector<ModuleHost::Unseen> ModuleHost::WaysOutOfSight(unsigned page, unsigned otherPage) {
    return {
        {"another page shown", [=] { Show(otherPage); }, [=] { Show(page); }},
        {"host minimised",
         [=] {
             ShowWindow(View(), SW_MINIMIZE);
             PumpMessages();
         },
         [=] {
             ShowWindow(View(), SW_RESTORE);
             PumpMessages();
         }},
    };
}

HWND ModuleHost::Control(unsigned page, int id) const {
    CTaskDialogTmpl* p = Page(page);
    return p && p->m_hWnd ? GetDlgItem(p->m_hWnd, id) : nullptr;
}

std::string ModuleHost::Text(unsigned page, int id) const {
    char buffer[4096] = "";
    if (HWND w = Control(page, id)) GetWindowTextA(w, buffer, sizeof(buffer));
    return buffer;
}

bool ModuleHost::Checked(unsigned page, int id) const {
    HWND w = Control(page, id);
    // A three-state box in its grey state counts as not checked.
    return w && SendMessageA(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool ModuleHost::Enabled(unsigned page, int id) const {
    HWND w = Control(page, id);
    return w && IsWindowEnabled(w);
}

void ModuleHost::Click(unsigned page, int id) {
    if (HWND w = Control(page, id)) SendMessageA(w, BM_CLICK, 0, 0);
    PumpMessages();
}

void ModuleHost::SetText(unsigned page, int id, const char* text) {
    if (HWND w = Control(page, id)) SetWindowTextA(w, text);
    PumpMessages();
}

}  // namespace bvtest
