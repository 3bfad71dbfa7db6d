// A small remote control for a running launcher, used by the screenshot script:
//   SheetRemote tab N       shows page N
//   SheetRemote select N    selects resolution N (with its notification)
//   SheetRemote ok          presses OK
// The sheet is found by its window title (first argument after the command, default the English
// title). Exit code 0 when the sheet was found.
#include <windows.h>
#include <prsht.h>

#include <cstdlib>
#include <cwchar>

#include "resource.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const wchar_t* command = argv[1];
  const int number = argc > 2 ? _wtoi(argv[2]) : 0;
  HWND sheet = FindWindowW(L"#32770", L"VORN Configuration");
  if (!sheet) return 1;
  if (wcscmp(command, L"tab") == 0) {
    SendMessageW(sheet, PSM_SETCURSEL, number, 0);
  } else if (wcscmp(command, L"select") == 0) {
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    HWND list = GetDlgItem(page, IDC_RESOLUTIONS);
    SendMessageW(list, LB_SETCURSEL, number, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_RESOLUTIONS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  } else if (wcscmp(command, L"ok") == 0) {
    PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, IDOK)));
  } else {
    return 2;
  }
  return 0;
}
