// The process-wide manager of loaded databases: a registry by name, reference counts and every
// query on the image nodes.
#pragma once

#include <vector>

#include "DatabaseImage.h"

namespace tabulon {

// Implements IDatabaseMgr over the image nodes. All state lives in two vectors of raw node
// pointers, and images are freed only through UnloadDatabase or Adopt.
class CDatabaseMgr final : public IDatabaseMgr {
 public:
  CDatabaseMgr() = default;
  // Frees the registry only; databases still referenced at exit belong to their callers.
  ~CDatabaseMgr() = default;
  // A copy would hold the same node pointers, so unloading through both managers could free an
  // image twice.
  CDatabaseMgr(const CDatabaseMgr&) = delete;
  CDatabaseMgr& operator=(const CDatabaseMgr&) = delete;

  // Each non-null result from this or the three loaders below carries one reference that the
  // caller must release with UnloadDatabase.
  DatabaseNode* LookupDatabase(const char* name) override;
  DatabaseNode* LoadDatabase(const char* name, IDatabaseInStream* stream) override;
  DatabaseNode* LoadUnpackedDatabase(IDatabaseInStream* text, IDatabaseInStream* schema) override;
  DatabaseNode* BuildDatabase(CreatorDatabase* creator, const char* name) override;
  // Swaps value slots between attributes that match by path. It returns false on the first missing
  // name or unequal value count.
  bool ExchangeValues(DatabaseNode* first, DatabaseNode* second) override;
  const char* DatabaseName(DatabaseNode* database) override;
  // Handles found in neither list are ignored. The image is freed when its count reaches zero.
  void UnloadDatabase(DatabaseNode* database) override;

  CategoryNode* LookupCategory(DatabaseNode* database, const char* name) override;
  uint32_t CategoryCount(DatabaseNode* database) override;
  CategoryNode* CategoryAt(DatabaseNode* database, uint32_t index) override;
  DatabaseNode* CategoryOwner(CategoryNode* category) override;
  // Returns the node's index in its owner's array, or -1 for null.
  int32_t CategoryPosition(CategoryNode* category) override;
  const char* CategoryName(CategoryNode* category) override;

  RecordNode* LookupRecordByPath(DatabaseNode* database, const char* category, const char* record) override;
  RecordNode* LookupRecord(CategoryNode* category, const char* name) override;
  uint32_t RecordCount(CategoryNode* category) override;
  RecordNode* RecordAt(CategoryNode* category, uint32_t index) override;
  CategoryNode* RecordOwner(RecordNode* record) override;
  int32_t RecordPosition(RecordNode* record) override;
  const char* RecordName(RecordNode* record) override;

  AttributeNode* LookupAttributeInCategory(CategoryNode* category, const char* record, const char* attribute) override;
  AttributeNode* LookupAttributeByPath(DatabaseNode* database, const char* category, const char* record,
                                       const char* attribute) override;
  AttributeNode* LookupAttribute(RecordNode* record, const char* name) override;
  uint32_t AttributeCount(RecordNode* record) override;
  AttributeNode* AttributeAt(RecordNode* record, uint32_t index) override;
  RecordNode* AttributeOwner(AttributeNode* attribute) override;
  int32_t AttributePosition(AttributeNode* attribute) override;
  const char* AttributeName(AttributeNode* attribute) override;

  uint32_t ValueCount(AttributeNode* attribute) override;
  uint32_t AttributeType(AttributeNode* attribute) override;
  uint32_t AttributeTag(AttributeNode* attribute) override;

  // Each getter returns the fallback when the attribute is null, its type differs or the index is
  // out of range.
  int32_t ValueInt32(AttributeNode* attribute, uint32_t index, int32_t fallback) override;
  float ValueFloat(AttributeNode* attribute, uint32_t index, float fallback) override;
  const char* ValueString(AttributeNode* attribute, uint32_t index, const char* fallback) override;
  const char16_t* ValueWideString(AttributeNode* attribute, uint32_t index, const char16_t* fallback) override;
  Vector2 ValueVector2(AttributeNode* attribute, uint32_t index, const Vector2& fallback) override;
  Vector3 ValueVector3(AttributeNode* attribute, uint32_t index, const Vector3& fallback) override;
  Vector4 ValueVector4(AttributeNode* attribute, uint32_t index, const Vector4& fallback) override;
  bool ValueBool(AttributeNode* attribute, uint32_t index, bool fallback) override;
  RecordNode* ValueRecord(AttributeNode* attribute, uint32_t index, RecordNode* fallback) override;

 private:
  // Appends to `list` and adds the first reference; frees the image when the list cannot grow.
  DatabaseNode* Adopt(std::vector<DatabaseNode*>& list, DatabaseNode* image);

  std::vector<DatabaseNode*> m_registry;    // loaded and built databases, in registration order
  // UnloadDatabase searches m_registry first and then this list. Nothing here can be reached by
  // name.
  std::vector<DatabaseNode*> m_unregistered;  // live unpacked databases, never found by name
};

}  // namespace tabulon
