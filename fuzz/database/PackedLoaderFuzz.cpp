// Feeds arbitrary bytes to the packed loader and walks whatever loads, touching every name and
// value through the manager's queries.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "DatabaseImage.h"
#include "FuzzInStream.h"
#include "PackedLoader.h"

namespace {

size_t Walk(IDatabaseMgr* mgr, DatabaseNode* db) {
  size_t sum = std::strlen(mgr->DatabaseName(db));
  for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) {
    CategoryNode* category = mgr->CategoryAt(db, c);
    sum += std::strlen(mgr->CategoryName(category)) + (mgr->LookupCategory(db, mgr->CategoryName(category)) != nullptr);
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
      RecordNode* record = mgr->RecordAt(category, r);
      sum += std::strlen(mgr->RecordName(record)) + size_t(mgr->RecordPosition(record));
      for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
        AttributeNode* attribute = mgr->AttributeAt(record, a);
        sum += std::strlen(mgr->AttributeName(attribute)) + (mgr->LookupAttribute(record, mgr->AttributeName(attribute)) != nullptr);
        for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v) {
          sum += size_t(mgr->ValueInt32(attribute, v, 0)) + mgr->ValueBool(attribute, v, false);
          sum += size_t(mgr->ValueFloat(attribute, v, 0) > 0);
          sum += std::strlen(mgr->ValueString(attribute, v, ""));
          for (const char16_t* w = mgr->ValueWideString(attribute, v, u""); *w; ++w)
            ++sum;
          sum += size_t(mgr->ValueVector2(attribute, v, Vector2{}).y > 0);
          sum += size_t(mgr->ValueVector3(attribute, v, Vector3{}).z > 0);
          sum += size_t(mgr->ValueVector4(attribute, v, Vector4{}).w > 0);
          if (RecordNode* linked = mgr->ValueRecord(attribute, v, nullptr))
            sum += std::strlen(mgr->RecordName(linked));
        }
      }
    }
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorn::fuzz::FuzzInStream stream(data, size);
  // A small ceiling keeps huge header totals from costing real memory on every run.
  // The read piece size follows from the input's size, so that records and attributes are cut
  // at many places.
  const uint32_t chunk = 64u << (size % 9);
  DatabaseNode* db = tabulon::LoadPackedImage("fuzz", &stream, 16u << 20, chunk);
  if (db) {
    volatile size_t sink = Walk(GetIDatabaseMgr(), db);
    (void)sink;
    tabulon::FreeDatabaseImage(db);
  }
  return 0;
}
