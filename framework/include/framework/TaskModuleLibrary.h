// A loaded task module: the library, its four exports, and the end of its life
// (Uninitialize, then the library freed) in the destructor.
#pragma once
#include <appfw/handles.h>

#include <framework/TaskModule.h>

class TaskModuleLibrary {
public:
    TaskModuleLibrary() = default;
    ~TaskModuleLibrary() { Unload(); }
    TaskModuleLibrary(const TaskModuleLibrary&) = delete;
    TaskModuleLibrary& operator=(const TaskModuleLibrary&) = delete;
    TaskModuleLibrary(TaskModuleLibrary&& other) noexcept { *this = std::move(other); }
    TaskModuleLibrary& operator=(TaskModuleLibrary&& other) noexcept {
        if (this != &other) {
            Unload();
            m_library = std::move(other.m_library);
            m_initialize = other.m_initialize;
            m_getTaskCount = other.m_getTaskCount;
            m_getTask = other.m_getTask;
            m_initialized = other.m_initialized;
            other.Forget();
        }
        return *this;
    }

    // Loads the library by its full path. False when it does not load; a library
    // that loads but lacks one of Initialize, GetTaskCount and GetTask is kept
    // loaded (IsModule() false) and is never initialised or uninitialised.
    bool Load(const char* fullPath) {
        Unload();
        if (!m_library.Load(fullPath)) return false;
        m_initialize = m_library.GetProc<TaskModuleInitializeFn>("Initialize");
        m_getTaskCount = m_library.GetProc<TaskModuleGetTaskCountFn>("GetTaskCount");
        m_getTask = m_library.GetProc<TaskModuleGetTaskFn>("GetTask");
        return true;
    }
    bool IsModule() const { return m_initialize && m_getTaskCount && m_getTask; }
    HMODULE Handle() const { return m_library; }

    int Initialize(CWnd* parent, const char* settingsRoot, BYTE uninstallMode,
                   HINSTANCE hostResources, char* caption) {
        if (!IsModule()) return -1;
        m_initialized = true;
        return m_initialize(parent, settingsRoot, uninstallMode, m_library, hostResources, caption);
    }
    int GetTaskCount() const { return IsModule() ? m_getTaskCount() : 0; }
    CTaskDialogTmpl* GetTask(unsigned index) const {
        return IsModule() ? m_getTask(index) : nullptr;
    }

    // Uninitialize, looked up now, when the module was initialised and has it; then
    // the library freed.
    void Unload() {
        if (m_initialized) {
            if (auto uninitialize = m_library.GetProc<TaskModuleUninitializeFn>("Uninitialize"))
                uninitialize();
        }
        Forget();
        m_library.Free();
    }
    // Gives up the library without its end: no Uninitialize, never freed here (a
    // library that is no module stays loaded for the life of the process).
    HMODULE Detach() {
        Forget();
        return m_library.Detach();
    }

private:
    void Forget() {
        m_initialized = false;
        m_initialize = nullptr;
        m_getTaskCount = nullptr;
        m_getTask = nullptr;
    }

    CLibrary m_library;
    TaskModuleInitializeFn m_initialize = nullptr;
    TaskModuleGetTaskCountFn m_getTaskCount = nullptr;
    TaskModuleGetTaskFn m_getTask = nullptr;
    bool m_initialized = false;
};
