// The reading member of the file family: reads through one 4096-byte block from the
// process-wide block pool. A request whose part beyond the buffered bytes is below 2048 bytes
// refills the block with one system call; a larger part goes straight into the caller's buffer.
#pragma once

#include <cstdint>

#include "CFileBase.h"

class CBufferedFile : public CFileBase {
 public:
  static constexpr uint32_t kBlockSize = 4096;
  static constexpr uint32_t kDirectReadThreshold = 2048;

  CBufferedFile();
  virtual ~CBufferedFile();

  // Opens an existing file for reading (mode 0).
  virtual bool Open(const char* name);
  virtual bool IsOpen(bool& flag) const { return CFileBase::IsOpen(flag); }
  // True when exactly n bytes were delivered; otherwise all n bytes of dst are zero.
  virtual bool Read(void* dst, uint32_t n);
  virtual bool Seek(int64_t position);
  virtual bool SeekToEnd();
  // The logical position: the file pointer minus the bytes still unread in the block.
  virtual bool GetPosition(int64_t& position) const;
  virtual bool IsAtEnd(bool& flag) const;
  virtual bool GetLength(int64_t& length) const { return CFileBase::GetLength(length); }
  virtual bool Close() { return CFileBase::Close(); }

  // Unread bytes in the block (for tests and diagnostics).
  uint32_t BufferedBytes() const { return m_fillCount - m_readIndex; }

 private:
  void ResetBuffer() { m_readIndex = m_fillCount = 0; }

  unsigned char* m_block;  // null when the pool had no memory: every read then fails
  uint32_t m_readIndex = 0;
  uint32_t m_fillCount = 0;
};
