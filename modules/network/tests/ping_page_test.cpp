// The ping page of the staged module: real ICMP to 127.0.0.1 through Wine, its stored
// values and AutoPing.
#include "ping_test_support.h"

#include <cstring>

#include <bvtest/support.h>

using namespace nettest;

namespace {

class PingPage : public PingPageTest {};

// Loopback answers whatever the host's connection: these tests leave the check off.
void NoConnectionCheck() {
    bvtest::WriteDword(HKEY_CURRENT_USER, kPingKey.c_str(), "CheckForConnect", 0);
}

// NoConnectionCheck runs before Load because the page takes its stored values when it loads. The
// wait for the button follows the wait for the text, since the two need not change at the same
// moment.
TEST_F(PingPage, PingsLoopbackAndGivesThePingButtonBack) {
    NoConnectionCheck();
    Load();
    const std::string text = PingOnce("127.0.0.1");
    EXPECT_TRUE(IsSuccessText(text)) << text;
    EXPECT_TRUE(bvtest::WaitFor([&] { return host.Enabled(kPingPage, IDC_PING_PING); }, 2000));
    // The scheme is dropped and the rest lower-cased.
    EXPECT_TRUE(IsSuccessText(PingOnce("HTTP://LocalHost")));
    // A ping from the Ping button reports in its own box only and leaves the AutoPing result
    // empty.
    EXPECT_TRUE(Text(IDC_PING_AUTO_RESULT).empty());
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\network_ping.bmp", page);
}

TEST_F(PingPage, AnEmptyHostReports704WithoutTouchingThePingButton) {
    Load();
    for (const char* empty : {"", "http://", "HTTP://"}) {
        host.SetText(kPingPage, IDC_PING_HOST, empty);
        SetDlgItemTextA(page, IDC_PING_RESULT, "");
        host.Click(kPingPage, IDC_PING_PING);
        bool alwaysEnabled = true;
        ASSERT_TRUE(bvtest::WaitFor(
            [&] {
                alwaysEnabled = alwaysEnabled && host.Enabled(kPingPage, IDC_PING_PING);
                return !Text(IDC_PING_RESULT).empty();
            },
            5000));
        EXPECT_TRUE(IsResultText(Text(IDC_PING_RESULT), IDS_PING_EMPTY_HOST)) << empty;
        EXPECT_TRUE(alwaysEnabled) << empty;
    }
}

struct StoredValue {
    const char* name;
    std::vector<BYTE> data;
};

// Lists the values of the page's key with their spelling as stored. A key that cannot be opened
// gives an empty list, which the caller sees as a wrong count.
std::vector<StoredValue> StoredValues() {
    std::vector<StoredValue> values;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPingKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        char name[64];
        // Set anew for each value: RegEnumValueA takes nameSize as the buffer's size and
        // overwrites it with the length of the name. A name that does not fit in 64 bytes ends the
        // loop like the end of the list.
        DWORD nameSize = sizeof(name), type = 0, size = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY)) << name;
        std::vector<BYTE> data(size);
        RegQueryValueExA(key, name, nullptr, nullptr, data.data(), &size);
        // The name is copied because the buffer belongs to one round of the loop, while the list
        // outlives it.
        values.push_back({_strdup(name), data});
    }
    RegCloseKey(key);
    return values;
}

