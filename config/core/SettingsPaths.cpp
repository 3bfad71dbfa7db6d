/*
 * Locates and creates the player's settings folder. GetUserDataFolder asks Windows for the shared
 * documents folder, ComposeUserDataFolder appends the company and game folders within 260 bytes,
 * and EnsureDirectoryExists creates each missing level.
 */
#include "SettingsPaths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr size_t kMaxPath = 260;
const char kCompany[] = "Velmora";
const char kGame[] = "VORN";

#ifdef _WIN32
const char kSeparator = '\\';
#else
const char kSeparator = '/';
#endif

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool PathExists(const char* path) {
  if (!path || !*path) return false;
  // Paths longer than 260 bytes are cut before probing.
  char copy[kMaxPath + 1];
  std::strncpy(copy, path, kMaxPath);
  copy[kMaxPath] = 0;
  const size_t length = std::strlen(copy);
  // One trailing separator is dropped, except on a lone separator, so "C:\Data\" is probed as
  // "C:\Data".
  if (length > 1 && IsSeparator(copy[length - 1])) copy[length - 1] = 0;
#ifdef _WIN32
  // No "insert a disk" boxes while probing drives.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  struct _stat info;
  const bool exists = _stat(copy, &info) == 0;
  SetErrorMode(previous);
  return exists;
#else
  struct stat info;
  return stat(copy, &info) == 0;
#endif
}

bool MakeDirectory(const std::string& path) {
#ifdef _WIN32
  return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
#else
  return mkdir(path.c_str(), 0755) == 0;
#endif
}

}  // namespace

bool EnsureDirectoryExists(const char* path) {
  if (!path) return false;
  if (PathExists(path)) return true;
  const size_t length = std::strlen(path);
  // A bare drive such as "X:" that does not exist cannot be created, so this returns false.
  if (length > 0 && path[length - 1] == ':') return false;

  std::string prefix;
  // A leading separator keeps the path rooted. Repeated separators give empty parts, which are
  // skipped.
  if (IsSeparator(path[0])) prefix.push_back(kSeparator);
  const std::string copy(path, std::min(length, kMaxPath));
  size_t start = 0;
  while (start < copy.size()) {
    size_t end = start;
    while (end < copy.size() && !IsSeparator(copy[end])) ++end;
    if (end > start) {
      prefix.append(copy, start, end - start);
      // A drive part such as "C:" is passed over rather than made. Any other missing level is
      // created, or the walk stops with false.
      if (!(PathExists(prefix.c_str()) || prefix.back() == ':' || MakeDirectory(prefix))) return false;
      prefix.push_back(kSeparator);
    }
    start = end + 1;
  }
  return true;
}

bool ComposeUserDataFolder(const char* base, char* out, size_t size) {
  if (!base || !out) return false;
  // The 3 counts the separators, and the length is kept below size so the terminator fits.
  const size_t length = std::strlen(base) + std::strlen(kGame) + std::strlen(kCompany) + 3;
  if (length >= kMaxPath || length >= size) return false;
  std::string folder = base;
  if (folder.empty() || !IsSeparator(folder.back())) folder.push_back(kSeparator);
  folder += kCompany;
  folder.push_back(kSeparator);
  folder += kGame;
  folder.push_back(kSeparator);
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  // Creation is attempted here, but the return is true as soon as the text is composed.
  EnsureDirectoryExists(out);
  return true;
}

std::string GetUserDataFolder() {
#ifdef _WIN32
  char base[kMaxPath] = {};
  char folder[kMaxPath] = {};
  // CSIDL_FLAG_CREATE makes Windows create the documents folder if it is missing.
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_DOCUMENTS | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, base)))
    return std::string();
  if (!ComposeUserDataFolder(base, folder, sizeof folder)) return std::string();
  return folder;
#else
  // The native build has no shared documents folder: the settings file is in the current directory.
  return std::string();
#endif
}

std::string GetSettingsFilePath() { return GetUserDataFolder() + "settings.cfg"; }
