// Ids shared by the test module's resources and the tests.
#pragma once
#define IDD_TESTPAGE 100
#define IDD_MODALOK 101
#define IDC_COMBO 1001
#define IDC_EDIT 1002
#define IDC_LABEL 1003
#define IDC_CHECK 1004
#define IDC_LIST 1005
#define IDS_GREETING 200
#define WM_TESTMOD_PING (WM_APP + 5)
#define TESTMOD_PAGE_ANSWER 0x5151
