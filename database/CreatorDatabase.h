// Databases under construction: plain heap objects owned by their parents, edited through
// IDatabaseCreatorMgr and turned into the packed form by the serializer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tabulon.h"

struct CreatorAttribute {
  std::string name;
  bool hasName = true;  // false when added with a null name; such parts sort first
  uint32_t nameOffset = 0;
  uint16_t valueCount = 0;
  uint8_t type = 0;
  uint8_t tag = 0;
  CreatorRecord* owner = nullptr;
  // Payload, by type; only the member of the attribute's type is sized (valueCount entries, or
  // valueCount x 2/3/4 floats for vectors). Unset values are 0, "", zero vectors, null links.
  std::vector<uint32_t> scalars;        // types 1 (low byte), 2 (float bits), 3
  std::vector<std::string> strings;     // type 4; a null string is stored as ""
  std::vector<std::u16string> wides;    // type 5
  std::vector<float> floats;            // types 6, 7, 8
  std::vector<CreatorRecord*> links;    // type 9
};

struct CreatorRecord {
  std::string name;
  bool hasName = true;
  uint32_t nameOffset = 0;
  std::vector<std::unique_ptr<CreatorAttribute>> attributes;
  CreatorCategory* owner = nullptr;
  uint32_t positionHint = 0;  // index in owner->records as of the last sort
};

struct CreatorCategory {
  std::string name;
  bool hasName = true;
  uint32_t nameOffset = 0;
  std::vector<std::unique_ptr<CreatorRecord>> records;
  CreatorDatabase* owner = nullptr;
  uint32_t positionHint = 0;  // index in owner->categories as of the last sort
};

struct CreatorDatabase {
  std::vector<std::unique_ptr<CreatorCategory>> categories;
};

namespace tabulon {

// Floats per value of a vector type, 0 for other types.
inline uint32_t VectorFloats(uint32_t type) {
  return type == eDatabaseValueType_Vector2 ? 2 : type == eDatabaseValueType_Vector3 ? 3
                                               : type == eDatabaseValueType_Vector4 ? 4 : 0;
}

// Totals of the packed header (data size aside).
struct CreatorTotals {
  uint32_t categories = 0, records = 0, attributes = 0, values = 0;
};

// Sorts categories, then each category's records, then each record's attributes by name: null
// names first, then the case-insensitive name order. Unstable, like std::sort. Counts the parts
// on the way.
CreatorTotals SortCreatorDatabase(CreatorDatabase& database);

// (category index << 16) | record index of the record in its own database, each 0xFFFF when its
// owner is missing or it is not found there; 0xFFFFFFFF for a null record.
uint32_t CreatorLinkWord(const CreatorRecord* record);

class CDatabaseCreatorMgr : public IDatabaseCreatorMgr {
 public:
  CreatorDatabase* NewCreatorDatabase() override;
  void DeleteCreatorDatabase(CreatorDatabase* database) override;
  bool WriteCreatorDatabase(CreatorDatabase* database, IDatabaseOutStream* stream) override;
  CreatorCategory* AddCategory(CreatorDatabase* database, const char* name, uint32_t unused) override;
  CreatorRecord* AddRecord(CreatorCategory* category, const char* name) override;
  CreatorAttribute* AddAttribute(CreatorRecord* record, const char* name, uint8_t type, uint8_t tag,
                                 uint32_t valueCount) override;
  bool PutInt32(CreatorAttribute* attribute, uint32_t index, int32_t value) override;
  bool PutFloat(CreatorAttribute* attribute, uint32_t index, float value) override;
  bool PutString(CreatorAttribute* attribute, uint32_t index, const char* value) override;
  bool PutWideString(CreatorAttribute* attribute, uint32_t index, const char16_t* value) override;
  bool PutVector2(CreatorAttribute* attribute, uint32_t index, const float* xy) override;
  bool PutVector3(CreatorAttribute* attribute, uint32_t index, const float* xyz) override;
  bool PutVector4(CreatorAttribute* attribute, uint32_t index, const float* xyzw) override;
  bool PutBool(CreatorAttribute* attribute, uint32_t index, int32_t value) override;
  bool PutRecord(CreatorAttribute* attribute, uint32_t index, CreatorRecord* record) override;
};

}  // namespace tabulon
