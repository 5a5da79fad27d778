// The module entry-point pattern. Each page is a global object in its own file, handed
// out by an accessor that Pages.h declares:
//
//     CInetDialog s_page;                                         // InetDialog.cpp
//     CTaskDialogTmpl* InternetConnectionPage() { return &s_page; }
//
// and the module's app file lists the pages once, in page order:
//
//     const TaskModulePage kPages[] = {
//         {InternetConnectionPage(), INET_DIALOG},
//         {NetworkStatisticPage(), NETSTAT_DIALOG},
//     };
//     BV_TASK_MODULE(kPages, IDS_GROUP_CAPTION)
//
// It gets the four C exports the main program looks up by name; the .def file that
// bv_module(... TASK_MODULE) adds names them: Initialize, GetTaskCount, GetTask,
// Uninitialize. tests/taskpage is a whole module laid out this way.
#pragma once

#include <framework/TaskDialogTmpl.h>

struct TaskModulePage {
    CTaskDialogTmpl* page;
    UINT dialogId;
};

// The shared bodies of the exports, in page order.
int TaskModuleInitialize(const TaskModulePage* pages, size_t count, UINT captionId, CWnd* parent,
                         const char* settingsRoot, BYTE uninstallMode, HINSTANCE moduleInstance,
                         HINSTANCE hostResources, char* caption);
CTaskDialogTmpl* TaskModuleGetTask(const TaskModulePage* pages, size_t count, unsigned index);
// The module's end: its page windows are gone, and its workers stop (they send no further
// echo) and end by themselves, holding the module until then.
int TaskModuleUninitialize();

// The signatures the main program calls through.
using TaskModuleInitializeFn = int (*)(CWnd* parent, const char* settingsRoot, BYTE uninstallMode,
                                       HINSTANCE moduleInstance, HINSTANCE hostResources,
                                       char* caption);
using TaskModuleGetTaskCountFn = int (*)();
using TaskModuleGetTaskFn = CTaskDialogTmpl* (*)(unsigned index);
using TaskModuleUninitializeFn = int (*)();

constexpr size_t kTaskModuleCaptionSize = 128;

// An export of a loaded module as the function type it has; NULL when missing.
template <typename Fn>
Fn GetTaskModuleProc(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

#define BV_TASK_MODULE(pageTable, captionStringId)                                                \
    extern "C" __declspec(dllexport) int Initialize(CWnd* parent, const char* settingsRoot,       \
                                                    BYTE uninstallMode, HINSTANCE moduleInstance, \
                                                    HINSTANCE hostResources, char* caption) {     \
        return TaskModuleInitialize(pageTable, sizeof(pageTable) / sizeof(pageTable[0]),          \
                                    (captionStringId), parent, settingsRoot, uninstallMode,       \
                                    moduleInstance, hostResources, caption);                      \
    }                                                                                             \
    extern "C" __declspec(dllexport) int GetTaskCount() {                                         \
        return static_cast<int>(sizeof(pageTable) / sizeof(pageTable[0]));                        \
    }                                                                                             \
    extern "C" __declspec(dllexport) CTaskDialogTmpl* GetTask(unsigned index) {                   \
        return TaskModuleGetTask(pageTable, sizeof(pageTable) / sizeof(pageTable[0]), index);     \
    }                                                                                             \
    extern "C" __declspec(dllexport) int Uninitialize() { return TaskModuleUninitialize(); }
