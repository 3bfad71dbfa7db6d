// The packed serializer: files compared byte for byte with ones composed here, failure paths, and
// the in-memory build against write-then-load.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "CreatorDatabase.h"
#include "DatabaseImage.h"
#include "PackedLoader.h"
#include "Tabulon.h"
#include "TestStreams.h"

namespace tabulon::test {
namespace {

// Appends each word as four bytes, lowest byte first, whatever the host's byte order. For example,
// U32s({1}) gives "\x01\0\0\0".
std::string U32s(std::initializer_list<uint32_t> words) {
  std::string out;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i)
      out.push_back(char((w >> (8 * i)) & 0xFF));
  return out;
}

// Each float goes out as its raw bit pattern, so a NaN and -0.0 keep their exact bits.
std::string Floats(std::initializer_list<float> floats) {
  std::string out;
  for (float f : floats) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    out += U32s({bits});
  }
  return out;
}

// The explicit length keeps the embedded NUL padding. Built from the pointer alone, the string
// would stop at the first NUL.
std::string Bytes(const char* text, size_t n) { return std::string(text, n); }

// Composes a whole file: the four-byte tag, six header words (version 3, data size, then the
// category, record, attribute and value totals), the data pool, then the tree words. The header is
// 28 bytes, so the pool starts at offset 28.
std::string PackedFile(const std::string& data, uint32_t categories, uint32_t records, uint32_t attributes,
                       uint32_t values, std::initializer_list<uint32_t> tree) {
  return "TULN" + U32s({3, uint32_t(data.size()), categories, records, attributes, values}) + data + U32s(tree);
}

class SerializerTest : public ::testing::Test {
 protected:
  void TearDown() override { creator->DeleteCreatorDatabase(db); }
  std::string Write() {
    MemoryOutStream out;
    EXPECT_TRUE(creator->WriteCreatorDatabase(db, &out));
    return out.Bytes();
  }
  // Each call adds a fresh category holding one record named "r". Here the count comes before the
  // tag, the reverse of AddAttribute's order.
  CreatorAttribute* Attribute(const char* category, const char* name, uint8_t type, uint32_t count, uint8_t tag = 0) {
    return creator->AddAttribute(creator->AddRecord(creator->AddCategory(db, category, 0), "r"), name, type, tag, count);
  }
  IDatabaseCreatorMgr* creator = GetIDatabaseCreatorMgr();
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  CreatorDatabase* db = creator->NewCreatorDatabase();
};

TEST_F(SerializerTest, EmptyDatabaseIsHeaderAndOneZeroWord) {
  // The file has no data and a one-word tree, the zero category count, making 28 header bytes plus
  // 4.
  EXPECT_EQ(Write(), PackedFile("", 0, 0, 0, 0, {0}));
  EXPECT_EQ(Write().size(), 32u);
}

TEST_F(SerializerTest, OneLetterCategory) {
  creator->AddCategory(db, "a", 0);
  // Names end in NUL and are padded to four bytes. The tree is the count 1, then the category's
  // name offset 0 and its record count 0.
  EXPECT_EQ(Write(), PackedFile(Bytes("a\0\0\0", 4), 1, 0, 0, 0, {1, 0, 0}));
}

TEST_F(SerializerTest, StringValuesShareThePoolWithNamesCaseSensitively) {
  CreatorAttribute* a = Attribute("C", "Name", eDatabaseValueType_String, 4, 9);
  creator->PutString(a, 0, "Name");
  creator->PutString(a, 1, "name");
  creator->PutString(a, 3, "was set");
  creator->PutString(a, 3, nullptr);  // cleared again: written as the empty string
  // Pool offsets: "C" at 0, "r" at 4, "Name" at 8 (four letters plus NUL, padded to 8), "name" at
  // 16, and the empty string at 24.
  const std::string data = Bytes("C\0\0\0R\0\0\0Name\0\0\0\0name\0\0\0\0\0\0\0\0", 28);
  // The tree reads: one category (name 0, one record), the record (name 4, one attribute), the
  // attribute (name 8, type 4, tag 9, count 4), then values 8, 16, 24, 24. Value 0 reuses the
  // attribute's own name, and the unset value 2 and the cleared value 3 share the one empty
  // string.
  const std::string expected = PackedFile(data, 1, 1, 1, 4, {1, 0, 1, 4, 1, 8, 4, 9, 4, 8, 16, 24, 24});
  // The record is called "r", not "R".
  std::string fixed = expected;
  fixed[28 + 4] = 'r';
  EXPECT_EQ(Write(), fixed);
}

