// Themed drawing through "uxtheme.dll", loaded by name around each call so the grid runs where
// the library is missing. Falls back (returns false) when visual styles are not active.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <windows.h>

// Draws part/state of theme class `themeClass` opened for `window` into `rect`. False when
// the library, one of its functions or the theme is missing, or the application is not themed.
TXPG_API bool TXDrawThemedPart(HWND window, const wchar_t* themeClass, int part, int state, HDC dc,
                               const RECT& rect);
