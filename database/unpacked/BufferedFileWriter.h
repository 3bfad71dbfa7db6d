// Collects small pieces in memory and hands them to an OutputFileStream in large writes, so that a
// big database costs a few system calls rather than one per piece. Remembers the first failure.
#pragma once

#include <cstddef>
#include <string>

#include "OutputFileStream.h"

namespace tabulon::unpacked {

class BufferedFileWriter {
 public:
  static constexpr size_t kFlushBytes = 256 * 1024;

  explicit BufferedFileWriter(OutputFileStream& file) : m_file(file) {}

  // The pending bytes; append to it, then call FlushIfFull.
  std::string& Pending() { return m_pending; }
  void FlushIfFull() {
    if (m_pending.size() >= kFlushBytes) Flush();
  }
  // Writes what is pending; false once any write has failed.
  bool Flush();
  bool Ok() const { return m_ok; }

 private:
  OutputFileStream& m_file;
  std::string m_pending;
  bool m_ok = true;
};

}  // namespace tabulon::unpacked
