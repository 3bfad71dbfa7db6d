// The packed layout of an image and the one routine that carves it, used both by the loader
// (tree fields read from a file) and by the in-memory build (tree fields taken from a creator
// database). The block holds, front to back with no padding on the 32-bit target:
//   data block | DatabaseNode | database name + NUL | category array | first category's record
//   array | its first record's attribute array | each of those attributes' value slots | the
//   next record's attribute array | ... | the next category's record array | ...
// and is exactly  dataSize + 20 + (name length + 1) + 16 x (categories + records + attributes)
// + 4 x values  bytes there. Natively nodes are pointer-sized and aligned, see PackedImageSize.
//
// Carving checks everything it relies on, so that a file breaking the format cannot make it
// leave the block or read outside it: counts never exceed the header totals and use them up
// exactly; every name and string offset has its terminator inside the data block; wide strings
// and vectors are aligned and end inside it; types are 1 to 10, tags fit a byte and value counts
// fit 16 bits. Any violation frees the block and gives null.
#pragma once

#include <cstdint>
#include <vector>

#include "DatabaseImage.h"

namespace tabulon {

constexpr uint32_t kPackedMagic = 0x4E4C5554;  // "TULN" read as a little-endian u32
constexpr uint32_t kPackedVersion = 3;
constexpr uint32_t kPackedHeaderSize = 28;

// The header after magic and version.
struct PackedTotals {
  uint32_t dataSize;
  uint32_t categories;
  uint32_t records;
  uint32_t attributes;
  uint32_t values;
};

// Largest block any producer allocates unless told otherwise.
constexpr uint64_t kDefaultMaxImageBytes = uint64_t(1) << 30;

// Bytes of the block for these totals and a name of `nameLength` characters.
uint64_t PackedImageSize(const PackedTotals& totals, uint64_t nameLength);

// One attribute's fields in file order.
struct PackedAttributeFields {
  uint32_t nameOffset;
  uint32_t type;
  uint32_t tag;
  uint32_t valueCount;
};

// Builds one packed image. Usage: Allocate, fill DataBlock() with totals.dataSize bytes, Carve.
// A source supplies the tree fields in file order through
//   bool ReadCategoryCount(uint32_t& count)
//   bool ReadCategory(uint32_t& nameOffset, uint32_t& recordCount)
//   bool ReadRecord(uint32_t& nameOffset, uint32_t& attributeCount)
//   bool ReadAttribute(PackedAttributeFields& fields)
//   bool ReadValueWords(void* words, uint32_t count)   // count little-endian u32, packed
//   const char* TakeValueWords(uint32_t count)          // the same words in place, or null
// each returning false (null) on failure. TakeValueWords consumes the words only when it can hand
// them out contiguously; otherwise it consumes nothing and ReadValueWords follows.
class PackedImageBuilder {
 public:
  PackedImageBuilder() = default;
  ~PackedImageBuilder();
  PackedImageBuilder(const PackedImageBuilder&) = delete;
  PackedImageBuilder& operator=(const PackedImageBuilder&) = delete;

  // Allocates the block and places the database node and the name copy. False when the block
  // would exceed maxBlockBytes or memory is short.
  bool Allocate(const PackedTotals& totals, const char* name, uint64_t maxBlockBytes = kDefaultMaxImageBytes);
  char* DataBlock() const { return m_carver.Block(); }
  uint64_t BlockSize() const { return m_blockSize; }

  // Carves and fills the tree, resolves links and hands over the unreferenced image; null (block
  // freed) when the source fails or breaks the format.
  template <class Source>
  DatabaseNode* Carve(Source& source);

 private:
  void Release();
  void ScanDataBlock();
  // A string at `offset` ends inside the data block exactly when some NUL lies at or after it.
  bool NameInData(uint32_t offset) const { return offset < m_totals.dataSize && int64_t(offset) <= m_lastNul; }
  // Checks the raw words of one attribute and turns them into slots (expanded natively,
  // offsets relocated to addresses).
  bool StoreValues(uint32_t type, ValueSlot* slots, uint32_t count);
  // The same from words outside the slots, in one pass.
  bool StoreValuesFrom(uint32_t type, const char* words, ValueSlot* slots, uint32_t count);
  // Replaces the link words of one attribute by record addresses where the target's record array
  // is already placed (categories before `current`, or the current one, whose array is `records`);
  // links to later categories are kept in m_pendingLinks. False when memory is short.
  bool ResolveLinksSoFar(ValueSlot* slots, uint32_t count, const CategoryNode* categories, uint32_t categoryCount,
                         uint32_t current, RecordNode* records, uint32_t recordCount);
  void ResolvePendingLinks(const CategoryNode* categories, uint32_t categoryCount);

