#include "PackedSerializer.h"

#include <cstring>
#include <new>

#include "ChunkArena.h"
#include "CreatorDatabase.h"
#include "ItemPools.h"
#include "PackedImage.h"

namespace tabulon {

namespace {

// Writes data items to the caller's stream, one call per byte, unit or vector.
class StreamSink {
 public:
  explicit StreamSink(IDatabaseOutStream* stream) : m_stream(stream) {}
  void EmitString(const char* chars, uint32_t length, uint32_t size) {
    for (uint32_t i = 0; i < length; ++i)
      m_stream->WriteU8(uint8_t(chars[i]));
    for (uint32_t i = length; i < size; ++i)
      m_stream->WriteU8(0);
  }
  void EmitWide(const char16_t* units, uint32_t length, uint32_t size) {
    for (uint32_t i = 0; i < length; ++i)
      m_stream->WriteU16(uint16_t(units[i]));
    m_stream->WriteU16(0);
    for (uint32_t i = 2 * (length + 1); i < size; ++i)
      m_stream->WriteU8(0);
  }
  void EmitVector(const float* floats, uint32_t count) {
    if (count == 2)
      m_stream->WriteVector2(floats);
    else if (count == 3)
      m_stream->WriteVector3(floats);
    else
      m_stream->WriteVector4(floats);
  }

 private:
  IDatabaseOutStream* m_stream;
};

// Copies data items into an arena; padding is zeroed so the image is deterministic.
class ArenaSink {
 public:
  explicit ArenaSink(ChunkArena& arena) : m_arena(arena) {}
  void EmitString(const char* chars, uint32_t length, uint32_t size) {
    char* out = m_arena.Allocate(size);
    std::memcpy(out, chars, length);
    std::memset(out + length, 0, size - length);
  }
  void EmitWide(const char16_t* units, uint32_t length, uint32_t size) {
    char* out = m_arena.Allocate(size);
    std::memcpy(out, units, 2 * size_t(length));
    std::memset(out + 2 * size_t(length), 0, size - 2 * size_t(length));
  }
  void EmitVector(const float* floats, uint32_t count) { std::memcpy(m_arena.Allocate(4 * count), floats, 4 * count); }

 private:
  ChunkArena& m_arena;
};

// Assigns name offsets and value words in the order that fixes the data block's layout: each
// category's name, then for each of its records the record's name and, for each of its
// attributes, the attribute's name followed by its values. That is also the order of the tree,
// so the tree's words are collected on the way, ready to be written or carved without walking
// the creator objects again. False on an unknown type or a data block past 4 GiB.
template <class Sink>
bool AssignOffsets(CreatorDatabase& database, Sink& sink, const CreatorTotals& totals, uint32_t& dataSize,
                   std::vector<uint32_t>& tree) {
  tree.clear();
  tree.reserve(1 + 2 * size_t(totals.categories) + 2 * size_t(totals.records) + 4 * size_t(totals.attributes) +
               totals.values);
  tree.push_back(uint32_t(database.categories.size()));
  ItemPools<Sink> pools(sink);
  for (auto& category : database.categories) {
    category->nameOffset = pools.String(category->name);
    tree.push_back(category->nameOffset);
    tree.push_back(uint32_t(category->records.size()));
    for (auto& record : category->records) {
      record->nameOffset = pools.String(record->name);
      tree.push_back(record->nameOffset);
      tree.push_back(uint32_t(record->attributes.size()));
      for (auto& attribute : record->attributes) {
        CreatorAttribute& a = *attribute;
        a.nameOffset = pools.String(a.name);
        if (!IsKnownType(a.type) || !pools.Ok())
          return false;
        tree.insert(tree.end(), {a.nameOffset, uint32_t(a.type), uint32_t(a.tag), uint32_t(a.valueCount)});
        const uint32_t floats = VectorFloats(a.type);
        for (uint32_t i = 0; i < a.valueCount; ++i) {
          uint32_t word = 0;
          switch (a.type) {
            case eDatabaseValueType_Bool:
            case eDatabaseValueType_Float:
            case eDatabaseValueType_Int32: word = a.scalars[i]; break;
            case eDatabaseValueType_String: word = pools.String(a.strings[i]); break;
            case eDatabaseValueType_WideString: word = pools.Wide(a.wides[i]); break;
            case eDatabaseValueType_Vector2:
            case eDatabaseValueType_Vector3:
            case eDatabaseValueType_Vector4: word = pools.Vector(&a.floats[size_t(i) * floats], floats); break;
            case eDatabaseValueType_RecordLink: word = CreatorLinkWord(a.links[i]); break;
            default: break;  // type 10: no payload, word 0
          }
          tree.push_back(word);
        }
      }
    }
  }
  dataSize = pools.DataSize();
  return pools.Ok();
}

void WriteHeader(IDatabaseOutStream* stream, uint32_t dataSize, const CreatorTotals& totals) {
  for (uint32_t field : {kPackedMagic, kPackedVersion, dataSize, totals.categories, totals.records,
                         totals.attributes, totals.values})
    stream->WriteU32(field);
}

// The collected tree words, in file order, for PackedImageBuilder.
class WordTreeSource {
 public:
  explicit WordTreeSource(const std::vector<uint32_t>& words) : m_words(words) {}

