/*
 * Reads a file through one block taken from a pool, with unread bytes running from m_readIndex up
 * to m_fillCount. ResetBuffer empties the block when it is used up and before every open or seek,
 * so after those calls the file pointer and the logical position agree. Read serves bytes from the
 * block first, then either refills the block or reads the remainder directly. GetPosition
 * subtracts the unread bytes from the file pointer.
 */
#include "CBufferedFile.h"

#include <cstring>

#include "CBlockPool.h"

using namespace vorn;

CBufferedFile::CBufferedFile() : m_block(static_cast<unsigned char*>(CBlockPool::FileBlocks().TakeBlock())) {}

CBufferedFile::~CBufferedFile() {
  // The block goes back to the pool before the handle closes; the base destructor's later Close
  // returns at once because the handle is already invalid.
  CBlockPool::FileBlocks().ReturnBlock(m_block);
  CFileBase::Close();
}

bool CBufferedFile::Open(const char* name) {
  ResetBuffer();
  return OpenByMode(name, eOpenMode_Read);
}

bool CBufferedFile::Read(void* dst, uint32_t n) {
  unsigned char* out = static_cast<unsigned char*>(dst);
  uint32_t available = m_fillCount - m_readIndex;
  if (available >= n) {
    if (n) std::memcpy(out, m_block + m_readIndex, n);
    m_readIndex += n;
    if (m_readIndex == m_fillCount) ResetBuffer();
    return true;
  }

  if (available) std::memcpy(out, m_block + m_readIndex, available);
  ResetBuffer();
  // Example: with 100 unread bytes and n = 300, 100 are copied now. rest = 200 is below 2048, so
  // one 4096-byte refill must yield at least 200 bytes, and m_readIndex ends at 200. With n =
  // 3100, rest = 3000 goes straight into dst.
  const uint32_t rest = n - available;
  bool ok = false;
  if (m_block && m_handle != kInvalidFileHandle) {
    uint32_t got = 0;
    if (rest < kDirectReadThreshold) {
      ok = ActiveFileSystem().Read(m_handle, m_block, kBlockSize, &got) && got >= rest;
      m_fillCount = got;
      if (ok) {
        std::memcpy(out + available, m_block, rest);
        m_readIndex = rest;
        if (m_readIndex == m_fillCount) ResetBuffer();
      }
    } else {
      ok = ActiveFileSystem().Read(m_handle, out + available, rest, &got) && got == rest;
    }
  }
  // The whole request is zeroed, including bytes already copied from the block.
  if (!ok) std::memset(out, 0, n);
  return ok;
}

bool CBufferedFile::Seek(int64_t position) {
  ResetBuffer();
  if (m_handle == kInvalidFileHandle) return false;
  return ActiveFileSystem().SetPointer(m_handle, position, eFileSeek_Begin, nullptr);
}

bool CBufferedFile::SeekToEnd() {
  ResetBuffer();
  if (m_handle == kInvalidFileHandle) return false;
  return ActiveFileSystem().SetPointer(m_handle, 0, eFileSeek_End, nullptr);
}

bool CBufferedFile::GetPosition(int64_t& position) const {
  if (m_handle == kInvalidFileHandle) return false;
  int64_t pointer = 0;
  if (!ActiveFileSystem().SetPointer(m_handle, 0, eFileSeek_Current, &pointer)) return false;
  // Example: after a 10-byte read, one refill moved the pointer to 4096 with m_fillCount 4096 and
  // m_readIndex 10, so the position is 4096 - 4086 = 10.
  position = pointer - int64_t(m_fillCount - m_readIndex);
  return true;
}

bool CBufferedFile::IsAtEnd(bool& flag) const {
  int64_t position = 0, length = 0;
  if (!GetPosition(position) || !GetLength(length)) return false;
  flag = position == length;
  return true;
}
