/*
 * Converts palette colour words to and from their text form and builds the per-entry key names,
 * formatting narrow text and widening it with TXWiden.
 */
#include "PaletteColorText.h"

#include "properties/TXOptionText.h"

#include <cstdio>
#include <cwchar>

std::wstring FormatPaletteColor(uint32_t color) {
  char buffer[64];
  // Components are written red first: 0xFF0000FF becomes "255,   0,   0, 255".
  std::snprintf(buffer, sizeof buffer, "%3d, %3d, %3d, %3d", static_cast<int>(color & 0xFF),
                static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF),
                static_cast<int>(color >> 24));
  return TXWiden(buffer);
}

uint32_t ParsePaletteColor(const wchar_t* text) {
  int red = 255, green = 255, blue = 255, alpha = 255;
  // swscanf stops at the first mismatch, so "10, 20" keeps blue and alpha at 255 and gives
  // 0xFFFF140A.
  if (text) std::swscanf(text, L"%d, %d, %d, %d", &red, &green, &blue, &alpha);
  return static_cast<uint32_t>(alpha) << 24 | (static_cast<uint32_t>(blue) & 0xFF) << 16 |
         (static_cast<uint32_t>(green) & 0xFF) << 8 | (static_cast<uint32_t>(red) & 0xFF);
}

std::wstring PaletteColorKey(int index) {
  char buffer[32];
  // %.2d pads the index to two digits, so 5 gives "Color05".
  std::snprintf(buffer, sizeof buffer, "Color%.2d", index);
  return TXWiden(buffer);
}