  bool ReadCategoryCount(uint32_t& count) { return Next(count); }
  bool ReadCategory(uint32_t& nameOffset, uint32_t& recordCount) { return Next(nameOffset) && Next(recordCount); }
  bool ReadRecord(uint32_t& nameOffset, uint32_t& attributeCount) { return Next(nameOffset) && Next(attributeCount); }
  bool ReadAttribute(PackedAttributeFields& fields) {
    return Next(fields.nameOffset) && Next(fields.type) && Next(fields.tag) && Next(fields.valueCount);
  }
  const char* Window(size_t& bytes) {
    bytes = (m_words.size() - m_next) * 4;
    return reinterpret_cast<const char*>(m_words.data() + m_next);
  }
  // The window holds whole words and is consumed by whole fields and value arrays.
  void Consume(size_t bytes) { m_next += bytes / 4; }
  bool ReadValueWords(void* words, uint32_t count) {
    if (count > m_words.size() - m_next)
      return false;
    if (count)
      std::memcpy(words, m_words.data() + m_next, size_t(count) * 4);
    m_next += count;
    return true;
  }

 private:
  bool Next(uint32_t& word) {
    if (m_next == m_words.size())
      return false;
    word = m_words[m_next++];
    return true;
  }
  const std::vector<uint32_t>& m_words;
  size_t m_next = 0;
};

}  // namespace

bool WritePackedDatabase(CreatorDatabase* database, IDatabaseOutStream* stream) {
  if (!database || !stream || !stream->IsGood())
    return false;
  try {
    const CreatorTotals totals = SortCreatorDatabase(*database);
    const int64_t headerAt = stream->GetPosition();
    WriteHeader(stream, 0, totals);
    StreamSink sink(stream);
    uint32_t dataSize = 0;
    std::vector<uint32_t> tree;
    if (!AssignOffsets(*database, sink, totals, dataSize, tree))
      return false;
    const int64_t endAt = stream->GetPosition();
    stream->Seek(headerAt);
    WriteHeader(stream, dataSize, totals);
    stream->Seek(endAt);
    for (uint32_t word : tree)
      stream->WriteU32(word);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

DatabaseNode* BuildPackedImage(CreatorDatabase* database, const char* name) {
  if (!database)
    return nullptr;
  try {
    const CreatorTotals counts = SortCreatorDatabase(*database);
    ChunkArena arena;
    ArenaSink sink(arena);
    uint32_t dataSize = 0;
    std::vector<uint32_t> tree;
    if (!AssignOffsets(*database, sink, counts, dataSize, tree))
      return nullptr;
    const PackedTotals totals{dataSize, counts.categories, counts.records, counts.attributes, counts.values};
    PackedImageBuilder builder;
    if (!builder.Allocate(totals, name ? name : ""))
      return nullptr;
    arena.CopyTo(builder.DataBlock());
    WordTreeSource source(tree);
    return builder.Carve(source);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace tabulon
