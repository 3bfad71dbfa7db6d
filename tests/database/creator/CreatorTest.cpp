// Editing creator databases: setters and their refusals, ordering, and link words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "CreatorDatabase.h"
#include "Tabulon.h"
#include "TestStreams.h"

namespace tabulon::test {
namespace {

// Each test starts with two empty databases from the one creator manager. TearDown deletes both,
// so a test that never touches `other` still frees it.
class CreatorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    creator->DeleteCreatorDatabase(db);
    creator->DeleteCreatorDatabase(other);
  }
  IDatabaseCreatorMgr* creator = GetIDatabaseCreatorMgr();
  CreatorDatabase* db = creator->NewCreatorDatabase();
  CreatorDatabase* other = creator->NewCreatorDatabase();
};

TEST_F(CreatorTest, FactoryReturnsOneCreatorAndNullParentsGiveNull) {
  EXPECT_EQ(GetIDatabaseCreatorMgr(), creator);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(creator->AddCategory(nullptr, "c", 0), nullptr);
  EXPECT_EQ(creator->AddRecord(nullptr, "r"), nullptr);
  EXPECT_EQ(creator->AddAttribute(nullptr, "a", 3, 0, 1), nullptr);
  MemoryOutStream out;
  EXPECT_FALSE(creator->WriteCreatorDatabase(nullptr, &out));
  // Deleting a null database is accepted and has no visible effect.
  creator->DeleteCreatorDatabase(nullptr);
}

TEST_F(CreatorTest, EachSetterAcceptsOnlyItsTypeAndIndicesInRange) {
  CreatorRecord* record = creator->AddRecord(creator->AddCategory(db, "c", 0), "r");
  const float v[4] = {1, 2, 3, 4};
  CreatorRecord* target = record;
  using Setter = std::function<bool(CreatorAttribute*, uint32_t)>;
  // Pairs each setter with the one type it accepts. Types 10 and 11 have no setter, so every
  // setter must be refused on them.
  const std::pair<uint8_t, Setter> setters[] = {
      {eDatabaseValueType_Bool, [&](CreatorAttribute* a, uint32_t i) { return creator->PutBool(a, i, 1); }},
      {eDatabaseValueType_Float, [&](CreatorAttribute* a, uint32_t i) { return creator->PutFloat(a, i, 1); }},
      {eDatabaseValueType_Int32, [&](CreatorAttribute* a, uint32_t i) { return creator->PutInt32(a, i, 1); }},
      {eDatabaseValueType_String, [&](CreatorAttribute* a, uint32_t i) { return creator->PutString(a, i, "s"); }},
      {eDatabaseValueType_WideString, [&](CreatorAttribute* a, uint32_t i) { return creator->PutWideString(a, i, u"w"); }},
      {eDatabaseValueType_Vector2, [&](CreatorAttribute* a, uint32_t i) { return creator->PutVector2(a, i, v); }},
      {eDatabaseValueType_Vector3, [&](CreatorAttribute* a, uint32_t i) { return creator->PutVector3(a, i, v); }},
      {eDatabaseValueType_Vector4, [&](CreatorAttribute* a, uint32_t i) { return creator->PutVector4(a, i, v); }},
      {eDatabaseValueType_RecordLink, [&](CreatorAttribute* a, uint32_t i) { return creator->PutRecord(a, i, target); }},
  };
  // Each attribute gets two values, so index 1 is the last valid one and index 2 is past the end.
  for (uint8_t type = 1; type <= 11; ++type) {
    CreatorAttribute* attribute = creator->AddAttribute(record, "a", type, 0, 2);
    for (const auto& [setterType, set] : setters) {
      EXPECT_EQ(set(attribute, 1), setterType == type) << int(setterType) << " on " << int(type);
      EXPECT_FALSE(set(attribute, 2)) << int(setterType) << " past the end";
      EXPECT_FALSE(set(nullptr, 0));
    }
  }
  // Even with the index in range, a link slot refuses a null record and a vector setter refuses a
  // null source array.
  CreatorAttribute* links = creator->AddAttribute(record, "l", eDatabaseValueType_RecordLink, 0, 1);
  EXPECT_FALSE(creator->PutRecord(links, 0, nullptr));
  CreatorAttribute* vectors = creator->AddAttribute(record, "v", eDatabaseValueType_Vector3, 0, 1);
  EXPECT_FALSE(creator->PutVector3(vectors, 0, nullptr));
}

TEST_F(CreatorTest, RefusesMoreValuesThanTheFormatCounts) {
  CreatorRecord* record = creator->AddRecord(creator->AddCategory(db, "c", 0), "r");
  // A count of 65536 is refused and adds nothing. 65535 is the largest count accepted, and its
  // last index, 65534, can be set.
  EXPECT_EQ(creator->AddAttribute(record, "big", eDatabaseValueType_Int32, 0, 65536), nullptr);
  EXPECT_TRUE(record->attributes.empty());
  CreatorAttribute* largest = creator->AddAttribute(record, "max", eDatabaseValueType_Int32, 0, 65535);
  ASSERT_NE(largest, nullptr);
  EXPECT_TRUE(creator->PutInt32(largest, 65534, 7));
}

