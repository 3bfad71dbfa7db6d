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
  void* block = std::malloc(static_cast<size_t>(m_blockSize));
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
  m_lastNul = -1;
  for (int64_t i = int64_t(m_totals.dataSize) - 1; i >= 0; --i)
    if (data[i] == 0) {
      m_lastNul = i;
      break;
    }
  m_lastZeroUnit = -1;
  for (int64_t i = (int64_t(m_totals.dataSize) - 2) & ~int64_t(1); i >= 0; i -= 2)
    if (data[i] == 0 && data[i + 1] == 0) {
      m_lastZeroUnit = i;
      break;
    }
}

bool PackedImageBuilder::StoreValues(uint32_t type, ValueSlot* slots, uint32_t count) {
  const char* raw = reinterpret_cast<const char*>(slots);
  // Widen in place from the back: word i sits at byte 4i, slot i at byte i * sizeof(ValueSlot).
  for (uint32_t i = count; i-- > 0;) {
    uint32_t word;
    std::memcpy(&word, raw + 4 * size_t(i), 4);
    slots[i] = word;
  }
  if (!IsOffsetType(type))
    return true;
  const uint64_t floats = type == eDatabaseValueType_Vector2 ? 2 : type == eDatabaseValueType_Vector3 ? 3 : 4;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t offset = SlotWord(slots[i]);
    bool inside;
    if (type == eDatabaseValueType_String)
      inside = NameInData(offset);
    else if (type == eDatabaseValueType_WideString)
      inside = offset % 2 == 0 && int64_t(offset) <= m_lastZeroUnit;
    else
      inside = offset % 4 == 0 && uint64_t(offset) + 4 * floats <= m_totals.dataSize;
    if (!inside)
      return false;
    slots[i] = reinterpret_cast<ValueSlot>(DataBlock() + offset);
  }
  return true;
}

bool PackedImageBuilder::StoreValuesFrom(uint32_t type, const char* words, ValueSlot* slots, uint32_t count) {
  auto word = [words](uint32_t i) {
    uint32_t w;
    std::memcpy(&w, words + 4 * size_t(i), 4);
    return w;
  };
  const char* data = DataBlock();
  switch (type) {
    case eDatabaseValueType_String:
      for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = word(i);
        if (!NameInData(offset))
          return false;
        slots[i] = reinterpret_cast<ValueSlot>(data + offset);
      }
      return true;
    case eDatabaseValueType_WideString:
      for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = word(i);
        if (offset % 2 != 0 || int64_t(offset) > m_lastZeroUnit)
          return false;
        slots[i] = reinterpret_cast<ValueSlot>(data + offset);
      }
      return true;
    case eDatabaseValueType_Vector2:
    case eDatabaseValueType_Vector3:
    case eDatabaseValueType_Vector4: {
      const uint64_t bytes = type == eDatabaseValueType_Vector2 ? 8 : type == eDatabaseValueType_Vector3 ? 12 : 16;
      for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = word(i);
        if (offset % 4 != 0 || uint64_t(offset) + bytes > m_totals.dataSize)
          return false;
        slots[i] = reinterpret_cast<ValueSlot>(data + offset);
      }
      return true;
    }
    default:
      for (uint32_t i = 0; i < count; ++i)
        slots[i] = word(i);
      return true;
  }
}

bool PackedImageBuilder::ResolveLinksSoFar(ValueSlot* slots, uint32_t count, const CategoryNode* categories,
                                           uint32_t categoryCount, uint32_t current, RecordNode* records,
                                           uint32_t recordCount) {
  for (uint32_t v = 0; v < count; ++v) {
    const uint32_t word = SlotWord(slots[v]);
    const uint32_t categoryIndex = word >> 16;
    const uint32_t recordIndex = word & 0xFFFF;
    RecordNode* target = nullptr;
    if (categoryIndex < current) {
      if (recordIndex < categories[categoryIndex].recordCount)
        target = &categories[categoryIndex].records[recordIndex];
    } else if (categoryIndex == current) {
      if (recordIndex < recordCount)
        target = &records[recordIndex];
    } else if (categoryIndex < categoryCount) {
      try {
        m_pendingLinks.push_back(&slots[v]);
      } catch (const std::bad_alloc&) {
        return false;
      }
      continue;
    }
    slots[v] = reinterpret_cast<ValueSlot>(target);
  }
  return true;
}

void PackedImageBuilder::ResolvePendingLinks(const CategoryNode* categories, uint32_t categoryCount) {
  for (ValueSlot* slot : m_pendingLinks) {
    const uint32_t word = SlotWord(*slot);
    const uint32_t categoryIndex = word >> 16;
    const uint32_t recordIndex = word & 0xFFFF;
    RecordNode* target = nullptr;
    if (categoryIndex < categoryCount && recordIndex < categories[categoryIndex].recordCount)
      target = &categories[categoryIndex].records[recordIndex];
    *slot = reinterpret_cast<ValueSlot>(target);
  }
  m_pendingLinks.clear();
}

}  // namespace tabulon
