#include "ramsweep/TrayRules.h"

#include <cmath>

DWORD PriorityClassFor(uint32_t appPriority) {
    switch (static_cast<AppPriorityLevel>(appPriority)) {
    case AppPriorityLevel::Normal:
        return NORMAL_PRIORITY_CLASS;
    case AppPriorityLevel::High:
        return HIGH_PRIORITY_CLASS;
    case AppPriorityLevel::RealTime:
        return REALTIME_PRIORITY_CLASS;
    default:
        return IDLE_PRIORITY_CLASS;
    }
}

UINT MonitorPeriodMs(uint32_t intervalSeconds) {
    // A zero period would run whole-memory recoveries back to back; in 32 bits a large
    // interval would wrap to one. The system takes no longer period than its maximum.
    const uint64_t ms = static_cast<uint64_t>(intervalSeconds == 0 ? 1u : intervalSeconds) * 1000u;
    // 3 seconds give 3000; 2147484 seconds give 2147484000, which is above the maximum and is cut
    // to it.
    return static_cast<UINT>(ms < USER_TIMER_MAXIMUM ? ms : USER_TIMER_MAXIMUM);
}

TrayIconColors TrayIconColorsFor(uint32_t showInTray, DWORD majorVersion, DWORD minorVersion) {
    const bool classic = majorVersion == 4 && minorVersion != 90;
    const COLORREF blue = classic ? RGB(0, 0, 255) : RGB(80, 110, 210);
    const COLORREF red = classic ? RGB(255, 0, 0) : RGB(230, 90, 80);
    switch (static_cast<ShowInTrayMode>(showInTray)) {
    case ShowInTrayMode::MemoryFree:
        return {true, blue, RGB(255, 255, 255)};
    case ShowInTrayMode::MemoryUsed:
        return {true, red, RGB(0, 0, 0)};
    case ShowInTrayMode::CpuUsage:
        return {true, RGB(0, 0, 0), RGB(255, 255, 255)};
    default:
        return {false, 0, 0};
    }
}

uint32_t CpuAverage(const uint32_t (&samples)[5]) {
    uint32_t sum = 0;
    for (uint32_t s : samples) sum += s;
    // Adding a half before rounding down: a sum of 12 gives 2.9 and so 2, a sum of 13 gives 3.1
    // and so 3.
    return static_cast<uint32_t>(std::floor(static_cast<float>(sum / 5.0 + 0.5)));
}

bool ShouldRecoverAutomatically(uint64_t freeMB, uint32_t maxRAM, uint32_t maxCPUEnabled,
                                uint32_t cpuAverage, uint32_t maxCPU) {
    // With maxRAM 64, 64 MB free still passes and 65 does not.
    if (freeMB > maxRAM) return false;
    // An average equal to the limit already blocks the run; any maxCPUEnabled other than 1
    // switches this test off.
    if (maxCPUEnabled == 1 && cpuAverage >= maxCPU) return false;
    return true;
}
