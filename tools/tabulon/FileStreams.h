// The tool's streams for the library: whole files held in memory.
#pragma once

#include <cstdint>
#include <string>

#include "Tabulon.h"

namespace tabulon::tool {

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::string& bytes);
// Creates or replaces a file with the bytes; false on any failure.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// An input stream over bytes in memory. Reads are all-or-nothing.
class MemoryInStream final : public IDatabaseInStream {
 public:
  explicit MemoryInStream(const std::string& bytes) : m_bytes(bytes) {}
  void Release() override {}
  uint32_t Read(void* dst, uint32_t bytes) override;
  uint32_t ReadString(char* buffer, uint32_t size) override;
  bool IsFailed() override { return m_failed; }
  bool IsReadable() override { return !m_failed && m_position < m_bytes.size(); }
  bool Seek(int64_t position) override;
  int64_t GetPosition() override { return static_cast<int64_t>(m_position); }
  int64_t GetLength() override { return static_cast<int64_t>(m_bytes.size()); }

 private:
  const std::string& m_bytes;
  size_t m_position = 0;
  bool m_failed = false;
};

// An output stream that builds the file in memory (the serializer seeks back to its header).
class MemoryOutStream final : public IDatabaseOutStream {
 public:
  bool IsGood() override { return true; }
  bool Seek(int64_t position) override;
  int64_t GetPosition() override { return static_cast<int64_t>(m_position); }
  bool WriteVector4(const float* xyzw) override { return Put(xyzw, 16); }
  bool WriteVector3(const float* xyz) override { return Put(xyz, 12); }
  bool WriteVector2(const float* xy) override { return Put(xy, 8); }
  bool WriteU32(uint32_t value) override { return Put(&value, 4); }
  bool WriteU16(uint16_t value) override { return Put(&value, 2); }
  bool WriteU8(uint8_t value) override { return Put(&value, 1); }

  const std::string& Bytes() const { return m_bytes; }

 private:
  bool Put(const void* data, size_t size);

  std::string m_bytes;
  size_t m_position = 0;
};

}  // namespace tabulon::tool
