#include "DatabaseImage.h"

#include <cstdlib>

namespace tabulon {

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
