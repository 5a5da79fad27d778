// The statistic page's traffic arithmetic and texts, on their own.
#include "NetStatText.h"
#include "NetStatTraffic.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Feeds hand-made interface tables and traffic samples to the statistic page's calculations, so
// neither a window nor a timer is needed. A Row describes one interface; IfTable and IfTable2 lay
// lists of them out as the system's 32-bit and 64-bit tables, which SumInterfaceRows adds up into
// a TrafficSample. TrafficMeter compares each sample with the one before, so the order of the Next
// calls is part of the test data. ReadsTheSystemTable is the exception that reads live counters.
struct Row {
    DWORD type;
    uint64_t in, out;
    bool filter;
};

// The vector starts zeroed, so fields not set here are 0. MIB_IFTABLE already contains one row,
// which leaves a spare one at the end. This layout has no filter flag, so Row's is dropped, and
// counters are cut to 32 bits. Callers cast the bytes and must keep the vector alive meanwhile.
std::vector<BYTE> IfTable(const std::vector<Row>& rows) {
    std::vector<BYTE> buffer(sizeof(MIB_IFTABLE) + rows.size() * sizeof(MIB_IFROW));
    auto* t = reinterpret_cast<MIB_IFTABLE*>(buffer.data());
    t->dwNumEntries = static_cast<DWORD>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        t->table[i].dwType = rows[i].type;
        t->table[i].dwInOctets = static_cast<DWORD>(rows[i].in);
        t->table[i].dwOutOctets = static_cast<DWORD>(rows[i].out);
    }
    return buffer;
}

// Same layout idea as IfTable, but the counters keep all 64 bits and the filter flag is carried
// over.
std::vector<BYTE> IfTable2(const std::vector<Row>& rows) {
    std::vector<BYTE> buffer(sizeof(MIB_IF_TABLE2) + rows.size() * sizeof(MIB_IF_ROW2));
    auto* t = reinterpret_cast<MIB_IF_TABLE2*>(buffer.data());
    t->NumEntries = static_cast<ULONG>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        t->Table[i].Type = rows[i].type;
        t->Table[i].InOctets = rows[i].in;
        t->Table[i].OutOctets = rows[i].out;
        t->Table[i].InterfaceAndOperStatusFlags.FilterInterface = rows[i].filter;
    }
    return buffer;
}

TEST(TrafficTotals, LoopbackAndFilterRowsAreLeftOut) {
    const std::vector<Row> rows = {{IF_TYPE_ETHERNET_CSMACD, 1000, 200, false},
                                   {IF_TYPE_SOFTWARE_LOOPBACK, 50000, 50000, false},
                                   {IF_TYPE_PPP, 24, 6, false},
                                   {IF_TYPE_ETHERNET_CSMACD, 1000, 200, true}};
    auto t1 = IfTable(rows);
    TrafficSample s = SumInterfaceRows(reinterpret_cast<MIB_IFTABLE*>(t1.data()));
    EXPECT_TRUE(s.valid);
    // The old table knows no filter rows: it counts all but the loopback.
    EXPECT_EQ(s.received, 2024u);
    // 200 + 6 + 200, with the loopback's 50000 left out.
    EXPECT_EQ(s.sent, 406u);
    auto t2 = IfTable2(rows);
    s = SumInterfaceRows(reinterpret_cast<MIB_IF_TABLE2*>(t2.data()));
    // 1000 + 24. The filter row repeats the first row's numbers, so counting it would double that
    // traffic.
    EXPECT_EQ(s.received, 1024u);
    EXPECT_EQ(s.sent, 206u);
}

