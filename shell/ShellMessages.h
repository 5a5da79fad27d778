// Window messages of the main frame.
#pragma once
#include <windows.h>

#include <common/BrisvaneNames.h>

// From a task-pane item to the frame: lParam the page index.
constexpr UINT WM_TASK_SELECTED = WM_APP + 1;
// The frame's tray-icon callback.
constexpr UINT WM_TRAY_ICON = WM_APP + 2;
