// What the network page tests share: the staged module, list view rows, Unix commands.
#pragma once
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>

#include <string>
#include <vector>

#include <bvtest/module_host.h>

class VEK_Chart;

namespace nettest {

constexpr unsigned kStatisticPage = 1;
constexpr unsigned kPingPage = 3;

std::string ModulePath();
// The settings key of a page below the test's settings root.
std::string PageKey(const char* taskId);

struct ListRow {
    std::string label;
    std::string value;
};
std::vector<ListRow> Rows(HWND listView);
std::vector<std::string> ComboItems(HWND combo);

// Starts a Unix program (full path, arguments); true when it started.
bool RunUnix(const std::string& commandLine);

// The chart window of a page and its object (the page's own, found through the window).
VEK_Chart* FindChart(HWND page);

}  // namespace nettest
