// IcmpPing against the platform's own ICMP, on the loopback address only.
// Wine sends echoes through a raw socket, which needs CAP_NET_RAW (root) or a
// net.ipv4.ping_group_range that holds the user's group.
#include <winsock2.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <framework/IcmpPing.h>

namespace {

const IPAddr kLoopback = 0x0100007F;  // 127.0.0.1 in network order, as a host lookup gives it

TEST(IcmpPingReal, LoopbackAnswers) {
    for (int size : {32, 1472}) {
        SCOPED_TRACE(size);
        ICMP_ECHO_REPLY replies[3] = {};
        int result = IcmpPing(kLoopback, size, replies, 3, 3000);
        ASSERT_EQ(static_cast<int>(IcmpPingResult::Replied), result)
            << "no echo answered by 127.0.0.1: Wine's ICMP needs raw-socket rights here";
        for (const ICMP_ECHO_REPLY& r : replies) {
            EXPECT_EQ(static_cast<ULONG>(IP_SUCCESS), r.Status);
            EXPECT_EQ(kLoopback, r.Address);
            EXPECT_LT(r.RoundTripTime, 3000u);
        }
    }
}

TEST(IcmpPingReal, ZeroEchoesGiveNoReply) {
    EXPECT_EQ(static_cast<int>(IcmpPingResult::NoReply), IcmpPing(kLoopback, 32, nullptr, 0, 1000));
}

}  // namespace
