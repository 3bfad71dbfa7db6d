// A small remote control for a running launcher, used by the screenshot script:
//   SheetRemote tab N       shows page N
//   SheetRemote select N    selects resolution N (with its notification)
//   SheetRemote ok          presses OK
//   SheetRemote rect        the sheet's window rectangle as "x y width height"
//   SheetRemote game-rect   the same for the stand-in game's window
// Programs started on a Wine virtual desktop cannot hand back an exit code, so the result
// ("0" and the output, or "1" when the window did not appear within ten seconds) is also
// written to sheet-remote.txt in the current directory.
#include <windows.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "resource.h"

namespace {

int Finish(int code, const char* output) {
  if (FILE* file = std::fopen("sheet-remote.txt.new", "w")) {
    std::fprintf(file, "%d %s\n", code, output);
    std::fclose(file);
    MoveFileExA("sheet-remote.txt.new", "sheet-remote.txt", MOVEFILE_REPLACE_EXISTING);
  }
  std::printf("%s\n", output);
  return code;
}

// The window, once it is visible and has answered a message (so it has painted).
HWND WaitForWindow(const wchar_t* className, const wchar_t* title) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    HWND window = FindWindowW(className, title);
    if (window && IsWindowVisible(window)) {
      SendMessageW(window, WM_NULL, 0, 0);
      return window;
    }
    Sleep(50);
  }
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return Finish(2, "usage");
  const wchar_t* command = argv[1];
  const int number = argc > 2 ? _wtoi(argv[2]) : 0;
  const bool game = wcscmp(command, L"game-rect") == 0;
  HWND window = game ? WaitForWindow(L"VornStandInGame", nullptr) : WaitForWindow(L"#32770", L"VORN Configuration");
  if (!window) return Finish(1, "no window");

  char output[64] = "";
  if (game || wcscmp(command, L"rect") == 0) {
    RECT rect;
    GetWindowRect(window, &rect);
    std::snprintf(output, sizeof output, "%ld %ld %ld %ld", rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top);
  } else if (wcscmp(command, L"tab") == 0) {
    SendMessageW(window, PSM_SETCURSEL, number, 0);
  } else if (wcscmp(command, L"select") == 0) {
    HWND page = PropSheet_GetCurrentPageHwnd(window);
    HWND list = GetDlgItem(page, IDC_RESOLUTIONS);
    SendMessageW(list, LB_SETCURSEL, number, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_RESOLUTIONS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  } else if (wcscmp(command, L"ok") == 0) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
  } else {
    return Finish(2, "unknown command");
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return Finish(0, output);
}
