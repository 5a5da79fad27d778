// IcmpPing's result rules through the icmp.dll stand-in installed in the system directory.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <framework/IcmpPing.h>
#include "icmp_standin.h"

namespace {

const IPAddr kDestination = 0x0A00A8C0;  // 192.168.0.10: the stand-in sends nothing
// Fields in order: the echo call's return count, whether a reply record is stored, its status and
// its round-trip time. The script with 7 in the last place comes back below as RoundTripTime 7.
const StandinEcho kOk = {1, TRUE, IP_SUCCESS, 12};
const StandinEcho kTooBig = {0, TRUE, IP_PACKET_TOO_BIG, 0};
const StandinEcho kNothing = {0, FALSE, 0, 0};
const StandinEcho kTimedOut = {0, TRUE, IP_REQ_TIMED_OUT, 0};
const StandinEcho kFailedSuccess = {0, TRUE, IP_SUCCESS, 0};  // a status of 0 but no reply

class IcmpStandin : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char dir[MAX_PATH];
        GetSystemDirectoryA(dir, MAX_PATH);
        // This reference keeps the DLL, and with it the script and log, loaded while IcmpPing
        // takes and releases its own.
        module_ = LoadLibraryA((std::string(dir) + "\\icmp.dll").c_str());
        ASSERT_NE(nullptr, module_);
        setScript_ = reinterpret_cast<StandinIcmpSetScriptFn>(
            reinterpret_cast<void*>(GetProcAddress(module_, "StandinIcmpSetScript")));
        getLog_ = reinterpret_cast<StandinIcmpGetLogFn>(
            reinterpret_cast<void*>(GetProcAddress(module_, "StandinIcmpGetLog")));
        // The platform's own icmp.dll has no such exports, so both lookups give null there and the
        // suite fails here.
        ASSERT_TRUE(setScript_ && getLog_) << "the system directory holds no icmp.dll stand-in";
    }
    static void TearDownTestSuite() { FreeLibrary(module_); }

    void Script(const std::vector<StandinEcho>& echoes, BOOL createFails = FALSE) {
        setScript_(echoes.data(), static_cast<unsigned>(echoes.size()), createFails);
    }
    StandinIcmpLog Log() {
        StandinIcmpLog log;
        getLog_(&log);
        return log;
    }

    static HMODULE module_;
    static StandinIcmpSetScriptFn setScript_;
    static StandinIcmpGetLogFn getLog_;
};
HMODULE IcmpStandin::module_;
StandinIcmpSetScriptFn IcmpStandin::setScript_;
StandinIcmpGetLogFn IcmpStandin::getLog_;

