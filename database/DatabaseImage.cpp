#include "DatabaseImage.h"

#include <cstdlib>

namespace tabulon {

namespace {
inline unsigned FoldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
}  // namespace

int CompareNames(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (;; ++p, ++q) {
    // Equal bytes need no folding; names mostly share long prefixes.
    if (*p == *q) {
      if (*p == 0)
        return 0;
      continue;
    }
    const unsigned x = FoldCase(*p);
    const unsigned y = FoldCase(*q);
    if (x != y)
      return x < y ? -1 : 1;
  }
}

void ResolveRecordLinks(DatabaseNode* database) {
  for (uint32_t c = 0; c < database->categoryCount; ++c) {
    CategoryNode& category = database->categories[c];
    for (uint32_t r = 0; r < category.recordCount; ++r) {
      RecordNode& record = category.records[r];
      for (uint32_t a = 0; a < record.attributeCount; ++a) {
        AttributeNode& attribute = record.attributes[a];
        if (attribute.type != eDatabaseValueType_RecordLink)
          continue;
        for (uint32_t v = 0; v < attribute.valueCount; ++v) {
          const uint32_t word = SlotWord(attribute.values[v]);
          const uint32_t categoryIndex = word >> 16;
          const uint32_t recordIndex = word & 0xFFFF;
          RecordNode* target = nullptr;
          if (categoryIndex < database->categoryCount &&
              recordIndex < database->categories[categoryIndex].recordCount)
            target = &database->categories[categoryIndex].records[recordIndex];
          attribute.values[v] = reinterpret_cast<ValueSlot>(target);
        }
      }
    }
  }
}

void FreeDatabaseImage(DatabaseNode* database) {
  if (database)
    std::free(database->storage);
}

}  // namespace tabulon
