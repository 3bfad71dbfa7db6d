// Feeds arbitrary text and schema bytes to the unpacked loader and walks whatever it returns; the
// same text and schema read in small pieces must give the same database.
// Input: u16 schema length (little-endian), u8 piece size, the schema bytes, then the text bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "DatabaseImage.h"
#include "FuzzInStream.h"
#include "Tabulon.h"
#include "unpacked/UnpackedLoader.h"

namespace {

// Touches every name and value so the sanitizers see any bad pointer; returns them as text.
std::string Walk(DatabaseNode* database) {
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  const char* name = mgr->DatabaseName(database);  // null for a database without categories
  std::string sum = name ? name : "";
  for (uint32_t c = 0; c < mgr->CategoryCount(database); ++c) {
    CategoryNode* category = mgr->CategoryAt(database, c);
    sum += mgr->CategoryName(category);
    // Every non-empty name must be found by the case-insensitive lookups.
    if (*mgr->CategoryName(category) && !mgr->LookupCategory(database, mgr->CategoryName(category))) __builtin_trap();
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
      RecordNode* record = mgr->RecordAt(category, r);
      sum += std::string("/") + mgr->RecordName(record);
      if (*mgr->RecordName(record) && !mgr->LookupRecord(category, mgr->RecordName(record))) __builtin_trap();
      for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
        AttributeNode* attribute = mgr->AttributeAt(record, a);
        sum += std::string("/") + mgr->AttributeName(attribute) + "=";
        if (*mgr->AttributeName(attribute) && !mgr->LookupAttribute(record, mgr->AttributeName(attribute)))
          __builtin_trap();
        for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v) {
          sum += mgr->ValueString(attribute, v, "");
          sum += std::to_string(mgr->ValueVector4(attribute, v, Vector4{}).w);
          sum += std::to_string(mgr->ValueVector3(attribute, v, Vector3{}).z);
          sum += std::to_string(mgr->ValueVector2(attribute, v, Vector2{}).y);
          sum += std::to_string(mgr->ValueInt32(attribute, v, 0)) + ";";
        }
      }
    }
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  size_t schemaSize = static_cast<size_t>(data[0]) | (static_cast<size_t>(data[1]) << 8);
  const size_t piece = static_cast<size_t>(data[2]) + 1;
  data += 3;
  size -= 3;
  if (schemaSize > size) schemaSize = size;
  vorn::fuzz::FuzzInStream schema(data, schemaSize), text(data + schemaSize, size - schemaSize);
  vorn::fuzz::FuzzInStream schemaAgain(data, schemaSize), textAgain(data + schemaSize, size - schemaSize);
  DatabaseNode* whole = tabulon::unpacked::LoadUnpacked(&text, &schema);
  // The second load reads text and schema alike in small pieces, cutting lines and records.
  DatabaseNode* pieces = tabulon::unpacked::LoadUnpacked(&textAgain, &schemaAgain, nullptr, piece, piece);
  if ((whole == nullptr) != (pieces == nullptr)) __builtin_trap();
  if (whole != nullptr) {
    if (Walk(whole) != Walk(pieces)) __builtin_trap();
    tabulon::FreeDatabaseImage(whole);
    tabulon::FreeDatabaseImage(pieces);
  }
  return 0;
}
