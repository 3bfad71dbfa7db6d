#pragma once
// Palette files (".ccp"): an INI text read and written only through the private-profile
// functions. Section "Colors" holds the 24 colour texts, section "Description" the 24 entry
// descriptions, both under the keys "Color00" .. "Color23".

#include <windows.h>

#include <cstdint>
#include <string>

constexpr int kPaletteDescriptionMaxLength = 255;

// Writes all 24 "Colors" keys in index order. False when any write fails.
bool WritePaletteFileColors(const wchar_t* path, const uint32_t colors[24]);
// Missing keys read as opaque white; components the text does not give stay 255.
void ReadPaletteFileColors(const wchar_t* path, uint32_t colors[24]);

// Writes all 24 "Description" keys in index order (an empty description writes an empty value).
bool WritePaletteFileDescriptions(const wchar_t* path, const std::wstring descriptions[24]);
// Missing keys read as empty; longer values are cut to 255 characters.
void ReadPaletteFileDescriptions(const wchar_t* path, std::wstring descriptions[24]);
