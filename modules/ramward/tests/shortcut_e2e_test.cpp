// An optimized shortcut end to end, in this test's own install (C:\Brisvane): the real
// main program shows the page, the page writes the shortcut, the shell starts it, and
// the staged tray program recovers memory, logs the run and starts the program (the
// marker program stands in for it and records how it was started).
// Memory: the recovery settings ask for 1 % before anything starts.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <bvtest/support.h>
#include <common/BrisvaneNames.h>

#include "RecoveryLog.h"
#include "shortcut_support.h"

namespace {

using namespace shortcut_test;

// The test sends this message to the main program's frame with a task index in lParam, so the
// number has to match the one the frame handles.
constexpr UINT WM_TASK_SELECTED = WM_APP + 1;

// Identifies the page by its controls: it is the first descendant of the frame whose child 1025
// reads "&Create" and whose child 2004 is a combo box. Visibility is not tested, so a loaded but
// hidden page is found too. Returns null when nothing matches, which lets the caller poll.
HWND FindShortcutPage(HWND frame) {
    struct Search {
        HWND page;
    } s = {nullptr};
    EnumChildWindows(
        frame,
        [](HWND w, LPARAM p) -> BOOL {
            // Both buffers start empty because a window without these controls leaves them
            // unwritten; the comparisons then fail and the search goes on.
            char text[32] = "", cls[32] = "";
            GetWindowTextA(GetDlgItem(w, 1025), text, sizeof(text));
            GetClassNameA(GetDlgItem(w, 2004), cls, sizeof(cls));
            if (!std::strcmp(text, "&Create") && !lstrcmpiA(cls, "ComboBox")) {
                // The callback captures nothing, as a plain function pointer requires, so the
                // result travels through the structure behind the LPARAM. Returning FALSE ends the
                // enumeration at this match.
                reinterpret_cast<Search*>(p)->page = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.page;
}

// Entries with time 0 are dropped and the rest keep their order, so a size of 1 means one entry
// with a time set, however many entries were read.
std::vector<RecoveryLogRecord> Records(const std::string& log) {
    std::vector<RecoveryLogRecord> all, filled;
    ReadRecoveryLog(log.c_str(), &all);
    for (const RecoveryLogRecord& r : all)
        if (r.time != 0) filled.push_back(r);
    return filled;
}

// One shortcut written by the page and started by the shell.
struct Launch {
    const char* what;
    std::string parameters, folder;
    std::string commandLine;  // what the program gets
};

// Fills the page, creates the shortcut, checks what it holds, starts it through the shell
// and returns the command line and current folder the program got.
void RunThroughShortcut(HWND frame, HWND page, const std::string& install, const Launch& l,
                        std::string* commandLine, std::string* folder) {
    const std::string linkPath = "C:\\Links\\Marker run.lnk";
    DeleteFileA(linkPath.c_str());
    DeleteFileA("C:\\Tools\\marker.log");
    SetWindowTextA(GetDlgItem(page, 2000), "C:\\Tools\\Marker.exe");
    SetWindowTextA(GetDlgItem(page, 2007), l.parameters.c_str());
    SetWindowTextA(GetDlgItem(page, 2008), l.folder.c_str());
    SetWindowTextA(GetDlgItem(page, 2002), "Marker run");
    SetWindowTextA(GetDlgItem(page, 2004), "C:\\Links");
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    bvtest::SaveScreenBmp(bvtest::ShotDir() + "\\ramward_shortcut_in_main_program.bmp", frame);
    PostMessageA(page, WM_COMMAND, MAKEWPARAM(1025, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, 1025)));

    Link link;
    ASSERT_TRUE(bvtest::WaitFor([&] { return (link = ReadLink(linkPath)).loaded; }, 10000))
        << "no shortcut written";
    const std::string tray = install + "\\Modules\\Ramward.Recovery\\Ramsweep.exe";
    EXPECT_EQ(lstrcmpiA(link.target.c_str(), tray.c_str()), 0) << link.target;
    EXPECT_EQ(link.arguments, "bvxopt_app=\"C:\\Tools\\Marker.exe\" bvxopt_arg=\"" + l.parameters +
                                  "\" bvxopt_startin=\"" + l.folder + "\"");
    EXPECT_EQ(link.workingFolder, l.folder);
    EXPECT_EQ(link.iconPath, "C:\\Tools\\Marker.exe");
    EXPECT_EQ(link.description, "");

    // Started as a user starts it: the shell opens the shortcut.
    SHELLEXECUTEINFOA run = {};
    run.cbSize = sizeof(run);
    run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    run.lpFile = linkPath.c_str();
    run.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExA(&run)) << GetLastError();
    std::string marker;
    const bool started = bvtest::WaitFor(
        [&] {
            marker = bvtest::ReadTextFile("C:\\Tools\\marker.log");
            return std::count(marker.begin(), marker.end(), '\n') >= 3;
        },
        15000);
    if (run.hProcess) {
        EXPECT_EQ(bvtest::WaitExit(run.hProcess, 10000), 0u);
        CloseHandle(run.hProcess);
    }
    ASSERT_TRUE(started) << "the program was not started";
    std::istringstream lines(marker);
    std::getline(lines, *commandLine);
    std::getline(lines, *folder);
    if (!commandLine->empty() && commandLine->back() == '\r') commandLine->pop_back();
    if (!folder->empty() && folder->back() == '\r') folder->pop_back();
}

TEST(ShortcutEndToEnd, TheShortcutRecoversThenStartsTheProgramInItsFolder) {
    const std::string install = bvtest::InstallDir();
    ASSERT_FALSE(install.empty()) << "needs BV_INSTALL_STAGE=1";
    const std::string log = install + "\\modules\\Ramward.Recovery\\memrecovery.log";
    DeleteFileA(log.c_str());
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kBrisvaneRegRoot, "ShowTipsAtStartup", 0));
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kRecoverySettingsKey, "AmountToRecover", 1));
    ASSERT_TRUE(
        bvtest::WriteDword(HKEY_CURRENT_USER, kRecoverySettingsKey, "Auto_AmountToRecover", 0));

    CreateDirectoryA("C:\\Tools", nullptr);
    CreateDirectoryA("C:\\Links", nullptr);
    ASSERT_TRUE(CopyFileA((bvtest::TestBinDir() + "\\ramsweep_marker.exe").c_str(),
                          "C:\\Tools\\Marker.exe", FALSE));
    // The longest values the page takes: 19 + 237 characters of program and parameters,
    // a folder of 258.
    const std::string longest = "-X " + std::string(234, 'a');
    const std::string deepFolder = "C:\\" + std::string(255, 'w');
    ASSERT_TRUE(CreateDirectoryA(deepFolder.c_str(), nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);

    PROCESS_INFORMATION shell = {};
    HWND frame = bvtest::StartMainProgram(install, install.c_str(), &shell);
    ASSERT_NE(frame, nullptr);
    HWND page = nullptr;
    bvtest::WaitFor([&] { return (page = FindShortcutPage(frame)) != nullptr; }, 10000);
    ASSERT_NE(page, nullptr) << "the main program loaded the shortcut page";

    // Shown through the task pane's message, for the picture.
    for (LPARAM i = 0; i < 16 && !IsWindowVisible(page); ++i)
        SendMessageA(frame, WM_TASK_SELECTED, 0, i);
    EXPECT_TRUE(IsWindowVisible(page));

    // The program gets its path and parameters as the page was given them.
    const Launch launches[] = {
        {"parameters", "-X Hello", "C:\\Tools", "\"C:\\Tools\\Marker.exe\" -X Hello"},
        {"the longest values", longest, deepFolder, "\"C:\\Tools\\Marker.exe\" " + longest},
    };
    size_t runs = 0;
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.what);
        std::string commandLine, folder;
        RunThroughShortcut(frame, page, install, l, &commandLine, &folder);
        EXPECT_EQ(commandLine, l.commandLine);
        EXPECT_EQ(lstrcmpiA(folder.c_str(), l.folder.c_str()), 0) << folder;
        ++runs;
        ASSERT_TRUE(bvtest::WaitFor([&] { return Records(log).size() == runs; }, 10000));
        EXPECT_EQ(Records(log)[0].reason, 2) << "logged as a shortcut run";
    }

    PostMessageA(frame, WM_CLOSE, 0, 0);
    if (bvtest::WaitExit(shell.hProcess, 10000) == STILL_ACTIVE)
        ADD_FAILURE() << "main program did not end";
    bvtest::EndProcess(&shell);
}

