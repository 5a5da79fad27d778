// Resource and control ids shared by the test module and the tests that drive it.
#pragma once

#define IDD_TIPS_PAGE 100
#define IDD_PLAIN_PAGE 101
#define IDB_TIPS_TASK 200
#define IDS_GROUP_CAPTION 150
#define IDS_TIPS_CAPTION 300
#define IDS_PLAIN_CAPTION 301
#define IDS_FIRST_TIP 2000
#define TEST_LAST_TIP_INDEX 7

#define IDC_LABEL 1001
#define IDC_GROUP 1002
#define IDC_CHECK 1003
#define IDC_RADIO 1004
#define IDC_NUMBER 1005
#define IDC_COMBO 1006
#define IDC_APPLY 1007