TEST_F(CreatorTest, SortingOrdersEveryLevelNullNamesFirstAndKeepsHandles) {
  CreatorCategory* b = creator->AddCategory(db, "b", 0);
  // Names compare without regard to case, consistent with folding letters to lower case. "A_"
  // sorts before "az" because '_' comes before 'z', "r1" comes before "R2", and "X" comes before
  // "y".
  CreatorCategory* a = creator->AddCategory(db, "A_", 0);
  // A null name sorts ahead of every named category.
  CreatorCategory* unnamed = creator->AddCategory(db, nullptr, 0);
  CreatorCategory* aZ = creator->AddCategory(db, "az", 0);
  CreatorRecord* r2 = creator->AddRecord(b, "R2");
  CreatorRecord* r1 = creator->AddRecord(b, "r1");
  CreatorAttribute* y = creator->AddAttribute(r1, "y", 3, 0, 1);
  CreatorAttribute* x = creator->AddAttribute(r1, "X", 3, 0, 1);
  // Sorting reorders the owning containers in place while the objects stay at their addresses,
  // which the pointer comparisons below rely on.
  SortCreatorDatabase(*db);
  const CreatorCategory* expected[] = {unnamed, a, aZ, b};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(db->categories[i].get(), expected[i]) << i;
  EXPECT_EQ(b->records[0].get(), r1);
  EXPECT_EQ(b->records[1].get(), r2);
  EXPECT_EQ(r1->attributes[0].get(), x);
  EXPECT_EQ(r1->attributes[1].get(), y);
  EXPECT_TRUE(creator->PutInt32(y, 0, 5));  // handles survive the sort
}

TEST_F(CreatorTest, LinkWordsFollowRecordsThroughTheSortAndAcrossDatabases) {
  CreatorCategory* zeta = creator->AddCategory(db, "zeta", 0);
  CreatorCategory* alpha = creator->AddCategory(db, "alpha", 0);
  CreatorRecord* moved = creator->AddRecord(zeta, "z");  // index 0 now, 1 after sorting
  creator->AddRecord(zeta, "a");
  // This RecordLink attribute has three values: one into this database, one into `other`, and one
  // left unset.
  CreatorAttribute* link = creator->AddAttribute(creator->AddRecord(alpha, "r"), "l", 9, 0, 3);
  // Two categories ahead of o3 put the foreign record at category index 2 in `other`. That index
  // does not exist in db, which has only two categories.
  creator->AddCategory(other, "o1", 0);
  creator->AddCategory(other, "o2", 0);
  CreatorRecord* foreign = creator->AddRecord(creator->AddCategory(other, "o3", 0), "f");
  ASSERT_TRUE(creator->PutRecord(link, 0, moved));
  ASSERT_TRUE(creator->PutRecord(link, 1, foreign));
  MemoryOutStream out;
  ASSERT_TRUE(creator->WriteCreatorDatabase(db, &out));
  // Tree: category count; alpha, 1 record; r, 1 attribute; l, type, tag, count, then the words.
  const std::string& file = out.Bytes();
  uint32_t dataSize;
  // The header is 28 bytes and its word at byte 8 is the size of the data pool, so the tree starts
  // at 28 plus that size.
  std::memcpy(&dataSize, &file[8], 4);
  uint32_t words[3];
  // Nine tree words precede l's values, so the values start at word 9.
  std::memcpy(words, &file[28 + dataSize + 9 * 4], sizeof words);
  // A link word carries the category index in its upper 16 bits and the record index in its lower
  // 16.
  EXPECT_EQ(words[0], 0x00010001u);  // zeta is category 1 after sorting, z its record 1
  EXPECT_EQ(words[1], 0x00020000u);  // its place in the other database
  EXPECT_EQ(words[2], 0xFFFFFFFFu);  // unset

  IDatabaseMgr* mgr = GetIDatabaseMgr();
  MemoryInStream in(out.Bytes());
  DatabaseNode* loaded = mgr->LoadDatabase("LinkWords", &in);
  AttributeNode* l = mgr->LookupAttributeByPath(loaded, "alpha", "r", "l");
  // The link to z survives the write and the load, and it resolves by its sorted indices.
  EXPECT_STREQ(mgr->RecordName(mgr->ValueRecord(l, 0, nullptr)), "z");
  EXPECT_EQ(mgr->ValueRecord(l, 1, mgr->AttributeOwner(l)), nullptr);  // category 2 does not exist here
  EXPECT_EQ(mgr->ValueRecord(l, 2, mgr->AttributeOwner(l)), nullptr);
  mgr->UnloadDatabase(loaded);
}

}  // namespace
}  // namespace tabulon::test
