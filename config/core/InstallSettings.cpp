/*
 * Scans the install folder's settings file line by line for four keys. It keeps width, height and
 * depth, and only records that DeviceName was seen. Reading stops once all four bits are set.
 */
#include "InstallSettings.h"

#include <cstring>

#include "TextConversion.h"

namespace {

bool StartsWithNoCase(const char* text, const char* key) {
  // A shorter text reaches its terminator, which differs from any key character and ends the
  // match.
  for (; *key; ++key, ++text) {
    char a = *text, b = *key;
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// The value after a key: quotes and blanks skipped, trailing quotes and line ends removed (the
// first character is always kept), cut to the field length.
std::string ValueAfter(const char* rest) {
  while (*rest == '"' || *rest == ' ') ++rest;
  size_t length = std::strlen(rest);
  while (length > 1 && (rest[length - 1] == '"' || rest[length - 1] == '\n' || rest[length - 1] == '\r')) --length;
  if (length > CInstallSettings::kFieldLength) length = CInstallSettings::kFieldLength;
  return std::string(rest, length);
}

}  // namespace

bool CInstallSettings::ApplyLine(const char* line) {
  static const char* const kKeys[] = {"DeviceName", "ScreenWidth", "ScreenHeight", "BitDepth"};
  std::string* const targets[] = {nullptr, &width, &height, &bitDepth};
  // The line "ScreenWidth" "800" matches key 1 after its opening quote is skipped. ValueAfter then
  // skips the quote, blank and quote that follow and keeps 800.
  if (*line == '"') ++line;
  for (int k = 0; k < 4; ++k) {
    if (!StartsWithNoCase(line, kKeys[k])) continue;
    // A key repeated on a later line sets its bit again and overwrites the value.
    m_seen |= 1u << k;
    if (targets[k]) *targets[k] = ValueAfter(line + std::strlen(kKeys[k]));
    break;
  }
  return m_seen == 0xF;
}

void CInstallSettings::ReadFrom(std::FILE* file) {
  char line[512];
  while (std::fgets(line, sizeof line, file)) {
    if (ApplyLine(line)) break;
  }
}

bool ReadInstallSettingsFile(const std::wstring& path, CInstallSettings& settings) {
#ifdef _WIN32
  std::FILE* file = _wfopen(path.c_str(), L"r");
#else
  std::FILE* file = std::fopen(WideToAnsi(path).c_str(), "r");
#endif
  if (!file) return false;
  settings.ReadFrom(file);
  std::fclose(file);
  return true;
}
