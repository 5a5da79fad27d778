// The MTU search over a simulated path: which sizes it probes and what it finds.
#include <gtest/gtest.h>

#include <vector>

#include <framework/IcmpPing.h>

#include "MtuSearch.h"

namespace {

// The search takes its probe results as plain int, so the enum values are cast once here.
const int kReplied = static_cast<int>(IcmpPingResult::Replied);
const int kNoReply = static_cast<int>(IcmpPingResult::NoReply);
const int kTooBig = static_cast<int>(IcmpPingResult::PacketTooBig);
const int kNoIcmp = static_cast<int>(IcmpPingResult::NoIcmp);

// Initialised by position in the tests: maxPayload, silentFrom, failure. Silence is tested before
// size, so a size that is both silent and too big gives the failure code.
struct Path {
    int maxPayload;       // larger payloads are refused as too big
    int silentFrom = -1;  // from this size on nothing answers (-1: never)
    int failure = kNoReply;
    size_t silentAfter = 1000;  // probes answered at all
    std::vector<int> probes;
    int Probe(int size) {
        // Recorded before the check, so the count includes the current probe: with silentAfter 17,
        // probes 1 to 17 are answered and the 18th fails.
        probes.push_back(size);
        if ((silentFrom >= 0 && size >= silentFrom) || probes.size() > silentAfter) return failure;
        return size <= maxPayload ? kReplied : kTooBig;
    }
};

// Runs the search to its own end, since the callback that asks whether to go on says yes each
// time.
MtuSearchResult Search(Path& path, bool smart, int* steps = nullptr) {
    int n = 0;
    MtuSearchResult r = RunMtuSearch(
        smart, [&](int size) { return path.Probe(size); },
        [&](MtuProgressKind kind, int, int) { n += kind == MtuProgressKind::Step; },
        [] { return true; });
    if (steps) *steps = n;
    return r;
}

TEST(MtuSearch, FindsTheLargestPayloadAnswered) {
    // On a 1472 path the table's 17th size, 1500, is refused. SmartSearch then steps down one by
    // one from 1500 to 1472, which is 29 probes; for 1480 it is 21. With a limit of 40, 64 is
    // refused second and 64 down to 40 makes 25.
    struct Case {
        const char* what;
        int maxPayload;
        bool smart;
        bool found;
        int best;
        size_t probes;
    } cases[] = {
        {"1472 path, first pass only", 1472, false, true, 1472, 17},
        {"1472 path, SmartSearch finds 1472 again", 1472, true, true, 1472, 17 + 29},
        {"1480 path, SmartSearch on its 21st probe", 1480, true, true, 1480, 17 + 21},
        {"every size answered", 65535, false, true, 2000, 19},
        {"every size answered, SmartSearch probes nothing above", 65535, true, true, 2000, 19},
        {"the first size refused: no size works", 31, false, false, 0, 1},
        {"the first size refused, SmartSearch", 31, true, false, 0, 1},
        {"refused at 64", 40, true, true, 40, 2 + 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Path path{c.maxPayload};
        const MtuSearchResult r = Search(path, c.smart);
        EXPECT_EQ(r.found, c.found);
        if (c.found) EXPECT_EQ(r.bestPayload, c.best);
        EXPECT_EQ(path.probes.size(), c.probes);
        for (int p : path.probes) EXPECT_LE(p, 2000);
    }
}

TEST(MtuSearch, ProbesTheTableThenDownFromTheRefusedSize) {
    Path path{1480};
    Search(path, true);
    const std::vector<int> table = {32,  64,  128, 512,  520,  528,  536,  548, 552,
                                    560, 568, 576, 1006, 1024, 1152, 1472, 1500};
    ASSERT_GE(path.probes.size(), table.size() + 2);
    EXPECT_EQ(std::vector<int>(path.probes.begin(), path.probes.begin() + 17), table);
    EXPECT_EQ(path.probes[17], 1500);
    EXPECT_EQ(path.probes[18], 1499);
    EXPECT_EQ(path.probes.back(), 1480);
}

TEST(MtuSearch, AnUnansweredFirstPassFailsButSmartSearchMissesOnlyMoveOn) {
    for (int failure : {kNoReply, kNoIcmp}) {
        // Silent from size 0, so the very first probe fails and no second one follows.
        Path dead{65535, 0, failure};
        EXPECT_FALSE(Search(dead, false).found);
        EXPECT_EQ(dead.probes.size(), 1u);
        // Sizes up to 576 are answered and 1006 is not. The search fails as a whole instead of
        // settling for 576.
        Path late{65535, 600, failure};
        EXPECT_FALSE(Search(late, true).found) << "an unanswered table size ends the search";
    }
    // SmartSearch: every probe after the first pass unanswered keeps the table's best.
    Path path{1472};
    // The 17 table probes, the refusal of 1500 among them, get answers; the 29 that follow do not.
    path.silentAfter = 17;
    const MtuSearchResult r = Search(path, true);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.bestPayload, 1472);
    EXPECT_EQ(path.probes.size(), 17u + 29) << "down to the best size, both ends included";
}

TEST(MtuSearch, StopsWhenTheCallerGivesUp) {
    Path path{1472};
    int asked = 0;
    const MtuSearchResult r = RunMtuSearch(
        false, [&](int size) { return path.Probe(size); }, [](MtuProgressKind, int, int) {},
        [&] { return ++asked <= 3; });
    EXPECT_TRUE(r.abandoned);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(path.probes.size(), 3u);
}

}  // namespace
