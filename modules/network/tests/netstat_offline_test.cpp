// The network statistic page offline: run by run_in_netns inside a network namespace
// that holds loopback and the veth pair bvv0/bvv1 and has no default route. The test
// adds and removes the route with the system's own tool. (Wine keeps listing an
// interface that goes away, so totals that drop to 0 are covered by the unit test.)
#include "netstat_test_support.h"

#include <wininet.h>

#include <gtest/gtest.h>

#include <framework/VEK_Chart.h>

#include <bvtest/support.h>
#include <bvtest/watch.h>

#include "resource.h"

using namespace nettest;

namespace {

const char kAddRoute[] = "/usr/sbin/ip route add default via 10.200.0.2 dev bvv0";
const char kDeleteRoute[] = "/usr/sbin/ip route del default";

class NetStatOffline : public ::testing::Test {
protected:
    void SetUp() override {
        DWORD flags = 0;
        ASSERT_FALSE(InternetGetConnectedState(&flags, 0))
            << "not inside the test's own network namespace (see run_in_netns)";
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kSettingsRoot);
        Load();
    }
    void Load() {
        ASSERT_TRUE(host.Load(ModulePath())) << host.Error();
        page = host.Show(kStatisticPage);
        ASSERT_TRUE(page);
        chart = FindChart(page);
        ASSERT_TRUE(chart);
    }
    HWND Item(int id) { return host.Control(kStatisticPage, id); }
    std::string Text(int id) { return host.Text(kStatisticPage, id); }
    std::vector<ListRow> NetworkRows() { return Rows(Item(IDC_NETSTAT_NETWORK_INFO)); }
    // Waits until n more ticks have drawn their points.
    bool Ticks(unsigned n) {
        const unsigned target = chart->GetSeries(0)->count + n;
        return bvtest::WaitFor([&] { return chart->GetSeries(0)->count >= target; },
                               1500 * n + 1000);
    }

    bvtest::ModuleHost host;
    HWND page = nullptr;
    VEK_Chart* chart = nullptr;
};

TEST_F(NetStatOffline, ConnectingAndDisconnectingChangeTheStatusRows) {
    std::vector<ListRow> rows = NetworkRows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[9].label, "Internet status");
    EXPECT_EQ(rows[9].value, "Disconnected");
    // Both ends of the pair are adapters.
    EXPECT_EQ(ComboItems(Item(IDC_NETSTAT_ADAPTERS)).size(), 2u);
    SendMessageA(Item(IDC_NETSTAT_ADAPTERS), CB_SETCURSEL, 1, 0);

    ASSERT_TRUE(RunUnix(kAddRoute));
    ASSERT_TRUE(bvtest::WaitFor([&] { return NetworkRows().size() == 13; }, 4000));
    rows = NetworkRows();
    EXPECT_EQ(rows[9].value, "Connected");
    EXPECT_EQ(rows[10].label, "   Conection type");
    EXPECT_EQ(rows[10].value, "LAN");
    EXPECT_EQ(rows[11].label, "   Using proxy");
    EXPECT_EQ(rows[11].value, "False");
    EXPECT_EQ(rows[12].label, "   Offline mode");
    EXPECT_EQ(rows[12].value, "False");
    // Connecting refilled the adapters too: the selection is back at the first.
    EXPECT_EQ(SendMessageA(Item(IDC_NETSTAT_ADAPTERS), CB_GETCURSEL, 0, 0), 0);

    ASSERT_TRUE(RunUnix(kDeleteRoute));
    ASSERT_TRUE(bvtest::WaitFor([&] { return NetworkRows().size() == 10; }, 4000));
    rows = NetworkRows();
    EXPECT_EQ(rows[9].value, "Disconnected");
    EXPECT_EQ(rows[8].label, "DNS");
}

