// Caller-side streams for database tests: an input stream over bytes in memory and an output
// stream that records bytes (and every call) in memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "Tabulon.h"

namespace tabulon::test {

class MemoryInStream : public IDatabaseInStream {
 public:
  explicit MemoryInStream(std::string bytes) : m_bytes(std::move(bytes)) {}

  void Release() override {}
  // 0 when all requested bytes were there; a short read consumes nothing and fails.
  uint32_t Read(void* dst, uint32_t bytes) override {
    const int index = reads++;
    if (index == failReadAt || bytes > m_bytes.size() - m_position) {
      m_failed = true;
      return 1;
    }
    if (bytes > 0)
      std::memcpy(dst, m_bytes.data() + m_position, bytes);
    m_position += bytes;
    return 0;
  }
  uint32_t ReadString(char*, uint32_t) override { return 1; }
  bool IsFailed() override { return m_failed; }
  bool IsReadable() override { return !m_failed; }
  bool Seek(int64_t position) override {
    if (position < 0 || uint64_t(position) > m_bytes.size())
      return false;
    m_position = size_t(position);
    return true;
  }
  int64_t GetPosition() override { return int64_t(m_position); }
  int64_t GetLength() override { return int64_t(m_bytes.size()); }

  // When >= 0, the read call with this index (0-based) fails.
  int failReadAt = -1;
  int reads = 0;

 private:
  std::string m_bytes;
  size_t m_position = 0;
  bool m_failed = false;
};

// Keeps every byte written at the current position; counts calls of each kind.
class MemoryOutStream : public IDatabaseOutStream {
 public:
  bool IsGood() override {
    ++goodCalls;
    return good;
  }
  bool Seek(int64_t position) override {
    ++otherCalls;
    m_position = size_t(position);
    return true;
  }
  int64_t GetPosition() override {
    ++otherCalls;
    return int64_t(m_position);
  }
  bool WriteVector4(const float* v) override { return Put(v, 16); }
  bool WriteVector3(const float* v) override { return Put(v, 12); }
  bool WriteVector2(const float* v) override { return Put(v, 8); }
  bool WriteU32(uint32_t value) override { return Put(&value, 4); }
  bool WriteU16(uint16_t value) override { return Put(&value, 2); }
  bool WriteU8(uint8_t value) override { return Put(&value, 1); }

  const std::string& Bytes() const { return m_bytes; }

  bool good = true;
  int goodCalls = 0;
  int otherCalls = 0;
  int writeCalls = 0;

 private:
  bool Put(const void* data, size_t n) {
    ++writeCalls;
    if (m_bytes.size() < m_position + n)
      m_bytes.resize(m_position + n);
    std::memcpy(&m_bytes[m_position], data, n);
    m_position += n;
    return true;
  }
  std::string m_bytes;
  size_t m_position = 0;
};

}  // namespace tabulon::test
