/*
 * Gives each test its own empty folder under the system temp directory, or under the current
 * directory if that lookup fails. The name joins the process ID with a counter shared by all
 * instances, so parallel processes and successive objects in one process do not collide. `File`
 * joins names onto the folder path, and the destructor deletes the whole tree.
 */
#include "TempDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vorn::test {

TempDir::TempDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = ".";
#ifdef _WIN32
  unsigned long id = GetCurrentProcessId();
#else
  unsigned long id = static_cast<unsigned long>(getpid());
#endif
  // The counter is shared by every `TempDir` in the process. A name that already exists makes
  // `create_directory` return false, and the loop moves to the next number.
  static unsigned counter = 0;
  for (;;) {
    std::filesystem::path candidate = base / ("vorn-test-" + std::to_string(id) + "-" + std::to_string(++counter));
    if (std::filesystem::create_directory(candidate, ec)) {
      m_path = candidate.string();
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner permissions are added first so that files or folders a test made read-only can still be
  // removed. Errors are ignored through `ec`, and the destructor never throws.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::File(const std::string& name) const {
#ifdef _WIN32
  return m_path + "\\" + name;
#else
  return m_path + "/" + name;
#endif
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // True only if opening and every byte of the write succeeded. An empty string still truncates or
  // creates the file.
  return static_cast<bool>(out);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Binary mode keeps "\r\n" and zero bytes exactly as stored.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace vorn::test
