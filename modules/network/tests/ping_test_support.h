// The ping page's test fixture: the module hosted, the page shown, results awaited.
#pragma once
#include "netstat_test_support.h"

#include <gtest/gtest.h>

#include <string>

#include "resource.h"

namespace nettest {

extern const std::string kPingKey;

class PingPageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void Load(BYTE uninstall = 0);
    HWND Item(int id) { return host.Control(kPingPage, id); }
    std::string Text(int id) { return host.Text(kPingPage, id); }
    // Types the host, clicks "&Ping" and waits for a new text in the result box.
    std::string PingOnce(const char* hostText, DWORD timeoutMs = 20000);
    // Waits for the box's text to differ from before; the new text, or "" on time-out.
    std::string WaitForNewText(int id, const std::string& before, DWORD timeoutMs);
    void SetInterval(WORD hour, WORD minute, WORD second);
    bool Running() { return host.Enabled(kPingPage, IDC_PING_STOP); }

    bvtest::ModuleHost host;
    HWND page = nullptr;
};

// The result texts with the time stamp matched.
bool IsSuccessText(const std::string& text, unsigned* averageMs = nullptr);
bool IsResultText(const std::string& text, UINT messageId);

}  // namespace nettest
