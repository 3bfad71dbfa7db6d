// Write side: linear growth of writing with the number of distinct items, writing against SQLite
// inserts of the same rows, and the in-memory build against write-then-load.
#include <sqlite3.h>

#include "BenchSupport.h"

namespace {

// `distinct` records, each with one distinct string and one distinct vector and a few shared
// names and values.
CreatorDatabase* MakeDistinct(IDatabaseCreatorMgr* creator, uint32_t distinct) {
  CreatorDatabase* db = creator->NewCreatorDatabase();
  char name[64];
  // A new category starts every 1000 records, so 200000 items make 200 categories, each restarting
  // at Record_000000.
  const uint32_t perCategory = 1000;
  CreatorCategory* category = nullptr;
  for (uint32_t i = 0; i < distinct; ++i) {
    // Fires at i = 0, so category is set before the first AddRecord.
    if (i % perCategory == 0) {
      std::snprintf(name, sizeof name, "Category_%05u", i / perCategory);
      category = creator->AddCategory(db, name, 0);
    }
    std::snprintf(name, sizeof name, "Record_%06u", i % perCategory);
    CreatorRecord* record = creator->AddRecord(category, name);
    // The name buffer is reused for the text; the number makes every string distinct.
    std::snprintf(name, sizeof name, "distinct text number %u", i);
    creator->PutString(creator->AddAttribute(record, "Text", eDatabaseValueType_String, 0, 1), 0, name);
    // The first component is i, exact in a float up to 2^24, so each of 200000 vectors is distinct
    // while the last component is shared.
    const float v[3] = {float(i), float(i) * 0.5f, 1.0f};
    creator->PutVector3(creator->AddAttribute(record, "Where", eDatabaseValueType_Vector3, 0, 1), 0, v);
    creator->PutInt32(creator->AddAttribute(record, "Cost", eDatabaseValueType_Int32, 0, 1), 0, int32_t(i));
  }
  return db;
}

// Best of three complete writes, each into a fresh stream whose bytes are dropped; only the time
// comes back.
double WriteSeconds(IDatabaseCreatorMgr* creator, CreatorDatabase* db) {
  return bench::BestSeconds(3, [&] {
    bench::BytesOutStream out;
    // Reserving up front keeps buffer regrowth and copying out of the measured write while the
    // output stays under 64 MB.
    out.bytes.reserve(64 << 20);
    creator->WriteCreatorDatabase(db, &out);
  });
}

}  // namespace

int main() {
  using namespace bench;
  IDatabaseCreatorMgr* creator = GetIDatabaseCreatorMgr();
  IDatabaseMgr* mgr = GetIDatabaseMgr();

  // Both databases are built before any timing, so only writing is measured.
  CreatorDatabase* small = MakeDistinct(creator, 100000);
  CreatorDatabase* large = MakeDistinct(creator, 200000);
  const double smallTime = WriteSeconds(creator, small);
  const double largeTime = WriteSeconds(creator, large);
  // Twice the items should take about twice the time if writing grows linearly; the 2.3x target
  // leaves room above 2x.
  std::printf("write 100k distinct strings+vectors: %.1f ms; 200k: %.1f ms; ratio %.2fx (target <= 2.3x)\n",
              smallTime * 1e3, largeTime * 1e3, largeTime / smallTime);
  creator->DeleteCreatorDatabase(small);
  creator->DeleteCreatorDatabase(large);

  // The mixed database of the read benchmark, against SQLite inserts of its rows.
  std::vector<Row> rows;
  // rows receives one entry per attribute, 11 per record: 320 x 320 x 11 = 1126400 rows.
  CreatorDatabase* db = MakeSyntheticDatabase(creator, 320, 320, &rows);
  const double writeTime = WriteSeconds(creator, db);
  // Each round opens a fresh in-memory database, so table and index setup count in the SQLite
  // time.
  const double sqlTime = BestSeconds(3, [&] {
    sqlite3* sql = nullptr;
    sqlite3_open(":memory:", &sql);
    // The index exists before the inserts, so each insert also updates it; BEGIN groups all
    // inserts into one transaction that the COMMIT below ends.
    sqlite3_exec(sql, "CREATE TABLE rows(category TEXT, record TEXT, attribute TEXT, value);"
                      "CREATE INDEX path ON rows(category, record, attribute); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(sql, "INSERT INTO rows VALUES(?,?,?,?)", -1, &insert, nullptr);
    for (const Row& row : rows) {
      // SQLITE_STATIC means SQLite does not copy the text, so the row strings must stay alive
      // until the step, which they do.
      sqlite3_bind_text(insert, 1, row.category.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, row.record.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(insert, 3, row.attribute.c_str(), -1, SQLITE_STATIC);
      switch (row.type) {
        case eDatabaseValueType_Float: sqlite3_bind_double(insert, 4, row.real); break;
        case eDatabaseValueType_String:
        case eDatabaseValueType_WideString:
          // The explicit length keeps any embedded bytes of the text.
          sqlite3_bind_text(insert, 4, row.text.c_str(), int(row.text.size()), SQLITE_STATIC);
          break;
        case eDatabaseValueType_Vector3:
          // Position rows go in as a blob of the three floats' raw bytes.
          sqlite3_bind_blob(insert, 4, row.text.data(), int(row.text.size()), SQLITE_STATIC);
          break;
        default: sqlite3_bind_int(insert, 4, row.value); break;
      }
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(sql, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(sql);
  });
  std::printf("write mixed database (%zu attributes): %.1f ms; SQLite indexed inserts of the same rows (first "
              "value each): %.1f ms; %.2fx faster (target >= 2x)\n",
              rows.size(), writeTime * 1e3, sqlTime * 1e3, sqlTime / writeTime);

  // Builds the loaded form straight from the creator database, with no file in between, to compare
  // against writing and loading.
  const double buildTime = BestSeconds(3, [&] {
    DatabaseNode* built = mgr->BuildDatabase(db, "Built");
    mgr->UnloadDatabase(built);
  });
  // Unlike WriteSeconds, this stream reserves nothing, so buffer growth counts in the
  // write-then-load time.
  const double writeLoadTime = BestSeconds(3, [&] {
    BytesOutStream out;
    creator->WriteCreatorDatabase(db, &out);
    BytesInStream in(out.bytes);
    DatabaseNode* loaded = mgr->LoadDatabase("Loaded", &in);
    mgr->UnloadDatabase(loaded);
  });
  std::printf("build in memory: %.1f ms; write then load: %.1f ms; build/(write+load) = %.2f (target <= 1)\n",
              buildTime * 1e3, writeLoadTime * 1e3, buildTime / writeLoadTime);
  creator->DeleteCreatorDatabase(db);
  return 0;
}
