// Resource and command ids of the main program. Shared by the .rc file and the code.
#pragma once

#define IDR_MAINFRAME 128  // icon, menu and title string of the frame
#define IDR_TRAYMENU 180   // the tray icon's pop-up menu
#define IDR_TOOLBAR 170    // toolbar resource and its own images
#define IDB_TOOLBAR_HOT 171
#define IDB_TOOLBAR 172
#define IDB_GROUP_EXPANDED 300
#define IDB_GROUP_COLLAPSED 301
#define IDC_HAND_CURSOR 1092

// Small layout bitmaps that the task pages load from the main program.
#define IDB_SWAPFILE 129
#define IDB_RESTART_NOTE 200
#define IDB_SECTION_LOG 202
#define IDB_SECTION_BROWSER 203
#define IDB_SECTION_SECURITY 206
#define IDB_SECTION_MTUFINDER 207
#define IDB_SECTION_ABOUT 208
#define IDB_SECTION_PRESETS 209
#define IDB_SECTION_SETTINGS 210
#define IDB_SECTION_CLEANUP 211
#define IDB_SECTION_MEDIA 212
#define IDB_SECTION_DOWNLOAD 213
#define IDB_SECTION_CHART 214
#define IDB_SECTION_HISTORY 225
#define IDB_SECTION_PING 226
#define IDB_SECTION_REPEAT 227

// The tip-of-the-day dialog: its 400 x 227 background and its 16 x 16 control images.
#define IDB_TIP_OK 220
#define IDB_TIP_UNCHECKED 221
#define IDB_TIP_CHECKED 222
#define IDB_TIP_HOVER 223
#define IDB_TIP_MORE 224
#define IDB_TIP_BACKGROUND 306

// The menus' images: maps (menu resources naming strip cells in order), strips, the
// menu bar's check mark and the Settings items' image.
#define IDM_MAP_MENUBAR 130
#define IDM_MAP_TOOLBAR 131
#define IDM_MAP_TRAY 133
#define IDB_MENU_CHECK 132
#define IDB_MENU_SETTINGS 134
#define IDB_TRAY_STRIP 302
#define IDB_MENU_STRIP 305

#define IDS_OLE_INIT_FAILED 100
#define IDS_UNAPPLIED_CHANGES 141
#define IDS_REBOOT_NEEDED 142

// Commands.
#define ID_TRAYMENU_SHOWBVX 181
#define ID_TRAYMENU_CANCELMENU 182
#define ID_TRAYMENU_EXITBVX 183
#define ID_GET_NEXT_TIP 1025
#define ID_TASKS_SHOWNEXTCHANGED 32771
#define ID_TASKS_APPLYALL 32772
#define ID_HELP_FORUM 32774
#define ID_HELP_BRISVANEHELPINDEX 32775
#define ID_HELP_SHOWCONTEXTHELP 32776
#define ID_HELP_HOMEPAGE 32778
#define ID_TASKS_UNDOALL 32782
#define ID_TRAYMENU_CLOSEMENU 32784
#define ID_SETTINGS_MINIMIZETOTRAY 32785
#define ID_SETTINGS_SHOWTIPS 32786
