// An IDatabaseInStream over bytes held in memory, as a host program would hand the library.
#pragma once

#include <string>

#include "Tabulon.h"

namespace tabulon::test {

class MemoryInStream final : public IDatabaseInStream {
 public:
  explicit MemoryInStream(std::string bytes) : m_bytes(std::move(bytes)) {}

  void Release() override {}
  // 0 when all requested bytes were there; a short read consumes nothing and fails.
  uint32_t Read(void* dst, uint32_t bytes) override;
  uint32_t ReadString(char*, uint32_t) override { return 1; }
  bool IsFailed() override { return m_failed; }
  bool IsReadable() override { return !m_failed; }
  bool Seek(int64_t position) override;
  int64_t GetPosition() override { return static_cast<int64_t>(m_position); }
  int64_t GetLength() override { return static_cast<int64_t>(m_bytes.size()); }

  // When >= 0, the read call with this index (0-based) fails.
  int failReadAt = -1;
  int reads = 0;

 private:
  std::string m_bytes;
  size_t m_position = 0;
  bool m_failed = false;
};

}  // namespace tabulon::test
