#include "PackedLoader.h"

#include <cstring>

namespace tabulon {

namespace {

// Tree fields from the caller's stream, read in chunks of at most chunkBytes but never past the
// tree size the header totals give, so the stream is not read beyond the database.
class StreamTreeSource {
 public:
  StreamTreeSource(IDatabaseInStream* stream, uint64_t treeBytes, uint32_t chunkBytes)
      : m_stream(stream),
        m_unread(treeBytes),
        m_chunkBytes(chunkBytes < 64 ? 64 : chunkBytes > kMaxReadChunkBytes ? kMaxReadChunkBytes : chunkBytes),
        m_lowWater(m_chunkBytes / 8) {}

  bool ReadCategoryCount(uint32_t& count) { return ReadFixed<4>(&count); }
  bool ReadCategory(uint32_t& nameOffset, uint32_t& recordCount) { return ReadPair(nameOffset, recordCount); }
  bool ReadRecord(uint32_t& nameOffset, uint32_t& attributeCount) { return ReadPair(nameOffset, attributeCount); }
  bool ReadAttribute(PackedAttributeFields& fields) {
    static_assert(sizeof(PackedAttributeFields) == 16, "four u32 fields");
    return ReadFixed<sizeof fields>(&fields);
  }
  bool ReadValueWords(void* words, uint32_t count) { return Read(words, count * 4); }
  // The unread part of the chunk, topped up first when it runs low so that whole records mostly
  // lie in it.
  const char* Window(size_t& bytes) {
    if (m_end - m_next < m_lowWater && m_unread > 0)
      TopUp();
    bytes = m_end - m_next;
    return m_chunk + m_next;
  }
  void Consume(size_t bytes) { m_next += static_cast<uint32_t>(bytes); }

 private:
  // Whole fields straight from the chunk when it holds them: the common case, with a copy the
  // compiler can inline.
  template <uint32_t kBytes>
  bool ReadFixed(void* destination) {
    if (m_end - m_next >= kBytes) {
      std::memcpy(destination, m_chunk + m_next, kBytes);
      m_next += kBytes;
      return true;
    }
    return Read(destination, kBytes);
  }

  bool Read(void* destination, uint32_t bytes) {
    char* out = static_cast<char*>(destination);
    while (bytes > 0) {
      if (m_next == m_end && !Refill())
        return false;
      const uint32_t n = bytes < m_end - m_next ? bytes : m_end - m_next;
      std::memcpy(out, m_chunk + m_next, n);
      m_next += n;
      out += n;
      bytes -= n;
    }
    return true;
  }
  // More bytes for an emptied chunk; false when the tree has none left or the read fails.
  bool Refill() {
    if (m_unread == 0)
      return false;
    TopUp();
    return m_next < m_end;
  }
  // Moves the unread rest to the front and fills the chunk behind it. A failed read leaves the
  // window as it was; the field reads then report the failure.
  void TopUp() {
    const uint32_t rest = m_end - m_next;
    std::memmove(m_chunk, m_chunk + m_next, rest);
    m_next = 0;
    m_end = rest;
    const uint32_t room = m_chunkBytes - rest;
    const uint32_t n = m_unread < room ? uint32_t(m_unread) : room;
    if (m_stream->Read(m_chunk + rest, n) != 0) {
      m_unread = 0;
      return;
    }
    m_unread -= n;
    m_end = rest + n;
  }
  bool ReadPair(uint32_t& first, uint32_t& second) {
    uint32_t pair[2];
    if (!ReadFixed<sizeof pair>(pair))
      return false;
    first = pair[0];
    second = pair[1];
    return true;
  }

  IDatabaseInStream* m_stream;
  uint64_t m_unread;
  const uint32_t m_chunkBytes;
  // The window is topped up when less than this is left in it.
  const uint32_t m_lowWater;
  uint32_t m_next = 0;
  uint32_t m_end = 0;
  char m_chunk[kMaxReadChunkBytes];
};

}  // namespace

DatabaseNode* LoadPackedImage(const char* name, IDatabaseInStream* stream, uint64_t maxBlockBytes,
                              uint32_t readChunkBytes) {
  if (!name || !stream)
    return nullptr;
  uint32_t header[7];
  if (stream->Read(header, kPackedHeaderSize) != 0 || header[0] != kPackedMagic || header[1] != kPackedVersion)
    return nullptr;
  const PackedTotals totals{header[2], header[3], header[4], header[5], header[6]};

  PackedImageBuilder builder;
  if (!builder.Allocate(totals, name, maxBlockBytes))
    return nullptr;
  if (totals.dataSize != 0 && stream->Read(builder.DataBlock(), totals.dataSize) != 0)
    return nullptr;
  // The tree's size follows from the totals; a tree that disagrees with them is rejected.
  const uint64_t treeBytes = 4 + 8 * (uint64_t(totals.categories) + totals.records) + 16 * uint64_t(totals.attributes) +
                             4 * uint64_t(totals.values);
  StreamTreeSource source(stream, treeBytes, readChunkBytes);
  return builder.Carve(source);
}

}  // namespace tabulon