TEST_F(SerializerTest, VectorsPoolByFloatEqualityExceptNaN) {
  CreatorRecord* r = creator->AddRecord(creator->AddCategory(db, "V", 0), "r");
  CreatorAttribute* b = creator->AddAttribute(r, "b", eDatabaseValueType_Vector3, 0, 2);
  CreatorAttribute* a = creator->AddAttribute(r, "a", eDatabaseValueType_Vector3, 0, 2);
  CreatorAttribute* n = creator->AddAttribute(r, "n", eDatabaseValueType_Vector2, 0, 2);
  const float v123[3] = {1, 2, 3}, minusZero[3] = {-0.0f, 0, 0};
  const float nan[2] = {std::numeric_limits<float>::quiet_NaN(), 1};
  creator->PutVector3(a, 0, v123);  // a[1] stays (0, 0, 0)
  creator->PutVector3(b, 0, v123);
  creator->PutVector3(b, 1, minusZero);
  creator->PutVector2(n, 0, nan);
  creator->PutVector2(n, 1, nan);
  // The pool fills in tree order after sorting: a's name, a's two vectors, b's name, n's name, n's
  // vectors. b adds no vector data because (1,2,3) matches and -0.0 compares equal to 0. Each NaN
  // vector gets its own copy because NaN never equals itself.
  const std::string data = Bytes("V\0\0\0r\0\0\0a\0\0\0", 12) + Floats({1, 2, 3}) + Floats({0, 0, 0}) +
                           Bytes("b\0\0\0", 4) + Bytes("n\0\0\0", 4) + Floats({nan[0], 1}) + Floats({nan[0], 1});
  // Attributes a, b and n have types 7, 7 and 6 with count 2 each. a and b both point at 12 and
  // 24, and n points at 44 and 52, making six values in all.
  EXPECT_EQ(Write(), PackedFile(data, 1, 1, 3, 6,
                                {1, 0, 1, 4, 3, 8, 7, 0, 2, 12, 24, 36, 7, 0, 2, 12, 24, 40, 6, 0, 2, 44, 52}));
}

TEST_F(SerializerTest, WideStringsArePaddedToFourBytes) {
  CreatorAttribute* w = Attribute("W", "w", eDatabaseValueType_WideString, 3);
  creator->PutWideString(w, 0, u"x");
  creator->PutWideString(w, 1, u"xy");
  // u"x" is two bytes plus a two-byte terminator, exactly 4. u"xy" needs 6 bytes and is padded to
  // 8. The empty string's two-byte terminator is padded to 4.
  const std::string data = Bytes("W\0\0\0r\0\0\0w\0\0\0", 12) + Bytes("x\0\0\0", 4) + Bytes("x\0y\0\0\0\0\0", 8) +
                           Bytes("\0\0\0\0", 4);  // the unset value: an empty wide string
  EXPECT_EQ(Write(), PackedFile(data, 1, 1, 1, 3, {1, 0, 1, 4, 1, 8, 5, 0, 3, 12, 16, 24}));
}

