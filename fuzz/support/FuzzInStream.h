// A database input stream over the fuzzer's bytes: reads in sequence, fails a read that would run
// past the end, and cannot seek (the loaders must cope with a stream that only reads forward).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tabulon.h"

namespace vorn::fuzz {

class FuzzInStream final : public IDatabaseInStream {
 public:
  FuzzInStream(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}
  void Release() override {}
  uint32_t Read(void* dst, uint32_t bytes) override {
    if (bytes > m_size - m_position) return 1;
    if (bytes > 0) std::memcpy(dst, m_data + m_position, bytes);
    m_position += bytes;
    return 0;
  }
  uint32_t ReadString(char*, uint32_t) override { return 1; }
  bool IsFailed() override { return false; }
  bool IsReadable() override { return true; }
  bool Seek(int64_t) override { return false; }
  int64_t GetPosition() override { return static_cast<int64_t>(m_position); }
  int64_t GetLength() override { return static_cast<int64_t>(m_size); }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_position = 0;
};

}  // namespace vorn::fuzz
