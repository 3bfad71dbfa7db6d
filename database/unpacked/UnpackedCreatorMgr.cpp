#include "UnpackedCreatorMgr.h"

#include <cstring>
#include <new>

#include "UnpackedDatabase.h"
#include "UnpackedFormat.h"
#include "UnpackedWriter.h"

namespace tabulon::unpacked {
namespace {

bool AppendWord(UnpackedEntry* entry, int32_t type, uint32_t word) {
  if (entry == nullptr || !entry->Accepts(type)) return false;
  UnpackedValue value;
  value.word = word;
  entry->values.push_back(std::move(value));
  return true;
}

bool AppendVector(UnpackedEntry* entry, int32_t type, const float* components, int count) {
  if (entry == nullptr || components == nullptr || !entry->Accepts(type)) return false;
  UnpackedValue value;
  std::memcpy(value.vector, components, sizeof(float) * count);
  entry->values.push_back(std::move(value));
  return true;
}

uint32_t FloatBits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

UnpackedDatabase* CUnpackedCreatorMgr::NewUnpackedDatabase() { return new (std::nothrow) UnpackedDatabase; }

void CUnpackedCreatorMgr::DeleteUnpackedDatabase(UnpackedDatabase* database) { delete database; }

bool CUnpackedCreatorMgr::WriteUnpackedDatabase(UnpackedDatabase* database, const char* textFile,
                                                const char* schemaFile) {
  if (database == nullptr) return false;
  return WriteUnpackedFiles(*database, textFile, schemaFile);
}

UnpackedEntry* CUnpackedCreatorMgr::AddEntry(UnpackedDatabase* database, const std::string& path, int32_t type,
                                             const std::string& firstLabel, const std::string& secondLabel,
                                             const std::string& comment, uint8_t commented, int32_t valueLimit) {
  if (database == nullptr || !IsWritablePath(path)) return nullptr;
  auto entry = std::unique_ptr<UnpackedEntry>(new (std::nothrow) UnpackedEntry);
  if (!entry) return nullptr;
  entry->path = path;
  entry->type = type;
  entry->firstLabel = CommentText(firstLabel);
  entry->secondLabel = CommentText(secondLabel);
  entry->comment = CommentText(comment);
  entry->commented = commented;
  entry->valueLimit = valueLimit;
  database->entries.push_back(std::move(entry));
  return database->entries.back().get();
}

bool CUnpackedCreatorMgr::SetIntRange(UnpackedEntry* entry, int32_t minimum, int32_t maximum) {
  return SetRawRange(entry, static_cast<uint32_t>(minimum), static_cast<uint32_t>(maximum));
}

bool CUnpackedCreatorMgr::SetFloatRange(UnpackedEntry* entry, float minimum, float maximum) {
  return SetRawRange(entry, FloatBits(minimum), FloatBits(maximum));
}

bool CUnpackedCreatorMgr::SetRawRange(UnpackedEntry* entry, uint32_t minimum, uint32_t maximum) {
  if (entry == nullptr) return false;
  entry->rangeMinimum = minimum;
  entry->rangeMaximum = maximum;
  return true;
}

bool CUnpackedCreatorMgr::AppendInt32(UnpackedEntry* entry, int32_t value) {
  return AppendWord(entry, eDatabaseValueType_Int32, static_cast<uint32_t>(value));
}

bool CUnpackedCreatorMgr::AppendFloat(UnpackedEntry* entry, float value) {
  return AppendWord(entry, eDatabaseValueType_Float, FloatBits(value));
}

bool CUnpackedCreatorMgr::AppendString(UnpackedEntry* entry, const char* value) {
  if (entry == nullptr || !entry->Accepts(eDatabaseValueType_String) || !IsWritableString(value)) return false;
  UnpackedValue stored;
  if (value != nullptr) stored.text = value;
  entry->values.push_back(std::move(stored));
  return true;
}

bool CUnpackedCreatorMgr::AppendBool(UnpackedEntry* entry, int32_t value) {
  return AppendWord(entry, eDatabaseValueType_Bool, static_cast<uint32_t>(value) & 0xFFu);
}

bool CUnpackedCreatorMgr::AppendVector2(UnpackedEntry* entry, const float* xy) {
  return AppendVector(entry, eDatabaseValueType_Vector2, xy, 2);
}

bool CUnpackedCreatorMgr::AppendVector3(UnpackedEntry* entry, const float* xyz) {
  return AppendVector(entry, eDatabaseValueType_Vector3, xyz, 3);
}

bool CUnpackedCreatorMgr::AppendVector4(UnpackedEntry* entry, const float* xyzw) {
  return AppendVector(entry, eDatabaseValueType_Vector4, xyzw, 4);
}

}  // namespace tabulon::unpacked
