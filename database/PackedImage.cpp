#include "PackedImage.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace tabulon {

uint64_t PackedImageSize(const PackedTotals& totals, uint64_t nameLength) {
  auto alignUp = [](uint64_t n) {
    return (n + ImageCarver::kNodeAlignment - 1) / ImageCarver::kNodeAlignment * ImageCarver::kNodeAlignment;
  };
  return alignUp(totals.dataSize) + sizeof(DatabaseNode) + alignUp(nameLength + 1) +
         sizeof(CategoryNode) * uint64_t(totals.categories) + sizeof(RecordNode) * uint64_t(totals.records) +
         sizeof(AttributeNode) * uint64_t(totals.attributes) + sizeof(ValueSlot) * uint64_t(totals.values);
}

PackedImageBuilder::~PackedImageBuilder() { Release(); }

void PackedImageBuilder::Release() {
  std::free(m_carver.Block());
  m_carver = ImageCarver(nullptr, 0);
  m_database = nullptr;
}

bool PackedImageBuilder::Allocate(const PackedTotals& totals, const char* name, uint64_t maxBlockBytes) {
  Release();
  if (!name)
    name = "";
  const size_t nameLength = std::strlen(name);
  m_blockSize = PackedImageSize(totals, nameLength);
  if (m_blockSize > maxBlockBytes || m_blockSize > SIZE_MAX)
    return false;
  void* block = AllocateImageBlock(static_cast<size_t>(m_blockSize));
  if (!block)
    return false;
  m_carver = ImageCarver(block, static_cast<size_t>(m_blockSize));
  m_carver.TakeBytes(totals.dataSize);
  m_database = m_carver.Take<DatabaseNode>(1);
  char* nameCopy = m_carver.TakeBytes(nameLength + 1);
  std::memcpy(nameCopy, name, nameLength + 1);
  m_name = nameCopy;
  m_totals = totals;
  m_left = totals;
  return true;
}

void PackedImageBuilder::ScanDataBlock() {
  const unsigned char* data = reinterpret_cast<const unsigned char*>(DataBlock());
  const int64_t size = m_totals.dataSize;
  m_lastNul = -1;
  for (int64_t i = size - 1; i >= 0; --i)
    if (data[i] == 0) {
      m_lastNul = i;
      break;
    }
  int64_t lastZeroUnit = -1;
  for (int64_t i = (size - 2) & ~int64_t(1); i >= 0; i -= 2)
    if (data[i] == 0 && data[i + 1] == 0) {
      lastZeroUnit = i;
      break;
    }

  const uintptr_t base = reinterpret_cast<uintptr_t>(DataBlock());
  auto vectorLimit = [size](int64_t bytes) { return size >= bytes ? uint64_t(size - bytes + 1) : 0; };
  for (uint32_t type = 0; type <= eDatabaseValueType_Empty; ++type)
    m_rules[type] = ValueRule{0, uint64_t(1) << 32, 0};
  // A string starts before the last NUL; a wide string at an even offset up to the last 0 unit.
  m_rules[eDatabaseValueType_String] = ValueRule{base, uint64_t(m_lastNul + 1), 0};
  m_rules[eDatabaseValueType_WideString] = ValueRule{base, uint64_t(lastZeroUnit + 1), 1};
  m_rules[eDatabaseValueType_Vector2] = ValueRule{base, vectorLimit(8), 3};
  m_rules[eDatabaseValueType_Vector3] = ValueRule{base, vectorLimit(12), 3};
  m_rules[eDatabaseValueType_Vector4] = ValueRule{base, vectorLimit(16), 3};
}

bool PackedImageBuilder::StoreValues(uint32_t type, ValueSlot* slots, uint32_t count) {
  const ValueRule rule = m_rules[type];
  const char* raw = reinterpret_cast<const char*>(slots);
  // Widen in place from the back: word i sits at byte 4i, slot i at byte i * sizeof(ValueSlot).
  for (uint32_t i = count; i-- > 0;) {
    uint32_t word;
    std::memcpy(&word, raw + 4 * size_t(i), 4);
    if (rule.Rejects(word))
      return false;
    slots[i] = rule.base + word;
  }
  return true;
}

VORN_ALWAYS_INLINE inline PackedImageBuilder::Carved PackedImageBuilder::CarveAttributeAt(WindowCursor& cursor,
                                                                                         AttributeNode* attribute,
                                                                                         RecordNode* record,
                                                                                         const LinkScope& links) {
  const size_t available = size_t(cursor.end - cursor.p);
  if (available < sizeof(PackedAttributeFields))
    return Carved::kCut;
  PackedAttributeFields fields;
  std::memcpy(&fields, cursor.p, sizeof fields);
  const uint32_t count = fields.valueCount;
  if ((available - sizeof fields) / 4 < count)
    return Carved::kCut;
  if (FieldsBreakFormat(fields, cursor.nameLimit, cursor.valuesLeft))
    return Carved::kBroken;
  const char* const words = cursor.p + sizeof fields;
  ValueSlot* const slots = cursor.slots;
#if defined(__GNUC__)
  // Each image line is written before it was ever read: asking for it well ahead keeps the
  // writes from waiting on it one after another.
  __builtin_prefetch(reinterpret_cast<const char*>(slots) + 8192, 1);
#endif
  const ValueRule rule = m_rules[fields.type];
  uint32_t invalid = 0;
  if (rule.base == 0) {
    // Numbers, bools and links: every word is valid and stored as it is.
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t word;
      std::memcpy(&word, words + 4 * size_t(i), 4);
      slots[i] = word;
    }
  } else {
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t word;
      std::memcpy(&word, words + 4 * size_t(i), 4);
      invalid |= rule.Rejects(word);
      slots[i] = rule.base + word;
    }
  }
  if (invalid != 0 ||
      (fields.type == eDatabaseValueType_RecordLink && !ResolveLinksSoFar(slots, count, links)))
    return Carved::kBroken;
  FillAttribute(*attribute, fields, cursor.data, record, slots);
  cursor.p = words + size_t(count) * 4;
  cursor.slots = slots + count;
  cursor.valuesLeft -= count;
  return Carved::kDone;
}

