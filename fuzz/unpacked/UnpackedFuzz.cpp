// Feeds arbitrary text and schema bytes to the unpacked loader and walks whatever it returns; the
// same text read in small pieces must give the same database.
// Input: u16 schema length (little-endian), u8 piece size, the schema bytes, then the text bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "DatabaseImage.h"
#include "Tabulon.h"
#include "unpacked/UnpackedLoader.h"

namespace {

class FuzzStream final : public IDatabaseInStream {
 public:
  FuzzStream(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  void Release() override {}
  uint32_t Read(void* dst, uint32_t bytes) override {
    if (bytes > m_size - m_position) return 1;
    if (bytes > 0) std::memcpy(dst, m_data + m_position, bytes);
    m_position += bytes;
    return 0;
  }
  uint32_t ReadString(char*, uint32_t) override { return 1; }
  bool IsFailed() override { return false; }
  bool IsReadable() override { return true; }
  bool Seek(int64_t) override { return false; }
  int64_t GetPosition() override { return static_cast<int64_t>(m_position); }
  int64_t GetLength() override { return static_cast<int64_t>(m_size); }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_position = 0;
};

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
  FuzzStream schema(data, schemaSize), text(data + schemaSize, size - schemaSize);
  FuzzStream schemaAgain(data, schemaSize), textAgain(data + schemaSize, size - schemaSize);
  DatabaseNode* whole = tabulon::unpacked::LoadUnpacked(&text, &schema);
  DatabaseNode* pieces = tabulon::unpacked::LoadUnpacked(&textAgain, &schemaAgain, nullptr, piece);
  if ((whole == nullptr) != (pieces == nullptr)) __builtin_trap();
  if (whole != nullptr) {
    if (Walk(whole) != Walk(pieces)) __builtin_trap();
    tabulon::FreeDatabaseImage(whole);
    tabulon::FreeDatabaseImage(pieces);
  }
  return 0;
}
