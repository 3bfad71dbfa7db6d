/*
 * Builds unpacked databases in memory and writes them out. NewUnpackedDatabase allocates one,
 * AddEntry appends an entry that the database owns and returns a raw pointer to it, the Set*Range
 * and Append* calls fill that entry, and WriteUnpackedDatabase passes the whole database to the
 * writer. Entries are held through unique_ptr, so a returned pointer stays put as later entries
 * are added, until the database is deleted. Running out of memory comes back as null or false
 * instead of as an exception.
 */
#include "UnpackedCreatorMgr.h"

#include <cstring>
#include <memory>
#include <new>

#include "UnpackedDatabase.h"
#include "UnpackedFormat.h"
#include "UnpackedWriter.h"

namespace tabulon::unpacked {
namespace {

// Adds the value; false (nothing added) when memory runs short.
bool Append(UnpackedEntry* entry, UnpackedValue&& value) {
  // The value is moved in only on success; a bad_alloc from the vector's growth leaves the entry's
  // values as they were.
  try {
    entry->values.push_back(std::move(value));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Shared path for Int32, Float and Bool: the entry must accept the type, and the value is stored
// as one raw 32-bit word.
bool AppendWord(UnpackedEntry* entry, int32_t type, uint32_t word) {
  if (entry == nullptr || !entry->Accepts(type)) return false;
  UnpackedValue value;
  value.word = word;
  return Append(entry, std::move(value));
}

bool AppendVector(UnpackedEntry* entry, int32_t type, const float* components, int count) {
  if (entry == nullptr || components == nullptr || !entry->Accepts(type)) return false;
  UnpackedValue value;
  // Copies count floats from the start of the value's vector storage, so two components for
  // Vector2, three for Vector3 and four for Vector4.
  std::memcpy(value.vector, components, sizeof(float) * count);
  return Append(entry, std::move(value));
}

// Reinterprets the float's bit pattern through memcpy rather than converting it, e.g. 1.0f gives
// 0x3F800000.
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
  // The writer may allocate; bad_alloc is turned into false here so that it never leaves this
  // call.
  try {
    return WriteUnpackedFiles(*database, textFile, schemaFile);
  } catch (const std::bad_alloc&) {
    return false;  // the files are closed on the way out
  }
}

UnpackedEntry* CUnpackedCreatorMgr::AddEntry(UnpackedDatabase* database, const std::string& path, int32_t type,
                                             const std::string& firstLabel, const std::string& secondLabel,
                                             const std::string& comment, uint8_t commented, int32_t valueLimit) {
  // The entry is added only for a database and a path that IsWritablePath accepts; otherwise
  // nothing changes and the result is null.
  if (database == nullptr || !IsWritablePath(path)) return nullptr;
  try {
    auto entry = std::make_unique<UnpackedEntry>();
    entry->path = path;
    entry->type = type;
    entry->firstLabel = CommentText(firstLabel);
    entry->secondLabel = CommentText(secondLabel);
    entry->comment = CommentText(comment);
    entry->commented = commented;
    entry->valueLimit = valueLimit;
    database->entries.push_back(std::move(entry));
    return database->entries.back().get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool CUnpackedCreatorMgr::SetIntRange(UnpackedEntry* entry, int32_t minimum, int32_t maximum) {
  // Two's complement bits are kept as they are: -1 is stored as 0xFFFFFFFF, and the float range is
  // stored through the same raw words.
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
  try {
    // Copying the text may throw; for a null value the stored text stays empty.
    if (value != nullptr) stored.text = value;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return Append(entry, std::move(stored));
}

bool CUnpackedCreatorMgr::AppendBool(UnpackedEntry* entry, int32_t value) {
  // Only the low byte is kept: 0x1FF becomes 0xFF, and 256 becomes 0.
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