bool PackedImageBuilder::CarveRecordsInWindow(const char* window, size_t available, size_t& consumed, uint32_t& next,
                                              CategoryNode* category, const LinkScope& links) {
  // Node arrays and slots follow one another without padding (natively every piece before them
  // is pointer-aligned), so they are handed out here from a local cursor and taken from the
  // carver once at the end. Counts never exceed the totals the block was sized for.
  char* const first = reinterpret_cast<char*>(m_carver.Take<AttributeNode>(0));
  WindowCursor cursor{window, window + available, reinterpret_cast<ValueSlot*>(first), m_left.values, DataBlock(),
                      m_rules[eDatabaseValueType_String].limit};
  uint32_t attributesLeft = m_left.attributes;
  uint32_t r = next;
  bool valid = true;
  for (; r < links.recordCount; ++r) {
    // Only records that lie whole in the window are carved here; the caller reads the next one
    // field by field.
    if (size_t(cursor.end - cursor.p) < 8)
      break;
    uint32_t header[2];
    std::memcpy(header, cursor.p, sizeof header);
    const uint32_t recordName = header[0], attributeCount = header[1];
    if (recordName >= cursor.nameLimit || attributeCount > attributesLeft) {
      valid = false;
      break;
    }
    // A record cut by the window's end is undone and left to the caller: its nodes and slots lie
    // past the carver's cursor and are written again, its pending links are dropped.
    const WindowCursor recordStart = cursor;
    const size_t pendingLinks = m_pendingLinks.size();
    cursor.p += sizeof header;
    AttributeNode* const attributes = reinterpret_cast<AttributeNode*>(cursor.slots);
    cursor.slots = reinterpret_cast<ValueSlot*>(attributes + attributeCount);
    RecordNode* const record = &links.records[r];
    Carved carved = Carved::kDone;
    for (uint32_t a = 0; a < attributeCount && carved == Carved::kDone; ++a)
      carved = CarveAttributeAt(cursor, &attributes[a], record, links);
    if (carved == Carved::kBroken) {
      valid = false;
      break;
    }
    if (carved == Carved::kCut) {
      cursor = recordStart;
      m_pendingLinks.resize(pendingLinks);
      break;
    }
    attributesLeft -= attributeCount;
    FillRecord(*record, cursor.data, recordName, category, attributeCount, attributes);
  }
  m_carver.TakeBytes(size_t(reinterpret_cast<char*>(cursor.slots) - first));
  m_left.values = cursor.valuesLeft;
  m_left.attributes = attributesLeft;
  consumed += size_t(cursor.p - window);
  next = r;
  return valid;
}

bool PackedImageBuilder::CarveAttributesInWindow(const char* window, size_t available, size_t& consumed,
                                                 AttributeNode* attributes, uint32_t& next, uint32_t attributeCount,
                                                 RecordNode* record, const LinkScope& links) {
  ValueSlot* const first = m_carver.Take<ValueSlot>(0);
  WindowCursor cursor{window, window + available, first, m_left.values, DataBlock(),
                      m_rules[eDatabaseValueType_String].limit};
  uint32_t a = next;
  bool valid = true;
  while (a < attributeCount) {
    const Carved carved = CarveAttributeAt(cursor, &attributes[a], record, links);
    valid = carved != Carved::kBroken;
    if (carved != Carved::kDone)
      break;
    ++a;
  }
  m_carver.Take<ValueSlot>(size_t(cursor.slots - first));
  m_left.values = cursor.valuesLeft;
  consumed += size_t(cursor.p - window);
  next = a;
  return valid;
}

bool PackedImageBuilder::ResolveLinksSoFar(ValueSlot* slots, uint32_t count, const LinkScope& links) {
  for (uint32_t v = 0; v < count; ++v) {
    const uint32_t word = SlotWord(slots[v]);
    const uint32_t categoryIndex = word >> 16;
    RecordNode* target;
    if (categoryIndex < links.current) {
      target = LinkTarget(links.categories, links.current, word);
    } else if (categoryIndex == links.current) {
      // The current category's node is filled only after its records: its array is in `links`.
      const uint32_t recordIndex = word & 0xFFFF;
      target = recordIndex < links.recordCount ? &links.records[recordIndex] : nullptr;
    } else if (categoryIndex < links.categoryCount) {
      try {
        m_pendingLinks.push_back(&slots[v]);
      } catch (const std::bad_alloc&) {
        return false;
      }
      continue;
    } else {
      target = nullptr;
    }
    slots[v] = reinterpret_cast<ValueSlot>(target);
  }
  return true;
}

void PackedImageBuilder::ResolvePendingLinks(const CategoryNode* categories, uint32_t categoryCount) {
  for (ValueSlot* slot : m_pendingLinks)
    *slot = reinterpret_cast<ValueSlot>(LinkTarget(categories, categoryCount, SlotWord(*slot)));
  m_pendingLinks.clear();
}

}  // namespace tabulon
