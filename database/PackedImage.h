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

#include <cstddef>
#include <cstdint>
#include <cstring>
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
//   const char* Window(size_t& bytes)                   // the next tree bytes in place
//   void Consume(size_t bytes)                          // moves past bytes of the window
// each returning false on failure. Records are mostly carved straight from the window, in a loop
// that keeps its state in registers; a record that does not lie whole in the window is carved
// again from its start with its header read, its attributes again taken from the window while
// they lie whole in it and read field by field otherwise. A window may be short or empty (stream
// failed or tree ended): the reads then report it.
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
  bool NameInData(uint32_t offset) const { return int64_t(offset) <= m_lastNul; }
  // Where the link words met while carving one record can already be resolved: categories
  // before `current` are complete, the current one's record array is `records`.
  struct LinkScope {
    const CategoryNode* categories;
    uint32_t categoryCount;
    uint32_t current;
    RecordNode* records;
    uint32_t recordCount;
  };
  // Carves the attributes of one record, filling `attributes` and their value slots.
  template <class Source>
  bool CarveAttributes(Source& source, AttributeNode* attributes, uint32_t attributeCount, RecordNode* record,
                       const LinkScope& links);
  // Carve records of `category` (whose array is links.records), or attributes of one record,
  // from index `next` on while each lies whole in `window`, with the carving state in registers.
  // They add the bytes used to `consumed` and advance `next`; false when the file breaks the
  // format.
  bool CarveRecordsInWindow(const char* window, size_t available, size_t& consumed, uint32_t& next,
                            CategoryNode* category, const LinkScope& links);
  bool CarveAttributesInWindow(const char* window, size_t available, size_t& consumed, AttributeNode* attributes,
                               uint32_t& next, uint32_t attributeCount, RecordNode* record, const LinkScope& links);
  // The carving state of the window routines, kept in registers.
  struct WindowCursor {
    const char* p;        // next tree byte
    const char* end;      // end of the window
    ValueSlot* slots;     // next value slot
    uint32_t valuesLeft;  // values of the header total not yet used
    const char* data;     // the data block
    uint64_t nameLimit;   // names start below this offset
  };
  // Carves the attribute whose fields start at cursor.p into `attribute` and value slots from
  // cursor.slots on, advancing the cursor when done. kCut (cursor unchanged) when the attribute
  // does not lie whole in the window; kBroken when the file breaks the format.
  enum class Carved { kDone, kCut, kBroken };
  Carved CarveAttributeAt(WindowCursor& cursor, AttributeNode* attribute, RecordNode* record, const LinkScope& links);
  // The checks every attribute's fields must pass: a name below nameLimit, a known type, a tag
  // and a value count that fit their node fields, no more values than are left. Arithmetic, so
  // that the window loop checks them without a branch each.
  static bool FieldsBreakFormat(const PackedAttributeFields& fields, uint64_t nameLimit, uint32_t valuesLeft) {
    return (fields.nameOffset >= nameLimit) | (fields.type - 1 > eDatabaseValueType_Empty - 1) |
           ((fields.tag >> 8) != 0) | ((fields.valueCount >> 16) != 0) | (fields.valueCount > valuesLeft);
  }
  bool FieldsValid(const PackedAttributeFields& fields) const {
    return !FieldsBreakFormat(fields, m_rules[eDatabaseValueType_String].limit, m_left.values);
  }
  static void FillRecord(RecordNode& record, const char* data, uint32_t nameOffset, CategoryNode* category,
                         uint32_t attributeCount, AttributeNode* attributes) {
    record.name = data + nameOffset;
    record.owner = category;
    record.attributeCount = attributeCount;
    record.attributes = attributes;
  }
  static void FillAttribute(AttributeNode& attribute, const PackedAttributeFields& fields, const char* data,
                            RecordNode* record, ValueSlot* slots) {
    attribute.name = data + fields.nameOffset;
    attribute.owner = record;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Count, type and tag are adjacent: one store instead of three.
    static_assert(offsetof(AttributeNode, type) == offsetof(AttributeNode, valueCount) + 2 &&
                      offsetof(AttributeNode, tag) == offsetof(AttributeNode, valueCount) + 3,
                  "count, type and tag in one word");
    const uint32_t packed = (fields.valueCount & 0xFFFF) | (fields.type & 0xFF) << 16 | (fields.tag & 0xFF) << 24;
    std::memcpy(&attribute.valueCount, &packed, sizeof packed);
#else
    attribute.valueCount = static_cast<uint16_t>(fields.valueCount);
    attribute.type = static_cast<uint8_t>(fields.type);
    attribute.tag = static_cast<uint8_t>(fields.tag);
#endif
    attribute.values = slots;
  }
  // Checks the raw words of one attribute, read into its slots, and turns them into slots
  // (expanded natively, offsets relocated to addresses).
  bool StoreValues(uint32_t type, ValueSlot* slots, uint32_t count);
  // Replaces the link words of one attribute by record addresses where the target's record array
  // is already placed; links to later categories are kept in m_pendingLinks. False when memory is
  // short.
  bool ResolveLinksSoFar(ValueSlot* slots, uint32_t count, const LinkScope& links);
  void ResolvePendingLinks(const CategoryNode* categories, uint32_t categoryCount);

  ImageCarver m_carver{nullptr, 0};
  uint64_t m_blockSize = 0;
  PackedTotals m_totals{};
  PackedTotals m_left{};
  DatabaseNode* m_database = nullptr;
  const char* m_name = nullptr;
  // Last NUL byte of the data block; -1 when none.
  int64_t m_lastNul = -1;
  // How a value word of each type (index 1 to 10) becomes a slot: a word w is valid when
  // (w & mask) == 0 and w < limit, and its slot is base + w. Offset types: base is the data block,
  // limit the first offset whose item would not end inside it, mask the alignment. Others: base 0,
  // every word valid.
  struct ValueRule {
    uintptr_t base;
    uint64_t limit;
    uint32_t mask;
    // Non-zero when the word breaks the rule (arithmetic, so that loops can gather it unbranched).
    uint32_t Rejects(uint32_t word) const { return (word & mask) | uint32_t(word >= limit); }
  };
  ValueRule m_rules[eDatabaseValueType_Empty + 1] = {};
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

    const LinkScope links{categories, categoryCount, c, records, recordCount};
    uint32_t r = 0;
    while (r < recordCount) {
      // Whole records straight from the window.
      size_t available = 0;
      const char* window = source.Window(available);
      size_t consumed = 0;
      const bool valid = CarveRecordsInWindow(window, available, consumed, r, &categories[c], links);
      source.Consume(consumed);
      if (!valid)
        return Release(), nullptr;
      if (r == recordCount)
        break;

      // One record that does not lie whole in the window.
      uint32_t recordName = 0, attributeCount = 0;
      if (!source.ReadRecord(recordName, attributeCount) || !NameInData(recordName) ||
          attributeCount > m_left.attributes)
        return Release(), nullptr;
      m_left.attributes -= attributeCount;
      AttributeNode* attributes = m_carver.Take<AttributeNode>(attributeCount);
      if (!attributes || !CarveAttributes(source, attributes, attributeCount, &records[r], links))
        return Release(), nullptr;
      FillRecord(records[r], DataBlock(), recordName, &categories[c], attributeCount, attributes);
      ++r;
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

template <class Source>
bool PackedImageBuilder::CarveAttributes(Source& source, AttributeNode* attributes, uint32_t attributeCount,
                                         RecordNode* record, const LinkScope& links) {
  uint32_t a = 0;
  while (a < attributeCount) {
    size_t available = 0;
    const char* window = source.Window(available);
    size_t consumed = 0;
    const bool valid =
        CarveAttributesInWindow(window, available, consumed, attributes, a, attributeCount, record, links);
    source.Consume(consumed);
    if (!valid)
      return false;
    if (a == attributeCount)
      break;

    // One attribute that does not lie whole in the window, field by field.
    PackedAttributeFields fields{};
    if (!source.ReadAttribute(fields) || !FieldsValid(fields))
      return false;
    m_left.values -= fields.valueCount;
    ValueSlot* slots = m_carver.Take<ValueSlot>(fields.valueCount);
    if (!slots || !source.ReadValueWords(slots, fields.valueCount))
      return false;
    // 32-bit words of types 1-3, 9 and 10 already sit in their 32-bit slots.
    const bool needsStoring = sizeof(ValueSlot) != 4 || IsOffsetType(fields.type);
    if (needsStoring && !StoreValues(fields.type, slots, fields.valueCount))
      return false;
    if (fields.type == eDatabaseValueType_RecordLink && !ResolveLinksSoFar(slots, fields.valueCount, links))
      return false;
    FillAttribute(attributes[a], fields, DataBlock(), record, slots);
    ++a;
  }
  return true;
}

}  // namespace tabulon
