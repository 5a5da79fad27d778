// The ping page offline: run by run_in_netns inside a network namespace without a
// default route, so the connection check fails and names resolve only locally.
#include "ping_test_support.h"

#include <wininet.h>

#include <bvtest/support.h>

using namespace nettest;

namespace {

class PingOffline : public PingPageTest {
protected:
    void SetUp() override {
        DWORD flags = 0;
        ASSERT_FALSE(InternetGetConnectedState(&flags, 0))
            << "not inside the test's own network namespace (see run_in_netns)";
        PingPageTest::SetUp();
        Load();
    }
};

TEST_F(PingOffline, TheConnectionCheckCancelsThePingWhenOn) {
    ASSERT_TRUE(host.Checked(kPingPage, IDC_PING_CHECK_CONNECTION));
    std::string text = PingOnce("127.0.0.1");
    EXPECT_TRUE(IsResultText(text, IDS_PING_NO_CONNECTION)) << text;
    EXPECT_TRUE(host.Enabled(kPingPage, IDC_PING_PING));

    host.Click(kPingPage, IDC_PING_CHECK_CONNECTION);
    text = PingOnce("127.0.0.1");
    EXPECT_TRUE(IsSuccessText(text)) << text;
}

TEST_F(PingOffline, UnresolvableNamesReport705) {
    host.Click(kPingPage, IDC_PING_CHECK_CONNECTION);                 // off
    for (const char* name : {"no-such-host", "http://localhost/"}) {  // the slash stays
        const std::string text = PingOnce(name);
        EXPECT_TRUE(IsResultText(text, IDS_PING_UNRESOLVED)) << name << ": " << text;
        EXPECT_TRUE(bvtest::WaitFor([&] { return host.Enabled(kPingPage, IDC_PING_PING); }, 2000));
    }
    EXPECT_TRUE(IsSuccessText(PingOnce("HTTP://LOCALHOST")));
}

TEST_F(PingOffline, UnloadingDuringAPingWaitsForItsWorker) {
    host.Click(kPingPage, IDC_PING_CHECK_CONNECTION);  // off
    // Nobody has 10.200.0.9: each echo waits out its time-out.
    host.SetText(kPingPage, IDC_PING_HOST, "10.200.0.9");
    host.Click(kPingPage, IDC_PING_PING);
    ASSERT_TRUE(bvtest::WaitFor([&] { return !host.Enabled(kPingPage, IDC_PING_PING); }, 3000));
    const std::string path = ModulePath();
    host.Unload();
    // The worker keeps the module mapped until it is done, then lets it go; its result
    // finds no page window.
    EXPECT_TRUE(GetModuleHandleA(path.c_str()) != nullptr);
    EXPECT_TRUE(bvtest::WaitFor([&] { return GetModuleHandleA(path.c_str()) == nullptr; }, 25000));
}

}  // namespace
