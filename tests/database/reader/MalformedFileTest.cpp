// Files that break the packed format: each violation is rejected, and no truncation or random
// mutation of a valid file can make the loader crash, leak or read outside its block (the native
// build runs this under AddressSanitizer).
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "DatabaseMgr.h"
#include "PackedLoader.h"
#include "PackedTestFile.h"
#include "TestStreams.h"

namespace tabulon::test {
namespace {

// A small file with every value type; returns its bytes and where its pieces are.
struct Sample {
  // Size of the file's data block as the builder reports it after Make.
  std::string bytes;
  uint32_t dataSize = 0;
};

// The tweak runs after the data pieces are added and before Make, so a case can rewrite an
// attribute's type, tag or words. Pistol's attributes by index: 0 Ammo, 2 Label, 4 Pos, 5 Quat, 6
// Title.
Sample MakeSample(const std::function<void(PackedTestFile&, std::vector<TestCategory>&)>& tweak = {}) {
  PackedTestFile file;
  const uint32_t text = file.AddString("text");
  const uint32_t wide = file.AddWide(u"wide");
  const uint32_t floats = file.AddFloats({1, 2, 3, 4});
  std::vector<TestCategory> categories = {
      {"Arms",
       {{"Pistol",
         {{"Ammo", eDatabaseValueType_Int32, {12, 24}},
          {"Flag", eDatabaseValueType_Bool, {1}},
          {"Label", eDatabaseValueType_String, {text}},
          {"Link", eDatabaseValueType_RecordLink, {0x00010000, 0xFFFFFFFF}},
          {"Pos", eDatabaseValueType_Vector3, {floats}},
          {"Quat", eDatabaseValueType_Vector4, {floats}},
          {"Title", eDatabaseValueType_WideString, {wide}}}}}},
      {"Beasts", {{"Wolf", {{"Speed", eDatabaseValueType_Float, {0x40000000}}, {"UV", eDatabaseValueType_Vector2, {floats}}}}}}};
  if (tweak)
    tweak(file, categories);
  Sample sample;
  sample.bytes = file.Make(categories);
  sample.dataSize = file.DataSize();
  return sample;
}

// Calls the loader directly, bypassing the manager's registry, so each image is freed with
// FreeDatabaseImage.
DatabaseNode* LoadBytes(const std::string& bytes, uint32_t readChunkBytes = kMaxReadChunkBytes) {
  MemoryInStream stream(bytes);
  return LoadPackedImage("db", &stream, kDefaultMaxImageBytes, readChunkBytes);
}

// Read pieces that cut the sample's records and attributes at many places, and one that holds
// the whole file.
constexpr uint32_t kReadChunks[] = {64, 72, 100, kMaxReadChunkBytes};

// Reads everything reachable through the manager, touching every name and value.
size_t WalkEverything(IDatabaseMgr* mgr, DatabaseNode* db) {
  // Calls every typed getter on every value whatever its type, so both the matching and the
  // fallback paths run on whatever the loader accepted.
  size_t touched = strlen(mgr->DatabaseName(db));
  for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) {
    CategoryNode* category = mgr->CategoryAt(db, c);
    touched += strlen(mgr->CategoryName(category));
    touched += mgr->LookupCategory(db, mgr->CategoryName(category)) == category;  // unsorted names may miss
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
      RecordNode* record = mgr->RecordAt(category, r);
      touched += strlen(mgr->RecordName(record));
      for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
        AttributeNode* attribute = mgr->AttributeAt(record, a);
        touched += strlen(mgr->AttributeName(attribute));
        for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v) {
          touched += size_t(mgr->ValueInt32(attribute, v, 0)) & 1;
          touched += mgr->ValueFloat(attribute, v, 0) > 0;
          touched += mgr->ValueBool(attribute, v, false);
          touched += strlen(mgr->ValueString(attribute, v, ""));
          for (const char16_t* w = mgr->ValueWideString(attribute, v, u""); *w; ++w)
            ++touched;
          touched += mgr->ValueVector4(attribute, v, Vector4{}).w > 0;
          touched += mgr->ValueVector3(attribute, v, Vector3{}).z > 0;
          touched += mgr->ValueVector2(attribute, v, Vector2{}).y > 0;
          // Following a link reads the linked record's name, so a link resolved outside the image
          // would touch bad memory here.
          if (RecordNode* linked = mgr->ValueRecord(attribute, v, nullptr))
            touched += strlen(mgr->RecordName(linked));
        }
      }
    }
  }
  return touched;
}

// Without this check, the rejections below could come from a broken sample rather than from the
// broken bound.
TEST(MalformedFile, SampleItselfLoads) {
  DatabaseNode* db = LoadBytes(MakeSample().bytes);
  ASSERT_NE(db, nullptr);
  EXPECT_GT(WalkEverything(GetIDatabaseMgr(), db), 0u);
  FreeDatabaseImage(db);
}

