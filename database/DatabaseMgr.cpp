/*
 * Keeps loaded database images in two lists, hands them out with reference counts, and answers
 * navigation and typed-value queries over the database, category, record and attribute node tree.
 * Packed and built databases go into a registry searched by name, so loading or building a name
 * that is already there returns the existing node with one more reference. Unpacked databases go
 * into a second list that only their handle reaches. Every query accepts null and then returns
 * null, zero, -1 or the caller's fallback. Name lookups run FindChild's binary search on the
 * sorted child arrays, and value getters check the attribute's type and the index before reading a
 * slot.
 */
#include "DatabaseMgr.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PackedLoader.h"
#include "PackedSerializer.h"
#include "unpacked/UnpackedEntryPoints.h"

namespace tabulon {

namespace {

// Null and "" both count as empty, so a lookup by either returns null before any search.
bool IsEmpty(const char* name) { return !name || !*name; }

// Compares pointers, not names; UnloadDatabase uses it to find which list holds a handle.
bool Contains(const std::vector<DatabaseNode*>& list, DatabaseNode* database) {
  return std::find(list.begin(), list.end(), database) != list.end();
}

// The slot of value `index` when the attribute has exactly `type`; otherwise null.
const ValueSlot* TypedSlot(const AttributeNode* attribute, uint32_t index, uint32_t type) {
  // There is no conversion between types: reading a Float attribute through the Int32 getter gives
  // null here, and so the caller's fallback.
  if (!attribute || attribute->type != type || index >= attribute->valueCount)
    return nullptr;
  return &attribute->values[index];
}

// The slot's value is used as an address, and sizeof(Vector) bytes are copied from it. memcpy
// makes no assumption about that address's alignment.
template <class Vector>
Vector ReadVector(const AttributeNode* attribute, uint32_t index, uint32_t type, const Vector& fallback) {
  const ValueSlot* slot = TypedSlot(attribute, index, type);
  if (!slot)
    return fallback;
  Vector vector;
  std::memcpy(&vector, reinterpret_cast<const void*>(*slot), sizeof vector);
  return vector;
}

// Pointer difference gives the index in the owner's array, for example the third node gives 2.
template <class Node>
int32_t PositionIn(const Node* node, const Node* array) {
  return node ? static_cast<int32_t>(node - array) : -1;
}

}  // namespace

// A null image (a failed load or build) passes through as null. If the list cannot grow, the image
// is freed here so it is not lost. The first reference, set to 1, belongs to the caller.
DatabaseNode* CDatabaseMgr::Adopt(std::vector<DatabaseNode*>& list, DatabaseNode* image) {
  if (!image)
    return nullptr;
  try {
    list.push_back(image);
  } catch (const std::bad_alloc&) {
    FreeDatabaseImage(image);
    return nullptr;
  }
  image->referenceCount = 1;
  return image;
}

// Only m_registry is searched, in registration order, and entries with a null name are skipped. A
// hit adds a reference, so each successful lookup needs its own UnloadDatabase.
DatabaseNode* CDatabaseMgr::LookupDatabase(const char* name) {
  if (IsEmpty(name))
    return nullptr;
  for (DatabaseNode* database : m_registry) {
    if (database->name && CompareNames(database->name, name) == 0) {
      ++database->referenceCount;
      return database;
    }
  }
  return nullptr;
}

// A name already registered returns that node with one more reference and leaves the stream
// unread; loading "items" twice gives one node with a count of 2. Unnamed databases are never
// loaded.
DatabaseNode* CDatabaseMgr::LoadDatabase(const char* name, IDatabaseInStream* stream) {
  if (DatabaseNode* loaded = LookupDatabase(name))
    return loaded;
  if (IsEmpty(name))
    return nullptr;
  return Adopt(m_registry, LoadPackedImage(name, stream));
}

// Both streams are required. Each call yields a new image in m_unregistered, which no name lookup
// shares.
DatabaseNode* CDatabaseMgr::LoadUnpackedDatabase(IDatabaseInStream* text, IDatabaseInStream* schema) {
  if (!text || !schema)
    return nullptr;
  return Adopt(m_unregistered, LoadUnpackedImage(text, schema));
}

// A registered name returns the existing node and leaves the creator unused. A null name is built
// as "", which LookupDatabase never matches, so such a database is never shared.
DatabaseNode* CDatabaseMgr::BuildDatabase(CreatorDatabase* creator, const char* name) {
  if (DatabaseNode* loaded = LookupDatabase(name))
    return loaded;
  if (!creator)
    return nullptr;
  return Adopt(m_registry, BuildPackedImage(creator, name ? name : ""));
}

// Walks first's tree and finds each category, record and attribute by name in second, then swaps
// value slots one by one. Nodes found only in second are ignored and types are not compared. A
// false result can leave attributes already exchanged.
bool CDatabaseMgr::ExchangeValues(DatabaseNode* first, DatabaseNode* second) {
  if (!first || !second)
    return false;
  for (uint32_t c = 0; c < first->categoryCount; ++c) {
    CategoryNode& category = first->categories[c];
    CategoryNode* otherCategory = LookupCategory(second, category.name);
    if (!otherCategory)
      return false;
    for (uint32_t r = 0; r < category.recordCount; ++r) {
      RecordNode& record = category.records[r];
      RecordNode* otherRecord = LookupRecord(otherCategory, record.name);
      if (!otherRecord)
        return false;
      for (uint32_t a = 0; a < record.attributeCount; ++a) {
        AttributeNode& attribute = record.attributes[a];
        AttributeNode* otherAttribute = LookupAttribute(otherRecord, attribute.name);
        // Slots are swapped one for one, so the counts must be equal.
        if (!otherAttribute || otherAttribute->valueCount != attribute.valueCount)
          return false;
        for (uint32_t v = 0; v < attribute.valueCount; ++v)
          std::swap(attribute.values[v], otherAttribute->values[v]);
      }
    }
  }
  return true;
}

const char* CDatabaseMgr::DatabaseName(DatabaseNode* database) { return database ? database->name : nullptr; }

void CDatabaseMgr::UnloadDatabase(DatabaseNode* database) {
  // Only live databases are counted down, so a stale or foreign handle is never freed twice.
  std::vector<DatabaseNode*>* list = Contains(m_registry, database)       ? &m_registry
                                     : Contains(m_unregistered, database) ? &m_unregistered
                                                                          : nullptr;
  // The count drops only for a handle found in one of the lists. At zero the node is erased before
  // it is freed, so no list keeps a freed pointer.
  if (!list || --database->referenceCount != 0)
    return;
  list->erase(std::find(list->begin(), list->end(), database));
  FreeDatabaseImage(database);
}

// The categories must be sorted in CompareNames order, which makes the lookup ignore ASCII case.
CategoryNode* CDatabaseMgr::LookupCategory(DatabaseNode* database, const char* name) {
  if (!database || IsEmpty(name))
    return nullptr;
  return FindChild(database->categories, database->categoryCount, name);
}

uint32_t CDatabaseMgr::CategoryCount(DatabaseNode* database) { return database ? database->categoryCount : 0; }

CategoryNode* CDatabaseMgr::CategoryAt(DatabaseNode* database, uint32_t index) {
  // An index out of range gives null rather than failing.
  return database && index < database->categoryCount ? &database->categories[index] : nullptr;
}

DatabaseNode* CDatabaseMgr::CategoryOwner(CategoryNode* category) { return category ? category->owner : nullptr; }

int32_t CDatabaseMgr::CategoryPosition(CategoryNode* category) {
  // A non-null category must have its owner set, because the owner's array is read.
  return category ? PositionIn(category, category->owner->categories) : -1;
}

const char* CDatabaseMgr::CategoryName(CategoryNode* category) { return category ? category->name : nullptr; }

RecordNode* CDatabaseMgr::LookupRecordByPath(DatabaseNode* database, const char* category, const char* record) {
  CategoryNode* found = LookupCategory(database, category);
  // The record name goes to FindChild unchecked; a null name matches only a record whose name is
  // null.
  return found ? FindChild(found->records, found->recordCount, record) : nullptr;
}

RecordNode* CDatabaseMgr::LookupRecord(CategoryNode* category, const char* name) {
  if (!category || IsEmpty(name))
    return nullptr;
  return FindChild(category->records, category->recordCount, name);
}

uint32_t CDatabaseMgr::RecordCount(CategoryNode* category) { return category ? category->recordCount : 0; }

RecordNode* CDatabaseMgr::RecordAt(CategoryNode* category, uint32_t index) {
  return category && index < category->recordCount ? &category->records[index] : nullptr;
}

CategoryNode* CDatabaseMgr::RecordOwner(RecordNode* record) { return record ? record->owner : nullptr; }

int32_t CDatabaseMgr::RecordPosition(RecordNode* record) {
  return record ? PositionIn(record, record->owner->records) : -1;
}

const char* CDatabaseMgr::RecordName(RecordNode* record) { return record ? record->name : nullptr; }

namespace {

// An attribute of a record by name. Producers lay a record's value slots out right after its
// attribute array, so a lookup, which is mostly followed by a getter, asks for the first lines of
// them while it searches the array.
AttributeNode* FindAttribute(RecordNode* record, const char* name) {
#if defined(__GNUC__)
  // __builtin_prefetch is only a hint and does not fault, so the address after the attribute array
  // need not hold slots, for example when a record has no attributes.
  const char* slots = reinterpret_cast<const char*>(record->attributes + record->attributeCount);
  for (int line = 0; line < 4; ++line)
    __builtin_prefetch(slots + 64 * line);
#endif
  return FindChild(record->attributes, record->attributeCount, name);
}

}  // namespace

AttributeNode* CDatabaseMgr::LookupAttributeInCategory(CategoryNode* category, const char* record,
                                                       const char* attribute) {
  // The record name is checked through LookupRecord; the attribute name is not checked.
  RecordNode* found = LookupRecord(category, record);
  return found ? FindAttribute(found, attribute) : nullptr;
}

AttributeNode* CDatabaseMgr::LookupAttributeByPath(DatabaseNode* database, const char* category, const char* record,
                                                   const char* attribute) {
  RecordNode* found = LookupRecordByPath(database, category, record);
  return found ? FindAttribute(found, attribute) : nullptr;
}

AttributeNode* CDatabaseMgr::LookupAttribute(RecordNode* record, const char* name) {
  if (!record || IsEmpty(name))
    return nullptr;
  return FindAttribute(record, name);
}

uint32_t CDatabaseMgr::AttributeCount(RecordNode* record) { return record ? record->attributeCount : 0; }

AttributeNode* CDatabaseMgr::AttributeAt(RecordNode* record, uint32_t index) {
  return record && index < record->attributeCount ? &record->attributes[index] : nullptr;
}

RecordNode* CDatabaseMgr::AttributeOwner(AttributeNode* attribute) { return attribute ? attribute->owner : nullptr; }

int32_t CDatabaseMgr::AttributePosition(AttributeNode* attribute) {
  return attribute ? PositionIn(attribute, attribute->owner->attributes) : -1;
}

const char* CDatabaseMgr::AttributeName(AttributeNode* attribute) { return attribute ? attribute->name : nullptr; }

uint32_t CDatabaseMgr::ValueCount(AttributeNode* attribute) { return attribute ? attribute->valueCount : 0; }

uint32_t CDatabaseMgr::AttributeType(AttributeNode* attribute) { return attribute ? attribute->type : 0; }

uint32_t CDatabaseMgr::AttributeTag(AttributeNode* attribute) { return attribute ? attribute->tag : 0; }

int32_t CDatabaseMgr::ValueInt32(AttributeNode* attribute, uint32_t index, int32_t fallback) {
  const ValueSlot* slot = TypedSlot(attribute, index, eDatabaseValueType_Int32);
  // The 32-bit word is reinterpreted as signed: 0xFFFFFFFF reads as -1 on two's-complement
  // targets.
  return slot ? static_cast<int32_t>(SlotWord(*slot)) : fallback;
}

float CDatabaseMgr::ValueFloat(AttributeNode* attribute, uint32_t index, float fallback) {
  const ValueSlot* slot = TypedSlot(attribute, index, eDatabaseValueType_Float);
  if (!slot)
    return fallback;
  // The bits are copied rather than converted, so the word 0x3F800000 reads as 1.0f.
  const uint32_t bits = SlotWord(*slot);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

const char* CDatabaseMgr::ValueString(AttributeNode* attribute, uint32_t index, const char* fallback) {
  const ValueSlot* slot = TypedSlot(attribute, index, eDatabaseValueType_String);
  // The slot's stored address is returned as it is; no copy is made here.
  return slot ? reinterpret_cast<const char*>(*slot) : fallback;
}

const char16_t* CDatabaseMgr::ValueWideString(AttributeNode* attribute, uint32_t index, const char16_t* fallback) {
  const ValueSlot* slot = TypedSlot(attribute, index, eDatabaseValueType_WideString);
  return slot ? reinterpret_cast<const char16_t*>(*slot) : fallback;
}

Vector2 CDatabaseMgr::ValueVector2(AttributeNode* attribute, uint32_t index, const Vector2& fallback) {
  return ReadVector(attribute, index, eDatabaseValueType_Vector2, fallback);
}

Vector3 CDatabaseMgr::ValueVector3(AttributeNode* attribute, uint32_t index, const Vector3& fallback) {
  return ReadVector(attribute, index, eDatabaseValueType_Vector3, fallback);
}

Vector4 CDatabaseMgr::ValueVector4(AttributeNode* attribute, uint32_t index, const Vector4& fallback) {
  return ReadVector(attribute, index, eDatabaseValueType_Vector4, fallback);
}

bool CDatabaseMgr::ValueBool(AttributeNode* attribute, uint32_t index, bool fallback) {
  const ValueSlot* slot = TypedSlot(attribute, index, eDatabaseValueType_Bool);
  // Only the low byte counts: the word 0x100 reads as false and 0x01 as true.
  return slot ? (SlotWord(*slot) & 0xFF) != 0 : fallback;
}

RecordNode* CDatabaseMgr::ValueRecord(AttributeNode* attribute, uint32_t index, RecordNode* fallback) {
  const ValueSlot* slot = TypedSlot(attribute, index, eDatabaseValueType_RecordLink);
  // A slot holding a null link returns null, not the fallback.
  return slot ? reinterpret_cast<RecordNode*>(*slot) : fallback;
}

}  // namespace tabulon

extern "C" TABULON_API IDatabaseMgr* GetIDatabaseMgr() {
  // A function-local static is built on the first call (C++11 makes that initialisation
  // thread-safe), and every call returns the same instance.
  static tabulon::CDatabaseMgr manager;
  return &manager;
}