TEST_F(IcmpStandin, ResultRules) {
    struct Case {
        const char* what;
        std::vector<StandinEcho> script;
        unsigned count;
        IcmpPingResult result;
    } cases[] = {
        {"too big wins over answers",
         {kOk, kOk, kTooBig, kOk, kNothing},
         5,
         IcmpPingResult::PacketTooBig},
        {"too big alone", {kTooBig}, 1, IcmpPingResult::PacketTooBig},
        {"one answer among three", {kNothing, kOk, kNothing}, 3, IcmpPingResult::Replied},
        {"all answered", {kOk, kOk, kOk}, 3, IcmpPingResult::Replied},
        {"failed first echo storing nothing",
         {kNothing, kNothing, kNothing},
         3,
         IcmpPingResult::NoReply},
        {"failed first echo alone", {kNothing}, 1, IcmpPingResult::NoReply},
        {"stored success without a reply", {kFailedSuccess}, 1, IcmpPingResult::NoReply},
        {"timed out", {kTimedOut, kTimedOut}, 2, IcmpPingResult::NoReply},
        {"zero echoes", {kOk}, 0, IcmpPingResult::NoReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script(c.script);
        EXPECT_EQ(static_cast<int>(c.result), IcmpPing(kDestination, 64, nullptr, c.count, 500));
        StandinIcmpLog log = Log();
        // A deciding answer does not shorten the series: the first case is settled by its third
        // echo, yet all 5 are sent.
        EXPECT_EQ(c.count, log.sends);
        // This holds for zero echoes too: one handle is opened and closed although nothing is
        // sent.
        EXPECT_EQ(1u, log.creates);
        EXPECT_EQ(1u, log.closes);
    }
}

TEST_F(IcmpStandin, SendsZeroPayloadWithDontFragmentAndANativeReplyBuffer) {
    Script({kOk, kOk});
    ASSERT_EQ(static_cast<int>(IcmpPingResult::Replied),
              IcmpPing(kDestination, 1472, nullptr, 2, 5000));
    StandinIcmpLog log = Log();
    EXPECT_EQ(kDestination, log.destination);
    EXPECT_EQ(1472, log.requestSize);
    // Room for the reply header, the echoed data and the 8 bytes of an ICMP error message. With a
    // 28-byte header in a 32-bit build that is 1472 + 28 + 8 = 1508.
    EXPECT_EQ(1472 + sizeof(ICMP_ECHO_REPLY) + 8, log.replySize);
    EXPECT_FALSE(log.bufferTooSmall);
    EXPECT_TRUE(log.payloadZero);
    EXPECT_EQ(5000u, log.timeout);
    EXPECT_EQ(255, log.ttl);
    EXPECT_EQ(0, log.tos);
    // Without this flag a large packet could be split on the way instead of being reported as too
    // big.
    EXPECT_EQ(IP_FLAG_DF, log.flags);
    EXPECT_EQ(0, log.optionsSize);
}

TEST_F(IcmpStandin, RepliesHoldTheRecordAsItStoodAfterEachEcho) {
    const StandinEcho first = {1, TRUE, IP_SUCCESS, 7};
    Script({kNothing, first, kNothing});
    ICMP_ECHO_REPLY replies[3];
    // The non-zero fill proves that the zeros expected in replies[0] were written by IcmpPing.
    memset(replies, 0xCC, sizeof(replies));
    ASSERT_EQ(static_cast<int>(IcmpPingResult::Replied),
              IcmpPing(kDestination, 32, replies, 3, 100));
    // Nothing stored yet: the zero-filled buffer.
    EXPECT_EQ(0u, replies[0].Status);
    EXPECT_EQ(0u, replies[0].RoundTripTime);
    EXPECT_EQ(0u, replies[0].Address);
    EXPECT_EQ(kDestination, replies[1].Address);
    EXPECT_EQ(7u, replies[1].RoundTripTime);
    EXPECT_EQ(32, replies[1].DataSize);
    // The third echo stored nothing and left the second one's record.
    EXPECT_EQ(kDestination, replies[2].Address);
    EXPECT_EQ(7u, replies[2].RoundTripTime);
}

TEST_F(IcmpStandin, NoHandleIsNoIcmp) {
    // The scripted echo would succeed, so only the failed handle creation can give NoIcmp.
    Script({kOk}, TRUE);
    EXPECT_EQ(static_cast<int>(IcmpPingResult::NoIcmp),
              IcmpPing(kDestination, 32, nullptr, 1, 100));
    StandinIcmpLog log = Log();
    EXPECT_EQ(1u, log.creates);
    EXPECT_EQ(0u, log.sends);
    // A handle that was never obtained must not be closed.
    EXPECT_EQ(0u, log.closes);
}

TEST_F(IcmpStandin, NegativeSizeIsNoIcmp) {
    Script({kOk});
    EXPECT_EQ(static_cast<int>(IcmpPingResult::NoIcmp),
              IcmpPing(kDestination, -1, nullptr, 1, 100));
    // The size is rejected before any handle is opened.
    EXPECT_EQ(0u, Log().creates);
}

TEST_F(IcmpStandin, ConcurrentCallsEachGetTheirOwnHandle) {
    // Two threads send two echoes each; all four answers are alike, so the order in which the
    // threads take them does not matter.
    Script({kOk, kOk, kOk, kOk});
    struct Job {
        int result;
    } jobs[2] = {};
    auto run = [](void* p) -> DWORD {
        static_cast<Job*>(p)->result = IcmpPing(kDestination, 32, nullptr, 2, 100);
        return 0;
    };
    HANDLE threads[2];
    for (int i = 0; i < 2; ++i) threads[i] = CreateThread(nullptr, 0, run, &jobs[i], 0, nullptr);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, threads, TRUE, 10000));
    for (HANDLE t : threads) CloseHandle(t);
    StandinIcmpLog log = Log();
    EXPECT_EQ(2u, log.creates);
    EXPECT_EQ(2u, log.closes);
    EXPECT_EQ(4u, log.sends);
}

// A module's end stops its echoes: the series under way sends no further echo after the
// one out, a new series sends none, until the echoes are resumed.
TEST_F(IcmpStandin, StoppedEchoesEndTheSeriesAfterTheEchoOut) {
    struct Job {
        int result;
    } job = {};
    auto run = [](void* p) -> DWORD {
        static_cast<Job*>(p)->result = IcmpPing(kDestination, 32, nullptr, 5, 100);
        return 0;
    };
    // Every echo answered, each slow enough to be caught in flight.
    const auto setPath = reinterpret_cast<StandinIcmpSetPathFn>(
        reinterpret_cast<void*>(GetProcAddress(module_, "StandinIcmpSetPath")));
    ASSERT_NE(setPath, nullptr);
    setPath(64, 300);
    HANDLE thread = CreateThread(nullptr, 0, run, &job, 0, nullptr);
    // The wait ends at the first logged send or after 5 seconds. The unsigned difference stays
    // right when the tick count wraps.
    const DWORD start = GetTickCount();
    while (Log().sends == 0 && GetTickCount() - start < 5000) Sleep(1);
    // Stopping before the first send would leave nothing sent and turn the expected Replied into
    // NoReply.
    IcmpStopEchoes();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
    CloseHandle(thread);
    EXPECT_EQ(1u, Log().sends);
    // The echo already out still counts, so its answer decides the result.
    EXPECT_EQ(static_cast<int>(IcmpPingResult::Replied), job.result);
    EXPECT_EQ(1u, Log().closes) << "the handle and the library are still given back";

    EXPECT_EQ(static_cast<int>(IcmpPingResult::NoReply),
              IcmpPing(kDestination, 32, nullptr, 2, 100));
    EXPECT_EQ(1u, Log().sends);
    // The stop outlasts the call it interrupted, so without this later series in the process would
    // send nothing either.
    IcmpResumeEchoes();
    EXPECT_EQ(static_cast<int>(IcmpPingResult::Replied),
              IcmpPing(kDestination, 32, nullptr, 2, 100));
    // One echo from the stopped series, none from the refused one and two after resuming.
    EXPECT_EQ(3u, Log().sends);
}

}  // namespace
