/*
 * Implements the editing side of database building. Categories, records and attributes are heap
 * objects owned by their parents. Each attribute's value storage is sized by its type, and values
 * are set one index at a time after type and range checks. SortCreatorDatabase orders every level
 * by name, stores each category's and record's index as its position hint and counts the parts.
 * CreatorLinkWord uses those hints to turn a linked record into a category and record index pair.
 * Writing is handed to WritePackedDatabase, and GetIDatabaseCreatorMgr returns the same manager
 * object on every call.
 */
#include "CreatorDatabase.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "DatabaseImage.h"
#include "PackedSerializer.h"

namespace tabulon {

namespace {

template <class Part>
bool NameBefore(const std::unique_ptr<Part>& a, const std::unique_ptr<Part>& b) {
  // Unnamed parts come before named ones and compare equal among themselves, so their order among
  // each other is whatever std::sort leaves.
  if (!a->hasName || !b->hasName)
    return !a->hasName && b->hasName;
  return CompareNames(a->name.c_str(), b->name.c_str()) < 0;
}

template <class Part>
void SetName(Part& part, const char* name) {
  // A null name only clears hasName and leaves name as it was, which is empty for a new part.
  part.hasName = name != nullptr;
  if (name)
    part.name = name;
}

template <class Part>
void SortByName(std::vector<std::unique_ptr<Part>>& parts) {
  // Arrays sorted by an earlier serialisation cost one pass.
  if (!std::is_sorted(parts.begin(), parts.end(), NameBefore<Part>))
    std::sort(parts.begin(), parts.end(), NameBefore<Part>);
}

constexpr size_t kNotFound = SIZE_MAX;

// Index of `part` in `siblings`, trying the index remembered at the last sort first.
template <class Part>
size_t IndexIn(const std::vector<std::unique_ptr<Part>>& siblings, const Part* part) {
  // The hint is checked by address rather than trusted. Hints are set when a part is appended and
  // at each sort, and when one misses, the scan below finds the part in one pass.
  if (part->positionHint < siblings.size() && siblings[part->positionHint].get() == part)
    return part->positionHint;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == part)
      return i;
  return kNotFound;
}

// The attribute when it exists, has `type` and holds value `index`.
CreatorAttribute* Settable(CreatorAttribute* attribute, uint32_t index, uint32_t type) {
  // valueCount is 0 when sizing failed in AddAttribute, so such an attribute refuses every Put.
  return attribute && attribute->type == type && index < attribute->valueCount ? attribute : nullptr;
}

bool PutVector(CreatorAttribute* attribute, uint32_t index, const float* floats, uint32_t type) {
  // A null source has no floats to copy; refusing it keeps the stored value.
  if (!Settable(attribute, index, type) || !floats)
    return false;
  // Each value has n floats stored back to back: for a Vector3, index 2 writes floats 6 to 8.
  const uint32_t n = VectorFloats(type);
  std::copy(floats, floats + n, attribute->floats.begin() + size_t(index) * n);
  return true;
}

}  // namespace

CreatorTotals SortCreatorDatabase(CreatorDatabase& database) {
  CreatorTotals totals;
  SortByName(database.categories);
  totals.categories = uint32_t(database.categories.size());
  for (uint32_t c = 0; c < database.categories.size(); ++c) {
    CreatorCategory& category = *database.categories[c];
    // Refreshing the hint right after each sort lets CreatorLinkWord find the index with one
    // comparison.
    category.positionHint = c;
    SortByName(category.records);
    totals.records += uint32_t(category.records.size());
    for (uint32_t r = 0; r < category.records.size(); ++r) {
      CreatorRecord& record = *category.records[r];
      record.positionHint = r;
      SortByName(record.attributes);
      totals.attributes += uint32_t(record.attributes.size());
      for (const auto& attribute : record.attributes)
        totals.values += attribute->valueCount;
    }
  }
  return totals;
}

