#include <windows.h>

#include "TrayState.h"
#include "ramsweep/CommandLine.h"

void RunShortcutLaunch(char* commandLine) {
    char command[kShortcutBufferSize];
    char folder[kShortcutBufferSize];
    const bool complete = ParseShortcutArguments(commandLine, command, folder);
    RecoverMemory(RecoveryReason::Shortcut);
    DestroyWindow(g_tray.window);
    if (!complete) return;  // a cut path or folder must not start anything

    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr,
                       folder[0] ? folder : nullptr, &startup, &process)) {
        // Nothing here waits for the program: both handles go at once.
        const CHandle child(process.hProcess), thread(process.hThread);
    }
}
