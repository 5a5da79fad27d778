// Traffic totals of the host's interfaces and the per-tick speeds drawn from them.
#pragma once
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>

#include <cstdint>

struct TrafficSample {
    bool valid;  // false: the interface table could not be read
    uint64_t received;
    uint64_t sent;
};

// Sums over every interface but the software loopback. The 64-bit counters of
// GetIfTable2 where the system has it (so totals past 4 GB do not wrap), the 32-bit
// ones of GetIfTable otherwise.
TrafficSample ReadTrafficTotals();
TrafficSample SumInterfaceRows(const MIB_IFTABLE* table);
TrafficSample SumInterfaceRows(const MIB_IF_TABLE2* table);

// What one timer tick shows.
struct TrafficStep {
    bool plot;  // speeds are valid: add them to the chart and show them
    double receiveKBps;
    double sendKBps;
    bool showTotals;  // the total texts take the sample's totals
};

// A tick needs the previous good sample for a speed: the first tick and the first good
// tick after a failed read only record, so a failure never shows as a spike.
class TrafficMeter {
public:
    TrafficStep Next(const TrafficSample& sample, bool keepAfterDisconnect);

private:
    bool m_havePrevious = false;
    uint64_t m_prevReceived = 0;
    uint64_t m_prevSent = 0;
};

// Bytes per tick in KB; a counter that went down (wrapped, or an interface went away) is 0.
double SpeedKBps(uint64_t now, uint64_t previous);
