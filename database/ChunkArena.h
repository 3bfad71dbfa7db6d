// Bytes of a data block assembled in memory: chunks of at least 64 KiB, each item taken whole
// from the end of the last chunk, so items never straddle chunks and the chunks laid end to end
// are the data block.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace tabulon {

class ChunkArena {
 public:
  static constexpr size_t kChunkBytes = 65536;

  // n bytes at the end of the arena; throws std::bad_alloc when memory is short.
  char* Allocate(size_t n) {
    if (m_chunks.empty() || m_chunks.back().capacity - m_chunks.back().used < n) {
      const size_t capacity = n > kChunkBytes ? n : kChunkBytes;
      m_chunks.push_back(Chunk{std::unique_ptr<char[]>(new char[capacity]), capacity, 0});
    }
    Chunk& chunk = m_chunks.back();
    char* bytes = chunk.bytes.get() + chunk.used;
    chunk.used += n;
    m_total += n;
    return bytes;
  }

  // Copies the used bytes of every chunk, in order, to `destination`.
  void CopyTo(char* destination) const {
    for (const Chunk& chunk : m_chunks) {
      std::memcpy(destination, chunk.bytes.get(), chunk.used);
      destination += chunk.used;
    }
  }

  size_t Total() const { return m_total; }

 private:
  struct Chunk {
    std::unique_ptr<char[]> bytes;
    size_t capacity;
    size_t used;
  };
  std::vector<Chunk> m_chunks;
  size_t m_total = 0;
};

}  // namespace tabulon
