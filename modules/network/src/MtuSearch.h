// The MTU search itself, apart from threads and windows: series of don't-fragment
// echoes growing through a fixed table of payload sizes until one is refused as too
// big, optionally narrowed byte by byte below the refused size.
#pragma once
#include <windows.h>

#include <functional>

constexpr int kMtuProbeCount = 19;
extern const int kMtuProbeSizes[kMtuProbeCount];
// The IP and ICMP headers around the largest payload answered.
constexpr DWORD kMtuHeaderBytes = 28;

enum class MtuProgressKind : WPARAM {
    Range = 0,  // a new range lo..hi, position at its start
    Step = 1,   // one probe done
};

struct MtuSearchResult {
    bool found;
    int bestPayload;  // the largest payload answered; valid when found
    bool abandoned;   // the caller stopped the search (keepGoing said no)
};

// probe(size) returns an IcmpPingResult as int. keepGoing is asked before each probe.
MtuSearchResult RunMtuSearch(bool smartSearch, const std::function<int(int)>& probe,
                             const std::function<void(MtuProgressKind, int, int)>& progress,
                             const std::function<bool()>& keepGoing);
