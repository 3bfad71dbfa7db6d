/*
 * Shortens a path for display by stripping the base-path prefix when the normalised forms match.
 */
#include "TXFilePathText.h"

#include <cwctype>

static std::wstring Normalised(std::wstring text) {
  for (wchar_t& c : text) c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
  return text;
}

std::wstring TXRelativeFilePath(const std::wstring& basePath, const std::wstring& path) {
  if (basePath.empty() || path.empty()) return path;
  std::wstring prefix = Normalised(basePath);
  if (prefix.back() != L'\\') prefix += L'\\';
  const std::wstring candidate = Normalised(path);
  // Example: base "C:/Data" and path "c:\data\a.txt" compare as "C:\DATA\" and "C:\DATA\A.TXT", so
  // "a.txt" is shown.
  if (candidate.size() >= prefix.size() && candidate.compare(0, prefix.size(), prefix) == 0)
    return path.substr(prefix.size());
  return path;
}
