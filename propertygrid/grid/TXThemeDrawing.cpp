/*
 * Draws one themed part. On each call it loads uxtheme.dll, resolves four functions by name and
 * frees the library before returning, so no theme handle or library reference outlives the call.
 */
#include "grid/TXThemeDrawing.h"

namespace {

using IsAppThemedFn = BOOL(WINAPI*)();
using OpenThemeDataFn = HANDLE(WINAPI*)(HWND, LPCWSTR);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
using CloseThemeDataFn = HRESULT(WINAPI*)(HANDLE);

template <typename T>
T Lookup(HMODULE module, const char* name) {
  // The cast through void* turns the untyped procedure address into the requested function pointer
  // type.
  return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

bool TXDrawThemedPart(HWND window, const wchar_t* themeClass, int part, int state, HDC dc,
                      const RECT& rect) {
  HMODULE library = ::LoadLibraryW(L"uxtheme.dll");
  if (!library) return false;
  bool drawn = false;
  auto isAppThemed = Lookup<IsAppThemedFn>(library, "IsAppThemed");
  auto openTheme = Lookup<OpenThemeDataFn>(library, "OpenThemeData");
  auto drawBackground = Lookup<DrawThemeBackgroundFn>(library, "DrawThemeBackground");
  auto closeTheme = Lookup<CloseThemeDataFn>(library, "CloseThemeData");
  // Nothing is drawn unless all four functions resolve and the application reports itself themed;
  // the false result then lets the caller draw its own way.
  if (isAppThemed && isAppThemed() && openTheme && drawBackground && closeTheme) {
    if (HANDLE theme = openTheme(window, themeClass)) {
      // The theme is closed whether the draw succeeded or not.
      drawn = SUCCEEDED(drawBackground(theme, dc, part, state, &rect, nullptr));
      closeTheme(theme);
    }
  }
  ::FreeLibrary(library);
  return drawn;
}
