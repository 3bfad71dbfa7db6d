// IDataStream over a file read through CBufferedFile. Any failure sets a sticky flag: once
// failed, every later read fails at once and delivers zeros.
#pragma once

#include <cstdint>

#include "CBufferedFile.h"
#include "IDataStream.h"

class CFileInStream : public IDataStream {
 public:
  CFileInStream() = default;
  ~CFileInStream() override = default;

  // Opens an existing file; the failed flag becomes the inverse of the open's success.
  bool Open(const char* name);

  void Release() override;
  bool Read(void* buffer, uint32_t n) override;
  bool ReadString(char* buffer, uint32_t size) override;
  bool IsFailed() override { return m_failed != 0; }
  bool IsReadable() override { return true; }
  bool Seek(int64_t position) override;
  int64_t GetPosition() override;
  int64_t GetLength() override;

 private:
  void SkipBytes(uint32_t count);

  CBufferedFile m_file;
  uint8_t m_failed = 1;  // failed until an open succeeds
};
