// Where the test module and the test program are, beside the test binaries.
#pragma once
#include <bvtest/support.h>

#include <string>

inline std::string AppfwTestDir() { return bvtest::TestBinDir() + "\\appfw"; }
inline std::string TestModulePath() { return AppfwTestDir() + "\\appfw_testmod.dll"; }
inline std::string TestProgramPath() { return AppfwTestDir() + "\\appfw_testprog.exe"; }
