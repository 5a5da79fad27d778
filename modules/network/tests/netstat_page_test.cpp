// The network statistic page of the staged module against Wine's IP Helper.
#include "netstat_test_support.h"

#include <wininet.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include <framework/VEK_Chart.h>

#include <bvtest/support.h>
#include <bvtest/chartwatch.h>

#include "resource.h"

using namespace nettest;

namespace {

// Shows the statistic page of the staged module and compares its controls with what the same
// Windows calls tell the test directly. SetUp only clears the settings; each test calls Load
// itself, so one of them can unload the module and load it again to follow a stored setting. The
// expected rows are built from the live adapter and network data, because some rows appear only
// for certain states. The chart test waits for real ticks, so it depends on time as well as on
// order.
const std::string kKey = PageKey("Network.Statistics");

class NetStatPage : public ::testing::Test {
protected:
    // Settings left by an earlier test would change the start state, such as the keep box and the
    // tip that comes first.
    void SetUp() override { bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kSettingsRoot); }
    // The page handle belongs to this load; after host.Unload it must be fetched again by another
    // Load. A failed ASSERT here returns to the test, which goes on.
    void Load() {
        ASSERT_TRUE(host.Load(ModulePath())) << host.Error();
        page = host.Show(kStatisticPage);
        ASSERT_TRUE(page);
    }
    HWND Item(int id) { return host.Control(kStatisticPage, id); }
    std::string Text(int id) { return host.Text(kStatisticPage, id); }

    bvtest::ModuleHost host;
    HWND page = nullptr;
};

// The first call has no buffer and only reports the size needed; the second fills the buffer. An
// empty result means that there are no adapters or that the call failed. The entries are linked by
// pointers into this same buffer, so it must outlive every use of them.
std::vector<BYTE> AdaptersBuffer() {
    ULONG size = 0;
    GetAdaptersInfo(nullptr, &size);
    std::vector<BYTE> buffer(size ? size : 1);
    if (!size || GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size) != 0)
        buffer.clear();
    return buffer;
}

TEST_F(NetStatPage, ListsEveryAdapterWithItsDetails) {
    Load();
    const std::vector<BYTE> buffer = AdaptersBuffer();
    ASSERT_FALSE(buffer.empty()) << "Wine lists the host's adapters";
    std::vector<const IP_ADAPTER_INFO*> adapters;
    for (auto* a = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); a; a = a->Next)
        adapters.push_back(a);

    // The combo box must list the adapters in the order of the system's chain, since the loop
    // below pairs them by index.
    const std::vector<std::string> items = ComboItems(Item(IDC_NETSTAT_ADAPTERS));
    ASSERT_EQ(items.size(), adapters.size());
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_NETSTAT_ADAPTERS)));
    EXPECT_EQ(SendMessageA(Item(IDC_NETSTAT_ADAPTERS), CB_GETCURSEL, 0, 0), 0);

    for (size_t i = 0; i < adapters.size(); ++i) {
        const IP_ADAPTER_INFO* a = adapters[i];
        // An adapter without a description is listed under its name instead.
        EXPECT_EQ(items[i], a->Description[0] ? a->Description : a->AdapterName);
        SendMessageA(Item(IDC_NETSTAT_ADAPTERS), CB_SETCURSEL, i, 0);
        // CB_SETCURSEL sends no notification, so the test sends CBN_SELCHANGE itself. Without it
        // the page would not learn of the new selection and the details would stay with the
        // previous adapter.
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_NETSTAT_ADAPTERS, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(IDC_NETSTAT_ADAPTERS)));
        const std::vector<ListRow> rows = Rows(Item(IDC_NETSTAT_ADAPTER_DETAILS));
        std::vector<std::string> labels = {"Name (GUID)",     "Description", "Adapter type",
                                           "Current IP list", "Gateway",     "DHCP enabled"};
        // Optional rows follow the six fixed ones, so indexes 0 to 5 hold for any adapter. With
        // neither DHCP nor WINS there are 7 rows, with DHCP alone 8, with both 10.
        if (a->DhcpEnabled) labels.push_back("DHCP Server");
        labels.push_back("Have Wins");
        if (a->HaveWins) {
            labels.push_back("Primary wins server");
            labels.push_back("Secondary wins server");
        }
        ASSERT_EQ(rows.size(), labels.size()) << items[i];
        for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r].label, labels[r]);
        EXPECT_EQ(rows[0].value, a->AdapterName);
        EXPECT_EQ(rows[1].value, a->Description);
        // rfind from position 0 is a "starts with" test: the row may go on with further addresses,
        // and only the first is compared.
        EXPECT_EQ(rows[3].value.rfind(a->IpAddressList.IpAddress.String, 0), 0u) << rows[3].value;
        EXPECT_EQ(rows[5].value, a->DhcpEnabled ? "True" : "False");
        if (a->Type == MIB_IF_TYPE_ETHERNET) {
            EXPECT_EQ(rows[2].value, "Ethernet");
        }
    }
}