TEST_F(SerializerTest, ScalarsLinksAndEmptyValues) {
  CreatorRecord* r = creator->AddRecord(creator->AddCategory(db, "S", 0), "r");
  CreatorAttribute* b = creator->AddAttribute(r, "b", eDatabaseValueType_Bool, 0, 2);
  CreatorAttribute* f = creator->AddAttribute(r, "f", eDatabaseValueType_Float, 0, 1);
  CreatorAttribute* i = creator->AddAttribute(r, "i", eDatabaseValueType_Int32, 0, 1);
  CreatorAttribute* l = creator->AddAttribute(r, "l", eDatabaseValueType_RecordLink, 0, 2);
  creator->AddAttribute(r, "z", eDatabaseValueType_Empty, 7, 3);
  // A bool set with 0x101 is written as 1.
  creator->PutBool(b, 0, 0x101);
  creator->PutFloat(f, 0, 1.0f);
  creator->PutInt32(i, 0, -2);
  creator->PutRecord(l, 1, r);
  const std::string data = Bytes("S\0\0\0r\0\0\0b\0\0\0f\0\0\0i\0\0\0l\0\0\0z\0\0\0", 28);
  // Each attribute is written as name, type, tag, count, then its values. b is 1, then 0 for the
  // unset slot. f is the float's bits, and i is -2 as an unsigned word. l is all ones for the
  // unset link, then 0 for r itself (category 0, record 0). z keeps tag 7, and its three Empty
  // values are zero words.
  EXPECT_EQ(Write(), PackedFile(data, 1, 1, 5, 9,
                                {1, 0, 1, 4, 5, 8, 1, 0, 2, 1, 0, 12, 2, 0, 1, 0x3F800000, 16, 3, 0, 1, 0xFFFFFFFE,
                                 20, 9, 0, 2, 0xFFFFFFFF, 0, 24, 10, 7, 3, 0, 0, 0}));
}

TEST_F(SerializerTest, UnknownTypeFailsAfterPartialOutputAndBuildsNothing) {
  // The serializer does not know type 11, though AddAttribute accepts it.
  Attribute("c", "bad", 11, 1);
  MemoryOutStream out;
  EXPECT_FALSE(creator->WriteCreatorDatabase(db, &out));
  // Output stops after the pooled names. The header is present with a data size of 0, and no tree
  // follows.
  EXPECT_EQ(out.Bytes(), "TULN" + U32s({3, 0, 1, 1, 1, 1}) + Bytes("c\0\0\0r\0\0\0bad\0", 12));
  // The in-memory build refuses the same database and registers nothing under the name.
  EXPECT_EQ(mgr->BuildDatabase(db, "UnknownType"), nullptr);
  EXPECT_EQ(mgr->LookupDatabase("UnknownType"), nullptr);
  EXPECT_NE(creator->AddCategory(db, "still editable", 0), nullptr);
}

TEST_F(SerializerTest, StreamThatIsNotGoodGetsNoOtherCall) {
  creator->AddCategory(db, "c", 0);
  MemoryOutStream out;
  // The writer asks good() once up front, and on failure it returns false before any write or
  // other stream call.
  out.good = false;
  EXPECT_FALSE(creator->WriteCreatorDatabase(db, &out));
  EXPECT_EQ(out.goodCalls, 1);
  EXPECT_EQ(out.writeCalls + out.otherCalls, 0);
}

TEST_F(SerializerTest, WritingAgainAfterEditingSortsTheNewParts) {
  creator->AddCategory(db, "m", 0);
  const std::string first = Write();
  creator->AddCategory(db, "b", 0);
  const std::string second = Write();
  EXPECT_EQ(first, PackedFile(Bytes("m\0\0\0", 4), 1, 0, 0, 0, {1, 0, 0}));
  // The second write sorts the category added after the first write to the front. b's name takes
  // offset 0 and m's name moves to 4.
  EXPECT_EQ(second, PackedFile(Bytes("b\0\0\0m\0\0\0", 8), 2, 0, 0, 0, {2, 0, 0, 4, 0}));
}