TEST_F(PingPage, StoresItsValuesWithTheirNamesAndSizesWhenItCloses) {
    Load();
    host.SetText(kPingPage, IDC_PING_HOST, "example.test");
    host.SetText(kPingPage, IDC_PING_AUTO_HOST, "127.0.0.1");
    SetInterval(1, 2, 3);
    host.Click(kPingPage, IDC_PING_CHECK_CONNECTION);  // off
    host.Click(kPingPage, IDC_PING_START_WITH_BRISVANE);
    host.Unload();

    const std::vector<StoredValue> values = StoredValues();
    ASSERT_EQ(values.size(), 5u);
    const char* names[] = {"URL", "Autoping_URL", "AutoPing_Interval", "AutoPing_Enable",
                           "CheckForConnect"};
    for (const char* name : names) {
        bool found = false;
        for (const StoredValue& v : values) {
            if (std::strcmp(v.name, name) != 0) continue;  // exact case
            found = true;
            if (!std::strcmp(name, "URL")) {
                EXPECT_EQ(std::string(v.data.begin(), v.data.end()),
                          std::string("example.test", 13));
            } else if (!std::strcmp(name, "Autoping_URL")) {
                EXPECT_EQ(std::string(v.data.begin(), v.data.end()), std::string("127.0.0.1", 10));
            } else if (!std::strcmp(name, "AutoPing_Interval")) {
                ASSERT_EQ(v.data.size(), 16u);
                SYSTEMTIME t;
                std::memcpy(&t, v.data.data(), 16);
                EXPECT_EQ(t.wHour, 1);
                EXPECT_EQ(t.wMinute, 2);
                EXPECT_EQ(t.wSecond, 3);
            } else if (!std::strcmp(name, "AutoPing_Enable")) {
                EXPECT_EQ(v.data, (std::vector<BYTE>{1, 0, 0, 0}));
            } else {
                EXPECT_EQ(v.data, (std::vector<BYTE>{0, 0, 0, 0}));
            }
        }
        EXPECT_TRUE(found) << name;
    }

    // Read back by their other spelling at the next start (names ignore case); the
    // AutoPing values start AutoPing at once.
    Load();
    EXPECT_EQ(Text(IDC_PING_HOST), "example.test");
    EXPECT_EQ(Text(IDC_PING_AUTO_HOST), "127.0.0.1");
    EXPECT_FALSE(host.Checked(kPingPage, IDC_PING_CHECK_CONNECTION));
    EXPECT_TRUE(host.Checked(kPingPage, IDC_PING_START_WITH_BRISVANE));
    EXPECT_TRUE(Running());
    // The interval is an hour: the result can only be the first ping, made at once.
    const std::string first = WaitForNewText(IDC_PING_AUTO_RESULT, "", 20000);
    EXPECT_TRUE(IsSuccessText(first)) << first;
}

TEST_F(PingPage, StoredTextsAreCutAndTerminatedAndBadValuesGiveDefaults) {
    const std::string longText(255, 'a');  // no terminating zero
    bvtest::WriteValue(HKEY_CURRENT_USER, kPingKey.c_str(), "URL", REG_BINARY, longText.data(),
                       255);
    const std::string tooLong(300, 'b');
    bvtest::WriteValue(HKEY_CURRENT_USER, kPingKey.c_str(), "AutoPing_URL", REG_BINARY,
                       tooLong.data(), 300);
    const BYTE shortValue[2] = {1, 0};
    bvtest::WriteValue(HKEY_CURRENT_USER, kPingKey.c_str(), "CheckForConnect", REG_BINARY,
                       shortValue, 2);
    bvtest::WriteValue(HKEY_CURRENT_USER, kPingKey.c_str(), "AutoPing_Enable", REG_BINARY,
                       shortValue, 2);
    Load();
    EXPECT_EQ(Text(IDC_PING_HOST), std::string(254, 'a'));
    EXPECT_EQ(Text(IDC_PING_AUTO_HOST), "");
    EXPECT_TRUE(host.Checked(kPingPage, IDC_PING_CHECK_CONNECTION));
    EXPECT_FALSE(host.Checked(kPingPage, IDC_PING_START_WITH_BRISVANE));
    EXPECT_FALSE(Running());
}

// GDT_VALID means the picker holds a date and time; with another answer t does not hold the
// picker's time.
SYSTEMTIME PickerTime(HWND picker) {
    SYSTEMTIME t = {};
    EXPECT_EQ(SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), GDT_VALID);
    return t;
}

TEST_F(PingPage, AMissingOrInvalidIntervalIsMidnightAndStartIgnoresIt) {
    struct Case {
        const char* what;
        std::vector<BYTE> stored;  // empty: no value
    } cases[] = {
        {"missing", {}}, {"all zero", std::vector<BYTE>(16, 0)}, {"too short", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kSettingsRoot);
        bvtest::WriteValue(HKEY_CURRENT_USER, kPingKey.c_str(), "Autoping_URL", REG_BINARY,
                           "127.0.0.1", 10);
        if (!c.stored.empty())
            bvtest::WriteValue(HKEY_CURRENT_USER, kPingKey.c_str(), "AutoPing_Interval", REG_BINARY,
                               c.stored.data(), static_cast<DWORD>(c.stored.size()));
        Load();
        const SYSTEMTIME t = PickerTime(Item(IDC_PING_INTERVAL));
        EXPECT_EQ(t.wHour + t.wMinute + t.wSecond, 0) << c.what;
        EXPECT_GE(t.wYear, 2000) << c.what;
        host.Click(kPingPage, IDC_PING_START);
        EXPECT_FALSE(Running()) << c.what;
        EXPECT_TRUE(host.Enabled(kPingPage, IDC_PING_START)) << c.what;
        host.Unload();
    }
}

