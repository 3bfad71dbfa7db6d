// Random path lookups in a ~30 MB database against SQLite (indexed table, prepared statement) and a
// hash map keyed by the full path.
#include <sqlite3.h>

#include <cstdlib>
#include <random>
#include <unordered_map>

#include "BenchSupport.h"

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

  BytesInStream in(file);
  DatabaseNode* db = mgr->LoadDatabase("Bench", &in);

  // Random point queries.
  std::mt19937 random(7);
  // Queries stored one after another, as a caller's own names would be, for every contender alike.
  struct Query {
    char category[24], record[24], attribute[16];
  };
  std::vector<const Row*> integerRows;
  for (const Row& row : rows)
    if (row.type == eDatabaseValueType_Int32)
      integerRows.push_back(&row);
  std::vector<Query> queries(200000);
  for (Query& q : queries) {
    const Row& row = *integerRows[random() % integerRows.size()];
    std::snprintf(q.category, sizeof q.category, "%s", row.category.c_str());
    std::snprintf(q.record, sizeof q.record, "%s", row.record.c_str());
    std::snprintf(q.attribute, sizeof q.attribute, "%s", row.attribute.c_str());
  }

  // Each contender answers the same slices of queries; slices are interleaved and the best time
  // per slice is kept, so that load from other processes on the machine affects all alike.
  std::unordered_map<std::string, int32_t> map;
  std::vector<std::string> keys;
  for (const Row* row : integerRows)
    map.emplace(row->category + "/" + row->record + "/" + row->attribute, row->value);
  for (const Query& q : queries)
    keys.push_back(std::string(q.category) + "/" + q.record + "/" + q.attribute);

  sqlite3* sql = nullptr;
  sqlite3_open(":memory:", &sql);
  sqlite3_exec(sql, "CREATE TABLE rows(category TEXT, record TEXT, attribute TEXT, value INTEGER);", nullptr, nullptr,
               nullptr);
  sqlite3_exec(sql, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(sql, "INSERT INTO rows VALUES(?,?,?,?)", -1, &insert, nullptr);
  for (const Row* row : integerRows) {
    sqlite3_bind_text(insert, 1, row->category.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, row->record.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, row->attribute.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int(insert, 4, row->value);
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
