// Stands in for a program that Ramsweep starts (an optimized shortcut's program, or the
// main program two folders up): records its command line, current folder and show
// command in "marker.log" beside itself, then ends.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char exe[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 2;
    char* slash = std::strrchr(exe, '\\');
    if (slash) *slash = '\0';
    char cwd[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, cwd);
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoA(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

    char temp[MAX_PATH + 32], done[MAX_PATH + 32];
    std::snprintf(temp, sizeof(temp), "%s\\marker.tmp", exe);
    std::snprintf(done, sizeof(done), "%s\\marker.log", exe);
    FILE* f = std::fopen(temp, "w");
    if (!f) return 3;
    std::fprintf(f, "%s\n%s\n%d\n", GetCommandLineA(), cwd, show);
    std::fclose(f);
    // Appears whole or not at all for the test that waits for it.
    return MoveFileExA(temp, done, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