uint32_t CreatorLinkWord(const CreatorRecord* record) {
  if (!record)
    return 0xFFFFFFFF;
  const CreatorCategory* category = record->owner;
  const size_t recordIndex = category ? IndexIn(category->records, record) : kNotFound;
  // A record without a category, or a category without a database, gets kNotFound for the missing
  // index.
  const size_t categoryIndex = category && category->owner ? IndexIn(category->owner->categories, category) : kNotFound;
  // An index past 16 bits cannot be expressed; it must not spill into the category half.
  if ((recordIndex != kNotFound && recordIndex > 0xFFFF) || (categoryIndex != kNotFound && categoryIndex > 0xFFFF))
    return 0xFFFFFFFF;
  const uint32_t recordPart = recordIndex == kNotFound ? 0xFFFF : uint32_t(recordIndex);
  const uint32_t categoryPart = categoryIndex == kNotFound ? 0xFFFF : uint32_t(categoryIndex);
  // Example: record 3 of category 2 gives 0x00020003, and a record whose category has no database
  // gives 0xFFFF0003.
  return (categoryPart << 16) | recordPart;
}

// nothrow new returns null instead of throwing when memory is short.
CreatorDatabase* CDatabaseCreatorMgr::NewCreatorDatabase() { return new (std::nothrow) CreatorDatabase; }

void CDatabaseCreatorMgr::DeleteCreatorDatabase(CreatorDatabase* database) { delete database; }

bool CDatabaseCreatorMgr::WriteCreatorDatabase(CreatorDatabase* database, IDatabaseOutStream* stream) {
  // A null database or stream fails before the serializer is called.
  return database && stream && WritePackedDatabase(database, stream);
}

