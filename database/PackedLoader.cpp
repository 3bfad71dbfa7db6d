#include "PackedLoader.h"

#include <cstring>

namespace tabulon {

namespace {

// Tree fields straight from the caller's stream. Each attribute's value words come in one read.
class StreamTreeSource {
 public:
  explicit StreamTreeSource(IDatabaseInStream* stream) : m_stream(stream) {}

  bool ReadCategoryCount(uint32_t& count) { return Read(&count, 4); }
  bool ReadCategory(uint32_t& nameOffset, uint32_t& recordCount) { return ReadPair(nameOffset, recordCount); }
  bool ReadRecord(uint32_t& nameOffset, uint32_t& attributeCount) { return ReadPair(nameOffset, attributeCount); }
  bool ReadAttribute(PackedAttributeFields& fields) {
    static_assert(sizeof(PackedAttributeFields) == 16, "four u32 fields");
    return Read(&fields, sizeof fields);
  }
  bool ReadValueWords(void* words, uint32_t count) { return count == 0 || Read(words, count * 4); }

 private:
  bool Read(void* destination, uint32_t bytes) { return m_stream->Read(destination, bytes) == 0; }
  bool ReadPair(uint32_t& first, uint32_t& second) {
    uint32_t pair[2];
    if (!Read(pair, sizeof pair))
      return false;
    first = pair[0];
    second = pair[1];
    return true;
  }

  IDatabaseInStream* m_stream;
};

}  // namespace

DatabaseNode* LoadPackedImage(const char* name, IDatabaseInStream* stream, uint64_t maxBlockBytes) {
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
  StreamTreeSource source(stream);
  return builder.Carve(source);
}

}  // namespace tabulon
