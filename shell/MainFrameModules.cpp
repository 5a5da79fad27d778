// Module hosting: the libraries of the "modules" folder, their pages in the frame's page
// list and their groups in the task pane; unloaded one after the other in load order.
#include "MainFrame.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ShellMessages.h"

namespace {

bool HasDllExtension(const char* name) {
    const size_t len = std::strlen(name);
    return len >= 4 && lstrcmpiA(name + len - 4, ".dll") == 0;
}

// "<folder of the program>\modules\" with its trailing backslash; false when the path
// does not fit.
bool ModulesFolder(char (&folder)[MAX_PATH]) {
    char exe[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, exe, sizeof(exe));
    if (n == 0 || n >= sizeof(exe)) return false;  // a cut path would name another folder
    if (char* slash = std::strrchr(exe, '\\')) *slash = '\0';
    const int length = std::snprintf(folder, sizeof(folder), "%s\\modules\\", exe);
    return length >= 0 && length < static_cast<int>(sizeof(folder));
}

// A library that is no module stays loaded, untouched, until the process ends.
void KeepLoadedUntilExit(HMODULE library) {
    HMODULE pinned = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         reinterpret_cast<LPCSTR>(library), &pinned);
}

// Modules freed while workers of theirs still held them, by path.
std::vector<std::string> g_heldModules;

}  // namespace

void CMainFrame::LoadModules() {
    char folder[MAX_PATH];
    if (!ModulesFolder(folder)) return;
    char pattern[MAX_PATH];
    const int np = std::snprintf(pattern, sizeof(pattern), "%s*.dll", folder);
    if (np < 0 || np >= static_cast<int>(sizeof(pattern))) return;

    WIN32_FIND_DATAA fd;
    CFindHandle find;
    if (!find.First(pattern, &fd)) return;
    do {
        // The pattern also matches short names: "x.dllx" is no library of ours.
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !HasDllExtension(fd.cFileName))
            continue;
        char path[MAX_PATH];
        const int len = std::snprintf(path, sizeof(path), "%s%s", folder, fd.cFileName);
        if (len < 0 || len >= static_cast<int>(sizeof(path))) continue;
        LoadModule(path);
    } while (find.Next(&fd));
}

void CMainFrame::LoadModule(const char* path) {
    TaskModuleLibrary module;
    if (!module.Load(path)) return;
    // Not a module: it stays loaded, unrecorded, never initialised.
    if (!module.IsModule()) {
        KeepLoadedUntilExit(module.Handle());
        return;
    }

    char caption[kTaskModuleCaptionSize] = {};
    module.Initialize(&m_wndView, kSettingsRoot, m_mode == FrameMode::Uninstall ? 1 : 0,
                      AfxGetResourceHandle(), caption);
    caption[sizeof(caption) - 1] = '\0';
    const int count = module.GetTaskCount();

    VEK_TaskWindow* group = new VEK_TaskWindow;
    if (group->Create(&m_taskPane, &m_groupSkin, caption, 0)) {
        group->SetNotify(m_hWnd, WM_TASK_SELECTED, 0);
    } else {
        delete group;  // not added to the pane, so not the pane's to delete
        group = nullptr;
    }
    for (int i = 0; i < count; ++i)
        if (CTaskDialogTmpl* page = module.GetTask(static_cast<unsigned>(i)))
            AddModulePage(group, page);
    m_modules.push_back(std::move(module));
}

void CMainFrame::AddModulePage(VEK_TaskWindow* group, CTaskDialogTmpl* page) {
    // The item's id is the page's real position, whatever the module skipped.
    const size_t index = m_pages.size();
    m_pages.push_back(page);
    ::SetWindowPos(page->m_hWnd, nullptr, kTaskPaneWidth, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    TASKINFO info = {};
    page->GetTaskInfo(&info);
    info.caption[sizeof(info.caption) - 1] = '\0';
    if (group) group->AddItem(info.bitmap, info.caption, 0, static_cast<DWORD>(index), nullptr);
}

void CMainFrame::UnloadModules() {
    // One module completely before the next: its farewell, then its pages with the library.
    for (TaskModuleLibrary& module : m_modules) {
        char path[MAX_PATH];
        const DWORD n = ::GetModuleFileNameA(module.Handle(), path, sizeof(path));
        module.Unload();
        if (n > 0 && n < sizeof(path) && ::GetModuleHandleA(path)) g_heldModules.push_back(path);
    }
    m_modules.clear();
    m_pages.clear();
}

void CMainFrame::WaitForWorkersOfFreedModules(DWORD timeoutMs) {
    // A module's workers stopped at its end; each still in a call lets the module go when
    // that call has returned.
    const DWORD start = ::GetTickCount();
    for (const std::string& path : g_heldModules)
        while (::GetModuleHandleA(path.c_str()) && ::GetTickCount() - start < timeoutMs)
            ::Sleep(10);
    g_heldModules.clear();
}
