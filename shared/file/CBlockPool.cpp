#include "CBlockPool.h"

#include <cstdlib>
#include <new>

namespace {
uint32_t RoundedBlockSize(uint32_t requested) {
  uint32_t size = (requested + 3u) & ~3u;
  if (size < sizeof(void*)) size = sizeof(void*);  // a free block must hold the free-list link
  return size;
}
}  // namespace

CBlockPool::CBlockPool(uint32_t blockSize, uint32_t initialCount, uint32_t growth)
    : m_requestedSize(blockSize), m_blockSize(RoundedBlockSize(blockSize)), m_growth(growth ? growth : 1) {
#ifdef _WIN32
  InitializeCriticalSection(&m_lock);
#endif
  // The first chunk holds the initial count; a failure here only leaves the pool empty.
  Grow(initialCount ? initialCount : m_growth);
}

CBlockPool::~CBlockPool() {
  while (m_chunkHead) {
    Chunk* next = m_chunkHead->next;
    std::free(m_chunkHead);
    m_chunkHead = next;
  }
#ifdef _WIN32
  DeleteCriticalSection(&m_lock);
#endif
}

void CBlockPool::Lock() const {
#ifdef _WIN32
  EnterCriticalSection(&m_lock);
#else
  m_lock.lock();
#endif
}

void CBlockPool::Unlock() const {
#ifdef _WIN32
  LeaveCriticalSection(&m_lock);
#else
  m_lock.unlock();
#endif
}

bool CBlockPool::Grow(uint32_t count) {
  // The chunk header is padded to 8 bytes so that blocks stay 8-byte aligned on both targets.
  const size_t header = (sizeof(Chunk) + 7u) & ~size_t(7);
  void* memory = std::malloc(header + size_t(count) * m_blockSize);
  if (!memory) return false;
  Chunk* chunk = static_cast<Chunk*>(memory);
  chunk->next = m_chunkHead;
  chunk->blockCount = count;
  m_chunkHead = chunk;
  ++m_chunkCount;
  m_totalBlocks += count;
  char* blocks = static_cast<char*>(memory) + header;
  for (uint32_t i = count; i-- > 0;) {  // thread so that the lowest block is taken first
    void* block = blocks + size_t(i) * m_blockSize;
    *static_cast<void**>(block) = m_freeHead;
    m_freeHead = block;
  }
  return true;
}

void* CBlockPool::TakeBlock() {
  Lock();
  if (!m_freeHead && !Grow(m_growth)) {
    Unlock();
    return nullptr;
  }
  void* block = m_freeHead;
  m_freeHead = *static_cast<void**>(block);
  Unlock();
  return block;
}

void CBlockPool::ReturnBlock(void* block) {
  if (!block) return;
  Lock();
  *static_cast<void**>(block) = m_freeHead;
  m_freeHead = block;
  Unlock();
}

uint32_t CBlockPool::ChunkCount() const {
  Lock();
  uint32_t n = m_chunkCount;
  Unlock();
  return n;
}

uint32_t CBlockPool::TotalBlocks() const {
  Lock();
  uint32_t n = m_totalBlocks;
  Unlock();
  return n;
}

uint32_t CBlockPool::FreeBlocks() const {
  Lock();
  uint32_t n = 0;
  for (void* block = m_freeHead; block; block = *static_cast<void**>(block)) ++n;
  Unlock();
  return n;
}

CBlockPool& CBlockPool::FileBlocks() {
  // Built on first use, so it exists before any static file object is constructed.
  static CBlockPool pool(4096, 5, 5);
  return pool;
}
