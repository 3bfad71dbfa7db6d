// Read side: loading a ~30 MB packed database against copying its bytes, and random path
// lookups against SQLite (indexed, prepared) and a hash map keyed by the full path.
#include <sqlite3.h>

#include <malloc.h>

#include <cstdlib>
#include <random>
#include <unordered_map>

#include "BenchSupport.h"
#include "PackedImage.h"

int main() {
  using namespace bench;
  IDatabaseCreatorMgr* creator = GetIDatabaseCreatorMgr();
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  std::vector<Row> rows;
  CreatorDatabase* source = MakeSyntheticDatabase(creator, 320, 320, &rows);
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

  // Loading against copying the same bytes into a fresh block. The native image is about twice
  // the file (64-bit nodes and slots), above glibc's largest automatic mmap threshold, so each load
  // first pays for faulting in fresh pages while the copy reuses its heap block; the second pair
  // of figures lifts the threshold so that both reuse heap memory.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1)
      mallopt(M_MMAP_THRESHOLD, 1 << 30);
    const double copy = BestSeconds(9, [&] {
      char* block = static_cast<char*>(std::malloc(file.size()));
      std::memcpy(block, file.data(), file.size());
      volatile char sink = block[file.size() / 2];
      (void)sink;
      std::free(block);
    });
    const double load = BestSeconds(9, [&] {
      BytesInStream in(file);
      DatabaseNode* db = mgr->LoadDatabase("Bench", &in);
      if (!db)
        std::abort();
      mgr->UnloadDatabase(db);
    });
    std::printf("load: %.2f ms, copy: %.2f ms, load/copy = %.2fx (target <= 4x)%s\n", load * 1e3, copy * 1e3,
                load / copy, pass ? " [heap reuse]" : " [default allocator]");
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

  // Random point queries.
  std::mt19937 random(7);
  // Queries stored one after another, as a caller's own names would be, for every contender alike.
  struct Query {
    char category[24], record[24], attribute[16];
  };
  std::vector<Query> queries(200000);
  for (Query& q : queries) {
    const Row& row = rows[random() % rows.size()];
    std::snprintf(q.category, sizeof q.category, "%s", row.category.c_str());
    std::snprintf(q.record, sizeof q.record, "%s", row.record.c_str());
    std::snprintf(q.attribute, sizeof q.attribute, "%s", row.attribute.c_str());
  }

  // Each contender answers the same slices of queries; slices are interleaved and the best time
  // per slice is kept, so that load from other processes on the machine affects all alike.
  std::unordered_map<std::string, int32_t> map;
  std::vector<std::string> keys;
  for (const Row& row : rows)
    map.emplace(row.category + "/" + row.record + "/" + row.attribute, row.value);
  for (const Query& q : queries)
    keys.push_back(std::string(q.category) + "/" + q.record + "/" + q.attribute);

  sqlite3* sql = nullptr;
  sqlite3_open(":memory:", &sql);
  sqlite3_exec(sql, "CREATE TABLE rows(category TEXT, record TEXT, attribute TEXT, value INTEGER);", nullptr, nullptr,
               nullptr);
  sqlite3_exec(sql, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(sql, "INSERT INTO rows VALUES(?,?,?,?)", -1, &insert, nullptr);
  for (const Row& row : rows) {
    sqlite3_bind_text(insert, 1, row.category.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, row.record.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, row.attribute.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int(insert, 4, row.value);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(sql, "COMMIT; CREATE INDEX path ON rows(category, record, attribute);", nullptr, nullptr, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(sql, "SELECT value FROM rows WHERE category=?1 AND record=?2 AND attribute=?3", -1, &select,
                     nullptr);

  const size_t slice = 10000;
  int64_t tabulonSum = 0, mapSum = 0, sqlSum = 0;
  double tabulonTime = 0, mapTime = 0, sqlTime = 0;
  for (size_t first = 0; first < queries.size(); first += slice) {
    const size_t last = first + slice;
    tabulonTime += BestSeconds(5, [&] {
      int64_t sum = 0;
      for (size_t i = first; i < last; ++i) {
        const Query& q = queries[i];
        sum += mgr->ValueInt32(mgr->LookupAttributeByPath(db, q.category, q.record, q.attribute), 0, -1);
      }
      tabulonSum += sum;
    });
    mapTime += BestSeconds(5, [&] {
      int64_t sum = 0;
      for (size_t i = first; i < last; ++i) {
        auto found = map.find(keys[i]);
        sum += found == map.end() ? -1 : found->second;
      }
      mapSum += sum;
    });
    sqlTime += BestSeconds(5, [&] {
      int64_t sum = 0;
      for (size_t i = first; i < last; ++i) {
        const Query& q = queries[i];
        sqlite3_bind_text(select, 1, q.category, -1, SQLITE_STATIC);
        sqlite3_bind_text(select, 2, q.record, -1, SQLITE_STATIC);
        sqlite3_bind_text(select, 3, q.attribute, -1, SQLITE_STATIC);
        sum += sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
        sqlite3_reset(select);
      }
      sqlSum += sum;
    });
  }
  sqlite3_finalize(select);
  sqlite3_close(sql);

  const double n = double(queries.size());
  std::printf("path lookup + getter: %.0f ns; SQLite prepared: %.0f ns (%.1fx faster, target >= 8x); "
              "hash map: %.0f ns (%.2fx of it, target <= 3x)\n",
              tabulonTime / n * 1e9, sqlTime / n * 1e9, sqlTime / tabulonTime, mapTime / n * 1e9,
              tabulonTime / mapTime);
  if (tabulonSum != mapSum || tabulonSum != sqlSum)
    std::printf("MISMATCH: %lld %lld %lld\n", (long long)tabulonSum, (long long)mapSum, (long long)sqlSum);
  mgr->UnloadDatabase(db);
  return 0;
}
