// appfw_main's WinMain, seen from outside: the exit code of the test program
// reports what the framework did (see testprog.cpp).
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

}  // namespace
