// The names that cross processes and modules: registry places, window classes and
// titles, messages and command words. One copy, used by every deliverable.
#pragma once
#include <windows.h>

// Registry: the main program's root and the root handed to every module's pages.
constexpr char kBrisvaneRegRoot[] = "SOFTWARE\\Halvorn\\Brisvane";
constexpr char kSettingsRoot[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings";

// The recovery settings, written by the memory module and read by the tray program
// by this fixed path.
constexpr char kRecoveryTaskId[] = "Ramward.Recovery";
constexpr char kRecoverySettingsKey[] = "SOFTWARE\\Halvorn\\Brisvane\\Settings\\Ramward.Recovery";
// Start with Windows: the tray program's value under the user's Run key.
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRunValueName[] = "Brisvane.Ramsweep";

// Messages between the processes.
constexpr UINT WM_MODULE_NOTIFY = WM_APP + 20;
constexpr WPARAM MN_RECOVERY_LOGGED = 2;     // tray program to the main window, lParam 1
constexpr WPARAM MN_RECOVER_NOW = 1034;      // to the tray program, lParam 0
constexpr WPARAM MN_RELOAD_SETTINGS = 1035;  // to the tray program, lParam 0

// How the processes find each other.
constexpr char kMainWindowClass[] = "Brisvane.MainFrameWindowClass";
constexpr char kMainWindowTitle[] = "Brisvane";
constexpr char kTrayWindowClass[] = "BRISVANETRAYAPPRAMSWEEP";
constexpr char kTrayWindowTitle[] = "Brisvane.RamsweepModule";

// Folders and files relative to the main program's folder.
constexpr char kModulesFolder[] = "modules";
constexpr char kTrayProgramFolder[] = "modules\\Ramward.Recovery";
constexpr char kTrayProgramPath[] = "modules\\Ramward.Recovery\\Ramsweep.exe";
constexpr char kRecoveryLogName[] = "memrecovery.log";  // beside the tray program
constexpr char kMainProgramFile[] = "Brisvane.exe";
constexpr char kPresetsFolder[] = "modules\\Network.InternetSettings";

// The tray program's command word: stay resident and recover at once.
constexpr char kCmdStartAndOptimize[] = "cmd_startandoptimize";

// The optimized-shortcut arguments, written by the memory module's shortcut page and
// read by the tray program: each key, an equals sign and the value in double quotes.
constexpr char kShortcutKeyApp[] = "bvxopt_app";
constexpr char kShortcutKeyArg[] = "bvxopt_arg";
constexpr char kShortcutKeyStartIn[] = "bvxopt_startin";
// Filled with the program, its parameters and its working folder, as they stand.
constexpr char kShortcutArgumentsFormat[] =
    "bvxopt_app=\"%s\" bvxopt_arg=\"%s\" bvxopt_startin=\"%s\"";
