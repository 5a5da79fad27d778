// A library that records, in the process environment, each call a host makes into it
// and its own unloading: "I" Initialize, "U" Uninitialize, "D" detached. Built with
// and without GetTask (LIFECYCLE_NO_GETTASK), so it is a module or is not.
#include <windows.h>

#include <string>

namespace {
const char kEvents[] = "BV_LIFECYCLE_EVENTS";

void Record(const char* event) {
    char before[256] = "";
    GetEnvironmentVariableA(kEvents, before, sizeof(before));
    SetEnvironmentVariableA(kEvents, (std::string(before) + event).c_str());
}
}  // namespace

extern "C" __declspec(dllexport) int Initialize(void*, const char*, BYTE, HINSTANCE, HINSTANCE,
                                                char* caption) {
    Record("I");
    if (caption) lstrcpyA(caption, "Lifecycle");
    return 0;
}

extern "C" __declspec(dllexport) int GetTaskCount() { return 0; }

#ifndef LIFECYCLE_NO_GETTASK
extern "C" __declspec(dllexport) void* GetTask(unsigned) { return nullptr; }
#endif

extern "C" __declspec(dllexport) int Uninitialize() {
    Record("U");
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) Record("D");
    return TRUE;
}