// Every type, links, shared items and a second category, for the build/load comparison.
void FillMixed(IDatabaseCreatorMgr* creator, CreatorDatabase* db) {
  CreatorCategory* items = creator->AddCategory(db, "Items", 0);
  CreatorCategory* arms = creator->AddCategory(db, "Arms", 0);
  CreatorRecord* knife = creator->AddRecord(arms, "Knife");
  CreatorRecord* axe = creator->AddRecord(arms, "axe");
  // Three records in two categories each get one attribute of every type from 1 to 10, plus one
  // with no values. Label[1] and Next[1] stay unset; Knife and Rope link to axe, and axe links to
  // Knife.
  for (CreatorRecord* r : {knife, axe, creator->AddRecord(items, "Rope")}) {
    const float v[4] = {0.5f, -1, 2, 8};
    creator->PutBool(creator->AddAttribute(r, "Flag", 1, 1, 2), 1, 1);
    creator->PutFloat(creator->AddAttribute(r, "Weight", 2, 0, 1), 0, 2.25f);
    creator->PutInt32(creator->AddAttribute(r, "Cost", 3, 5, 1), 0, -40);
    CreatorAttribute* label = creator->AddAttribute(r, "Label", 4, 0, 2);
    creator->PutString(label, 0, r->name.c_str());
    creator->PutWideString(creator->AddAttribute(r, "Title", 5, 0, 1), 0, u"titl\u00e9");
    creator->PutVector2(creator->AddAttribute(r, "UV", 6, 0, 1), 0, v);
    creator->PutVector3(creator->AddAttribute(r, "Pos", 7, 0, 1), 0, v);
    creator->PutVector4(creator->AddAttribute(r, "Rot", 8, 0, 1), 0, v);
    CreatorAttribute* link = creator->AddAttribute(r, "Next", 9, 0, 2);
    creator->PutRecord(link, 0, r == axe ? knife : axe);
    creator->AddAttribute(r, "Nothing", 10, 0, 2);
    creator->AddAttribute(r, "NoValues", 3, 0, 0);
  }
}

// Every node, slot and data byte of the two images at the same offsets from their blocks, with
// the same contents (addresses compared as offsets).
void ExpectSameImage(IDatabaseMgr* mgr, DatabaseNode* built, DatabaseNode* loaded, const std::string& file) {
  // Each image lives in one block, so positions are compared as offsets from the start of its
  // storage, not as addresses.
  const char* builtBlock = static_cast<const char*>(built->storage);
  const char* loadedBlock = static_cast<const char*>(loaded->storage);
  auto offset = [](const void* p, const char* block) { return static_cast<const char*>(p) - block; };
  ASSERT_EQ(offset(built, builtBlock), offset(loaded, loadedBlock));
  uint32_t dataSize;
  std::memcpy(&dataSize, &file[8], 4);
  // The pool size comes from the file header at byte 8, and that many leading bytes must match in
  // both blocks.
  EXPECT_EQ(std::memcmp(builtBlock, loadedBlock, dataSize), 0);

  ASSERT_EQ(mgr->CategoryCount(built), mgr->CategoryCount(loaded));
  for (uint32_t c = 0; c < mgr->CategoryCount(built); ++c) {
    CategoryNode* bc = mgr->CategoryAt(built, c);
    CategoryNode* lc = mgr->CategoryAt(loaded, c);
    EXPECT_EQ(offset(bc, builtBlock), offset(lc, loadedBlock));
    EXPECT_STREQ(mgr->CategoryName(bc), mgr->CategoryName(lc));
    ASSERT_EQ(mgr->RecordCount(bc), mgr->RecordCount(lc));
    for (uint32_t r = 0; r < mgr->RecordCount(bc); ++r) {
      RecordNode* br = mgr->RecordAt(bc, r);
      RecordNode* lr = mgr->RecordAt(lc, r);
      EXPECT_EQ(offset(br->attributes, builtBlock), offset(lr->attributes, loadedBlock));
      EXPECT_EQ(mgr->RecordOwner(lr), lc);
      EXPECT_STREQ(mgr->RecordName(br), mgr->RecordName(lr));
      ASSERT_EQ(mgr->AttributeCount(br), mgr->AttributeCount(lr));
      for (uint32_t a = 0; a < mgr->AttributeCount(br); ++a) {
        AttributeNode* ba = mgr->AttributeAt(br, a);
        AttributeNode* la = mgr->AttributeAt(lr, a);
        EXPECT_EQ(offset(ba->values, builtBlock), offset(la->values, loadedBlock));
        EXPECT_EQ(mgr->AttributeOwner(la), lr);
        EXPECT_STREQ(mgr->AttributeName(ba), mgr->AttributeName(la));
        EXPECT_EQ(mgr->AttributeType(ba), mgr->AttributeType(la));
        EXPECT_EQ(mgr->AttributeTag(ba), mgr->AttributeTag(la));
        ASSERT_EQ(mgr->ValueCount(ba), mgr->ValueCount(la));
        for (uint32_t v = 0; v < mgr->ValueCount(ba); ++v) {
          const ValueSlot bs = ba->values[v], ls = la->values[v];
          // Slots of the offset types and of links hold addresses inside the block, or null. Null
          // maps to -1 so it cannot equal a real offset. Other slots hold the value itself and
          // must match exactly.
          if (IsOffsetType(ba->type) || ba->type == eDatabaseValueType_RecordLink)
            ASSERT_EQ(bs ? offset(reinterpret_cast<void*>(bs), builtBlock) : -1,
                      ls ? offset(reinterpret_cast<void*>(ls), loadedBlock) : -1);
          else
            ASSERT_EQ(bs, ls);
        }
      }
    }
  }
}