TEST_F(NetStatPage, ShowsTheNetworkParametersAndConnectionState) {
    Load();
    ULONG size = 0;
    // Called without a buffer to learn the size, which the second call then needs.
    GetNetworkParams(nullptr, &size);
    std::vector<BYTE> buffer(size);
    ASSERT_EQ(GetNetworkParams(reinterpret_cast<FIXED_INFO*>(buffer.data()), &size), 0u);
    const auto* info = reinterpret_cast<const FIXED_INFO*>(buffer.data());
    DWORD flags = 0;
    // Asked after the page was shown, so the connection must not change in between. The flags are
    // used only when connected, which makes 13 rows instead of 10.
    const bool connected = InternetGetConnectedState(&flags, 0) != FALSE;

    const std::vector<ListRow> rows = Rows(Item(IDC_NETSTAT_NETWORK_INFO));
    std::vector<std::string> labels = {
        "Host name", "Domain name", "DNS server", "DNS server list", "Node type", "Scope Id",
        "Routing",   "Proxy",       "DNS",        "Internet status"};
    if (connected) {
        labels.push_back("   Conection type");
        labels.push_back("   Using proxy");
        labels.push_back("   Offline mode");
    }
    ASSERT_EQ(rows.size(), labels.size());
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(rows[r].label, labels[r]);
    EXPECT_EQ(rows[0].value, info->HostName);
    EXPECT_EQ(rows[1].value, info->DomainName);
    EXPECT_EQ(rows[3].value.rfind(info->DnsServerList.IpAddress.String, 0), 0u);
    EXPECT_EQ(rows[6].value, info->EnableRouting ? "Enabled" : "Disabled");
    EXPECT_EQ(rows[9].value, connected ? "Connected" : "Disconnected");
    if (connected) {
        EXPECT_EQ(rows[10].value, (flags & INTERNET_CONNECTION_LAN) ? "LAN" : "Modem");
        EXPECT_EQ(rows[11].value, (flags & INTERNET_CONNECTION_PROXY) ? "True" : "False");
        EXPECT_EQ(rows[12].value, (flags & INTERNET_CONNECTION_OFFLINE) ? "True" : "False");
    }

    // Refresh rebuilds both lists the same way, the adapter selection back at 0.
    const size_t adapters = ComboItems(Item(IDC_NETSTAT_ADAPTERS)).size();
    // Moves the selection off 0 first, so finding it at 0 again shows that Refresh reset it. With
    // a single adapter there is nowhere to move it.
    if (adapters > 1) SendMessageA(Item(IDC_NETSTAT_ADAPTERS), CB_SETCURSEL, 1, 0);
    host.Click(kStatisticPage, IDC_NETSTAT_REFRESH);
    EXPECT_EQ(ComboItems(Item(IDC_NETSTAT_ADAPTERS)).size(), adapters);
    EXPECT_EQ(SendMessageA(Item(IDC_NETSTAT_ADAPTERS), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Rows(Item(IDC_NETSTAT_NETWORK_INFO)).size(), labels.size());
}

TEST_F(NetStatPage, EveryTickAfterTheFirstAddsAChartPointAndSpeeds) {
    Load();
    VEK_Chart* chart = FindChart(page);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->GetSeriesCount(), 2);
    EXPECT_EQ(chart->GetSeries(0)->flags, VEK_CHART_SERIES_AREA | VEK_CHART_SERIES_SCROLL);
    EXPECT_EQ(chart->GetSeries(1)->flags, VEK_CHART_SERIES_LINE | VEK_CHART_SERIES_SCROLL);
    EXPECT_EQ(chart->GetSeries(0)->capacity, 60u);
    EXPECT_FALSE(chart->IsTitleShown());
    EXPECT_STREQ(chart->GetTitle().text, "Net traffic");
    RECT rc;
    GetWindowRect(chart->m_hWnd, &rc);
    // Turns screen coordinates into the page's own. The RECT is passed as two points, its top left
    // and bottom right corners.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rc), 2);
    RECT client;
    GetClientRect(page, &client);
    EXPECT_EQ(rc.left, 7);
    EXPECT_EQ(rc.top, 52);
    // Only the right edge follows the page's width: a client area 600 wide puts it at 423. The
    // other three edges are fixed.
    EXPECT_EQ(rc.right, client.right - 175 - 2);
    EXPECT_EQ(rc.bottom, 153);

    EXPECT_EQ(chart->GetSeries(0)->count, 0u);
    // This text stands before any speed has been worked out. It differs from a formatted zero,
    // "0.00 Kb/s", so it also shows that no tick has written a speed yet.
    EXPECT_EQ(Text(IDC_NETSTAT_RECEIVE_SPEED), "0 KB/s");
    // Ticks come once a second: the first records, the next ones add a point each.
    ASSERT_TRUE(bvtest::WaitFor([&] { return chart->GetSeries(0)->count >= 1; }, 4000));
    // The clock starts when the first point is seen, so two intervals pass until the third, about
    // 2000 ms. The bounds leave room for late timers and for the polling of WaitFor.
    const DWORD first = GetTickCount();
    ASSERT_TRUE(bvtest::WaitFor([&] { return chart->GetSeries(0)->count >= 3; }, 4000));
    const DWORD elapsed = GetTickCount() - first;
    EXPECT_GE(elapsed, 1500u);
    EXPECT_LE(elapsed, 3500u);
    EXPECT_EQ(chart->GetSeries(1)->count, chart->GetSeries(0)->count);
    const VEK_CHART_2DPOINT* p = chart->GetPoints(0);
    // The tolerance is as large as the step itself, so a distance from 0 to 2 passes.
    EXPECT_NEAR(p[1].x - p[0].x, 1.0, 1.0);

    // Live traffic can't be predicted, so only the form is checked: "12.50 Kb/s" matches, "12.5
    // Kb/s" does not.
    const std::regex speed("[0-9]+\\.[0-9]{2} Kb/s");
    EXPECT_TRUE(std::regex_match(Text(IDC_NETSTAT_RECEIVE_SPEED), speed))
        << Text(IDC_NETSTAT_RECEIVE_SPEED);
    EXPECT_TRUE(std::regex_match(Text(IDC_NETSTAT_SEND_SPEED), speed));
    // The decimals are optional as a pair, so both "0 B" and "1.50 KB" match.
    const std::regex total("[0-9]+(\\.[0-9]{2})? (B|KB|MB|GB|TB)");
    EXPECT_TRUE(std::regex_match(Text(IDC_NETSTAT_RECEIVED), total)) << Text(IDC_NETSTAT_RECEIVED);
    EXPECT_TRUE(std::regex_match(Text(IDC_NETSTAT_SENT), total));

    // The picture is only saved to be looked at; nothing compares it.
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\network_stat.bmp", page);
}