// A hidden page leaves the connection alone until it is shown, and then shows the state
// at once, not a tick later.
TEST_F(NetStatOffline, AHiddenPageCatchesUpWithTheConnectionWhenShown) {
    ASSERT_EQ(NetworkRows().size(), 10u);
    host.Show(kPingPage);
    ASSERT_FALSE(IsWindowVisible(page));
    ASSERT_TRUE(RunUnix(kAddRoute));
    ASSERT_TRUE(Ticks(2)) << "the chart keeps its points while hidden";
    EXPECT_EQ(NetworkRows().size(), 10u) << "nobody sees the lists";
    host.Show(kStatisticPage);
    std::vector<ListRow> rows = NetworkRows();
    ASSERT_EQ(rows.size(), 13u) << "shown with the state of the moment";
    EXPECT_EQ(rows[9].value, "Connected");
    ASSERT_TRUE(RunUnix(kDeleteRoute));
    ASSERT_TRUE(bvtest::WaitFor([&] { return NetworkRows().size() == 10; }, 4000));
}

TEST_F(NetStatOffline, TicksSetOnlyTheTextsThatChange) {
    // Nothing crosses the pair: every tick shows the same totals and speeds.
    bvtest::SetTextWatch watch;
    ASSERT_TRUE(Ticks(3));
    for (int id : {IDC_NETSTAT_RECEIVED, IDC_NETSTAT_SENT, IDC_NETSTAT_RECEIVE_SPEED,
                   IDC_NETSTAT_SEND_SPEED}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(watch.RepeatsOf(Item(id)), 0) << "a tick set the text it already showed";
        EXPECT_LE(watch.SetsOf(Item(id)), 1);
    }
    EXPECT_EQ(Text(IDC_NETSTAT_RECEIVED), "0 B");
    EXPECT_EQ(Text(IDC_NETSTAT_SENT), "0 B");
    EXPECT_EQ(Text(IDC_NETSTAT_RECEIVE_SPEED), "0.00 Kb/s");
    EXPECT_EQ(Text(IDC_NETSTAT_SEND_SPEED), "0.00 Kb/s");
}

void SendUdp(const char* address, int datagrams, int size) {
    WSADATA wsa;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa), 0);
    SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    ASSERT_NE(s, INVALID_SOCKET);
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    to.sin_addr.s_addr = inet_addr(address);
    std::vector<char> data(size, 'x');
    for (int i = 0; i < datagrams; ++i)
        sendto(s, data.data(), size, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    closesocket(s);
    WSACleanup();
}

TEST_F(NetStatOffline, KeptZeroTotalsAndLoopbackLeftOut) {
    // Nothing has crossed the pair yet: every counted total is 0. Kept, the texts keep
    // what they showed (the dialog's own "0 b").
    host.Unload();
    bvtest::WriteDword(HKEY_CURRENT_USER, PageKey("Network.Statistics").c_str(), "KeepTrafficValue",
                       1);
    Load();
    ASSERT_TRUE(host.Checked(kStatisticPage, IDC_NETSTAT_KEEP_TRAFFIC));
    ASSERT_TRUE(Ticks(2));
    EXPECT_EQ(Text(IDC_NETSTAT_RECEIVED), "0 b");
    EXPECT_EQ(Text(IDC_NETSTAT_SENT), "0 b");
    EXPECT_EQ(Text(IDC_NETSTAT_RECEIVE_SPEED), "0.00 Kb/s");

    // Not kept: the formatted 0.
    host.Click(kStatisticPage, IDC_NETSTAT_KEEP_TRAFFIC);
    ASSERT_TRUE(Ticks(1));
    EXPECT_EQ(Text(IDC_NETSTAT_RECEIVED), "0 B");
    EXPECT_EQ(Text(IDC_NETSTAT_SENT), "0 B");

    // A megabyte over loopback leaves both totals at 0.
    SendUdp("127.0.0.1", 64, 16384);
    ASSERT_TRUE(Ticks(2));
    EXPECT_EQ(Text(IDC_NETSTAT_RECEIVED), "0 B");
    EXPECT_EQ(Text(IDC_NETSTAT_SENT), "0 B");

    // A datagram to an address on the pair's network that nobody has: the system asks
    // for it (ARP) out of bvv0, which bvv1 receives; both totals count it.
    SendUdp("10.200.0.9", 1, 32);
    EXPECT_TRUE(bvtest::WaitFor(
        [&] { return Text(IDC_NETSTAT_RECEIVED) != "0 B" && Text(IDC_NETSTAT_SENT) != "0 B"; },
        8000))
        << Text(IDC_NETSTAT_RECEIVED) << " " << Text(IDC_NETSTAT_SENT);
}

}  // namespace
