#include "TrayState.h"

TrayState g_tray;

TrayPlatform SystemTrayPlatform() {
    return {GlobalMemoryStatus, GlobalAlloc,        GlobalLock,         GlobalUnlock,
            GlobalFree,         GetModuleFileNameA, CreateIconIndirect, Shell_NotifyIconA};
}

TrayPlatform g_platform = SystemTrayPlatform();
