// A library with two of the three required entry points: the main program must skip it
// without calling anything, and leave it loaded.
#include "e2e_common.h"

extern "C" __declspec(dllexport) int Initialize(void*, const char*, BYTE, HINSTANCE, HINSTANCE,
                                                char*) {
    E2eLog("NoGetTask Initialize");
    return 0;
}

extern "C" __declspec(dllexport) int GetTaskCount() {
    E2eLog("NoGetTask GetTaskCount");
    return 1;
}

extern "C" __declspec(dllexport) int Uninitialize() {
    E2eLog("NoGetTask Uninitialize");
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) E2eLog("NoGetTask Attach");
    if (reason == DLL_PROCESS_DETACH) E2eLog("NoGetTask Detach atExit=%d", reserved ? 1 : 0);
    return TRUE;
}
