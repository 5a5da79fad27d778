// Resource ids of the label and tip dialog tests (the main program's ids).
#pragma once
#define IDB_TIP_BACKGROUND 306
#define IDB_TIP_OK 220
#define IDB_TIP_UNCHECKED 221
#define IDB_TIP_CHECKED 222
#define IDB_TIP_HOVER 223
#define IDB_TIP_MORE 224
#define IDD_LABEL_HOST 400
#define IDC_RESTART_NOTE 401
