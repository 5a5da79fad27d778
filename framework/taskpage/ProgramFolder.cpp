#include <framework/ProgramFolder.h>

#include <windows.h>

#include <vector>

std::string MainProgramFolder() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return std::string();
        if (n < path.size()) {
            const std::string full(path.data(), n);
            const size_t slash = full.find_last_of('\\');
            return slash == std::string::npos ? std::string() : full.substr(0, slash);
        }
        if (path.size() >= 32768) return std::string();
        path.resize(path.size() * 2);
    }
}
