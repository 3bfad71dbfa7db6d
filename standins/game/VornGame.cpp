// A stand-in for the game: a window showing the command line it was started with and the
// settings file it would play with. A key or a click closes it.
#include <windows.h>

#include <string>

#include "SettingsPaths.h"
#include "TextConversion.h"

namespace {

// The same class name is registered and then used to create the window in wWinMain.
const wchar_t kClassName[] = L"VornStandInGame";
// Built once before the window exists, so each WM_PAINT only draws it.
std::wstring g_report;

std::wstring ReadSettingsReport() {
  const std::string path = GetSettingsFilePath();
  std::wstring report = L"Settings file: " + AnsiToWide(path) + L"\r\n\r\n";
  // Sharing both read and write lets the file open even while another process holds it for
  // writing.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return report + L"(no settings file)";
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (text.size() < 65536 && ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(file);
  return report + (text.empty() ? L"(empty)" : AnsiToWide(text));
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  // The brush is deleted right after filling, since FillRect does not keep it.
  HBRUSH background = CreateSolidBrush(RGB(16, 24, 56));
  FillRect(dc, &client, background);
  DeleteObject(background);
  SetBkMode(dc, TRANSPARENT);

  HFONT title = CreateFontW(40, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"Arial");
  HGDIOBJ previous = SelectObject(dc, title);
  SetTextColor(dc, RGB(236, 184, 40));
  RECT line = {24, 20, client.right - 24, 80};
  DrawTextW(dc, L"VORN", -1, &line, DT_LEFT | DT_SINGLELINE);
  // The old font is selected back before DeleteObject, because a GDI object that is still selected
  // into a device context should not be deleted.
  SelectObject(dc, previous);
  DeleteObject(title);

  previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetTextColor(dc, RGB(230, 230, 230));
  RECT body = {24, 80, client.right - 24, client.bottom - 40};
  // DT_NOPREFIX keeps an ampersand in the file text from being drawn as an underline marker.
  DrawTextW(dc, g_report.c_str(), -1, &body, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SetTextColor(dc, RGB(150, 150, 170));
  RECT hint = {24, client.bottom - 32, client.right - 24, client.bottom - 8};
  DrawTextW(dc, L"Stand-in game. Press a key or click to close.", -1, &hint, DT_LEFT | DT_SINGLELINE);
  SelectObject(dc, previous);
  EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
      // Destroying the window leads to WM_DESTROY, which posts the quit message that ends the loop
      // in wWinMain.
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  const wchar_t* commandLine = GetCommandLineW();
  g_report = L"Command line: " + std::wstring(commandLine ? commandLine : L"") + L"\r\n" + ReadSettingsReport();

  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kClassName;
  if (!RegisterClassW(&windowClass)) return 1;

  const int width = 640, height = 420;
  // Centers the window: on a screen 1920 pixels wide the left edge is (1920 - 640) / 2 = 640.
  HWND window = CreateWindowW(kClassName, L"VORN", WS_OVERLAPPEDWINDOW, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                              (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  // GetMessageW returns 0 on WM_QUIT and -1 on error, and both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
