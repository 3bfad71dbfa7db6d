// Resource ids of the framework tests' host program and test library.
#pragma once

#define IDD_EXCHANGE 100
#define IDD_CHILD 101
#define IDD_PAGE_ONE 102
#define IDD_PAGE_TWO 103
#define IDD_SHARED 104
#define IDD_LIBRARY_ONLY 200
#define IDD_MISSING 999

#define IDC_CHECK 1001
#define IDC_NAME 1002
#define IDC_NUMBER 1003
#define IDC_DRAWN_BUTTON 1004
#define IDC_DRAWN_LIST 1005
#define IDC_CHILD_EDIT 1010
#define IDC_PAGE_NUMBER 1020
#define IDC_PAGE_CHECK 1021
#define IDC_PAGE_TWO_TEXT 1030
#define IDC_LIBRARY_EDIT 2001
