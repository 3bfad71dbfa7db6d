/*
 * Turns the stored settings file into an ordered token list and lets callers pull keys out of it.
 * ReadSettingsTokens loads the file into a zero-terminated buffer. TokenizeSettingsText skips
 * separator bytes and calls ParseToken for each token. The Take functions remove a key with its
 * value and return it as a string, an int or a flag.
 */
#include "SettingsTokens.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <new>

#include "FileSystem.h"

bool IsSettingsWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* ParseToken(const char* text, std::string& token) {
  size_t pendingBackslashes = 0;
  bool quoted = false;
  for (;; ++text) {
    const char c = *text;
    if (c == '\\') {
      ++pendingBackslashes;
      continue;
    }
    // Backslashes are never dropped or halved: they only decide whether a quote is escaped.
    const bool escaped = (pendingBackslashes % 2) != 0;
    // Example: a\"b keeps its one backslash and drops the escaped quote, giving a\b. In a\\"b the
    // quote is unescaped and opens quoting.
    token.append(pendingBackslashes, '\\');
    pendingBackslashes = 0;

    if (c == '\0') return text;
    if (c == '"') {
      if (escaped) continue;  // an escaped quote is dropped and does not toggle
      // The closing quote ends the token even with no space after it: "ab"cd gives ab, and cd
      // becomes the next token.
      if (quoted) return text + 1;  // a closing quote ends the token right here
      quoted = true;
      continue;
    }
    if (!quoted && IsSettingsWhitespace(c)) return text;
    token.push_back(c);
  }
}

SettingsTokenList TokenizeSettingsText(const char* text) {
  SettingsTokenList tokens;
  if (!text) return tokens;
  for (;;) {
    while (IsSettingsWhitespace(*text)) ++text;
    if (*text == '\0') break;
    std::string token;
    text = ParseToken(text, token);
    tokens.push_back(std::move(token));
  }
  return tokens;
}

SettingsTokenList ReadSettingsTokens(const char* path) {
  using namespace vorn;
  const FileSystemCalls& fs = ActiveFileSystem();
  if (!path) return {};
  FileHandle handle = fs.Create(path, eFileAccess_Read, eFileDisposition_OpenExisting);
  if (handle == kInvalidFileHandle) return {};

  SettingsTokenList tokens;
  int64_t size = 0;
  if (fs.GetSize(handle, &size)) {
    const uint32_t length = static_cast<uint32_t>(size);  // one read of the low 32 bits
    // The () initializer zeroes every byte, including the extra one, so the text is terminated and
    // bytes a short read leaves unfilled read as the end.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size_t(length) + 1]());
    uint32_t done = 0;
    if (buffer && fs.Read(handle, buffer.get(), length, &done)) tokens = TokenizeSettingsText(buffer.get());
  }
  fs.Close(handle);
  return tokens;
}

namespace {

// Finds key, removes it and its value, and reports whether a value was there.
bool TakeValue(SettingsTokenList& list, const char* key, std::string& value) {
  if (!key) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    // A match can land on a value position: taking b from a b b c removes both b tokens, returns b
    // and leaves a c.
    if (list[i] != key) continue;
    if (i + 1 < list.size()) {
      value = std::move(list[i + 1]);
      list.erase(list.begin() + i, list.begin() + i + 2);
      return true;
    }
    list.erase(list.begin() + i);
    return false;
  }
  return false;
}

}  // namespace

int SettingsTextToInt(const char* text) {
  if (!text) return 0;
  while (IsSettingsWhitespace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Clamping at INT_MAX + 1 keeps long digit runs from overflowing int64 and lets -2147483648
    // reach INT_MIN exactly. 2147483648 is cut to INT_MAX below.
    if (value > int64_t(INT_MAX) + 1) value = int64_t(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

std::string TakeString(SettingsTokenList& list, const char* key, const std::string& defaultValue) {
  std::string value;
  return TakeValue(list, key, value) ? value : defaultValue;
}

int TakeInt(SettingsTokenList& list, const char* key, int defaultValue) {
  std::string value;
  return TakeValue(list, key, value) ? SettingsTextToInt(value.c_str()) : defaultValue;
}

bool TakeFlag(SettingsTokenList& list, const char* key, bool defaultValue) {
  std::string value;
  return TakeValue(list, key, value) ? value == "1" : defaultValue;
}
