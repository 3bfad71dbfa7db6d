// A process-wide pool of equal memory blocks. Blocks come from chunks of `growth` blocks each and
// go back onto a free list; no block returns to the heap before the pool is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#else
#include <mutex>
#endif

class CBlockPool {
 public:
  CBlockPool(uint32_t blockSize, uint32_t initialCount, uint32_t growth);
  ~CBlockPool();
  CBlockPool(const CBlockPool&) = delete;
  CBlockPool& operator=(const CBlockPool&) = delete;

  // A free block, or null when a new chunk cannot be allocated.
  void* TakeBlock();
  // Gives a block taken from this pool back. Null is ignored.
  void ReturnBlock(void* block);

  uint32_t RequestedSize() const { return m_requestedSize; }
  uint32_t BlockSize() const { return m_blockSize; }
  uint32_t ChunkCount() const;
  uint32_t TotalBlocks() const;
  uint32_t FreeBlocks() const;

  // The pool of 4096-byte read blocks behind every CBufferedFile (5 at first, 5 more at a time).
  static CBlockPool& FileBlocks();

 private:
  struct Chunk {  // header of one heap allocation; the blocks follow it
    Chunk* next;
    uint32_t blockCount;
  };

  bool Grow(uint32_t count);  // called with the lock held
  void Lock() const;
  void Unlock() const;

  uint32_t m_requestedSize;
  uint32_t m_blockSize;  // the requested size rounded up to a multiple of 4, at least 4
  uint32_t m_growth;
  uint32_t m_chunkCount = 0;
  uint32_t m_totalBlocks = 0;
  void* m_freeHead = nullptr;  // each free block holds the next free block in its first bytes
  Chunk* m_chunkHead = nullptr;
#ifdef _WIN32
  mutable CRITICAL_SECTION m_lock;
#else
  mutable std::mutex m_lock;
#endif
};
