/*
 * Reads a file for the string runtime under the IDataStream convention that true means failure.
 * Open or any failed read sets the sticky m_failed flag, and once it is set every later Read,
 * SkipBytes and Seek leaves the file alone.
 */
#include "CFileInStream.h"

#include <cstring>

bool CFileInStream::Open(const char* name) {
  const bool opened = name && m_file.Open(name);
  m_failed = opened ? 0 : 1;
  return opened;
}

// This is valid only for a stream made with new.
void CFileInStream::Release() { delete this; }

bool CFileInStream::Read(void* buffer, uint32_t n) {
  if (!m_failed && m_file.Read(buffer, n)) return false;
  m_failed = 1;
  if (n) std::memset(buffer, 0, n);
  return true;
}

void CFileInStream::SkipBytes(uint32_t count) {
  // One byte at a time through Read, so a failure part way sets the flag like any read.
  for (uint32_t i = 0; i < count; ++i) {
    char discarded;
    Read(&discarded, 1);
  }
}

bool CFileInStream::ReadString(char* buffer, uint32_t size) {
  unsigned char lengthBytes[2];
  Read(lengthBytes, 2);
  // The length is little-endian: the bytes 0x05 0x00 give 5.
  const uint32_t length = lengthBytes[0] | (uint32_t(lengthBytes[1]) << 8);
  if (size == 0) {
    SkipBytes(length);
    return false;
  }
  if (length <= size - 1) {
    const bool failed = Read(buffer, length);
    buffer[length] = 0;
    return failed;
  }
  // Too long: with size 4 and length 10, three bytes are kept and terminated, and the other seven
  // are skipped so the stream ends up past the whole string.
  const bool failed = Read(buffer, size - 1);
  buffer[size - 1] = 0;
  SkipBytes(length - (size - 1));
  return failed;
}

bool CFileInStream::Seek(int64_t position) {
  if (!m_failed && !m_file.Seek(position)) m_failed = 1;
  return m_failed != 0;
}

int64_t CFileInStream::GetPosition() {
  int64_t position = 0;
  return m_file.GetPosition(position) ? position : 0;
}

int64_t CFileInStream::GetLength() {
  int64_t length = 0;
  return m_file.GetLength(length) ? length : 0;
}
