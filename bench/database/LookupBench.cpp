// Random path lookups in a ~30 MB database against SQLite (indexed table, prepared statement) and a
// hash map keyed by the full path. Names are matched case-insensitively by the database, and so by
// the SQLite table that carries the target.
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

  // The hash map and the SQLite tables hold the same rows as the database: every attribute, each
  // with its first value (the map keeps integers only, its lookups ask for integer rows). The map
  // matches paths byte for byte, which spares it the case folding the database does: a bound the
  // database is held to, not the same query.
  std::unordered_map<std::string, int32_t> map;
  std::vector<std::string> keys;
  for (const Row& row : rows)
    map.emplace(row.category + "/" + row.record + "/" + row.attribute, row.value);
  for (const Query& q : queries)
    keys.push_back(std::string(q.category) + "/" + q.record + "/" + q.attribute);

  // SQLite holds the rows twice, in two indexed tables. Their names compare as the database's do
  // in the one, case-insensitively (NOCASE folds ASCII letters only, as the database's name order
  // does), so its query is the same query as the database's and carries the target. The other
  // compares them byte for byte, the cheapest way to set up the table, shown for reference.
  sqlite3* sql = nullptr;
  sqlite3_open(":memory:", &sql);
  auto makeTable = [&](const char* table, const char* collation) {
    const std::string columns = std::string(" TEXT COLLATE ") + collation;
    const std::string create = std::string("CREATE TABLE ") + table + "(category" + columns + ", record" + columns +
                               ", attribute" + columns + ", value);";
    sqlite3_exec(sql, create.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(sql, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(sql, (std::string("INSERT INTO ") + table + " VALUES(?,?,?,?)").c_str(), -1, &insert, nullptr);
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
    const std::string index = std::string("COMMIT; CREATE INDEX ") + table + "_path ON " + table +
                              "(category, record, attribute);";
    sqlite3_exec(sql, index.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* select = nullptr;
    const std::string query =
        std::string("SELECT value FROM ") + table + " WHERE category=?1 AND record=?2 AND attribute=?3";
    sqlite3_prepare_v2(sql, query.c_str(), -1, &select, nullptr);
    return select;
  };
  sqlite3_stmt* const selectAnyCase = makeTable("rows_any_case", "NOCASE");
  sqlite3_stmt* const selectExact = makeTable("rows_exact", "BINARY");

  // Each contender answers queries [first, last) and adds the values found to its sum.
  enum { kTabulon, kMap, kSqlAnyCase, kSqlExact, kContenders };
  int64_t sums[kContenders] = {};
  auto tabulonAnswers = [&](size_t first, size_t last) {
    int64_t sum = 0;
    for (size_t i = first; i < last; ++i) {
      const Query& q = queries[i];
      sum += mgr->ValueInt32(mgr->LookupAttributeByPath(db, q.category, q.record, q.attribute), 0, -1);
    }
    sums[kTabulon] += sum;
  };
  auto mapAnswers = [&](size_t first, size_t last) {
    int64_t sum = 0;
    for (size_t i = first; i < last; ++i) {
      auto found = map.find(keys[i]);
      sum += found == map.end() ? -1 : found->second;
    }
    sums[kMap] += sum;
  };
  auto sqlAnswers = [&](sqlite3_stmt* select, int64_t& total, size_t first, size_t last) {
    int64_t sum = 0;
    for (size_t i = first; i < last; ++i) {
      const Query& q = queries[i];
      sqlite3_bind_text(select, 1, q.category, -1, SQLITE_STATIC);
      sqlite3_bind_text(select, 2, q.record, -1, SQLITE_STATIC);
      sqlite3_bind_text(select, 3, q.attribute, -1, SQLITE_STATIC);
      sum += sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
      sqlite3_reset(select);
    }
    total += sum;
  };
  const std::function<void(size_t, size_t)> contenders[kContenders] = {
      tabulonAnswers, mapAnswers,
      [&](size_t first, size_t last) { sqlAnswers(selectAnyCase, sums[kSqlAnyCase], first, last); },
      [&](size_t first, size_t last) { sqlAnswers(selectExact, sums[kSqlExact], first, last); }};

  // Queries go in slices; within a slice the contenders take turns, the first one changing from
  // slice to slice, so that other load on the machine affects all alike. Two ways:
  // - steady: each slice is answered five times and the best time counts, so the slice's paths
  //   are in the caches as they are for a caller that keeps looking things up in its database;
  // - first touch: every query is answered once, right after loading; the median slice time
  //   counts, leaving out slices hit by other processes. Every lookup then waits on memory.
  const size_t slice = 10000, slices = queries.size() / slice;
  std::vector<double> firstTouchTimes[kContenders];
  double steadyTimes[kContenders] = {};
  for (size_t s = 0; s < slices; ++s)
    for (size_t turn = 0; turn < kContenders; ++turn) {
      const size_t c = (s + turn) % kContenders;
      firstTouchTimes[c].push_back(BestSeconds(1, [&] { contenders[c](s * slice, (s + 1) * slice); }));
    }
  for (size_t s = 0; s < slices; ++s)
    for (size_t turn = 0; turn < kContenders; ++turn) {
      const size_t c = (s + turn) % kContenders;
      steadyTimes[c] += BestSeconds(5, [&] { contenders[c](s * slice, (s + 1) * slice); });
    }
  auto nanoseconds = [&](std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2] / slice * 1e9;
  };
  const double n = double(slices * slice) / 1e9;
  const double* steady = steadyTimes;
  std::printf("steady: path lookup + getter %.0f ns; SQLite prepared, same matching %.0f ns (%.1fx faster, target "
              ">= 8x), byte-exact names %.0f ns (%.1fx); hash map %.0f ns (%.2fx of it, target <= 3x)\n",
              steady[kTabulon] / n, steady[kSqlAnyCase] / n, steady[kSqlAnyCase] / steady[kTabulon],
              steady[kSqlExact] / n, steady[kSqlExact] / steady[kTabulon], steady[kMap] / n,
              steady[kTabulon] / steady[kMap]);
  double once[kContenders];
  for (int c = 0; c < kContenders; ++c)
    once[c] = nanoseconds(firstTouchTimes[c]);
  std::printf("first touch: path lookup + getter %.0f ns; SQLite prepared, same matching %.0f ns (%.1fx faster), "
              "byte-exact names %.0f ns (%.1fx); hash map %.0f ns (%.2fx of it)\n",
              once[kTabulon], once[kSqlAnyCase], once[kSqlAnyCase] / once[kTabulon], once[kSqlExact],
              once[kSqlExact] / once[kTabulon], once[kMap], once[kTabulon] / once[kMap]);
  // Every contender answered every query 1 + 5 times.
  for (int c = 1; c < kContenders; ++c)
    if (sums[c] != sums[kTabulon])
      std::printf("MISMATCH: contender %d summed %lld, the database %lld\n", c, (long long)sums[c],
                  (long long)sums[kTabulon]);
  sqlite3_finalize(selectAnyCase);
  sqlite3_finalize(selectExact);
  sqlite3_close(sql);

  mgr->UnloadDatabase(db);
  return 0;
}
