// The texts of the network statistic page's lists and labels.
#pragma once
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>

#include <string>

// Capacity, terminating zero included, of the joined address texts of each list.
constexpr size_t kNetworkInfoTextSize = 128;
constexpr size_t kAdapterTextSize = 256;

// The chain's addresses joined by ", " (masks left out); only whole entries that fit
// in capacity - 1 characters.
std::string JoinAddressList(const IP_ADDR_STRING* first, size_t capacity);

const char* NodeTypeText(UINT nodeType);
const char* AdapterTypeText(UINT type);
const char* ConnectionTypeText(DWORD connectedStateFlags);
inline const char* TrueFalse(DWORD flag) { return flag ? "True" : "False"; }
inline const char* EnabledDisabled(UINT flag) { return flag ? "Enabled" : "Disabled"; }
// "%.2f Kb/s".
std::string FormatSpeed(double kbPerSecond);
// The system's message for a Win32 error code, without its line break.
std::string SystemMessageText(DWORD code);