  ImageCarver m_carver{nullptr, 0};
  uint64_t m_blockSize = 0;
  PackedTotals m_totals{};
  PackedTotals m_left{};
  DatabaseNode* m_database = nullptr;
  const char* m_name = nullptr;
  // Last NUL byte of the data block, and last 0 unit at an even offset; -1 when none.
  int64_t m_lastNul = -1;
  int64_t m_lastZeroUnit = -1;
  std::vector<ValueSlot*> m_pendingLinks;
};

template <class Source>
DatabaseNode* PackedImageBuilder::Carve(Source& source) {
  if (!m_database)
    return nullptr;
  ScanDataBlock();
  m_pendingLinks.clear();
  uint32_t categoryCount = 0;
  if (!source.ReadCategoryCount(categoryCount) || categoryCount > m_left.categories)
    return Release(), nullptr;
  m_left.categories -= categoryCount;
  CategoryNode* categories = m_carver.Take<CategoryNode>(categoryCount);
  if (!categories)
    return Release(), nullptr;

  for (uint32_t c = 0; c < categoryCount; ++c) {
    uint32_t categoryName = 0, recordCount = 0;
    if (!source.ReadCategory(categoryName, recordCount) || !NameInData(categoryName) ||
        recordCount > m_left.records)
      return Release(), nullptr;
    m_left.records -= recordCount;
    RecordNode* records = m_carver.Take<RecordNode>(recordCount);
    if (!records)
      return Release(), nullptr;

    for (uint32_t r = 0; r < recordCount; ++r) {
      uint32_t recordName = 0, attributeCount = 0;
      if (!source.ReadRecord(recordName, attributeCount) || !NameInData(recordName) ||
          attributeCount > m_left.attributes)
        return Release(), nullptr;
      m_left.attributes -= attributeCount;
      AttributeNode* attributes = m_carver.Take<AttributeNode>(attributeCount);
      if (!attributes)
        return Release(), nullptr;

      for (uint32_t a = 0; a < attributeCount; ++a) {
        PackedAttributeFields fields{};
        if (!source.ReadAttribute(fields) || !NameInData(fields.nameOffset) || !IsKnownType(fields.type) ||
            fields.tag > 0xFF || fields.valueCount > 0xFFFF || fields.valueCount > m_left.values)
          return Release(), nullptr;
        m_left.values -= fields.valueCount;
        ValueSlot* slots = m_carver.Take<ValueSlot>(fields.valueCount);
        if (!slots)
          return Release(), nullptr;
        if (const char* words = source.TakeValueWords(fields.valueCount)) {
          if (!StoreValuesFrom(fields.type, words, slots, fields.valueCount))
            return Release(), nullptr;
        } else {
          if (!source.ReadValueWords(slots, fields.valueCount))
            return Release(), nullptr;
          // 32-bit words of types 1-3, 9 and 10 already sit in their 32-bit slots.
          const bool needsStoring = sizeof(ValueSlot) != 4 || IsOffsetType(fields.type);
          if (needsStoring && !StoreValues(fields.type, slots, fields.valueCount))
            return Release(), nullptr;
        }
        if (fields.type == eDatabaseValueType_RecordLink &&
            !ResolveLinksSoFar(slots, fields.valueCount, categories, categoryCount, c, records, recordCount))
          return Release(), nullptr;
        AttributeNode& attribute = attributes[a];
        attribute.name = DataBlock() + fields.nameOffset;
        attribute.owner = &records[r];
        attribute.valueCount = static_cast<uint16_t>(fields.valueCount);
        attribute.type = static_cast<uint8_t>(fields.type);
        attribute.tag = static_cast<uint8_t>(fields.tag);
        attribute.values = slots;
      }
      RecordNode& record = records[r];
      record.name = DataBlock() + recordName;
      record.owner = &categories[c];
      record.attributeCount = attributeCount;
      record.attributes = attributes;
    }
    CategoryNode& category = categories[c];
    category.name = DataBlock() + categoryName;
    category.owner = m_database;
    category.recordCount = recordCount;
    category.records = records;
  }
  if (m_left.categories || m_left.records || m_left.attributes || m_left.values)
    return Release(), nullptr;

  DatabaseNode* database = m_database;
  database->storage = DataBlock();
  database->name = m_name;
  database->categoryCount = categoryCount;
  database->categories = categories;
  database->referenceCount = 0;
  ResolvePendingLinks(categories, categoryCount);
  m_database = nullptr;
  m_carver = ImageCarver(nullptr, 0);
  return database;
}

}  // namespace tabulon
