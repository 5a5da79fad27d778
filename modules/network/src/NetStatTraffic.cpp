/*
 * Sums the received and sent byte counters of the host's interfaces and turns two successive sums
 * into speeds. ReadTrafficTotals tries the table with 64-bit counters and falls back to the 32-bit
 * one where the system lacks those exports; both tables go through a SumInterfaceRows overload.
 * TrafficMeter::Next takes one sample per tick, and the sample it stored the tick before is its
 * sole state.
 */
#include "NetStatTraffic.h"

#include <vector>

namespace {

using GetIfTable2Fn = DWORD(WINAPI*)(PMIB_IF_TABLE2*);
using FreeMibTableFn = VOID(WINAPI*)(PVOID);

template <typename Fn>
Fn Lookup(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

// False means that an export is missing and the caller goes on to the older table; a failed read
// returns true with an invalid sample.
bool ReadWithIfTable2(TrafficSample* out) {
    // Linked by import, so the system's own copy is already loaded.
    HMODULE iphlpapi = GetModuleHandleA("iphlpapi.dll");
    auto getTable = Lookup<GetIfTable2Fn>(iphlpapi, "GetIfTable2");
    auto freeTable = Lookup<FreeMibTableFn>(iphlpapi, "FreeMibTable");
    if (!getTable || !freeTable) return false;
    PMIB_IF_TABLE2 table = nullptr;
    if (getTable(&table) != NO_ERROR || !table) {
        *out = TrafficSample{false, 0, 0};
        return true;  // the system has it: its failure is this tick's answer
    }
    *out = SumInterfaceRows(table);
    freeTable(table);
    return true;
}

TrafficSample ReadWithIfTable() {
    ULONG size = 0;
    if (GetIfTable(nullptr, &size, TRUE) != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return TrafficSample{false, 0, 0};
    // The table can grow between the two calls.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // GetIfTable writes the size it needs when the buffer is too small, so the next attempt
        // allocates that size.
        std::vector<BYTE> buffer(size);
        auto* table = reinterpret_cast<MIB_IFTABLE*>(buffer.data());
        const DWORD rc = GetIfTable(table, &size, TRUE);
        if (rc == NO_ERROR) return SumInterfaceRows(table);
        if (rc != ERROR_INSUFFICIENT_BUFFER) break;
    }
    return TrafficSample{false, 0, 0};
}

}  // namespace

TrafficSample SumInterfaceRows(const MIB_IFTABLE* table) {
    TrafficSample s{true, 0, 0};
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_IFROW& row = table->table[i];
        if (row.dwType == IF_TYPE_SOFTWARE_LOOPBACK) continue;
        // The 32-bit counters add up in 64 bits, so the sum does not wrap, though a single row's
        // counter can.
        s.received += row.dwInOctets;
        s.sent += row.dwOutOctets;
    }
    return s;
}

TrafficSample SumInterfaceRows(const MIB_IF_TABLE2* table) {
    TrafficSample s{true, 0, 0};
    for (ULONG i = 0; i < table->NumEntries; ++i) {
        const MIB_IF_ROW2& row = table->Table[i];
        // A filter interface repeats the traffic of the adapter it sits on.
        if (row.Type == IF_TYPE_SOFTWARE_LOOPBACK ||
            row.InterfaceAndOperStatusFlags.FilterInterface)
            continue;
        s.received += row.InOctets;
        s.sent += row.OutOctets;
    }
    return s;
}

TrafficSample ReadTrafficTotals() {
    TrafficSample s;
    if (ReadWithIfTable2(&s)) return s;
    return ReadWithIfTable();
}

double SpeedKBps(uint64_t now, uint64_t previous) {
    // The unsigned difference would wrap to a huge value. Going from 1024 to 5120 gives 4.0.
    if (now < previous) return 0.0;
    return static_cast<double>(now - previous) / 1024.0;
}

TrafficStep TrafficMeter::Next(const TrafficSample& sample, bool keepAfterDisconnect) {
    TrafficStep step{false, 0.0, 0.0, false};
    if (!sample.valid) {
        m_havePrevious = false;
        return step;
    }
    if (m_havePrevious) {
        step.plot = true;
        step.receiveKBps = SpeedKBps(sample.received, m_prevReceived);
        step.sendKBps = SpeedKBps(sample.sent, m_prevSent);
        // Totals of 0 and 0 leave the total texts alone when the caller asked for that.
        step.showTotals = !(keepAfterDisconnect && sample.received == 0 && sample.sent == 0);
    }
    m_havePrevious = true;
    m_prevReceived = sample.received;
    m_prevSent = sample.sent;
    return step;
}