TEST_F(SerializerTest, BuildGivesTheImageThatWriteThenLoadGives) {
  FillMixed(creator, db);
  DatabaseNode* built = mgr->BuildDatabase(db, "MixedA");
  const std::string file = Write();
  MemoryInStream in(file);
  DatabaseNode* loaded = mgr->LoadDatabase("MixedB", &in);
  ASSERT_TRUE(built && loaded);  // names of one length, so the blocks line up
  // Building again under a name that differs only in case returns the image already registered.
  // The test then unloads built once and keeps using it; the name is gone only after the second
  // UnloadDatabase.
  EXPECT_EQ(mgr->BuildDatabase(db, "mixeda"), built);  // already registered under that name
  mgr->UnloadDatabase(built);
  ExpectSameImage(mgr, built, loaded, file);
  // Path lookups ignore case, so "arms", "axe" and "next" find Arms, axe and Next.
  EXPECT_STREQ(mgr->RecordName(mgr->ValueRecord(mgr->LookupAttributeByPath(built, "arms", "axe", "next"), 0, nullptr)),
               "Knife");
  // An unset string value reads back as the empty string.
  EXPECT_STREQ(mgr->ValueString(mgr->LookupAttributeByPath(built, "items", "rope", "label"), 1, nullptr), "");
  mgr->UnloadDatabase(built);
  mgr->UnloadDatabase(loaded);
  EXPECT_EQ(mgr->LookupDatabase("MixedA"), nullptr);
}

