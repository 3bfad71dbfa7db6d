/*
 * Flush passes pending bytes to the file in pieces of at most 2^30 bytes, so each length fits
 * Write's 32-bit count.
 */
#include "BufferedFileWriter.h"

#include <algorithm>
#include <cstdint>

namespace tabulon::unpacked {

bool BufferedFileWriter::Flush() {
  size_t offset = 0;
  while (m_ok && offset < m_pending.size()) {
    const size_t piece = std::min<size_t>(m_pending.size() - offset, 0x40000000u);
    m_ok = m_file.Write(m_pending.data() + offset, static_cast<uint32_t>(piece));
    offset += piece;
  }
  // Cleared even after a failed write; m_ok stays false, so later flushes write nothing.
  m_pending.clear();
  return m_ok;
}

}  // namespace tabulon::unpacked