TEST_F(NetStatPage, AnUnseenChartGetsEveryPointAndIsDrawnOnlyOnceSeen) {
    Load();
    VEK_Chart* chart = FindChart(page);
    ASSERT_TRUE(chart);
    bvtest::ExpectChartDrawnOnlyWhileSeen(host, kStatisticPage, kPingPage, chart);
}

TEST_F(NetStatPage, KeepAfterDisconnectIsStoredWhenThePageCloses) {
    Load();
    EXPECT_FALSE(host.Checked(kStatisticPage, IDC_NETSTAT_KEEP_TRAFFIC));
    host.Click(kStatisticPage, IDC_NETSTAT_KEEP_TRAFFIC);
    EXPECT_TRUE(host.Checked(kStatisticPage, IDC_NETSTAT_KEEP_TRAFFIC));
    std::vector<BYTE> data;
    // The click alone must not write the value; finding it missing here ties the later write to
    // the unload.
    EXPECT_FALSE(bvtest::ReadValue(HKEY_CURRENT_USER, kKey.c_str(), "KeepTrafficValue", &data));
    host.Unload();
    DWORD type = 0;
    ASSERT_TRUE(
        bvtest::ReadValue(HKEY_CURRENT_USER, kKey.c_str(), "KeepTrafficValue", &data, &type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    // The setting is stored as four raw bytes, lowest first, so 1 becomes 1, 0, 0, 0. A reader
    // that insists on REG_DWORD would not find it.
    EXPECT_EQ(data, (std::vector<BYTE>{1, 0, 0, 0}));

    // Read back at the next start; clearing it stores 0.
    Load();
    EXPECT_TRUE(host.Checked(kStatisticPage, IDC_NETSTAT_KEEP_TRAFFIC));
    host.Click(kStatisticPage, IDC_NETSTAT_KEEP_TRAFFIC);
    host.Unload();
    ASSERT_TRUE(bvtest::ReadValue(HKEY_CURRENT_USER, kKey.c_str(), "KeepTrafficValue", &data));
    EXPECT_EQ(data, (std::vector<BYTE>{0, 0, 0, 0}));
}

TEST_F(NetStatPage, TaskInfoAndTips) {
    Load();
    CTaskDialogTmpl* p = host.Page(kStatisticPage);
    TASKINFO info = {};
    p->GetTaskInfo(&info);
    EXPECT_STREQ(info.caption, "Network statistic");
    EXPECT_TRUE(info.bitmap != nullptr);
    // Compared as a whole, so a further flag on the page fails here too.
    EXPECT_EQ(p->GetFlags(), static_cast<DWORD>(TaskPageFlags::HasTips));
    EXPECT_FALSE(p->IsChanged());
    char* tip = nullptr;
    // Depends on SetUp having cleared the settings, as a stored LastTip would choose another tip.
    p->GetTip(&tip);  // no LastTip yet: the second tip comes first
    ASSERT_TRUE(tip);
    EXPECT_EQ(std::string(tip).rfind("Network statistic:\n\nNote, that some information field "
                                     "can be empty.",
                                     0),
              0u)
        << tip;
    p->FreeTip(&tip);
    // The call above gave the second tip, so these three give the third to the fifth and the next
    // call wraps to the first. Adding or removing a tip changes this count. Each text is released
    // before the pointer is used again.
    for (int i = 0; i < 3; ++i) {
        p->GetTip(&tip);
        p->FreeTip(&tip);
    }
    p->GetTip(&tip);  // past the last index it starts again at the first
    ASSERT_TRUE(tip);
    EXPECT_EQ(std::string(tip).rfind("Network statistic:\n\nYou can keep download and upoad "
                                     "statistic values after disconnect by checking \"Keep",
                                     0),
              0u)
        << tip;
    p->FreeTip(&tip);
}

}  // namespace
