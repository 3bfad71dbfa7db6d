// Random path lookups in a ~30 MB database against SQLite (indexed table, prepared statement) and a
// hash map keyed by the full path.
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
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

  // The hash map and the SQLite table hold the same rows as the database: every attribute, each
  // with its first value (the map keeps integers only, its lookups ask for integer rows).
  std::unordered_map<std::string, int32_t> map;
  std::vector<std::string> keys;
  for (const Row& row : rows)
    map.emplace(row.category + "/" + row.record + "/" + row.attribute, row.value);
  for (const Query& q : queries)
    keys.push_back(std::string(q.category) + "/" + q.record + "/" + q.attribute);

  sqlite3* sql = nullptr;
  sqlite3_open(":memory:", &sql);
  sqlite3_exec(sql, "CREATE TABLE rows(category TEXT, record TEXT, attribute TEXT, value);", nullptr, nullptr, nullptr);
  sqlite3_exec(sql, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(sql, "INSERT INTO rows VALUES(?,?,?,?)", -1, &insert, nullptr);
  for (const Row& row : rows) {
    sqlite3_bind_text(insert, 1, row.category.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, row.record.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, row.attribute.c_str(), -1, SQLITE_STATIC);
    switch (row.type) {
      case eDatabaseValueType_Float:
        sqlite3_bind_double(insert, 4, row.real);
        break;
      case eDatabaseValueType_String:
      case eDatabaseValueType_WideString:
        sqlite3_bind_text(insert, 4, row.text.c_str(), -1, SQLITE_STATIC);
        break;
      case eDatabaseValueType_Vector3:
        sqlite3_bind_blob(insert, 4, row.text.data(), int(row.text.size()), SQLITE_STATIC);
        break;
      default:
        sqlite3_bind_int(insert, 4, row.value);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(sql, "COMMIT; CREATE INDEX path ON rows(category, record, attribute);", nullptr, nullptr, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(sql, "SELECT value FROM rows WHERE category=?1 AND record=?2 AND attribute=?3", -1, &select,
                     nullptr);

  // Each contender answers queries [first, last) and adds the values found to its sum.
  int64_t sums[3] = {0, 0, 0};
  auto tabulonAnswers = [&](size_t first, size_t last) {
    int64_t sum = 0;
    for (size_t i = first; i < last; ++i) {
      const Query& q = queries[i];
      sum += mgr->ValueInt32(mgr->LookupAttributeByPath(db, q.category, q.record, q.attribute), 0, -1);
    }
    sums[0] += sum;
  };
  auto mapAnswers = [&](size_t first, size_t last) {
    int64_t sum = 0;
    for (size_t i = first; i < last; ++i) {
      auto found = map.find(keys[i]);
      sum += found == map.end() ? -1 : found->second;
    }
    sums[1] += sum;
  };
  auto sqlAnswers = [&](size_t first, size_t last) {
    int64_t sum = 0;
    for (size_t i = first; i < last; ++i) {
      const Query& q = queries[i];
      sqlite3_bind_text(select, 1, q.category, -1, SQLITE_STATIC);
      sqlite3_bind_text(select, 2, q.record, -1, SQLITE_STATIC);
      sqlite3_bind_text(select, 3, q.attribute, -1, SQLITE_STATIC);
      sum += sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
      sqlite3_reset(select);
    }
    sums[2] += sum;
  };
  const std::function<void(size_t, size_t)> contenders[3] = {tabulonAnswers, mapAnswers, sqlAnswers};

  // Queries go in slices; within a slice the contenders take turns, the first one changing from
  // slice to slice, so that other load on the machine affects all alike. Two ways:
  // - steady: each slice is answered five times and the best time counts, so the slice's paths
  //   are in the caches as they are for a caller that keeps looking things up in its database;
  // - first touch: every query is answered once, right after loading; the median slice time
  //   counts, leaving out slices hit by other processes. Every lookup then waits on memory.
  const size_t slice = 10000, slices = queries.size() / slice;
  std::vector<double> firstTouchTimes[3];
  double steadyTimes[3] = {0, 0, 0};
  for (size_t s = 0; s < slices; ++s)
    for (size_t turn = 0; turn < 3; ++turn) {
      const size_t c = (s + turn) % 3;
      firstTouchTimes[c].push_back(BestSeconds(1, [&] { contenders[c](s * slice, (s + 1) * slice); }));
    }
  for (size_t s = 0; s < slices; ++s)
    for (size_t turn = 0; turn < 3; ++turn) {
      const size_t c = (s + turn) % 3;
      steadyTimes[c] += BestSeconds(5, [&] { contenders[c](s * slice, (s + 1) * slice); });
    }
  auto nanoseconds = [&](std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2] / slice * 1e9;
  };
  const double n = double(slices * slice) / 1e9;
  std::printf("steady: path lookup + getter %.0f ns; SQLite prepared %.0f ns (%.1fx faster, target >= 8x); "
              "hash map %.0f ns (%.2fx of it, target <= 3x)\n",
              steadyTimes[0] / n, steadyTimes[2] / n, steadyTimes[2] / steadyTimes[0], steadyTimes[1] / n,
              steadyTimes[0] / steadyTimes[1]);
  const double once[3] = {nanoseconds(firstTouchTimes[0]), nanoseconds(firstTouchTimes[1]), nanoseconds(firstTouchTimes[2])};
  std::printf("first touch: path lookup + getter %.0f ns; SQLite prepared %.0f ns (%.1fx faster); "
              "hash map %.0f ns (%.2fx of it)\n",
              once[0], once[2], once[2] / once[0], once[1], once[0] / once[1]);
  // Every contender answered every query 1 + 5 times.
  if (sums[0] != sums[1] || sums[0] != sums[2])
    std::printf("MISMATCH: %lld %lld %lld\n", (long long)sums[0], (long long)sums[1], (long long)sums[2]);
  sqlite3_finalize(select);
  sqlite3_close(sql);

  mgr->UnloadDatabase(db);
  return 0;
}
