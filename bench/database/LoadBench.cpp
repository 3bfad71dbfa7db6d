// Loading: a ~30 MB packed database from a memory stream against copying its bytes, and the size
// of the one block it becomes. Runs natively and, as the product, on the 32-bit target.
#include <algorithm>
#include <cstdlib>

#include "BenchSupport.h"
#include "PackedImage.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main() {
  using namespace bench;
  IDatabaseCreatorMgr* creator = GetIDatabaseCreatorMgr();
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  CreatorDatabase* source = MakeSyntheticDatabase(creator, 320, 320, nullptr);
  BytesOutStream out;
  creator->WriteCreatorDatabase(source, &out);
  creator->DeleteCreatorDatabase(source);
  const std::vector<char>& file = out.bytes;

  uint32_t header[7];
  std::memcpy(header, file.data(), sizeof header);
  const tabulon::PackedTotals totals{header[2], header[3], header[4], header[5], header[6]};
  std::printf("file: %.1f MB, %u categories, %u records, %u attributes, %u values, data block %.1f MB\n",
              file.size() / 1e6, totals.categories, totals.records, totals.attributes, totals.values,
              totals.dataSize / 1e6);

  auto copyOnce = [&] {
    char* block = static_cast<char*>(std::malloc(file.size()));
    std::memcpy(block, file.data(), file.size());
    volatile char sink = block[file.size() / 2];
    (void)sink;
    std::free(block);
  };
  auto loadOnce = [&] {
    BytesInStream in(file);
    DatabaseNode* db = mgr->LoadDatabase("Bench", &in);
    if (!db)
      std::abort();
    mgr->UnloadDatabase(db);
  };

  // Loading against copying the same bytes into a fresh block, three ways:
  // - cold: copies and loads alternate and each starts with the caches holding none of its bytes
  //   (a large buffer is read first), so both move their bytes through memory;
  // - back to back: fifteen copies, then fifteen loads. The copy's 2 x 30 MB stay in a large last
  //   level cache from one copy to the next, while each load writes its image (twice the file
  //   natively) to freshly mapped pages: above glibc's largest automatic mmap threshold;
  // - back to back with large blocks kept on the heap, so that loads reuse their memory too.
  std::vector<char> cacheClearer(size_t(sizeof(void*) == 8 ? 1024 : 256) << 20, 1);
  auto clearCaches = [&] {
    uint64_t sum = 0;
    for (size_t i = 0; i < cacheClearer.size(); i += 64)
      sum += uint8_t(cacheClearer[i]);
    volatile uint64_t sink = sum;
    (void)sink;
  };
  double copy = 1e30, load = 1e30;
  for (int round = 0; round < 15; ++round) {
    clearCaches();
    copy = std::min(copy, BestSeconds(1, copyOnce));
    clearCaches();
    load = std::min(load, BestSeconds(1, loadOnce));
  }
  std::vector<char>().swap(cacheClearer);
  std::printf("load: %.2f ms, copy: %.2f ms, load/copy = %.2fx (target <= 4x) [cold caches]\n", load * 1e3,
              copy * 1e3, load / copy);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
#if defined(__GLIBC__)
      mallopt(M_MMAP_MAX, 0);
      mallopt(M_TRIM_THRESHOLD, 1 << 30);
#else
      break;
#endif
    }
    copy = BestSeconds(15, copyOnce);
    load = BestSeconds(15, loadOnce);
    std::printf("load: %.2f ms, copy: %.2f ms, load/copy = %.2fx%s\n", load * 1e3, copy * 1e3, load / copy,
                pass ? " [back to back, heap reuse]" : " [back to back]");
  }

  BytesInStream in(file);
  DatabaseNode* db = mgr->LoadDatabase("Bench", &in);
  const uint64_t formula = tabulon::PackedImageSize(totals, 5);
  const uint64_t formula32 = uint64_t(totals.dataSize) + 20 + 6 +
                             16ull * (totals.categories + totals.records + totals.attributes) + 4ull * totals.values;
  // The last value slot of the last attribute ends the block.
  const CategoryNode& lastCategory = db->categories[db->categoryCount - 1];
  const RecordNode& lastRecord = lastCategory.records[lastCategory.recordCount - 1];
  const AttributeNode& lastAttribute = lastRecord.attributes[lastRecord.attributeCount - 1];
  const char* end = reinterpret_cast<const char*>(lastAttribute.values + lastAttribute.valueCount);
  std::printf("image: one block, carving ends at block + %lld; formula for this target %llu bytes "
              "(for the 32-bit target %llu)\n",
              (long long)(end - static_cast<const char*>(db->storage)), (unsigned long long)formula,
              (unsigned long long)formula32);

  mgr->UnloadDatabase(db);
  return 0;
}
