/*
 * Moves whole files between disk and strings, and adapts strings to the library's input and output
 * stream interfaces, so loading and saving work entirely in memory.
 */
#include "FileStreams.h"

#include <cstdio>
#include <cstring>

namespace tabulon::tool {

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  // The string is cleared only once the file opens, so a failed open leaves the caller's string as
  // it was.
  bytes.clear();
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  // fread returns 0 both at end of file and on error, and ferror tells the two apart.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close is checked because buffered bytes are written on close, and that write can fail.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

uint32_t MemoryInStream::Read(void* dst, uint32_t bytes) {
  // The remaining count cannot underflow because Seek keeps the position at or below the size. A
  // short read sets the failed flag, returns 1 and leaves the position where it was.
  if (bytes > m_bytes.size() - m_position) {
    m_failed = true;
    return 1;
  }
  if (bytes > 0) std::memcpy(dst, m_bytes.data() + m_position, bytes);
  m_position += bytes;
  return 0;
}

uint32_t MemoryInStream::ReadString(char* buffer, uint32_t size) {
  // Up to a NUL or size - 1 characters, always terminated.
  if (buffer == nullptr || size == 0) return 1;
  uint32_t n = 0;
  while (n + 1 < size && m_position < m_bytes.size() && m_bytes[m_position] != '\0') buffer[n++] = m_bytes[m_position++];
  if (m_position < m_bytes.size() && m_bytes[m_position] == '\0') ++m_position;
  buffer[n] = '\0';
  return 0;
}

bool MemoryInStream::Seek(int64_t position) {
  if (position < 0 || static_cast<uint64_t>(position) > m_bytes.size()) return false;
  m_position = static_cast<size_t>(position);
  return true;
}

bool MemoryOutStream::Seek(int64_t position) {
  if (position < 0 || static_cast<uint64_t>(position) > m_bytes.size()) return false;
  m_position = static_cast<size_t>(position);
  return true;
}

bool MemoryOutStream::Put(const void* data, size_t size) {
  // Writing past the end grows the buffer, while writing after a Seek back overwrites bytes in
  // place. Seek stays within the current size, so no gap is ever left unfilled.
  if (m_position + size > m_bytes.size()) m_bytes.resize(m_position + size);
  std::memcpy(&m_bytes[m_position], data, size);
  m_position += size;
  return true;
}

}  // namespace tabulon::tool