TEST(TrafficTotals, SixtyFourBitCountersAndSumsDoNotWrap) {
    auto t2 = IfTable2({{IF_TYPE_ETHERNET_CSMACD, 6000000000ull, 5000000000ull, false},
                        {IF_TYPE_ETHERNET_CSMACD, 4294967295ull, 1, false}});
    TrafficSample s = SumInterfaceRows(reinterpret_cast<MIB_IF_TABLE2*>(t2.data()));
    // 6000000000 + 4294967295, well past what 32 bits can hold.
    EXPECT_EQ(s.received, 10294967295ull);
    EXPECT_EQ(s.sent, 5000000001ull);
    // Two 32-bit counters near their limit: their sum is kept in 64 bits.
    auto t1 = IfTable({{IF_TYPE_ETHERNET_CSMACD, 4294967295u, 0, false},
                       {IF_TYPE_ETHERNET_CSMACD, 4294967295u, 0, false}});
    s = SumInterfaceRows(reinterpret_cast<MIB_IFTABLE*>(t1.data()));
    // Twice 4294967295; a 32-bit sum would have wrapped to 4294967294.
    EXPECT_EQ(s.received, 8589934590ull);
}

TEST(TrafficTotals, ReadsTheSystemTable) {
    // Wine's IP Helper has the 64-bit table; the page's read must succeed there.
    EXPECT_TRUE(GetProcAddress(GetModuleHandleA("iphlpapi.dll"), "GetIfTable2") != nullptr);
    // Live totals vary, so only the success of the read is checked.
    EXPECT_TRUE(ReadTrafficTotals().valid);
}

TEST(TrafficMeter, SpeedsFromExactDifferences) {
    TrafficMeter m;
    // The first tick only records.
    TrafficStep s = m.Next({true, 5000000000ull, 16777217ull}, false);
    EXPECT_FALSE(s.plot);
    // 1536 bytes more past 4 GB, 1 byte more past 16 MB: floats would lose both.
    s = m.Next({true, 5000001536ull, 16777218ull}, false);
    ASSERT_TRUE(s.plot);
    // 1536 / 1024. Next gets no elapsed time, so one call counts as one second and ticks must come
    // at that pace.
    EXPECT_DOUBLE_EQ(s.receiveKBps, 1.5);
    EXPECT_DOUBLE_EQ(s.sendKBps, 1.0 / 1024);
    EXPECT_TRUE(s.showTotals);
    // A counter that went down shows 0; the next tick resumes from the lower total.
    s = m.Next({true, 100, 16777218ull + 2048}, false);
    EXPECT_EQ(s.receiveKBps, 0.0);
    // Each direction stands alone: receiving fell back, yet sending still shows its 2048 bytes as
    // 2.0.
    EXPECT_DOUBLE_EQ(s.sendKBps, 2.0);
    s = m.Next({true, 100 + 1024, 16777218ull + 2048}, false);
    EXPECT_DOUBLE_EQ(s.receiveKBps, 1.0);
    EXPECT_EQ(s.sendKBps, 0.0);
}

TEST(TrafficMeter, AFailedReadSkipsAndRestartsWithoutASpike) {
    TrafficMeter m;
    m.Next({true, 1000, 1000}, false);
    EXPECT_TRUE(m.Next({true, 2024, 1000}, false).plot);
    TrafficStep s = m.Next({false, 0, 0}, false);
    EXPECT_FALSE(s.plot);
    EXPECT_FALSE(s.showTotals);
    // The first good tick after the failure records the new baseline only.
    s = m.Next({true, 90000000, 90000000}, false);
    EXPECT_FALSE(s.plot);
    s = m.Next({true, 90001024, 90000000}, false);
    ASSERT_TRUE(s.plot);
    // 1024 bytes above the new baseline of 90000000. Had the 2024 from before the failure been
    // kept, the previous tick would have plotted a jump of about 87888 KB/s.
    EXPECT_DOUBLE_EQ(s.receiveKBps, 1.0);
}

TEST(TrafficMeter, KeepAfterDisconnectHoldsTotalsOnlyWhenBothAreZero) {
    struct Case {
        bool keep;
        uint64_t received, sent;
        bool showTotals;
    } cases[] = {
        {true, 0, 0, false},
        {false, 0, 0, true},
        {true, 0, 5, true},
        {true, 7, 0, true},
    };
    for (const Case& c : cases) {
        TrafficMeter m;
        // Starts from non-zero totals, so the next sample looks like a connection that went away.
        m.Next({true, 10, 10}, c.keep);
        const TrafficStep s = m.Next({true, c.received, c.sent}, c.keep);
        // Keeping affects only the total texts; the chart gets its point in all four cases.
        EXPECT_TRUE(s.plot);
        EXPECT_EQ(s.showTotals, c.showTotals) << c.keep << " " << c.received << " " << c.sent;
    }
}

