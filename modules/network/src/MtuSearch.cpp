/*
 * Sends probes through the size table in ascending order until one is refused as too big, and
 * takes the entry before it as the best payload. A smart search then walks down from the refused
 * size and stops at the first reply. In the table pass a result other than a reply or a refusal
 * fails the search, while keepGoing answering false abandons either pass.
 */
#include "MtuSearch.h"

#include <framework/IcmpPing.h>

const int kMtuProbeSizes[kMtuProbeCount] = {32,  64,  128,  512,  520,  528,  536,  548,  552, 560,
                                            568, 576, 1006, 1024, 1152, 1472, 1500, 1600, 2000};

MtuSearchResult RunMtuSearch(bool smartSearch, const std::function<int(int)>& probe,
                             const std::function<void(MtuProgressKind, int, int)>& progress,
                             const std::function<bool()>& keepGoing) {
    const MtuSearchResult failed = {false, 0, false};
    const MtuSearchResult abandoned = {false, 0, true};
    progress(MtuProgressKind::Range, 0, kMtuProbeCount);

    int i = 0;
    for (; i < kMtuProbeCount; ++i) {
        if (!keepGoing()) return abandoned;
        const int result = probe(kMtuProbeSizes[i]);
        if (result == static_cast<int>(IcmpPingResult::PacketTooBig)) break;
        if (result != static_cast<int>(IcmpPingResult::Replied)) return failed;
        progress(MtuProgressKind::Step, 0, 0);
    }
    // The smallest size refused: no size works on this path.
    if (i == 0) return failed;
    int best = kMtuProbeSizes[i - 1];

    // With every size answered there is no refused size to narrow down from.
    if (smartSearch && i < kMtuProbeCount) {
        const int top = kMtuProbeSizes[i];
        progress(MtuProgressKind::Range, best, top);
        // With 1472 answered and 1500 refused this tries 1500, 1499 and so on down to 1472. A
        // probe without a reply just moves on to the next size, so best keeps its value if none
        // replies.
        for (int j = top; j >= best; --j) {
            if (!keepGoing()) return abandoned;
            if (probe(j) == static_cast<int>(IcmpPingResult::Replied)) {
                best = j;
                break;
            }
            progress(MtuProgressKind::Step, 0, 0);
        }
    }
    return {true, best, false};
}
