/*
 * Reads and writes the Colors and Description sections of a palette file key by key through the
 * private-profile API, using PaletteColorKey for key names and the colour text helpers for values.
 * The writers stop at the first failed key; the readers fill every entry, falling back to opaque
 * white or empty text.
 */
#include "PaletteFile.h"

#include "PaletteColorText.h"

namespace {

const wchar_t kColorsSection[] = L"Colors";
const wchar_t kDescriptionSection[] = L"Description";

}  // namespace

bool WritePaletteFileColors(const wchar_t* path, const uint32_t colors[24]) {
  bool ok = path != nullptr;
  // With `ok` in the loop condition, a null path writes nothing and the first failed key leaves
  // the later keys unwritten.
  for (int i = 0; ok && i < kPaletteEntryCount; ++i) {
    ok = WritePrivateProfileStringW(kColorsSection, PaletteColorKey(i).c_str(),
                                    FormatPaletteColor(colors[i]).c_str(), path) != FALSE;
  }
  return ok;
}

void ReadPaletteFileColors(const wchar_t* path, uint32_t colors[24]) {
  for (int i = 0; i < kPaletteEntryCount; ++i) {
    wchar_t text[128] = L"";
    // A null path leaves the text empty, which ParsePaletteColor reads as opaque white, the same
    // result as a missing key.
    if (path) {
      GetPrivateProfileStringW(kColorsSection, PaletteColorKey(i).c_str(), L"255, 255, 255, 255",
                               text, 128, path);
    }
    colors[i] = ParsePaletteColor(text);
  }
}

bool WritePaletteFileDescriptions(const wchar_t* path, const std::wstring descriptions[24]) {
  bool ok = path != nullptr;
  // As with the colours, the first failed write ends the loop and later descriptions are not
  // written.
  for (int i = 0; ok && i < kPaletteEntryCount; ++i) {
    // A value is one line of the file: a line break would cut the description and leave its
    // rest as a stray line, so breaks are stored as spaces.
    std::wstring oneLine = descriptions[i];
    for (wchar_t& c : oneLine) {
      if (c == L'\r' || c == L'\n') c = L' ';
    }
    ok = WritePrivateProfileStringW(kDescriptionSection, PaletteColorKey(i).c_str(),
                                    oneLine.c_str(), path) != FALSE;
  }
  return ok;
}

void ReadPaletteFileDescriptions(const wchar_t* path, std::wstring descriptions[24]) {
  for (int i = 0; i < kPaletteEntryCount; ++i) {
    // The buffer holds 255 characters plus the terminator; GetPrivateProfileStringW cuts longer
    // values to fit.
    wchar_t text[kPaletteDescriptionMaxLength + 1] = L"";
    if (path) {
      GetPrivateProfileStringW(kDescriptionSection, PaletteColorKey(i).c_str(), L"", text,
                               kPaletteDescriptionMaxLength + 1, path);
    }
    descriptions[i] = text;
  }
}
