// The help page: the grid's HTML template with its placeholders filled in. The template holds
// the status font once it is loaded, and the name and help text of the selected row each time
// help is shown.
#pragma once

#include <windows.h>

#include <string>

namespace vorn {

inline constexpr const wchar_t kHelpStatusFontPlaceholder[] = L"<%STATUSFONT%>";
inline constexpr const wchar_t kHelpNamePlaceholder[] = L"<%PROPERTYNAME%>";
inline constexpr const wchar_t kHelpTextPlaceholder[] = L"<%PROPERTYHELP%>";

// Replaces every occurrence of `from` (non-empty) in `text`; the inserted text is not searched
// again.
void ReplaceAllInText(std::wstring& text, const wchar_t* from, const wchar_t* to);

// The whole HTML resource `id` of `module` as UTF-16 text, byte-order mark included (bytes / 2
// characters). False, with `text` untouched, when the resource is missing or cannot be loaded.
bool LoadHtmlResourceText(HMODULE module, unsigned id, std::wstring& text);

// Points of a font `height` logical units high on a screen of `pixelsPerInch`; 8 when the screen
// reports no resolution. Cell heights (positive) count like character heights (negative).
int FontPointsForHeight(LONG height, int pixelsPerInch);

// The style text that puts the page in `font`: "font:<points>pt <face>;".
std::wstring FontStyleText(const LOGFONTW& font, int pixelsPerInch);

// The style text of the system's status-bar font on this screen; empty when the system metrics
// cannot be read (the page then keeps the browser's own font).
std::wstring StatusFontStyleText();

// The page for one row: a copy of `pageTemplate` with the name and help text put in verbatim
// (markup in them is meant to be rendered). Null texts count as empty.
std::wstring MakeHelpPage(const std::wstring& pageTemplate, const wchar_t* name, const wchar_t* help);

}  // namespace vorn
