// The packed loader on hand-built files: header checks, the exact image layout, value words,
// links, and name lookup in the case-insensitive order.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <vector>

#include <memory>

#include "PackedLoader.h"
#include "PackedTestFile.h"
#include "TestStreams.h"

namespace tabulon::test {
namespace {

// Freeing through unique_ptr releases the image even when an ASSERT leaves the test early.
struct ImageDeleter {
  void operator()(DatabaseNode* database) const { FreeDatabaseImage(database); }
};
using Image = std::unique_ptr<DatabaseNode, ImageDeleter>;

Image Load(const std::string& bytes, const char* name = "db") {
  MemoryInStream stream(bytes);
  return Image(LoadPackedImage(name, &stream));
}

// A wrong magic or any version other than 3 is rejected after the single header read, before any
// of the body is read.
TEST(PackedLoader, RejectsForeignHeadersAfterReadingOnlyTheHeader) {
  const std::string good = PackedTestFile().Make({{"c", {}}});
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {{"magic", kMagicAt, 0x4E4C5555}, {"version 2", kVersionAt, 2}, {"version 4", kVersionAt, 4}};
  for (const Case& c : cases) {
    std::string bytes = good;
    PatchU32(bytes, c.at, c.value);
    MemoryInStream stream(bytes);
    EXPECT_EQ(LoadPackedImage("db", &stream), nullptr) << c.what;
    EXPECT_EQ(stream.reads, 1) << c.what;
  }
  // The header is 28 bytes (magic plus six words), so 27 bytes is one short.
  MemoryInStream shortHeader(good.substr(0, 27));
  EXPECT_EQ(LoadPackedImage("db", &shortHeader), nullptr);
  MemoryInStream stream(good);
  EXPECT_EQ(LoadPackedImage(nullptr, &stream), nullptr);
}

// The loader alone does not register the image, so its reference count stays 0. The block holds
// the data first, then the node at the next kNodeAlignment boundary, then the name right after the
// node.
TEST(PackedLoader, EmptyDatabaseHoldsDataNodeAndName) {
  PackedTestFile file;
  file.AddString("pad");
  Image db = Load(file.Make({}), "Empty");
  ASSERT_TRUE(db);
  EXPECT_EQ(db->categoryCount, 0u);
  EXPECT_EQ(db->referenceCount, 0);
  EXPECT_STREQ(db->name, "Empty");
  char* block = static_cast<char*>(db->storage);
  const size_t nodeAt = ImageCarver::AlignUp(4, ImageCarver::kNodeAlignment);
  EXPECT_EQ(reinterpret_cast<char*>(db.get()), block + nodeAt);
  EXPECT_EQ(db->name, block + nodeAt + sizeof(DatabaseNode));
  // Data size 4, no nodes, name length 5. On a 32-bit build that is 4 data bytes, a 20-byte node
  // and 6 name bytes including the NUL. On a 64-bit build the data and the name take 8 bytes each.
  EXPECT_EQ(PackedImageSize({4, 0, 0, 0, 0}, 5),
            sizeof(void*) == 4 ? 4u + 20 + 6 : 8u + sizeof(DatabaseNode) + 8);
}

// Carving order: category array, first category's records, first record's attributes, their
// value arrays, next record's attributes, ..., next category's records.
TEST(PackedLoader, CarvesNodeArraysDepthFirstAfterTheName) {
  PackedTestFile file;
  Image db = Load(file.Make({{"a",
                              {{"r1", {{"x", eDatabaseValueType_Int32, {1, 2}}, {"y", eDatabaseValueType_Int32, {3}}}},
                               {"r2", {{"z", eDatabaseValueType_Empty, {}}}}}},
                             {"b", {{"r3", {}}}}}),
                  "abc");
  ASSERT_TRUE(db);
  auto at = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
  const size_t align = ImageCarver::kNodeAlignment;
  auto up = [align](uintptr_t p) { return (p + align - 1) / align * align; };
  CategoryNode* cats = db->categories;
  // The name "abc" plus its NUL takes 4 bytes, and the category array starts at the next aligned
  // address after it.
  EXPECT_EQ(at(cats), up(at(db->name) + 4));
  RecordNode* recsA = cats[0].records;
  EXPECT_EQ(at(recsA), at(cats + 2));
  AttributeNode* attrsR1 = recsA[0].attributes;
  EXPECT_EQ(at(attrsR1), at(recsA + 2));
  EXPECT_EQ(at(attrsR1[0].values), at(attrsR1 + 2));
  EXPECT_EQ(at(attrsR1[1].values), at(attrsR1[0].values + 2));
  // r2's attributes follow y's single value directly, and b's records follow z's attribute, since
  // z has no values.
  EXPECT_EQ(at(recsA[1].attributes), at(attrsR1[1].values + 1));
  EXPECT_EQ(at(cats[1].records), at(recsA[1].attributes + 1));
  // The totals are the data size, 2 categories, 3 records, 3 attributes and 3 values, with a name
  // of length 3. The last record must end exactly at the end of the block.
  const uint64_t size = PackedImageSize({file.DataSize(), 2, 3, 3, 3}, 3);
  EXPECT_EQ(at(cats[1].records + 1), at(db->storage) + size);
  if (sizeof(void*) == 4) {
    // On 32-bit builds: data, a 20-byte database node, 4 name bytes, 8 nodes of 16 bytes (2
    // categories, 3 records, 3 attributes) and 3 four-byte values.
    EXPECT_EQ(size, file.DataSize() + 20 + 4 + 16 * 8 + 4 * 3);
  }

  EXPECT_EQ(cats[1].owner, db.get());
  EXPECT_EQ(recsA[1].owner, &cats[0]);
  EXPECT_EQ(attrsR1[1].owner, &recsA[0]);
  EXPECT_STREQ(attrsR1[1].name, "y");
  EXPECT_EQ(recsA[1].attributes[0].valueCount, 0);
}

// Bool, Float and Int32 words are kept raw. String, wide string and vector words become the block
// address plus their offset. The Empty attribute reads 0, and its tag and value count are kept.
TEST(PackedLoader, RelocatesOffsetTypesOnly) {
  PackedTestFile file;
  const uint32_t text = file.AddString("hello");
  const uint32_t wide = file.AddWide(u"wide");
  const uint32_t v4 = file.AddFloats({1, 2, 3, 4});
  Image db = Load(file.Make({{"c",
                              {{"r",
                                {{"a1", eDatabaseValueType_Bool, {0x101}},
                                 {"a2", eDatabaseValueType_Float, {0x3F800000}},
                                 {"a3", eDatabaseValueType_Int32, {0xFFFFFFFE}},
                                 {"a4", eDatabaseValueType_String, {text}},
                                 {"a5", eDatabaseValueType_WideString, {wide}},
                                 {"a6", eDatabaseValueType_Vector2, {v4}},
                                 {"a7", eDatabaseValueType_Vector3, {v4}},
                                 {"a8", eDatabaseValueType_Vector4, {v4}},
                                 {"a9", eDatabaseValueType_Empty, {0, 0}, 200}}}}}}));
  ASSERT_TRUE(db);
  AttributeNode* a = db->categories[0].records[0].attributes;
  const uintptr_t block = reinterpret_cast<uintptr_t>(db->storage);
  const uintptr_t expected[] = {0x101, 0x3F800000, 0xFFFFFFFE, block + text, block + wide,
                                block + v4, block + v4, block + v4, 0};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(a[i].type, i < 8 ? i + 1 : 10);
    EXPECT_EQ(a[i].values[0], expected[i]) << "type " << i + 1;
  }
  EXPECT_EQ(a[8].tag, 200);
  EXPECT_EQ(a[8].valueCount, 2);
}

// A link word holds the category in its high half and the record in its low half. 0x00010002 is
// c1/r2, and 0 is c0/r0, the record holding the link. The null word, record 3 of three, category 2
// of two and record 0xFFFF all become 0.
TEST(PackedLoader, ResolvesLinksWithinBoundsAndNullsTheRest) {
  std::vector<TestRecord> three = {{"r0", {}}, {"r1", {}}, {"r2", {}}};
  Image db = Load(PackedTestFile().Make(
      {{"c0", {{"links", {{"l", eDatabaseValueType_RecordLink,
                           {0x00010002, 0x00000000, 0xFFFFFFFF, 0x00010003, 0x00020000, 0x0001FFFF}}}}}},
       {"c1", three}}));
  ASSERT_TRUE(db);
  const ValueSlot* links = db->categories[0].records[0].attributes[0].values;
  EXPECT_EQ(links[0], reinterpret_cast<ValueSlot>(&db->categories[1].records[2]));
  EXPECT_EQ(links[1], reinterpret_cast<ValueSlot>(&db->categories[0].records[0]));
  for (int i = 2; i < 6; ++i)
    EXPECT_EQ(links[i], 0u) << i;
}

// Loading the same bytes twice gives two separate images, each holding its own name.
TEST(PackedLoader, SameFileUnderTwoNamesGivesTwoImages) {
  const std::string bytes = PackedTestFile().Make({{"c", {}}});
  Image first = Load(bytes, "First");
  Image second = Load(bytes, "Second");
  ASSERT_TRUE(first && second);
  EXPECT_STREQ(first->name, "First");
  EXPECT_STREQ(second->name, "Second");
  EXPECT_STREQ(first->categories[0].name, "c");
}

// 2000 records need many read pieces. The loader must stop at the database's end, leaving the
// stream at bytes.size() with the trailing bytes unread.
TEST(PackedLoader, ReadsExactlyTheDatabaseFromALongerStream) {
  std::vector<TestRecord> records;
  for (int r = 0; r < 2000; ++r)  // a tree larger than one read chunk
    records.push_back({"r" + std::to_string(10000 + r), {{"a", eDatabaseValueType_Int32, {1, 2, 3}}}});
  const std::string bytes = PackedTestFile().Make({{"c", records}});
  MemoryInStream stream(bytes + "TRAILING DATA");
  Image db(LoadPackedImage("db", &stream));
  ASSERT_TRUE(db);
  EXPECT_EQ(stream.GetPosition(), int64_t(bytes.size()));
  EXPECT_EQ(db->categories[0].recordCount, 2000u);
  EXPECT_EQ(db->categories[0].records[1999].attributes[0].values[2], 3u);
}

// Only ASCII letters fold to lower case; all other bytes compare as unsigned values.
TEST(NameOrder, FoldsAsciiLettersAndComparesBytesUnsigned) {
  EXPECT_EQ(CompareNames("ABC", "abc"), 0);
  EXPECT_LT(CompareNames("ab", "abc"), 0);
  EXPECT_LT(CompareNames("b_x", "BA"), 0);   // '_' lies between the upper and lower case letters
  EXPECT_GT(CompareNames("bZ", "b_"), 0);    // 'Z' folds to 'z', after '_'
  EXPECT_LT(CompareNames("z", "\xE9"), 0);   // bytes above 0x7F are unsigned and not folded
  EXPECT_LT(CompareNames("\xC9", "\xE9"), 0);
}

#if defined(VORN_WORDWISE_NAMES)
// The word-at-a-time comparison must order exactly as the byte loop, also for names that end
// right before a page end (where it falls back) and for names that differ only in letter case.
TEST(NameOrder, WordwiseComparisonAgreesWithTheByteLoopNearPageEnds) {
  const char* names[] = {"",         "a",         "A",         "ab",        "aB",        "abcdefgh", "ABCDEFGH",
                         "abcdefgh_", "abcdefghI", "abcdefghi", "abcdefgz", "b_x",       "BA",       "bZ",
                         "b_",       "\xE9",      "\xC9t",      "Ability_1", "ABILITY_10", "ability_2"};
  constexpr size_t kPage = 4096;
  std::vector<char> memory(3 * kPage);
  // page is the first 4096-byte boundary after the start of memory, so two full pages follow it
  // inside the vector.
  char* page = memory.data() + (kPage - reinterpret_cast<uintptr_t>(memory.data()) % kPage);
  for (const char* x : names) {
    for (const char* y : names) {
      const size_t lx = std::strlen(x) + 1, ly = std::strlen(y) + 1;
      // Each name placed so that it ends at every distance from 0 to 11 bytes before a page end.
      for (size_t gap = 0; gap < 12; ++gap) {
        // a ends gap bytes before the first page end, and b ends 11 - gap bytes before the second,
        // so both ends are covered at every distance.
        char* a = page + kPage - lx - gap;
        char* b = page + 2 * kPage - ly - (11 - gap);
        std::memcpy(a, x, lx);
        std::memcpy(b, y, ly);
        const int expected = CompareNames(x, y);
        EXPECT_EQ(expected, CompareNamesWordwise(a, b)) << '"' << x << "\" vs \"" << y << "\" gap " << gap;
        // Swapping the arguments must negate the result exactly, not only its sign.
        EXPECT_EQ(-expected, CompareNamesWordwise(b, a)) << '"' << y << "\" vs \"" << x << "\" gap " << gap;
      }
    }
  }
}
#endif

TEST(NameOrder, BinarySearchFindsEveryNameInAnyCaseAndNothingElse) {
  // The names are listed in CompareNames order, because FindChild relies on that order for its
  // binary search.
  const char* sorted[] = {"", "Alpha", "alphabet", "B", "b_x", "Ba", "bZ", "c1", "C10", "c2", "\xE9t\xE9"};
  std::vector<TestCategory> categories;
  for (const char* name : sorted)
    categories.push_back({name, {}});
  Image db = Load(PackedTestFile().Make(categories));
  ASSERT_TRUE(db);
  for (uint32_t i = 0; i < std::size(sorted); ++i) {
    // The upper-cased query must still find the same index; toupper leaves the byte 0xE9 as it is.
    std::string upper = sorted[i];
    for (char& ch : upper)
      ch = char(toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(FindChild(db->categories, db->categoryCount, upper.c_str()), &db->categories[i]) << sorted[i];
  }
  // Prefixes, extensions and near neighbours of stored names must all miss.
  for (const char* missing : {"alph", "alphabets", "b_", "bz_", "c", "c100", "zz"})
    EXPECT_EQ(FindChild(db->categories, db->categoryCount, missing), nullptr) << missing;
  // A null name and a zero count both give null without a search.
  EXPECT_EQ(FindChild(db->categories, db->categoryCount, static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(FindChild(db->categories, 0, "Alpha"), nullptr);
}

}  // namespace
}  // namespace tabulon::test
