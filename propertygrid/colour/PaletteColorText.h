#pragma once
// Text form of a palette colour as stored in palette files and in the application profile:
// "%3d, %3d, %3d, %3d" with red, green, blue and alpha. Portable: used by the palette control
// on Windows and by the host tests and the fuzz target.

#include <cstdint>
#include <string>

// Colour words hold red in bits 0-7, green 8-15, blue 16-23 and alpha 24-31.
constexpr uint32_t kPaletteOpaqueWhite = 0xFFFFFFFFu;
constexpr int kPaletteEntryCount = 24;
constexpr int kPaletteColumnCount = 8;

// "255, 255, 255, 255" for opaque white; each byte right-aligned in three characters.
std::wstring FormatPaletteColor(uint32_t color);

// Reads "%d, %d, %d, %d"; components the scan does not reach stay 255. Only the low byte of
// red, green and blue is kept; alpha is shifted in whole, as the stored form always had it.
uint32_t ParsePaletteColor(const wchar_t* text);

// "Color00" .. "Color23": the key of entry `index` in both file sections and the profile.
std::wstring PaletteColorKey(int index);
