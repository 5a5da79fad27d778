// Decisions of the tray program that depend on its settings alone.
#pragma once
#include <windows.h>

#include <cstdint>

#include <common/RecoverySettings.h>

enum class TrayRunMode : int32_t { Resident = 1, ShortcutLaunch = 2 };

// Process priority class for an "AppPriority" value; anything unknown is idle.
DWORD PriorityClassFor(uint32_t appPriority);

// Period of the monitoring timer for "Auto_Interval" seconds; 0 means every second, and
// the period is at most the longest a timer takes (USER_TIMER_MAXIMUM).
UINT MonitorPeriodMs(uint32_t intervalSeconds);

// Background and text of the number icon for a "ShowInTray" value. Windows 95, 98 and
// NT 4.0 (major 4, minor not 90) get the plain blue and red.
struct TrayIconColors {
    bool drawn;  // false: no brush, no number (modes 0 and 4 and above)
    COLORREF background;
    COLORREF text;
};
TrayIconColors TrayIconColorsFor(uint32_t showInTray, DWORD majorVersion, DWORD minorVersion);

// Rounded average of the five CPU samples, halves up.
uint32_t CpuAverage(const uint32_t (&samples)[5]);

// The automatic test of one monitoring tick: run when free memory is at or below
// maxRAM megabytes and, with the CPU limit on (maxCPUEnabled 1), the CPU average is
// below maxCPU.
bool ShouldRecoverAutomatically(uint64_t freeMB, uint32_t maxRAM, uint32_t maxCPUEnabled,
                                uint32_t cpuAverage, uint32_t maxCPU);