IP_ADDR_STRING Entry(const char* address, IP_ADDR_STRING* next = nullptr) {
    IP_ADDR_STRING e = {};
    e.Next = next;
    std::strcpy(e.IpAddress.String, address);
    std::strcpy(e.IpMask.String, "255.255.255.0");
    return e;
}

TEST(NetStatText, JoinedAddressesKeepWholeEntriesWithinTheirBuffer) {
    EXPECT_EQ(JoinAddressList(nullptr, kNetworkInfoTextSize), "");
    // Built from the last entry to the first, because each needs the address of its successor.
    IP_ADDR_STRING c = Entry("10.0.0.3");
    IP_ADDR_STRING b = Entry("10.0.0.2", &c);
    IP_ADDR_STRING a = Entry("10.0.0.1", &b);
    EXPECT_EQ(JoinAddressList(&a, kNetworkInfoTextSize), "10.0.0.1, 10.0.0.2, 10.0.0.3");
    // 18 characters fit in 19 with the zero; the third entry would not.
    EXPECT_EQ(JoinAddressList(&a, 19), "10.0.0.1, 10.0.0.2");
    // One character less leaves no room for the closing zero, so the second address goes as a
    // whole, together with its separator.
    EXPECT_EQ(JoinAddressList(&a, 18), "10.0.0.1");

    // Sized up front, so the entries don't move while they point at each other. Joined in full
    // they would take 40 * 15 + 39 * 2 = 678 characters.
    std::vector<IP_ADDR_STRING> chain(40);
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i] = Entry("192.168.100.200", i + 1 < chain.size() ? &chain[i + 1] : nullptr);
    }
    EXPECT_LT(JoinAddressList(&chain[0], kNetworkInfoTextSize).size(), kNetworkInfoTextSize);
    EXPECT_LT(JoinAddressList(&chain[0], kAdapterTextSize).size(), kAdapterTextSize);
    // Also shows that the adapter limit is the larger one and is really used.
    EXPECT_GT(JoinAddressList(&chain[0], kAdapterTextSize).size(), kNetworkInfoTextSize);
}

TEST(NetStatText, Tables) {
    const struct {
        UINT value;
        const char* text;
    } nodes[] = {{1, "Broadcast"}, {2, "Peer to peer"}, {3, ""}, {4, "Mixed"}, {5, ""},
                 {7, ""},          {8, "Hybrid"}},
      types[] = {{1, "Unknown"},   {6, "Ethernet"}, {9, "Token ring"}, {15, "FDDI"}, {23, "PPP"},
                 {24, "Loopback"}, {28, "SLIP"},    {71, ""},          {0, ""}};
    // Numbers without a text must give an empty string, not null, which EXPECT_STREQ tells apart.
    for (const auto& n : nodes) EXPECT_STREQ(NodeTypeText(n.value), n.text) << n.value;
    for (const auto& t : types) EXPECT_STREQ(AdapterTypeText(t.value), t.text) << t.value;
    // With both bits set LAN wins over modem; with neither, as for 0x20 below, the answer is
    // "Unknown".
    EXPECT_STREQ(ConnectionTypeText(0x02 | 0x01), "LAN");
    EXPECT_STREQ(ConnectionTypeText(0x01), "Modem");
    EXPECT_STREQ(ConnectionTypeText(0x20), "Unknown");
    EXPECT_EQ(FormatSpeed(0.0), "0.00 Kb/s");
    EXPECT_EQ(FormatSpeed(1.5), "1.50 Kb/s");
    EXPECT_EQ(FormatSpeed(12345.678), "12345.68 Kb/s");
    EXPECT_FALSE(SystemMessageText(ERROR_NOT_SUPPORTED).empty());
    // System messages usually end in a line break, which must be gone from the returned text.
    EXPECT_NE(SystemMessageText(ERROR_NOT_SUPPORTED).back(), '\n');
}

}  // namespace
