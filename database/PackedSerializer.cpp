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
// attributes, the attribute's name followed by its values. False on an unknown type.
template <class Sink>
bool AssignOffsets(CreatorDatabase& database, Sink& sink, uint32_t& dataSize) {
  ItemPools<Sink> pools(sink);
  for (auto& category : database.categories) {
    category->nameOffset = pools.String(category->name);
    for (auto& record : category->records) {
      record->nameOffset = pools.String(record->name);
      for (auto& attribute : record->attributes) {
        CreatorAttribute& a = *attribute;
        a.nameOffset = pools.String(a.name);
        const uint32_t floats = VectorFloats(a.type);
        for (uint32_t i = 0; i < a.valueCount; ++i) {
          switch (a.type) {
            case eDatabaseValueType_Bool:
            case eDatabaseValueType_Float:
            case eDatabaseValueType_Int32: a.words[i] = a.scalars[i]; break;
            case eDatabaseValueType_String: a.words[i] = pools.String(a.strings[i]); break;
            case eDatabaseValueType_WideString: a.words[i] = pools.Wide(a.wides[i]); break;
            case eDatabaseValueType_Vector2:
            case eDatabaseValueType_Vector3:
            case eDatabaseValueType_Vector4: a.words[i] = pools.Vector(&a.floats[size_t(i) * floats], floats); break;
            case eDatabaseValueType_RecordLink: a.words[i] = CreatorLinkWord(a.links[i]); break;
            case eDatabaseValueType_Empty: a.words[i] = 0; break;
            default: return false;
          }
        }
        // An unknown type fails even with no values to assign.
        if (a.type < eDatabaseValueType_Bool || a.type > eDatabaseValueType_Empty)
          return false;
        if (!pools.Ok())
          return false;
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

// The tree of a serialised creator database, in file order, for PackedImageBuilder.
class CreatorTreeSource {
 public:
  explicit CreatorTreeSource(const CreatorDatabase& database) : m_database(database) {}

  bool ReadCategoryCount(uint32_t& count) {
    count = uint32_t(m_database.categories.size());
    return true;
  }
  bool ReadCategory(uint32_t& nameOffset, uint32_t& recordCount) {
    m_category = m_database.categories[m_nextCategory++].get();
    m_nextRecord = 0;
    nameOffset = m_category->nameOffset;
    recordCount = uint32_t(m_category->records.size());
    return true;
  }
  bool ReadRecord(uint32_t& nameOffset, uint32_t& attributeCount) {
    m_record = m_category->records[m_nextRecord++].get();
    m_nextAttribute = 0;
    nameOffset = m_record->nameOffset;
    attributeCount = uint32_t(m_record->attributes.size());
    return true;
  }
  bool ReadAttribute(PackedAttributeFields& fields) {
    m_attribute = m_record->attributes[m_nextAttribute++].get();
    fields = {m_attribute->nameOffset, m_attribute->type, m_attribute->tag, m_attribute->valueCount};
    return true;
  }
  bool ReadValueWords(void* words, uint32_t count) {
    if (count)
      std::memcpy(words, m_attribute->words.data(), size_t(count) * 4);
    return true;
  }

 private:
  const CreatorDatabase& m_database;
  const CreatorCategory* m_category = nullptr;
  const CreatorRecord* m_record = nullptr;
  const CreatorAttribute* m_attribute = nullptr;
  size_t m_nextCategory = 0, m_nextRecord = 0, m_nextAttribute = 0;
};

}  // namespace

bool WritePackedDatabase(CreatorDatabase* database, IDatabaseOutStream* stream) {
  if (!database || !stream || !stream->IsGood())
    return false;
  try {
    SortCreatorDatabase(*database);
    const int64_t headerAt = stream->GetPosition();
    const CreatorTotals totals = CountCreatorDatabase(*database);
    WriteHeader(stream, 0, totals);
    StreamSink sink(stream);
    uint32_t dataSize = 0;
    if (!AssignOffsets(*database, sink, dataSize))
      return false;
    const int64_t endAt = stream->GetPosition();
    stream->Seek(headerAt);
    WriteHeader(stream, dataSize, totals);
    stream->Seek(endAt);

    stream->WriteU32(totals.categories);
    for (const auto& category : database->categories) {
      stream->WriteU32(category->nameOffset);
      stream->WriteU32(uint32_t(category->records.size()));
      for (const auto& record : category->records) {
        stream->WriteU32(record->nameOffset);
        stream->WriteU32(uint32_t(record->attributes.size()));
        for (const auto& attribute : record->attributes) {
          for (uint32_t field : {attribute->nameOffset, uint32_t(attribute->type), uint32_t(attribute->tag),
                                 uint32_t(attribute->valueCount)})
            stream->WriteU32(field);
          for (uint32_t i = 0; i < attribute->valueCount; ++i)
            stream->WriteU32(attribute->words[i]);
        }
      }
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

DatabaseNode* BuildPackedImage(CreatorDatabase* database, const char* name) {
  if (!database)
    return nullptr;
  try {
    SortCreatorDatabase(*database);
    ChunkArena arena;
    ArenaSink sink(arena);
    uint32_t dataSize = 0;
    if (!AssignOffsets(*database, sink, dataSize))
      return nullptr;
    const CreatorTotals counts = CountCreatorDatabase(*database);
    const PackedTotals totals{dataSize, counts.categories, counts.records, counts.attributes, counts.values};
    PackedImageBuilder builder;
    if (!builder.Allocate(totals, name ? name : ""))
      return nullptr;
    arena.CopyTo(builder.DataBlock());
    CreatorTreeSource source(*database);
    return builder.Carve(source);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace tabulon