// Each of the page's modal windows runs inside one of its handlers, whose code must stay
// loaded until it returns: the failure box (no such place), the program's file dialog
// and the shortcut folder's folder dialog.
TEST(ShortcutEndToEnd, AnyCloseWhileABoxOrDialogOfThePageIsOpenIsDropped) {
    const std::string install = bvtest::InstallDir();
    ASSERT_FALSE(install.empty()) << "needs BV_INSTALL_STAGE=1";
    ASSERT_TRUE(bvtest::WriteDword(HKEY_CURRENT_USER, kBrisvaneRegRoot, "ShowTipsAtStartup", 0));
    PROCESS_INFORMATION shell = {};
    HWND frame = bvtest::StartMainProgram(install, install.c_str(), &shell);
    ASSERT_NE(frame, nullptr);
    HWND page = nullptr;
    bvtest::WaitFor([&] { return (page = FindShortcutPage(frame)) != nullptr; }, 10000);
    ASSERT_NE(page, nullptr);
    for (LPARAM i = 0; i < 16 && !IsWindowVisible(page); ++i)
        SendMessageA(frame, WM_TASK_SELECTED, 0, i);
    const char typed[] = "C:\\Tools\\Typed.exe";
    SetWindowTextA(GetDlgItem(page, 2000), typed);
    SetWindowTextA(GetDlgItem(page, 2004), "C:\\No such folder");

    const struct {
        const char* name;
        int button;
        int dismiss;
    } modals[] = {
        {"failure box", 1025, IDOK},
        {"file dialog", 1027, IDCANCEL},
        {"folder dialog", 1029, IDCANCEL},
    };
    for (const auto& modal : modals) {
        for (const bvtest::CloseRequest& request : bvtest::CloseRequests()) {
            const std::string what = std::string(modal.name) + ", " + request.name;
            PostMessageA(page, WM_COMMAND, MAKEWPARAM(modal.button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(page, modal.button)));
            HWND box = bvtest::WaitOwnedDialog(frame);
            ASSERT_NE(box, nullptr) << what;
            if (modal.button == 1025)
                EXPECT_EQ(bvtest::TextOf(GetDlgItem(box, 0xFFFF)), kFailedText);
            ASSERT_EQ(bvtest::DropCloseWhileModal(shell.hProcess, frame, box, request), "") << what;
            EXPECT_EQ(bvtest::AskText(GetDlgItem(page, 2000)), typed) << what;
            PostMessageA(box, WM_COMMAND, modal.dismiss, 0);
            ASSERT_TRUE(bvtest::WaitFor([&] { return !IsWindow(box); }, 10000)) << what;
        }
    }

    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(bvtest::WaitExit(shell.hProcess, 10000), 0u) << "the main program did not end";
    bvtest::EndProcess(&shell);
}

}  // namespace