// A file much larger than the loader's read chunk: records and attributes cut off by a chunk's
// end at every position, attributes larger than a chunk, links backwards, forwards and within the
// category, all loaded as the in-memory build (which sees the whole tree at once) lays them out.
TEST_F(SerializerTest, LoadingInChunksGivesTheImageOfTheWholeTree) {
  std::vector<CreatorRecord*> records;
  char name[32];
  // Six categories of 150 records give 900 records and a file over 200000 bytes.
  for (uint32_t c = 0; c < 6; ++c) {
    std::snprintf(name, sizeof name, "Category%u", c);
    CreatorCategory* category = creator->AddCategory(db, name, 0);
    for (uint32_t r = 0; r < 150; ++r) {
      std::snprintf(name, sizeof name, "Record%03u", r);
      CreatorRecord* record = creator->AddRecord(category, name);
      records.push_back(record);
      // Value counts that vary from record to record shift where chunk ends fall.
      const uint32_t count = 1 + (r * 7 + c) % 13;
      CreatorAttribute* ints = creator->AddAttribute(record, "Ints", eDatabaseValueType_Int32, uint8_t(r), count);
      for (uint32_t v = 0; v < count; ++v)
        creator->PutInt32(ints, v, int32_t(r * 100 + v));
      std::snprintf(name, sizeof name, "label %u/%u", c, r);
      creator->PutString(creator->AddAttribute(record, "Label", eDatabaseValueType_String, 0, 1), 0, name);
      const float v[4] = {float(c), float(r), 0.5f, -2};
      creator->PutVector3(creator->AddAttribute(record, "Pos", eDatabaseValueType_Vector3, 0, 1), 0, v);
      creator->PutWideString(creator->AddAttribute(record, "Title", eDatabaseValueType_WideString, 0, 1), 0,
                             r % 2 ? u"odd" : u"even");
      creator->AddAttribute(record, "Zero", eDatabaseValueType_Float, 0, 0);
      // Records 7, 57 and 107 of each category get this attribute, whose 6000 Int32 values take
      // 24000 bytes of tree words.
      if (r % 50 == 7) {  // 6000 values: more than one chunk by itself
        CreatorAttribute* big = creator->AddAttribute(record, "Big", eDatabaseValueType_Int32, 0, 6000);
        for (uint32_t i = 0; i < 6000; ++i)
          creator->PutInt32(big, i, int32_t(i ^ r));
      }
    }
  }
  // Links to the record 1 place back, 149 ahead and 300 back, wrapping round at the ends.
  for (size_t i = 0; i < records.size(); ++i) {
    CreatorAttribute* link = creator->AddAttribute(records[i], "Links", eDatabaseValueType_RecordLink, 0, 3);
    const size_t n = records.size();
    // For record 0, one back wraps to record 899, Category5's Record149, as checked at the end.
    // 149 ahead stays in the same category only for Record000, and 300 back lands two categories
    // earlier.
    creator->PutRecord(link, 0, records[(i + n - 1) % n]);
    creator->PutRecord(link, 1, records[(i + 149) % n]);
    creator->PutRecord(link, 2, records[(i + n - 300) % n]);
  }
  DatabaseNode* built = mgr->BuildDatabase(db, "ChunksA");
  const std::string file = Write();
  ASSERT_GT(file.size(), 200000u);
  MemoryInStream in(file);
  DatabaseNode* loaded = mgr->LoadDatabase("ChunksB", &in);
  ASSERT_TRUE(built && loaded);
  ExpectSameImage(mgr, built, loaded, file);
  // Small read pieces cut nearly every record, and attributes too.
  for (uint32_t chunk : {64u, 200u, 1000u}) {
    MemoryInStream again(file);
    // The loader's chunk size is set directly, so pieces this small end inside nearly every record
    // and attribute.
    DatabaseNode* pieces = LoadPackedImage("ChunksC", &again, kDefaultMaxImageBytes, chunk);
    ASSERT_TRUE(pieces);
    ExpectSameImage(mgr, built, pieces, file);
    FreeDatabaseImage(pieces);
  }
  AttributeNode* links = mgr->LookupAttributeByPath(loaded, "Category0", "Record000", "Links");
  EXPECT_STREQ(mgr->RecordName(mgr->ValueRecord(links, 0, nullptr)), "Record149");
  EXPECT_STREQ(mgr->CategoryName(mgr->RecordOwner(mgr->ValueRecord(links, 0, nullptr))), "Category5");
  // The last value of a big attribute still reads back correctly after being split across chunk
  // ends.
  EXPECT_EQ(mgr->ValueInt32(mgr->LookupAttributeByPath(loaded, "Category3", "Record057", "Big"), 5999, 0), 5999 ^ 57);
  mgr->UnloadDatabase(built);
  mgr->UnloadDatabase(loaded);
}

}  // namespace
}  // namespace tabulon::test