CreatorCategory* CDatabaseCreatorMgr::AddCategory(CreatorDatabase* database, const char* name, uint32_t) {
  if (!database)
    return nullptr;
  try {
    auto category = std::make_unique<CreatorCategory>();
    SetName(*category, name);
    category->owner = database;
    // The hint equals the new index because push_back below appends at the end.
    category->positionHint = uint32_t(database->categories.size());
    // If push_back throws, the unique_ptr still owns the category and frees it, and null is
    // returned.
    database->categories.push_back(std::move(category));
    return database->categories.back().get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CreatorRecord* CDatabaseCreatorMgr::AddRecord(CreatorCategory* category, const char* name) {
  if (!category)
    return nullptr;
  try {
    auto record = std::make_unique<CreatorRecord>();
    SetName(*record, name);
    record->owner = category;
    record->positionHint = uint32_t(category->records.size());
    category->records.push_back(std::move(record));
    return category->records.back().get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CreatorAttribute* CDatabaseCreatorMgr::AddAttribute(CreatorRecord* record, const char* name, uint8_t type,
                                                    uint8_t tag, uint32_t valueCount) {
  // The packed format counts values in 16 bits; a larger count would silently lose values.
  if (!record || valueCount > 0xFFFF)
    return nullptr;
  std::unique_ptr<CreatorAttribute> attribute;
  // The attribute is filled in completely before it is linked into the record, so a failure here
  // leaves the record unchanged.
  try {
    attribute = std::make_unique<CreatorAttribute>();
    SetName(*attribute, name);
    attribute->type = type;
    attribute->tag = tag;
    attribute->owner = record;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  try {
    switch (type) {
      case eDatabaseValueType_Bool:
      case eDatabaseValueType_Float:
      case eDatabaseValueType_Int32: attribute->scalars.assign(valueCount, 0); break;
      case eDatabaseValueType_String: attribute->strings.resize(valueCount); break;
      case eDatabaseValueType_WideString: attribute->wides.resize(valueCount); break;
      case eDatabaseValueType_Vector2:
      case eDatabaseValueType_Vector3:
      case eDatabaseValueType_Vector4: attribute->floats.assign(size_t(valueCount) * VectorFloats(type), 0.0f); break;
      case eDatabaseValueType_RecordLink: attribute->links.assign(valueCount, nullptr); break;
      // An unknown type gets no storage but keeps its valueCount. Every Put checks its own type,
      // so each one refuses such an attribute.
      default: break;
    }
    // valueCount is set only after the storage is sized, so a throw above leaves it 0.
    attribute->valueCount = uint16_t(valueCount);
  } catch (const std::bad_alloc&) {
    // Still appended, holding no values.
    attribute->scalars.clear();
    attribute->strings.clear();
    attribute->wides.clear();
    attribute->floats.clear();
    attribute->links.clear();
    attribute->valueCount = 0;
  }
  try {
    record->attributes.push_back(std::move(attribute));
  } catch (const std::bad_alloc&) {
    // The unique_ptr frees the attribute on this failure, and the record keeps only its earlier
    // attributes.
    return nullptr;
  }
  return record->attributes.back().get();
}

bool CDatabaseCreatorMgr::PutInt32(CreatorAttribute* attribute, uint32_t index, int32_t value) {
  if (!Settable(attribute, index, eDatabaseValueType_Int32))
    return false;
  // The int's bits are stored unchanged: -1 becomes 0xFFFFFFFF.
  attribute->scalars[index] = uint32_t(value);
  return true;
}

bool CDatabaseCreatorMgr::PutFloat(CreatorAttribute* attribute, uint32_t index, float value) {
  if (!Settable(attribute, index, eDatabaseValueType_Float))
    return false;
  // memcpy keeps the float's exact bit pattern in the 32-bit slot, including -0 and NaN payloads.
  std::memcpy(&attribute->scalars[index], &value, 4);
  return true;
}

bool CDatabaseCreatorMgr::PutString(CreatorAttribute* attribute, uint32_t index, const char* value) {
  if (!Settable(attribute, index, eDatabaseValueType_String))
    return false;
  try {
    // A null string is stored as empty, the same as an unset value, so the two read back alike.
    attribute->strings[index] = value ? value : "";
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CDatabaseCreatorMgr::PutWideString(CreatorAttribute* attribute, uint32_t index, const char16_t* value) {
  if (!Settable(attribute, index, eDatabaseValueType_WideString))
    return false;
  try {
    attribute->wides[index] = value ? value : u"";
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CDatabaseCreatorMgr::PutVector2(CreatorAttribute* attribute, uint32_t index, const float* xy) {
  return PutVector(attribute, index, xy, eDatabaseValueType_Vector2);
}

bool CDatabaseCreatorMgr::PutVector3(CreatorAttribute* attribute, uint32_t index, const float* xyz) {
  return PutVector(attribute, index, xyz, eDatabaseValueType_Vector3);
}

bool CDatabaseCreatorMgr::PutVector4(CreatorAttribute* attribute, uint32_t index, const float* xyzw) {
  return PutVector(attribute, index, xyzw, eDatabaseValueType_Vector4);
}

bool CDatabaseCreatorMgr::PutBool(CreatorAttribute* attribute, uint32_t index, int32_t value) {
  if (!Settable(attribute, index, eDatabaseValueType_Bool))
    return false;
  // Only the low byte is kept: 256 stores 0 and 257 stores 1.
  attribute->scalars[index] = uint32_t(value) & 0xFF;
  return true;
}

bool CDatabaseCreatorMgr::PutRecord(CreatorAttribute* attribute, uint32_t index, CreatorRecord* record) {
  // A null record is refused, and the slot keeps its current link.
  if (!Settable(attribute, index, eDatabaseValueType_RecordLink) || !record)
    return false;
  // The link is kept as an address. CreatorLinkWord turns it into indices within the record's own
  // category and database.
  attribute->links[index] = record;
  return true;
}

}  // namespace tabulon

extern "C" TABULON_API IDatabaseCreatorMgr* GetIDatabaseCreatorMgr() {
  // A function-local static built on the first call; every call returns the same address.
  static tabulon::CDatabaseCreatorMgr creator;
  return &creator;
}
