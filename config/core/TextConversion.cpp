/*
 * Converts between wide strings and 8-bit strings. On Windows each direction makes two calls in
 * the system ANSI code page, one to measure and one to convert. Elsewhere the 8-bit side is UTF-8,
 * encoded and decoded here, and each unit that cannot be encoded or decoded becomes '?'.
 */
#include "TextConversion.h"

#include <cstdint>

#ifdef _WIN32
#include <windows.h>

std::string WideToAnsi(const std::wstring& text) {
  if (text.empty()) return {};
  // Measure first: one wide character can need several bytes in the code page.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(size_t(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), &out[0], bytes, nullptr, nullptr);
  return out;
}

std::wstring AnsiToWide(const std::string& text) {
  if (text.empty()) return {};
  const int chars = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  if (chars <= 0) return {};
  std::wstring out(size_t(chars), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), &out[0], chars);
  return out;
}

#else

std::string WideToAnsi(const std::wstring& text) {
  std::string out;
  for (wchar_t w : text) {
    uint32_t c = static_cast<uint32_t>(w);
    // Surrogate code units and values above U+10FFFF have no UTF-8 form, so each is written as
    // '?'.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = '?';
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      // Example: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (c >> 18)));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::wstring AnsiToWide(const std::string& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // 110xxxxx, 1110xxxx and 11110xxx leads take 1, 2 or 3 continuation bytes. A stray
    // continuation byte, or 0xF8 and above, gives -1.
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    // A sequence cut off by the end yields one '?' per remaining byte, because only one byte is
    // skipped each time.
    if (extra < 0 || (extra > 0 && i + size_t(extra) >= text.size())) {
      out.push_back(L'?');
      ++i;
      continue;
    }
    // 0x3F >> extra keeps 5, 4 or 3 payload bits of the lead byte for 1, 2 or 3 continuation
    // bytes.
    uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(L'?');
      // Only the lead byte is skipped, so the bytes after it are decoded again on their own.
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(c));
    i += size_t(extra) + 1;
  }
  return out;
}

#endif
