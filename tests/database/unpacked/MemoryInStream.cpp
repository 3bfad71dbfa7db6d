/*
 * Serves reads from an in-memory string, failing on a short read or on the read whose index
 * matches failReadAt; Seek limits the position to between 0 and the size.
 */
#include "MemoryInStream.h"

#include <cstring>

namespace tabulon::test {

uint32_t MemoryInStream::Read(void* dst, uint32_t bytes) {
  const int index = reads++;
  // m_position never exceeds the size, because Seek refuses anything larger, so the subtraction
  // cannot wrap. With 10 bytes at position 8, asking for 3 fails and leaves the position at 8.
  if (index == failReadAt || bytes > m_bytes.size() - m_position) {
    m_failed = true;
    return 1;
  }
  if (bytes > 0) std::memcpy(dst, m_bytes.data() + m_position, bytes);
  m_position += bytes;
  return 0;
}

bool MemoryInStream::Seek(int64_t position) {
  if (position < 0 || static_cast<uint64_t>(position) > m_bytes.size()) return false;
  m_position = static_cast<size_t>(position);
  return true;
}

}  // namespace tabulon::test
