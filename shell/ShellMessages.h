// Window messages of the main frame.
#pragma once
#include <windows.h>

// From a task-pane item to the frame: lParam the page index.
constexpr UINT WM_TASK_SELECTED = WM_APP + 1;
// The frame's tray-icon callback.
constexpr UINT WM_TRAY_ICON = WM_APP + 2;
// Between processes: offered to the pages until one handles it.
constexpr UINT WM_MODULE_NOTIFY = WM_APP + 20;
