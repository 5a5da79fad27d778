#include "netstat_test_support.h"

#include <commctrl.h>

#include <framework/VEK_Chart.h>

#include <bvtest/support.h>

namespace nettest {

std::string ModulePath() { return bvtest::StageDir() + "\\modules\\Network.dll"; }

std::string PageKey(const char* taskId) { return std::string(kSettingsRoot) + "\\" + taskId; }

std::vector<ListRow> Rows(HWND list) {
    std::vector<ListRow> rows;
    const int n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        ListRow row;
        row.label = bvtest::ListItemText(list, i, 0);
        row.value = bvtest::ListItemText(list, i, 1);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[512] = "";
        if (SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof(text)))
            SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

bool RunUnix(const std::string& commandLine) {
    // Wine starts a Unix program given by its path on the Z: drive. Its process handle
    // need not signal when the program ends, so callers wait for what it does instead.
    std::string line = "Z:" + commandLine;
    for (size_t i = 0; i < line.size() && line[i] != ' '; ++i)
        if (line[i] == '/') line[i] = '\\';
    PROCESS_INFORMATION pi;
    if (!bvtest::StartProcess(line, nullptr, &pi)) return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

VEK_Chart* FindChart(HWND page) {
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        CWnd* object = CWnd::FromHandlePermanent(child);
        // Run-time classes compare by name, so the module's chart answers to this one.
        if (object && object->IsKindOf(RUNTIME_CLASS(VEK_Chart)))
            return static_cast<VEK_Chart*>(object);
    }
    return nullptr;
}

}  // namespace nettest
