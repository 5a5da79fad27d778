// appfw_main's WinMain, seen from outside: the exit code of the test program
// reports what the framework did (see testprog.cpp).
#include <appfw/appfw.h>
#include <bvtest/support.h>
#include <gtest/gtest.h>

#include <string>

#include "testpaths.h"

namespace {

DWORD RunTestProgram(const char* args) {
    PROCESS_INFORMATION pi = {};
    std::string cmd = "\"" + TestProgramPath() + "\" " + args;
    if (!bvtest::StartProcess(cmd, AppfwTestDir().c_str(), &pi)) return (DWORD)-1;
    DWORD code = bvtest::WaitExit(pi.hProcess, 20000);
    bvtest::EndProcess(&pi);
    return code;
}

TEST(ProgramTest, FailedInitInstanceStillDestroysTheMainWindow) {
    // 100 + destroyed and PostNcDestroy ran (1) + main window pointer cleared (2)
    EXPECT_EQ(RunTestProgram("init-fails"), 103u);
}

TEST(ProgramTest, MessageLoopRunsIdleAndTranslationUntilTheMainWindowCloses) {
    // 200 + destroyed (1) + pointer cleared (2) + idle ran (4) + the walk saw a child's message (8)
    EXPECT_EQ(RunTestProgram("run"), 215u);
}

TEST(ProgramTest, AnotherProgramsBoundWindowIsNoObjectHere) {
    PROCESS_INFORMATION pi = {};
    const std::string cmd = "\"" + TestProgramPath() + "\" stay";
    ASSERT_TRUE(bvtest::StartProcess(cmd, AppfwTestDir().c_str(), &pi));
    HWND h = nullptr;
    EXPECT_TRUE(bvtest::WaitFor([&] {
        DWORD pid = 0;
        h = FindWindowA(nullptr, "testprog");
        return h && GetWindowThreadProcessId(h, &pid) && pid == pi.dwProcessId;
    }));
    if (h) {
        // Its user data holds the other program's object address.
        EXPECT_NE(GetWindowLongPtrA(h, GWLP_USERDATA), 0);
        EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
        CWnd* temp = CWnd::FromHandle(h);
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->m_hWnd, h);
        AfxDeleteTempObjects();
        PostMessageA(h, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(bvtest::WaitExit(pi.hProcess, 20000), 103u);
    bvtest::EndProcess(&pi);
}

}  // namespace
