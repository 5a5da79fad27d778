// Resource and command ids of the tray program.
#pragma once

#define IDI_RAMSWEEP 1
#define IDI_TRAY_IDLE 2
#define IDS_WINDOW_TITLE 103
#define IDS_TRAY_TIP 104
#define IDS_WINDOW_CLASS 109
#define IDR_TRAY_MENU 132
#define IDI_TRAY_BUSY 133
#define IDB_SPLASH 135

#define ID_TRAY_OPTIMIZE 32771
#define ID_TRAY_CLEARCLIPBOARD 32773
#define ID_TRAY_OPENMAIN 32774
#define ID_TRAY_EXIT 32776
#define ID_TRAY_CLOSEMENU 32777