TEST_F(PingPage, AutoPingEverySecondPingsAtOnceAndRepeatsUntilStopped) {
    NoConnectionCheck();
    Load();
    host.SetText(kPingPage, IDC_PING_AUTO_HOST, "127.0.0.1");
    SetInterval(0, 0, 1);
    // Taken before the click, so the time measured below includes the first ping.
    const DWORD start = GetTickCount();
    host.Click(kPingPage, IDC_PING_START);
    EXPECT_TRUE(Running());
    EXPECT_FALSE(host.Enabled(kPingPage, IDC_PING_AUTO_HOST));
    EXPECT_FALSE(host.Enabled(kPingPage, IDC_PING_INTERVAL));
    EXPECT_FALSE(host.Enabled(kPingPage, IDC_PING_START));
    std::string text = WaitForNewText(IDC_PING_AUTO_RESULT, "", 5000);
    EXPECT_TRUE(IsSuccessText(text)) << text;
    // Each later ping has a later time stamp.
    for (int i = 0; i < 2; ++i) {
        // The stamp counts whole seconds, and the wait ends only when the text differs from the
        // last one. Four seconds leave room for several one-second periods.
        text = WaitForNewText(IDC_PING_AUTO_RESULT, text, 4000);
        EXPECT_TRUE(IsSuccessText(text)) << i << ": " << text;
    }
    // Two repeats at one-second intervals take about two seconds; the lower bound of one allows
    // for timer jitter. The unsigned difference stays right when the tick count wraps.
    EXPECT_GE(GetTickCount() - start, 1000u);
    EXPECT_TRUE(Text(IDC_PING_RESULT).empty());

    host.Click(kPingPage, IDC_PING_STOP);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(host.Enabled(kPingPage, IDC_PING_AUTO_HOST));
    EXPECT_TRUE(host.Enabled(kPingPage, IDC_PING_INTERVAL));
    EXPECT_TRUE(host.Enabled(kPingPage, IDC_PING_START));
    // A ping already under way may still report; then nothing more comes.
    bvtest::WaitFor([] { return false; }, 300);
    text = Text(IDC_PING_AUTO_RESULT);
    // WaitForNewText returns an empty string on time-out, so this expects 2.5 seconds, more than
    // two periods, without a change.
    EXPECT_EQ(WaitForNewText(IDC_PING_AUTO_RESULT, text, 2500), "");
}

TEST_F(PingPage, TheUninstallRunStartsNoAutoPing) {
    bvtest::WriteDword(HKEY_CURRENT_USER, kPingKey.c_str(), "AutoPing_Enable", 1);
    bvtest::WriteValue(HKEY_CURRENT_USER, kPingKey.c_str(), "Autoping_URL", REG_BINARY, "127.0.0.1",
                       10);
    const SYSTEMTIME second = {2024, 1, 1, 1, 0, 0, 1, 0};
    bvtest::WriteValue(HKEY_CURRENT_USER, kPingKey.c_str(), "AutoPing_Interval", REG_BINARY,
                       &second, 16);
    Load(1);
    EXPECT_TRUE(host.Page(kPingPage)->GetFlags() & TaskPageFlags::UninstallMode);
    EXPECT_FALSE(Running());
    EXPECT_EQ(WaitForNewText(IDC_PING_AUTO_RESULT, "", 1500), "");
    host.Unload();
    Load();
    EXPECT_TRUE(Running());
}

TEST_F(PingPage, TaskInfo) {
    Load();
    CTaskDialogTmpl* p = host.Page(kPingPage);
    TASKINFO info = {};
    p->GetTaskInfo(&info);
    EXPECT_STREQ(info.caption, "Ping center");
    EXPECT_TRUE(info.bitmap != nullptr);
    EXPECT_EQ(p->GetFlags(), 0u);
    // Starts as a non-null dummy, so the null below can only have been written by GetTip.
    char* tip = reinterpret_cast<char*>(1);
    p->GetTip(&tip);
    EXPECT_EQ(tip, nullptr);
}

}  // namespace
