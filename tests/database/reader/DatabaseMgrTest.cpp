// The manager through its public interface: registry and reference counts, every query, null
// handles, typed getters and value exchange.
#include <gtest/gtest.h>

#include <cmath>

#include "PackedTestFile.h"
#include "TestStreams.h"
#include "Tabulon.h"

namespace tabulon::test {
namespace {

// Builds a packed file with categories Arms (records firstRecord and Pistol) and Beasts (Wolf),
// with Pistol's attributes listed in name order. By default firstRecord is the empty name, so
// Pistol sits at position 1. The Link word 0x00010000 names category 1, record 0, which is
// Beasts/Wolf, and 0xFFFFFFFF is a null link. The Flag words 0x100 and 0x101 differ only above the
// low byte.
std::string Sample(const char* label = "text", uint32_t ammo = 12, const char* firstRecord = "") {
  PackedTestFile file;
  // Each Add call returns an offset into the data block that a value word then refers to; UV, Pos
  // and Quat share one float run and read its first 2, 3 or 4 floats.
  const uint32_t text = file.AddString(label);
  const uint32_t wide = file.AddWide(u"wide");
  const uint32_t floats = file.AddFloats({1, 2, 3, 4});
  return file.Make({{"Arms",
                     {{firstRecord, {}},
                      {"Pistol",
                       {{"Ammo", eDatabaseValueType_Int32, {ammo, 24}, 7},
                        {"Flag", eDatabaseValueType_Bool, {0x100, 0x101}},
                        {"Label", eDatabaseValueType_String, {text}},
                        {"Link", eDatabaseValueType_RecordLink, {0x00010000, 0xFFFFFFFF}},
                        {"Pos", eDatabaseValueType_Vector3, {floats}},
                        {"Quat", eDatabaseValueType_Vector4, {floats}},
                        {"Speed", eDatabaseValueType_Float, {0x40000000}},
                        {"Title", eDatabaseValueType_WideString, {wide}},
                        {"UV", eDatabaseValueType_Vector2, {floats}}}}}},
                    {"Beasts", {{"Wolf", {}}}}});
}

class DatabaseMgrTest : public ::testing::Test {
 protected:
  // The stream is local, so the manager must finish reading before LoadDatabase returns.
  DatabaseNode* Load(const char* name, const std::string& bytes) {
    MemoryInStream stream(bytes);
    return mgr->LoadDatabase(name, &stream);
  }
  IDatabaseMgr* mgr = GetIDatabaseMgr();
};

TEST_F(DatabaseMgrTest, FactoryReturnsOneManager) { EXPECT_EQ(GetIDatabaseMgr(), mgr); }

// A second load under the same name (case-insensitive) returns the node already registered without
// reading its stream. Each successful load or lookup adds a reference: load, load and lookup give
// 3; two unloads leave 1; the lookup below makes 2; two more unloads reach 0 and free it.
TEST_F(DatabaseMgrTest, ReferencesCountEveryHandOutAndTheLastUnloadFrees) {
  DatabaseNode* db = Load("Weapons", Sample());
  ASSERT_NE(db, nullptr);
  MemoryInStream untouched(Sample());
  EXPECT_EQ(mgr->LoadDatabase("Weapons", &untouched), db);
  EXPECT_EQ(untouched.reads, 0);
  EXPECT_EQ(mgr->LookupDatabase("wEAPONS"), db);
  EXPECT_STREQ(mgr->DatabaseName(db), "Weapons");

  mgr->UnloadDatabase(db);
  mgr->UnloadDatabase(db);
  EXPECT_EQ(mgr->LookupDatabase("weapons"), db);  // still one reference left, now two
  mgr->UnloadDatabase(db);
  mgr->UnloadDatabase(db);
  EXPECT_EQ(mgr->LookupDatabase("Weapons"), nullptr);
  mgr->UnloadDatabase(db);  // gone: ignored rather than freed twice
  int local = 0;
  // An address the registry never handed out is ignored and left untouched, so local stays 0.
  mgr->UnloadDatabase(reinterpret_cast<DatabaseNode*>(&local));
  EXPECT_EQ(local, 0);
}

// The bad magic, the missing or empty name and the missing stream or creator all return null
// without leaving a registry entry behind.
TEST_F(DatabaseMgrTest, FailedOrNamelessLoadsRegisterNothing) {
  EXPECT_EQ(Load("Broken", "TULX"), nullptr);
  EXPECT_EQ(mgr->LookupDatabase("Broken"), nullptr);
  EXPECT_EQ(Load("", Sample()), nullptr);
  EXPECT_EQ(Load(nullptr, Sample()), nullptr);
  EXPECT_EQ(mgr->LookupDatabase(""), nullptr);
  EXPECT_EQ(mgr->LookupDatabase(nullptr), nullptr);
  EXPECT_EQ(mgr->LoadDatabase("NoStream", nullptr), nullptr);
  EXPECT_EQ(mgr->LoadUnpackedDatabase(nullptr, nullptr), nullptr);
  EXPECT_EQ(mgr->BuildDatabase(nullptr, "NoCreator"), nullptr);
}

// Removing the middle of three entries must keep the first and last findable.
TEST_F(DatabaseMgrTest, UnloadingOneKeepsTheOthersFindable) {
  DatabaseNode* a = Load("RegA", Sample());
  DatabaseNode* b = Load("RegB", Sample());
  DatabaseNode* c = Load("RegC", Sample());
  ASSERT_TRUE(a && b && c);
  mgr->UnloadDatabase(b);
  EXPECT_EQ(mgr->LookupDatabase("RegA"), a);
  EXPECT_EQ(mgr->LookupDatabase("RegB"), nullptr);
  EXPECT_EQ(mgr->LookupDatabase("RegC"), c);
  // a and c each hold two references, one from the load and one from the lookup, so each is
  // unloaded twice.
  for (DatabaseNode* db : {a, a, c, c})
    mgr->UnloadDatabase(db);
}

// Every call given a null handle returns a neutral value: null pointers, zero counts, position -1,
// or the caller's fallback.
TEST_F(DatabaseMgrTest, EveryOperationToleratesNullHandles) {
  const Vector2 v2{1, 2};
  const Vector3 v3{1, 2, 3};
  const Vector4 v4{1, 2, 3, 4};
  // Only an address distinct from null; it is passed as a fallback and compared, never loaded from
  // a file.
  RecordNode* someRecord = reinterpret_cast<RecordNode*>(&mgr);
  EXPECT_FALSE(mgr->ExchangeValues(nullptr, nullptr));
  EXPECT_EQ(mgr->DatabaseName(nullptr), nullptr);
  mgr->UnloadDatabase(nullptr);
  EXPECT_EQ(mgr->LookupCategory(nullptr, "a"), nullptr);
  EXPECT_EQ(mgr->CategoryCount(nullptr), 0u);
  EXPECT_EQ(mgr->CategoryAt(nullptr, 0), nullptr);
  EXPECT_EQ(mgr->CategoryOwner(nullptr), nullptr);
  EXPECT_EQ(mgr->CategoryPosition(nullptr), -1);
  EXPECT_EQ(mgr->CategoryName(nullptr), nullptr);
  EXPECT_EQ(mgr->LookupRecordByPath(nullptr, "a", "b"), nullptr);
  EXPECT_EQ(mgr->LookupRecord(nullptr, "a"), nullptr);
  EXPECT_EQ(mgr->RecordCount(nullptr), 0u);
  EXPECT_EQ(mgr->RecordAt(nullptr, 0), nullptr);
  EXPECT_EQ(mgr->RecordOwner(nullptr), nullptr);
  EXPECT_EQ(mgr->RecordPosition(nullptr), -1);
  EXPECT_EQ(mgr->RecordName(nullptr), nullptr);
  EXPECT_EQ(mgr->LookupAttributeInCategory(nullptr, "a", "b"), nullptr);
  EXPECT_EQ(mgr->LookupAttributeByPath(nullptr, "a", "b", "c"), nullptr);
  EXPECT_EQ(mgr->LookupAttribute(nullptr, "a"), nullptr);
  EXPECT_EQ(mgr->AttributeCount(nullptr), 0u);
  EXPECT_EQ(mgr->AttributeAt(nullptr, 0), nullptr);
  EXPECT_EQ(mgr->AttributeOwner(nullptr), nullptr);
  EXPECT_EQ(mgr->AttributePosition(nullptr), -1);
  EXPECT_EQ(mgr->AttributeName(nullptr), nullptr);
  EXPECT_EQ(mgr->ValueCount(nullptr), 0u);
  EXPECT_EQ(mgr->AttributeType(nullptr), 0u);
  EXPECT_EQ(mgr->AttributeTag(nullptr), 0u);
  EXPECT_EQ(mgr->ValueInt32(nullptr, 0, -5), -5);
  EXPECT_EQ(mgr->ValueFloat(nullptr, 0, 2.5f), 2.5f);
  EXPECT_STREQ(mgr->ValueString(nullptr, 0, "fallback"), "fallback");
  EXPECT_EQ(std::u16string(mgr->ValueWideString(nullptr, 0, u"fb")), u"fb");
  EXPECT_EQ(mgr->ValueVector2(nullptr, 0, v2).y, 2);
  EXPECT_EQ(mgr->ValueVector3(nullptr, 0, v3).z, 3);
  EXPECT_EQ(mgr->ValueVector4(nullptr, 0, v4).w, 4);
  EXPECT_TRUE(mgr->ValueBool(nullptr, 0, true));
  EXPECT_EQ(mgr->ValueRecord(nullptr, 0, someRecord), someRecord);
}

TEST_F(DatabaseMgrTest, NavigatesByNameIndexOwnerAndPosition) {
  DatabaseNode* db = Load("Navigate", Sample());
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(mgr->CategoryCount(db), 2u);
  // Lookups fold letter case, and an index equal to the count gives null rather than reading past
  // the array.
  CategoryNode* arms = mgr->LookupCategory(db, "ARMS");
  EXPECT_EQ(arms, mgr->CategoryAt(db, 0));
  EXPECT_EQ(mgr->CategoryAt(db, 2), nullptr);
  EXPECT_EQ(mgr->CategoryOwner(arms), db);
  EXPECT_EQ(mgr->CategoryPosition(mgr->CategoryAt(db, 1)), 1);
  EXPECT_STREQ(mgr->CategoryName(arms), "Arms");
  EXPECT_EQ(mgr->LookupCategory(db, ""), nullptr);

  RecordNode* pistol = mgr->LookupRecordByPath(db, "arms", "pistol");
  ASSERT_NE(pistol, nullptr);
  EXPECT_EQ(mgr->LookupRecord(arms, "PISTOL"), pistol);
  EXPECT_EQ(mgr->RecordPosition(pistol), 1);
  EXPECT_EQ(mgr->RecordOwner(pistol), arms);
  EXPECT_EQ(mgr->RecordCount(arms), 2u);
  EXPECT_EQ(mgr->RecordAt(arms, 2), nullptr);
  // The path lookup searches the empty record name; the direct lookup refuses it.
  EXPECT_EQ(mgr->LookupRecordByPath(db, "Arms", ""), mgr->RecordAt(arms, 0));
  EXPECT_EQ(mgr->LookupRecord(arms, ""), nullptr);
  EXPECT_EQ(mgr->LookupRecordByPath(db, "Nope", "Pistol"), nullptr);

  // Attributes can be reached from the database, from the category or from the record, and all
  // three routes must give the same node.
  AttributeNode* ammo = mgr->LookupAttributeByPath(db, "Arms", "Pistol", "ammo");
  ASSERT_NE(ammo, nullptr);
  EXPECT_EQ(mgr->LookupAttributeInCategory(arms, "Pistol", "AMMO"), ammo);
  EXPECT_EQ(mgr->LookupAttribute(pistol, "Ammo"), ammo);
  EXPECT_EQ(mgr->LookupAttribute(pistol, ""), nullptr);
  EXPECT_EQ(mgr->AttributeAt(pistol, mgr->AttributeCount(pistol)), nullptr);
  // UV is the last of Pistol's nine attributes in name order, so its position is 8.
  EXPECT_EQ(mgr->AttributePosition(mgr->LookupAttribute(pistol, "uv")), 8);
  EXPECT_EQ(mgr->AttributeOwner(ammo), pistol);
  EXPECT_STREQ(mgr->AttributeName(ammo), "Ammo");
  EXPECT_EQ(mgr->ValueCount(ammo), 2u);
  EXPECT_EQ(mgr->AttributeType(ammo), uint32_t(eDatabaseValueType_Int32));
  EXPECT_EQ(mgr->AttributeTag(ammo), 7u);
  mgr->UnloadDatabase(db);
}

// A getter returns a stored value only when the attribute's type matches and the index is below
// the value count. Otherwise it returns the fallback unchanged.
TEST_F(DatabaseMgrTest, TypedGettersReadTheirTypeAndOtherwiseGiveTheFallback) {
  DatabaseNode* db = Load("Getters", Sample());
  ASSERT_NE(db, nullptr);
  auto attr = [&](const char* name) { return mgr->LookupAttributeByPath(db, "Arms", "Pistol", name); };
  // Ammo holds {12, 24}, so index 1 reads 24 and index 2 is past the count.
  EXPECT_EQ(mgr->ValueInt32(attr("Ammo"), 1, -1), 24);
  EXPECT_EQ(mgr->ValueInt32(attr("Ammo"), 2, -1), -1);
  EXPECT_EQ(mgr->ValueInt32(attr("Speed"), 0, -1), -1);  // never converted
  // The word 0x40000000 is the IEEE-754 bit pattern of 2.0f.
  EXPECT_EQ(mgr->ValueFloat(attr("Speed"), 0, 0), 2.0f);
  EXPECT_EQ(mgr->ValueFloat(attr("Ammo"), 0, 9.5f), 9.5f);
  EXPECT_FALSE(mgr->ValueBool(attr("Flag"), 0, true));  // word 0x100: low byte 0
  EXPECT_TRUE(mgr->ValueBool(attr("Flag"), 1, false));
  EXPECT_STREQ(mgr->ValueString(attr("Label"), 0, nullptr), "text");
  // Title is a wide string, so the narrow getter ignores it and returns the fallback.
  EXPECT_STREQ(mgr->ValueString(attr("Title"), 0, "fb"), "fb");
  EXPECT_EQ(std::u16string(mgr->ValueWideString(attr("Title"), 0, nullptr)), u"wide");
  const Vector2 uv = mgr->ValueVector2(attr("UV"), 0, Vector2{});
  const Vector3 pos = mgr->ValueVector3(attr("Pos"), 0, Vector3{});
  const Vector4 quat = mgr->ValueVector4(attr("Quat"), 0, Vector4{});
  // UV reads the floats 1 and 2 from the shared run, so x + y = 3.
  EXPECT_EQ(uv.x + uv.y, 3);
  EXPECT_EQ(pos.z, 3);
  EXPECT_EQ(quat.w, 4);
  // A Vector4 attribute is not cut down to a Vector3; the fallback {7, 8, 9} comes back whole.
  EXPECT_EQ(mgr->ValueVector3(attr("Quat"), 0, Vector3{7, 8, 9}).x, 7);
  Vector2 markerStorage{};
  // A distinct non-null address, so the tests can tell the fallback apart from a resolved or null
  // link.
  RecordNode* marker = reinterpret_cast<RecordNode*>(&markerStorage);
  EXPECT_EQ(mgr->ValueRecord(attr("Link"), 0, marker), mgr->LookupRecordByPath(db, "Beasts", "Wolf"));
  EXPECT_EQ(mgr->ValueRecord(attr("Link"), 1, marker), nullptr);  // a null link is not the fallback
  EXPECT_EQ(mgr->ValueRecord(attr("Link"), 2, marker), marker);
  mgr->UnloadDatabase(db);
}

// After the first exchange, each database reads the other's values. One's Label word now points at
// the string "two" and its Ammo holds 2. A second exchange restores both.
TEST_F(DatabaseMgrTest, ExchangeSwapsValueWordsAndSwapsBack) {
  DatabaseNode* one = Load("ExOne", Sample("one", 1, "Axe"));
  DatabaseNode* two = Load("ExTwo", Sample("two", 2, "Axe"));
  ASSERT_TRUE(one && two);
  auto label = [&](DatabaseNode* db) {
    return std::string(mgr->ValueString(mgr->LookupAttributeByPath(db, "Arms", "Pistol", "Label"), 0, ""));
  };
  auto ammo = [&](DatabaseNode* db) {
    return mgr->ValueInt32(mgr->LookupAttributeByPath(db, "Arms", "Pistol", "Ammo"), 0, 0);
  };
  ASSERT_TRUE(mgr->ExchangeValues(one, two));
  EXPECT_EQ(label(one), "two");
  EXPECT_EQ(ammo(one), 2);
  EXPECT_EQ(label(two), "one");
  ASSERT_TRUE(mgr->ExchangeValues(one, two));
  EXPECT_EQ(label(one), "one");
  EXPECT_EQ(ammo(two), 2);
  mgr->UnloadDatabase(one);
  mgr->UnloadDatabase(two);
}

// Exchange walks the attributes in order and swaps as it goes. It stops and returns false at the
// first attribute that has no counterpart or a different value count, and it does not undo the
// swaps before that point.
TEST_F(DatabaseMgrTest, ExchangeStopsAtTheFirstMissingCounterpartKeepingEarlierSwaps) {
  auto make = [](std::vector<TestAttribute> attributes) {
    return PackedTestFile().Make({{"c", {{"r", attributes}}}});
  };
  using T = TestAttribute;
  const auto I = eDatabaseValueType_Int32;
  DatabaseNode* first = Load("PartA", make({T{"a", I, {1}}, T{"b", I, {2}}, T{"c", I, {3}}}));
  DatabaseNode* missing = Load("PartB", make({T{"a", I, {10}}, T{"c", I, {30}}}));
  DatabaseNode* counts = Load("PartC", make({T{"a", I, {10}}, T{"b", I, {20, 21}}, T{"c", I, {30}}}));
  ASSERT_TRUE(first && missing && counts);
  auto value = [&](DatabaseNode* db, const char* name) {
    return mgr->ValueInt32(mgr->LookupAttributeByPath(db, "c", "r", name), 0, -1);
  };
  // a is swapped (first.a becomes 10), then b has no counterpart in missing, so c is left as it
  // was: first.c stays 3 and missing.c stays 30.
  EXPECT_FALSE(mgr->ExchangeValues(first, missing));
  EXPECT_EQ(value(first, "a"), 10);
  EXPECT_EQ(value(first, "c"), 3);
  EXPECT_EQ(value(missing, "c"), 30);
  // a is swapped again (10 against 10), then b's counts differ, so first.b keeps 2.
  EXPECT_FALSE(mgr->ExchangeValues(first, counts));  // "b" has 1 value against 2
  EXPECT_EQ(value(first, "a"), 10);
  EXPECT_EQ(value(counts, "a"), 10);
  EXPECT_EQ(value(first, "b"), 2);
  for (DatabaseNode* db : {first, missing, counts})
    mgr->UnloadDatabase(db);
}

}  // namespace
}  // namespace tabulon::test
