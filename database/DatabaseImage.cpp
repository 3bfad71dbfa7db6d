#include "DatabaseImage.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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
        for (uint32_t v = 0; v < attribute.valueCount; ++v)
          attribute.values[v] = reinterpret_cast<ValueSlot>(
              LinkTarget(database->categories, database->categoryCount, SlotWord(attribute.values[v])));
      }
    }
  }
}

void* AllocateImageBlock(size_t size) {
#if defined(__linux__)
  // A large image is aligned to a huge page and asks for huge pages: random lookups jump across
  // the whole block, and with small pages a good part of their time goes to address translation.
  // Loading faults the block in a huge page at a time as well.
  constexpr size_t kHugePage = size_t(2) << 20;
  if (size >= kHugePage) {
    void* block = nullptr;
    if (posix_memalign(&block, kHugePage, size) != 0)
      return nullptr;
    madvise(block, size / kHugePage * kHugePage, MADV_HUGEPAGE);  // a hint: failure changes nothing
    return block;
  }
#endif
  return std::malloc(size);
}

void FreeDatabaseImage(DatabaseNode* database) {
  if (database)
    std::free(database->storage);
}

}  // namespace tabulon
