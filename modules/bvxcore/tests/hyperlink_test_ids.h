/*
 * Numbers a host dialog and two controls in it for tests.
 */
#pragma once
#define IDD_LINK_HOST 200
#define IDC_LINK_A 10
#define IDC_LINK_B 11
