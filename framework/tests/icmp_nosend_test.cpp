// An icmp.dll without IcmpSendEcho in the system directory: ICMP counts as unusable.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include <framework/IcmpPing.h>
#include "icmp_standin.h"

namespace {

// Loads the icmp.dll from the system directory, confirms that it lacks IcmpSendEcho, and then
// checks that IcmpPing reports NoIcmp and has opened no ICMP handle.
TEST(IcmpPingMissingFunction, IsNoIcmpAndCreatesNoHandle) {
    char dir[MAX_PATH];
    GetSystemDirectoryA(dir, MAX_PATH);
    HMODULE module = LoadLibraryA((std::string(dir) + "\\icmp.dll").c_str());
    ASSERT_NE(nullptr, module);
    ASSERT_EQ(nullptr, GetProcAddress(module, "IcmpSendEcho")) << "not the reduced stand-in";
    auto setScript = reinterpret_cast<StandinIcmpSetScriptFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "StandinIcmpSetScript")));
    auto getLog = reinterpret_cast<StandinIcmpGetLogFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "StandinIcmpGetLog")));
    ASSERT_TRUE(setScript && getLog);
    // Handle creation is left to succeed here, so NoIcmp does not stem from a failed creation, and
    // a count of 0 means creation was not even tried.
    setScript(nullptr, 0, FALSE);

    EXPECT_EQ(static_cast<int>(IcmpPingResult::NoIcmp), IcmpPing(0x0100007F, 32, nullptr, 3, 100));
    StandinIcmpLog log;
    getLog(&log);
    EXPECT_EQ(0u, log.creates);
    FreeLibrary(module);
}

}  // namespace
