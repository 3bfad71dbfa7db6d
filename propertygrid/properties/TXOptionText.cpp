/*
 * Provides the cutting, ASCII case-folding comparison and byte widening used by option-text
 * parsing.
 */
#include "TXOptionText.h"

std::vector<std::wstring> TXSplitText(const std::wstring& text, const std::wstring& delimiters) {
  std::vector<std::wstring> elements;
  if (text.empty() || delimiters.empty()) return elements;
  std::wstring::size_type start = 0;
  for (;;) {
    // Each delimiter found ends one element; "a||b" with "|" gives "a", "", "b", and "a|" gives
    // "a", "".
    const std::wstring::size_type cut = text.find_first_of(delimiters, start);
    if (cut == std::wstring::npos) {
      elements.push_back(text.substr(start));
      return elements;
    }
    elements.push_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}

static wchar_t FoldAscii(wchar_t c) {
  // Only A-Z fold, so non-ASCII letters must match exactly.
  return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool TXEqualsIgnoreCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::wstring::size_type i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::wstring TXWiden(const char* text) {
  std::wstring wide;
  // The unsigned char cast keeps bytes 0x80-0xFF as wide values 128-255 instead of negative ones.
  for (; *text; ++text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
  return wide;
}