// Each case breaks one rule in an otherwise valid sample. Valid types are 1 to 10, tags must fit
// below 256, and a count must stay below 65536. String and vector offsets must lie inside the data
// block, wide strings need even offsets, and vectors need 4-byte alignment.
TEST(MalformedFile, EachBrokenBoundIsRejected) {
  using Tweak = std::function<void(PackedTestFile&, std::vector<TestCategory>&)>;
  auto attribute = [](std::vector<TestCategory>& c, size_t i) -> TestAttribute& {
    return c[0].records[0].attributes[i];
  };
  struct Case {
    const char* what;
    Tweak tweak;
  } cases[] = {
      {"type 0", [&](auto&, auto& c) { attribute(c, 0).type = 0; }},
      {"type 11", [&](auto&, auto& c) { attribute(c, 0).type = 11; }},
      {"tag 256", [&](auto&, auto& c) { attribute(c, 0).tag = 256; }},
      {"65536 values", [&](auto&, auto& c) { attribute(c, 0).words.assign(65536, 0); }},
      {"string offset past data", [&](auto&, auto& c) { attribute(c, 2).words = {4096}; }},
      {"wide string odd offset", [&](auto&, auto& c) { attribute(c, 6).words = {1}; }},
      {"vector past data", [&](auto&, auto& c) { attribute(c, 5).words = {4096}; }},
      {"vector offset overflowing", [&](auto&, auto& c) { attribute(c, 5).words = {0xFFFFFFFC}; }},
      {"vector misaligned", [&](auto&, auto& c) { attribute(c, 4).words = {2}; }},
  };
  for (const Case& c : cases) {
    Sample sample = MakeSample(c.tweak);
    DatabaseNode* db = LoadBytes(sample.bytes);
    EXPECT_EQ(db, nullptr) << c.what;
    // In the expected case db is null here; the call only matters if a load wrongly succeeds.
    FreeDatabaseImage(db);
  }
}

TEST(MalformedFile, NamesMustEndInsideTheDataBlock) {
  // Builds a minimal file by hand: magic, version 3, the data size, totals of 1 category and no
  // records, attributes or values, then the data and one three-word category entry whose middle
  // word is the name offset.
  auto file = [](const std::string& data, uint32_t nameOffset) {
    std::string bytes = "TULN";
    for (uint32_t v : {3u, uint32_t(data.size()), 1u, 0u, 0u, 0u})
      AppendU32(bytes, v);
    bytes += data;
    for (uint32_t v : {1u, nameOffset, 0u})
      AppendU32(bytes, v);
    return bytes;
  };
  // "abc\0" at offset 0 is the one placement whose NUL lies inside the data block.
  DatabaseNode* db = LoadBytes(file(std::string("abc\0", 4), 0));
  ASSERT_NE(db, nullptr);
  EXPECT_STREQ(db->categories[0].name, "abc");
  FreeDatabaseImage(db);
  EXPECT_EQ(LoadBytes(file("abcd", 0)), nullptr);                      // no NUL at all
  EXPECT_EQ(LoadBytes(file(std::string("a\0cd", 4), 2)), nullptr);     // none after the offset
  EXPECT_EQ(LoadBytes(file(std::string("abc\0", 4), 4)), nullptr);     // offset = data size
  EXPECT_EQ(LoadBytes(file(std::string("abc\0", 4), 0xFFFFFFFF)), nullptr);
}

TEST(MalformedFile, HeaderTotalsMustMatchTheTree) {
  const Sample sample = MakeSample();
  // Every header total, one too low or one too high, must be rejected, so the totals are checked
  // against the tree they describe.
  for (size_t field : {kCategoriesAt, kRecordsAt, kAttributesAt, kValuesAt}) {
    for (int delta : {-1, +1}) {
      std::string bytes = sample.bytes;
      uint32_t value;
      memcpy(&value, &bytes[field], 4);
      PatchU32(bytes, field, value + uint32_t(delta));
      EXPECT_EQ(LoadBytes(bytes), nullptr) << "field " << field << " delta " << delta;
    }
  }
  // Totals this large must be rejected rather than wrapped into a small image size.
  std::string huge = sample.bytes;
  PatchU32(huge, kValuesAt, 0xFFFFFFFF);
  PatchU32(huge, kAttributesAt, 0xFFFFFFFF);
  EXPECT_EQ(LoadBytes(huge), nullptr);
}

// Every prefix shorter than the file fails for each read-piece size, so the stream can end inside
// a piece or exactly at a piece boundary.
TEST(MalformedFile, EveryTruncationFails) {
  const std::string bytes = MakeSample().bytes;
  for (uint32_t chunk : kReadChunks)
    for (size_t length = 0; length < bytes.size(); ++length)
      EXPECT_EQ(LoadBytes(bytes.substr(0, length), chunk), nullptr) << length << " read in pieces of " << chunk;
}

TEST(MalformedFile, MutationsGiveNullOrAWalkableDatabase) {
  const std::string bytes = MakeSample().bytes;
  // A fixed seed makes every round reproducible.
  std::mt19937 random(20261212);
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  int loaded = 0;
  for (int round = 0; round < 3000; ++round) {
    const uint32_t chunk = kReadChunks[round % std::size(kReadChunks)];
    std::string mutated = bytes;
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % mutated.size();
      // The edits are a random byte, one flipped bit, or a byte moved up or down by one.
      switch (random() % 3) {
        case 0: mutated[at] = char(random()); break;
        case 1: mutated[at] ^= char(1u << (random() % 8)); break;
        default: mutated[at] = char(mutated[at] + (random() % 2 ? 1 : -1)); break;
      }
    }
    if (DatabaseNode* db = LoadBytes(mutated, chunk)) {
      ++loaded;
      WalkEverything(mgr, db);
      FreeDatabaseImage(db);
    }
  }
  EXPECT_GT(loaded, 0);  // some mutations (inside values) keep the file valid
}

}  // namespace
}  // namespace tabulon::test
