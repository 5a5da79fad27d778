// Ramsweep: the resident tray program that frees physical memory.
#include <windows.h>

#include <cstring>
#include <vector>

#include "TrayState.h"
#include "ramsweep/CommandLine.h"
#include "../res/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    LoadStringA(instance, IDS_WINDOW_CLASS, g_tray.windowClassName, sizeof(g_tray.windowClassName));
    LoadStringA(instance, IDS_WINDOW_TITLE, g_tray.windowTitle, sizeof(g_tray.windowTitle));

    const char* tail = CommandTail(GetCommandLineA());
    // The copy includes the terminator and is writable, because parsing a shortcut line
    // lower-cases it in place.
    std::vector<char> commandLine(tail, tail + std::strlen(tail) + 1);
    const bool startAndOptimize = IsStartAndOptimizeCommand(commandLine.data());
    // Text other than the exact command word means a shortcut launch, which may run beside a
    // resident instance; the search for an existing window applies only to resident starts.
    if (commandLine[0] != '\0' && !startAndOptimize) {
        g_tray.runMode = TrayRunMode::ShortcutLaunch;
    } else if (FindWindowA(g_tray.windowClassName, g_tray.windowTitle)) {
        return -1;
    }

    // Starting at 100 % keeps an enabled CPU limit from letting automatic runs through before real
    // samples have replaced these.
    for (uint32_t& sample : g_tray.cpuSamples) sample = 100;
    g_tray.cpuAverage = 100;
    LoadRecoverySettings();
    if (!CreateTrayWindow(instance, showCommand)) return 1;
    ApplyRecoverySettings();

    if (g_tray.runMode == TrayRunMode::Resident) {
        if (startAndOptimize) RecoverMemory(RecoveryReason::Manual);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    } else {
        RunShortcutLaunch(commandLine.data());
    }
    ShutdownTrayProgram();
    return 0;
}
