/*
 * Builds the help page text: it reads the HTML template resource, derives a status-bar font style
 * from the system metrics and the screen resolution, and substitutes the placeholders.
 * StatusFontStyleText passes the metrics through FontPointsForHeight and FontStyleText.
 * MakeHelpPage works on a copy, so the stored template keeps its name and help placeholders.
 */
#include "HelpPage.h"

#include <cwchar>

namespace vorn {

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kFallbackPoints = 8;

}  // namespace

void ReplaceAllInText(std::wstring& text, const wchar_t* from, const wchar_t* to) {
  if (!from || !*from) return;
  const size_t fromLength = wcslen(from);
  const std::wstring replacement = to ? to : L"";
  // The next search starts after the inserted text, so a replacement that contains `from` cannot
  // loop: replacing "a" with "aa" in "a" gives "aa" and stops.
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + replacement.size())) {
    text.replace(at, fromLength, replacement);
  }
}

bool LoadHtmlResourceText(HMODULE module, unsigned id, std::wstring& text) {
  // 23 is the standard HTML resource type.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(23));
  if (!found) return false;
  const DWORD bytes = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return false;
  const void* data = LockResource(loaded);
  if (!data) return false;
  // An odd byte count drops its last byte: a 7-byte resource gives 3 characters.
  text.assign(static_cast<const wchar_t*>(data), bytes / sizeof(wchar_t));
  return true;
}

int FontPointsForHeight(LONG height, int pixelsPerInch) {
  if (pixelsPerInch == 0) return kFallbackPoints;
  const LONG characterHeight = height < 0 ? -height : height;
  // Integer division truncates: lfHeight -16 at 96 dpi gives 16 * 72 / 96 = 12 points, and -15
  // gives 11.
  return static_cast<int>(characterHeight * kPointsPerInch / pixelsPerInch);
}

std::wstring FontStyleText(const LOGFONTW& font, int pixelsPerInch) {
  wchar_t face[LF_FACESIZE + 1] = {};
  // The buffer is one character longer than the copy and zero-filled, so the face stays terminated
  // even when lfFaceName fills all LF_FACESIZE characters.
  wcsncpy(face, font.lfFaceName, LF_FACESIZE);
  wchar_t style[LF_FACESIZE + 32];
  swprintf(style, sizeof style / sizeof style[0], L"font:%dpt %ls;", FontPointsForHeight(font.lfHeight, pixelsPerInch),
           face);
  return style;
}

std::wstring StatusFontStyleText() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return std::wstring();
  HDC screen = GetDC(nullptr);
  // Without a screen DC, pixelsPerInch stays 0 and the style falls back to 8 points.
  const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return FontStyleText(metrics.lfStatusFont, pixelsPerInch);
}

std::wstring MakeHelpPage(const std::wstring& pageTemplate, const wchar_t* name, const wchar_t* help) {
  std::wstring page = pageTemplate;
  ReplaceAllInText(page, kHelpNamePlaceholder, name);
  ReplaceAllInText(page, kHelpTextPlaceholder, help);
  return page;
}

}  // namespace vorn
