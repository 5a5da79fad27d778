// Where the running program lies: the main program's folder, also from inside a module.
#pragma once
#include <string>

// The folder of the process's executable, its path cut at the last backslash; long paths
// are read whole. Empty when the path cannot be had whole.
std::string MainProgramFolder();
