// The memory pages find the tray program and its log below the main program's folder,
// the folder of the process's own executable. So these tests run where the main program
// would: the program copies itself into the installed tree (C:\Brisvane) and runs the
// copy there, handing on its output and its exit code.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bvtest/support.h"
#include "ramward_test.h"

namespace ramward_test {

std::string OriginDir() {
    char dir[MAX_PATH] = "";
    const DWORD n = GetEnvironmentVariableA("BV_RAMWARD_TEST_ORIGIN", dir, sizeof(dir));
    return n && n < sizeof(dir) ? std::string(dir) : bvtest::TestBinDir();
}

}  // namespace ramward_test

int main(int argc, char** argv) {
    const std::string install = bvtest::InstallDir();
    if (install.empty()) {
        std::fprintf(stderr, "needs the staged tree installed (BV_INSTALL_STAGE=1)\n");
        return 2;
    }
    const std::string here = bvtest::TestBinDir();
    if (lstrcmpiA(here.c_str(), install.c_str()) != 0) {
        char self[MAX_PATH];
        const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return 2;
        const std::string name = std::string(self, n).substr(here.size());
        const std::string copy = install + name;
        if (!CopyFileA(self, copy.c_str(), FALSE)) {
            std::fprintf(stderr, "cannot copy the test program to %s\n", copy.c_str());
            return 2;
        }
        std::string commandLine = "\"" + copy + "\"";
        for (int i = 1; i < argc; ++i) commandLine += std::string(" \"") + argv[i] + "\"";
        SetEnvironmentVariableA("BV_RAMWARD_TEST_ORIGIN", here.c_str());
        STARTUPINFOA startup = {};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION child = {};
        std::fflush(stdout);
        if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                            install.c_str(), &startup, &child)) {
            std::fprintf(stderr, "cannot start %s\n", commandLine.c_str());
            return 2;
        }
        WaitForSingleObject(child.hProcess, INFINITE);
        DWORD code = 2;
        GetExitCodeProcess(child.hProcess, &code);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
        return static_cast<int>(code);
    }
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
