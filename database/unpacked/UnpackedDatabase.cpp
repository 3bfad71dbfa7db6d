/*
 * Checks whether a path or a string value can be written into the text file so that the reader
 * gets it back unchanged.
 */
#include "UnpackedDatabase.h"

#include <cstring>

namespace tabulon::unpacked {

bool IsWritablePath(const std::string& path) {
  if (path.empty() || path[0] == ';') return false;
  return path.find_first_of("=\r\n", 0, 3) == std::string::npos && path.find('\0') == std::string::npos;
}

bool IsWritableString(const char* text) {
  return text == nullptr || std::strpbrk(text, ";\r\n") == nullptr;
}

}  // namespace tabulon::unpacked
