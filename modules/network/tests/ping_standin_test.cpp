// The ping page's average and failures with a stand-in icmp.dll in the prefix's system
// directory: Wine's ICMP cannot leave some echoes of a series unanswered on demand.
#include "ping_test_support.h"

#include <vector>

#include "icmp_standin.h"

#include <bvtest/support.h>

using namespace nettest;

namespace {

// The last member is the round-trip time in milliseconds from which the page's average is
// expected.
const StandinEcho kOk10 = {1, TRUE, IP_SUCCESS, 10};
const StandinEcho kOk20 = {1, TRUE, IP_SUCCESS, 20};
const StandinEcho kOk7 = {1, TRUE, IP_SUCCESS, 7};
const StandinEcho kNothing = {0, FALSE, 0, 0};
const StandinEcho kTimedOut = {0, TRUE, IP_REQ_TIMED_OUT, 0};
// Unlike a time-out, this error makes the whole series fail, even between two answered echoes.
const StandinEcho kTooBig = {0, TRUE, IP_PACKET_TOO_BIG, 0};

class PingStandin : public PingPageTest {
protected:
    // The order matters: the base SetUp wipes the settings, so the connection check is switched
    // off after it, and before Load, which reads the value.
    void SetUp() override {
        PingPageTest::SetUp();
        char path[MAX_PATH];
        GetSystemDirectoryA(path, MAX_PATH);
        // Kept loaded, so the script lasts across the page's loads of the library.
        icmp = LoadLibraryA((std::string(path) + "\\icmp.dll").c_str());
        ASSERT_TRUE(icmp);
        // The step through void* avoids a compiler warning about casting between unlike function
        // types.
        script = reinterpret_cast<StandinIcmpSetScriptFn>(
            reinterpret_cast<void*>(GetProcAddress(icmp, "StandinIcmpSetScript")));
        getLog = reinterpret_cast<StandinIcmpGetLogFn>(
            reinterpret_cast<void*>(GetProcAddress(icmp, "StandinIcmpGetLog")));
        ASSERT_TRUE(script && getLog) << "the stand-in is the system's icmp.dll";
        bvtest::WriteDword(HKEY_CURRENT_USER, kPingKey.c_str(), "CheckForConnect", 0);
        Load();
    }
    // Runs even after SetUp has failed, hence the test of icmp. The module is unloaded before the
    // test gives up its own hold on the library.
    void TearDown() override {
        host.Unload();
        if (icmp) FreeLibrary(icmp);
    }
    HMODULE icmp = nullptr;
    StandinIcmpSetScriptFn script = nullptr;
    StandinIcmpGetLogFn getLog = nullptr;
};

TEST_F(PingStandin, TheAverageIsOverTheAnsweredEchoes) {
    // Unanswered echoes leave both the sum and the count, and the division rounds down: (10 + 20 +
    // 7) / 3 = 12, (10 + 20) / 2 = 15 and 7 / 1 = 7. A series without an answer has no average.
    struct Case {
        std::vector<StandinEcho> echoes;
        UINT message;
        unsigned average;
    } cases[] = {
        {{kOk10, kOk20, kOk7}, IDS_PING_SUCCESS, 12},
        {{kOk10, kNothing, kOk20}, IDS_PING_SUCCESS, 15},
        {{kTimedOut, kOk7, kTimedOut}, IDS_PING_SUCCESS, 7},
        {{kTimedOut, kTimedOut, kTimedOut}, IDS_PING_TIMEOUT, 0},
        {{kOk10, kTooBig, kOk10}, IDS_PING_TIMEOUT, 0},
    };
    for (const Case& c : cases) {
        script(c.echoes.data(), static_cast<unsigned>(c.echoes.size()), FALSE);
        const std::string text = PingOnce("127.0.0.1");
        EXPECT_TRUE(IsResultText(text, c.message)) << text;
        unsigned average = 0;
        if (c.message == IDS_PING_SUCCESS) {
            EXPECT_TRUE(IsSuccessText(text, &average));
            EXPECT_EQ(average, c.average) << text;
        }
        StandinIcmpLog log;
        getLog(&log);
        // The log covers one series, not the rounds so far. Three echoes are sent in every case,
        // so a time-out or an error does not cut the series short.
        EXPECT_EQ(log.sends, 3u);
        EXPECT_EQ(log.requestSize, 32);
        EXPECT_EQ(log.timeout, 5000u);
        EXPECT_EQ(log.destination, inet_addr("127.0.0.1"));
        EXPECT_FALSE(log.bufferTooSmall);
    }
}

// Without an ICMP handle the page gives the same message as when no echo is answered.
TEST_F(PingStandin, AnUnusableIcmpIsATimeout) {
    script(nullptr, 0, TRUE);  // no handle
    const std::string text = PingOnce("127.0.0.1");
    EXPECT_TRUE(IsResultText(text, IDS_PING_TIMEOUT)) << text;
}

}  // namespace
