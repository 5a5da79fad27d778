// The recovery settings: the twelve values under the page key "Ramward.Recovery" that the
// recovery settings page writes and the tray program reads by the key's full path
// (kRecoverySettingsKey). Both programs hold them in a RecoverySettings record and read
// and write them through the one table below, so their names, formats and defaults
// cannot drift apart.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <appfw/handles.h>

// Values of "AppPriority": the tray program's priority class; any other counts as idle.
enum class AppPriorityLevel : uint32_t { Idle = 0, Normal = 1, High = 2, RealTime = 3 };

// Values of "ShowInTray": what the tray icon shows; 4 and above draw nothing.
enum class ShowInTrayMode : uint32_t { Icon = 0, MemoryFree = 1, MemoryUsed = 2, CpuUsage = 3 };

// One value under the page key.
struct RecoverySettingValue {
    const char* name;
    DWORD type;       // as the page writes it; the tray program takes the bytes of any type
    DWORD size;       // bytes, in the registry and in its RecoverySettings member
    DWORD byDefault;  // for a missing key or value, little-endian in its first size bytes
    int32_t lowest;   // the range of the page's control; a stored value may lie outside
    int32_t highest;
    size_t offset;  // of its member in RecoverySettings
};

// The settings as both programs hold them: each member is its value's bytes as stored.
struct RecoverySettings {
    RecoverySettings();  // every value at its default

    BYTE Hotkey[2];  // the letter and a zero byte; the first byte is the virtual-key code
    DWORD HotkeyEnabled;
    DWORD AppPriority;  // AppPriorityLevel
    DWORD ShowInTray;   // ShowInTrayMode
    DWORD ClearClipboard;
    DWORD AmountToRecover;  // percent touched by manual and shortcut runs
    DWORD Auto_Enable;
    DWORD Auto_Interval;  // seconds between the tray program's monitoring ticks
    DWORD Auto_MaxRAM;    // MB of free memory at or below which automatic runs start
    DWORD Auto_MaxCPUEnabled;
    DWORD Auto_MaxCPU;  // percent at or above which automatic runs wait
    DWORD Auto_AmountToRecover;

    BYTE* Bytes(const RecoverySettingValue& value) {
        return reinterpret_cast<BYTE*>(this) + value.offset;
    }
    const BYTE* Bytes(const RecoverySettingValue& value) const {
        return reinterpret_cast<const BYTE*>(this) + value.offset;
    }
};

// In the order the page writes them: name, type, size, default, the range of the page's
// control and the member. Flags and indices are 4 bytes too; a number typed into an edit
// may be any signed 32-bit value.
#define BV_MEMBER(name) offsetof(RecoverySettings, name)
inline constexpr RecoverySettingValue kRecoverySettingValues[] = {
    {"Hotkey", REG_BINARY, 2, 0, 0, 255, BV_MEMBER(Hotkey)},  // no letter: two zero bytes
    {"HotkeyEnabled", REG_BINARY, 4, 0, 0, 1, BV_MEMBER(HotkeyEnabled)},
    {"AppPriority", REG_BINARY, 4, 0, 0, 3, BV_MEMBER(AppPriority)},
    {"ShowInTray", REG_BINARY, 4, 0, 0, 3, BV_MEMBER(ShowInTray)},
    {"ClearClipboard", REG_BINARY, 4, 0, 0, 1, BV_MEMBER(ClearClipboard)},
    {"AmountToRecover", REG_BINARY, 4, 100, 0, 100, BV_MEMBER(AmountToRecover)},
    {"Auto_Enable", REG_BINARY, 4, 0, 0, 1, BV_MEMBER(Auto_Enable)},
    {"Auto_Interval", REG_BINARY, 4, 3, INT32_MIN, INT32_MAX, BV_MEMBER(Auto_Interval)},
    {"Auto_MaxRAM", REG_BINARY, 4, 64, INT32_MIN, INT32_MAX, BV_MEMBER(Auto_MaxRAM)},
    {"Auto_MaxCPUEnabled", REG_BINARY, 4, 1, 0, 1, BV_MEMBER(Auto_MaxCPUEnabled)},
    {"Auto_MaxCPU", REG_BINARY, 4, 5, INT32_MIN, INT32_MAX, BV_MEMBER(Auto_MaxCPU)},
    {"Auto_AmountToRecover", REG_BINARY, 4, 25, 0, 100, BV_MEMBER(Auto_AmountToRecover)},
};
#undef BV_MEMBER

inline constexpr size_t kRecoverySettingCount =
    sizeof(kRecoverySettingValues) / sizeof(kRecoverySettingValues[0]);

// Every member has its row, in member order, as large as the member: the hot-key letter
// 2 bytes, every other value 4.
constexpr bool RecoverySettingValuesFillTheRecord() {
    size_t next = 0;
    for (const RecoverySettingValue& value : kRecoverySettingValues) {
        const bool hotkey = value.offset == offsetof(RecoverySettings, Hotkey);
        if (value.offset < next ||
            value.size != (hotkey ? sizeof(RecoverySettings::Hotkey) : sizeof(DWORD)))
            return false;
        next = value.offset + value.size;
    }
    return next == sizeof(RecoverySettings);
}
static_assert(kRecoverySettingCount == 12, "the twelve values");
static_assert(RecoverySettingValuesFillTheRecord(), "a row for each member");

inline RecoverySettings::RecoverySettings() {
    for (const RecoverySettingValue& value : kRecoverySettingValues)
        std::memcpy(Bytes(value), &value.byDefault, value.size);
}

// Reads each value over its member, taking its first bytes whatever its type; a value that
// is missing, or longer than its member, leaves the member as it is.
inline void ReadRecoverySettings(const CRegKey& key, RecoverySettings* settings) {
    for (const RecoverySettingValue& value : kRecoverySettingValues) {
        BYTE buffer[sizeof(DWORD)];
        std::memcpy(buffer, settings->Bytes(value), value.size);
        DWORD size = value.size;
        if (key.QueryValue(value.name, nullptr, buffer, &size) == ERROR_SUCCESS)
            std::memcpy(settings->Bytes(value), buffer, value.size);
    }
}

// Writes every value in the table's order, past a failure too; the name of the first value
// that could not be written, or null.
inline const char* WriteRecoverySettings(CRegKey& key, const RecoverySettings& settings) {
    const char* failed = nullptr;
    for (const RecoverySettingValue& value : kRecoverySettingValues) {
        const LONG rc = key.SetValue(value.name, value.type, settings.Bytes(value), value.size);
        if (rc != ERROR_SUCCESS && !failed) failed = value.name;
    }
    return failed;
}
