#include "ping_test_support.h"

#include <regex>

#include <bvtest/support.h>

namespace nettest {

// Built during static initialization, so other files should not use it in their own static
// initializers.
const std::string kPingKey = PageKey("Network.PingModule");

namespace {
// Matches for example "Last run: 05 Mar 2024 14:07:09" and its line break.
const char kStamp[] = "Last run: [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}\r\n";
}

void PingPageTest::SetUp() { bvtest::DeleteKeyTree(HKEY_CURRENT_USER, kSettingsRoot); }

void PingPageTest::Load(BYTE uninstall) {
    ASSERT_TRUE(host.Load(ModulePath(), uninstall)) << host.Error();
    page = host.Show(kPingPage);
    ASSERT_TRUE(page);
}

std::string PingPageTest::WaitForNewText(int id, const std::string& before, DWORD timeoutMs) {
    std::string now;
    // The lambda keeps each text it reads in now, so the text returned is the very one that ended
    // the wait.
    if (!bvtest::WaitFor([&] { return (now = Text(id)) != before; }, timeoutMs)) return "";
    return now;
}

std::string PingPageTest::PingOnce(const char* hostText, DWORD timeoutMs) {
    host.SetText(kPingPage, IDC_PING_HOST, hostText);
    // Emptied before the click, so any text found afterwards belongs to this ping.
    SetDlgItemTextA(page, IDC_PING_RESULT, "");
    host.Click(kPingPage, IDC_PING_PING);
    return WaitForNewText(IDC_PING_RESULT, "", timeoutMs);
}

void PingPageTest::SetInterval(WORD hour, WORD minute, WORD second) {
    SYSTEMTIME t;
    GetLocalTime(&t);
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    t.wMilliseconds = 0;
    SendMessageA(Item(IDC_PING_INTERVAL), DTM_SETSYSTEMTIME, GDT_VALID,
                 reinterpret_cast<LPARAM>(&t));
}

bool IsSuccessText(const std::string& text, unsigned* averageMs) {
    std::smatch m;
    const std::regex success(std::string(kStamp) +
                             "Result: Success\\.\r\nAverage time: ([0-9]+) ms");
    if (!std::regex_match(text, m, success)) return false;
    if (averageMs) *averageMs = static_cast<unsigned>(std::stoul(m[1]));
    return true;
}

bool IsResultText(const std::string& text, UINT messageId) {
    const char* tail = "";
    switch (messageId) {
    case IDS_PING_SUCCESS:
        return IsSuccessText(text);
    case IDS_PING_TIMEOUT:
        tail = "Result: Error\r\nPossible reason: Timeout\\.";
        break;
    case IDS_PING_NO_CONNECTION:
        tail = "Result: Error\\.\r\nReason: Connection not found\\. Ping canceled\\.";
        break;
    case IDS_PING_EMPTY_HOST:
        tail = "Ping result: Error\\.\r\nReason: Empty URL string\\.";
        break;
    case IDS_PING_UNRESOLVED:
        tail =
            "Ping result: Error\\.\r\nReason: Can't reslove host name\\. Please, check your "
            "internet connection and URL for errors\\.";
        break;
    default:
        return false;
    }
    return std::regex_match(text, std::regex(std::string(kStamp) + tail));
}

}  // namespace nettest
