/*
 * Counts the game executables in a directory. Windows uses a wildcard search; elsewhere a single
 * stat check for a regular file gives at most 1.
 */
#include "GameExecutable.h"

#ifdef _WIN32
#include <io.h>
#include <cwchar>
#else
#include <sys/stat.h>
#include "TextConversion.h"
#endif

namespace {

constexpr size_t kPatternLength = 256;
const wchar_t kGameExecutable[] = L"VORN.exe";

bool EndsWithSeparator(const std::wstring& text) {
  return !text.empty() && (text.back() == L'\\' || text.back() == L'/');
}

}  // namespace

int CountGameExecutables(const std::wstring& directory) {
  std::wstring pattern = directory;
  // An empty directory stays empty, so the pattern is the bare name and is searched in the current
  // directory.
  if (!pattern.empty() && !EndsWithSeparator(pattern)) {
#ifdef _WIN32
    pattern += L'\\';
#else
    pattern += L'/';
#endif
  }
  pattern += kGameExecutable;
  if (pattern.size() >= kPatternLength) return 0;

#ifdef _WIN32
  struct _wfinddata_t found;
  const intptr_t search = _wfindfirst(pattern.c_str(), &found);
  if (search == -1) return 0;
  // The first match came from _wfindfirst, and each further _wfindnext adds one.
  int count = 1;
  while (_wfindnext(search, &found) == 0) ++count;
  _findclose(search);
  return count;
#else
  struct stat info;
  return stat(WideToAnsi(pattern).c_str(), &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
#endif
}
