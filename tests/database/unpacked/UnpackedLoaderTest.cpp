// Loading unpacked text + schema into a database and reading it through the manager.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DatabaseImage.h"
#include "TestStreams.h"
#include "Tabulon.h"
#include "unpacked/SchemaMap.h"
#include "unpacked/UnpackedLoader.h"

namespace {

using tabulon::test::MemoryInStream;

// Encodes a u32 as four little-endian bytes, low byte first, the way the schema holds it; U32(20)
// gives the bytes 0x14, 0, 0, 0.
std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

// One schema record, composed independently of the writer.
std::string SchemaRecord(const std::string& path, uint8_t type, uint32_t minimum = 0, uint32_t maximum = ~0u) {
  // Layout of one record: u32 path length, the path bytes, one type byte, a fixed u32 of 1, then
  // the minimum and maximum as raw u32. SchemaRecord("C/R/A", 3) is 4 + 5 + 1 + 12 = 22 bytes. The
  // defaults 0 and 0xFFFFFFFF match what the writer emits for an entry whose range was never set.
  return U32(static_cast<uint32_t>(path.size())) + path + static_cast<char>(type) + U32(1) + U32(minimum) +
         U32(maximum);
}

// Holds at most one loaded database at a time. Each Load unloads the previous one and TearDown
// unloads the last, so a test may load several times in a row.
class UnpackedLoader : public ::testing::Test {
 protected:
  void TearDown() override {
    if (db) mgr->UnloadDatabase(db);
  }
  // The streams live only for this call, so the loader has to be done with them before it returns.
  // On failure db becomes nullptr and TearDown then skips the unload.
  DatabaseNode* Load(const std::string& text, const std::string& schema) {
    MemoryInStream textStream(text), schemaStream(schema);
    if (db) mgr->UnloadDatabase(db);
    db = mgr->LoadUnpackedDatabase(&textStream, &schemaStream);
    return db;
  }
  AttributeNode* Attribute(const char* category, const char* record, const char* attribute) {
    return mgr->LookupAttributeByPath(db, category, record, attribute);
  }
  // Reads every value with -999 as the default, so a value the manager cannot give as an integer
  // would show up as -999.
  std::vector<int32_t> Ints(AttributeNode* attribute) {
    std::vector<int32_t> values;
    for (uint32_t i = 0; i < mgr->ValueCount(attribute); ++i) values.push_back(mgr->ValueInt32(attribute, i, -999));
    return values;
  }

  IDatabaseMgr* mgr = GetIDatabaseMgr();
  DatabaseNode* db = nullptr;
};

// A single value line is enough to create the category, the record and the attribute. The loaded
// database carries a name yet cannot be found by it, and each node's owner links back up the tree.
TEST_F(UnpackedLoader, BuildsTheTreeFromValueLines) {
  ASSERT_NE(Load("Weapon/Pistol/Damage=25;30\r\n", SchemaRecord("Weapon/Pistol/Damage", 3)), nullptr);
  EXPECT_STREQ(mgr->DatabaseName(db), "Unpacked Database");
  EXPECT_EQ(mgr->LookupDatabase("Unpacked Database"), nullptr);  // counted, never registered
  ASSERT_EQ(mgr->CategoryCount(db), 1u);
  CategoryNode* category = mgr->CategoryAt(db, 0);
  EXPECT_STREQ(mgr->CategoryName(category), "Weapon");
  ASSERT_EQ(mgr->RecordCount(category), 1u);
  RecordNode* record = mgr->RecordAt(category, 0);
  EXPECT_STREQ(mgr->RecordName(record), "Pistol");
  ASSERT_EQ(mgr->AttributeCount(record), 1u);
  AttributeNode* attribute = mgr->AttributeAt(record, 0);
  EXPECT_STREQ(mgr->AttributeName(attribute), "Damage");
  EXPECT_EQ(mgr->AttributeType(attribute), 3u);
  EXPECT_EQ(mgr->AttributeTag(attribute), 0u);
  EXPECT_EQ(Ints(attribute), (std::vector<int32_t>{25, 30}));
  EXPECT_EQ(mgr->AttributeOwner(attribute), record);
  EXPECT_EQ(mgr->RecordOwner(record), category);
  EXPECT_EQ(mgr->CategoryOwner(category), db);
}

// Covers comment lines, blank lines, lines whose path is not in the schema, a repeated path, and
// how boolean and integer texts are parsed.
TEST_F(UnpackedLoader, LinesAndValueTexts) {
  const std::string schema = SchemaRecord("C/R/Int", 3) + SchemaRecord("C/R/Bool", 1) + SchemaRecord("C/R/Trail", 3) +
                             SchemaRecord("C/R/Gap", 3) + SchemaRecord("C/R/Never", 3) + SchemaRecord("C/R/Hex", 3);
  // A line starting with ";" is a comment and an empty line is skipped. The last line ends with a
  // bare LF and is still read.
  const std::string text =
      "; C/R/Never=1\r\n"
      "C/R/Int=1;2\r\n"
      "\r\n"
      "Unknown/Path/Here=5\r\n"
      "C/R/Int=7\r\n"  // the later line wins
      "C/R/Bool=true;2;0\r\n"
      "C/R/Trail=25;\r\n"
      "C/R/Gap=25;;30\r\n"
      "C/R/Hex=0x10;012;99999999999\n";
  ASSERT_NE(Load(text, schema), nullptr);
  // Only 7 remains, so a later line for the same path replaces all earlier values rather than
  // appending to them.
  EXPECT_EQ(Ints(Attribute("C", "R", "Int")), std::vector<int32_t>{7});
  // A schema record alone creates no attribute; Never's only line is a comment, so the attribute
  // does not exist.
  EXPECT_EQ(Attribute("C", "R", "Never"), nullptr);
  // Paths absent from the schema are dropped rather than added to the tree.
  EXPECT_EQ(mgr->LookupCategory(db, "Unknown"), nullptr);
  AttributeNode* flags = Attribute("C", "R", "Bool");
  ASSERT_EQ(mgr->ValueCount(flags), 3u);
  // "true" reads as false while "2" reads as true, so boolean texts are taken as numbers, with
  // non-zero meaning true.
  EXPECT_FALSE(mgr->ValueBool(flags, 0, true));
  EXPECT_TRUE(mgr->ValueBool(flags, 1, false));
  EXPECT_FALSE(mgr->ValueBool(flags, 2, true));
  // A trailing ";" ends the list without adding an empty integer value. An empty text between two
  // separators does count, as 0.
  EXPECT_EQ(Ints(Attribute("C", "R", "Trail")), std::vector<int32_t>{25});
  EXPECT_EQ(Ints(Attribute("C", "R", "Gap")), (std::vector<int32_t>{25, 0, 30}));
  // Decimal only, and kept within 32 bits.
  EXPECT_EQ(Ints(Attribute("C", "R", "Hex")), (std::vector<int32_t>{0, 12, 2147483647}));
}

// Covers each value type parsed from text, plus the types that have no text form.
TEST_F(UnpackedLoader, ValuesOfEveryTextType) {
  const std::string schema = SchemaRecord("T/R/F", 2) + SchemaRecord("T/R/S", 4) + SchemaRecord("T/R/V2", 6) +
                             SchemaRecord("T/R/V3", 7) + SchemaRecord("T/R/V4", 8) + SchemaRecord("T/R/W", 5) +
                             SchemaRecord("T/R/L", 9) + SchemaRecord("T/R/E", 10) + SchemaRecord("T/R/Empty", 4);
  const std::string text =
      "T/R/F=1.5;-2;junk\r\n"
      "T/R/S= padded ;x\r\n"
      "T/R/V2=1,2;3\r\n"
      "T/R/V3=1,2,3;1,oops,3\r\n"
      "T/R/V4=0.25,0.5,0.75,1\r\n"
      "T/R/W=abc\r\nT/R/L=1\r\nT/R/E=1;2\r\n"
      "T/R/Empty=\r\n";
  ASSERT_NE(Load(text, schema), nullptr);
  AttributeNode* f = Attribute("T", "R", "F");
  ASSERT_EQ(mgr->ValueCount(f), 3u);
  EXPECT_EQ(mgr->ValueFloat(f, 0, 0), 1.5f);
  EXPECT_EQ(mgr->ValueFloat(f, 1, 0), -2.0f);
  // "junk" is stored as 0 instead of giving back the default 9, so a value that fails to parse
  // still exists.
  EXPECT_EQ(mgr->ValueFloat(f, 2, 9), 0.0f);
  AttributeNode* s = Attribute("T", "R", "S");
  // String values are kept exactly as written, including their spaces at either end.
  EXPECT_STREQ(mgr->ValueString(s, 0, nullptr), " padded ");
  EXPECT_STREQ(mgr->ValueString(s, 1, nullptr), "x");
  AttributeNode* v2 = Attribute("T", "R", "V2");
  const Vector2 none2{9, 9};
  ASSERT_EQ(mgr->ValueCount(v2), 2u);
  EXPECT_EQ(mgr->ValueVector2(v2, 0, none2).y, 2.0f);
  const Vector2 partial = mgr->ValueVector2(v2, 1, none2);  // "3": the missing component is 0
  EXPECT_EQ(partial.x, 3.0f);
  EXPECT_EQ(partial.y, 0.0f);
  // With "1,oops,3" the parse stops at the first component that is not a number, so z stays 0 even
  // though "3" follows.
  const Vector3 bad = mgr->ValueVector3(Attribute("T", "R", "V3"), 1, Vector3{9, 9, 9});
  EXPECT_EQ(bad.x, 1.0f);
  EXPECT_EQ(bad.y, 0.0f);
  EXPECT_EQ(bad.z, 0.0f);
  const Vector4 v4 = mgr->ValueVector4(Attribute("T", "R", "V4"), 0, Vector4{});
  // 0.25 + 0.5 + 0.75 + 1 = 2.5, and every term is exact in float, so exact equality holds.
  EXPECT_EQ(v4.x + v4.y + v4.z + v4.w, 2.5f);
  // Types without a text form exist with no values.
  for (const char* name : {"W", "L", "E"}) {
    AttributeNode* a = Attribute("T", "R", name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(mgr->ValueCount(a), 0u) << name;
  }
  AttributeNode* empty = Attribute("T", "R", "Empty");
  // For strings, "T/R/Empty=" yields one empty value. An integer list with a trailing ";" yields
  // no extra value.
  ASSERT_EQ(mgr->ValueCount(empty), 1u);
  EXPECT_STREQ(mgr->ValueString(empty, 0, nullptr), "");
}

// An empty text still gives one value: "" for a string, and zeros rather than the default 9s for a
// vector.
TEST_F(UnpackedLoader, FirstValueMayBeEmpty) {
  ASSERT_NE(Load("C/R/S=\r\nC/R/V=\r\n", SchemaRecord("C/R/S", 4) + SchemaRecord("C/R/V", 7)), nullptr);
  EXPECT_STREQ(mgr->ValueString(Attribute("C", "R", "S"), 0, nullptr), "");
  const Vector3 v = mgr->ValueVector3(Attribute("C", "R", "V"), 0, Vector3{9, 9, 9});
  EXPECT_EQ(v.x + v.y + v.z, 0.0f);
}

// "C/R/S=" plus 1017 bytes gives a line of exactly 1023 bytes. One more byte makes the whole load
// return nullptr instead of just skipping that line.
TEST_F(UnpackedLoader, LongestLineIsAcceptedOneMoreFailsTheLoad) {
  const std::string prefix = "C/R/S=";
  const std::string schema = SchemaRecord("C/R/S", 4);
  ASSERT_NE(Load(prefix + std::string(1023 - prefix.size(), 'x'), schema), nullptr);
  // 1023 - 6 = 1017 bytes come back, so the longest accepted line is stored without truncation.
  EXPECT_EQ(strlen(mgr->ValueString(Attribute("C", "R", "S"), 0, "")), 1023 - prefix.size());
  EXPECT_EQ(Load(prefix + std::string(1024 - prefix.size(), 'x'), schema), nullptr);
}

// Empty input still gives a database, but its name is null here, while a database holding a stored
// line is named "Unpacked Database".
TEST_F(UnpackedLoader, EmptyStreamsGiveAnEmptyDatabase) {
  ASSERT_NE(Load("", ""), nullptr);
  EXPECT_EQ(mgr->CategoryCount(db), 0u);
  EXPECT_EQ(mgr->DatabaseName(db), nullptr);
  ASSERT_NE(Load("C/R/A=1\r\n", ""), nullptr);  // no schema: every line is unknown
  EXPECT_EQ(mgr->CategoryCount(db), 0u);
  // Schema records without matching lines create nothing, because attributes come only from value
  // lines.
  ASSERT_NE(Load("", SchemaRecord("C/R/A", 3)), nullptr);
  EXPECT_EQ(mgr->CategoryCount(db), 0u);
}

// Only the last two slashes split a path. "x/y/rec/attr" gives category "x/y". With one slash,
// "a/b" gives category "a/b", record "a" and attribute "b". With none, "single" fills all three
// names.
TEST_F(UnpackedLoader, PathsSplitAtTheirLastTwoSlashes) {
  const std::string schema = SchemaRecord("a/b", 3) + SchemaRecord("single", 3) + SchemaRecord("x/y/rec/attr", 3);
  ASSERT_NE(Load("a/b=1\r\nsingle=2\r\nx/y/rec/attr=3\r\n", schema), nullptr);
  EXPECT_EQ(Ints(Attribute("a/b", "a", "b")), std::vector<int32_t>{1});
  EXPECT_EQ(Ints(Attribute("single", "single", "single")), std::vector<int32_t>{2});
  EXPECT_EQ(Ints(Attribute("x/y", "rec", "attr")), std::vector<int32_t>{3});
}

TEST_F(UnpackedLoader, EveryMixedCaseNameIsFoundByLookup) {
  // Byte order would put "Zeta" before "alpha", "B_x" before "Ba" and "ONE" before "_a"; lookups
  // fold case, so the nodes must be in folded order for every name to be found.
  const std::vector<std::string> paths = {"Zeta/r/a",  "alpha/r/a",  "weapon/Pistol/Damage", "Weapon_2/pistol/range",
                                          "B_x/One/Two", "Ba/One/Two", "Ba/one_/x",          "Ba/ONEs/Y",
                                          "Ba/One/_a",   "Ba/One/Zz",  "Ba/One/aA",          "Ba/z/z"};
  std::string schema, text;
  for (size_t i = 0; i < paths.size(); ++i) {
    schema += SchemaRecord(paths[i], 3);
    text += paths[i] + "=" + std::to_string(i) + "\r\n";
  }
  ASSERT_NE(Load(text, schema), nullptr);
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    // Splits each path the same way on the test side. For "Ba/One/Two", last = 6 and mid = 2,
    // giving "Ba", "One" and "Two". Every path here has two slashes, so the second rfind always
    // finds one.
    const size_t last = path.rfind('/'), mid = path.rfind('/', last - 1);
    AttributeNode* attribute = Attribute(path.substr(0, mid).c_str(), path.substr(mid + 1, last - mid - 1).c_str(),
                                         path.substr(last + 1).c_str());
    EXPECT_EQ(mgr->ValueInt32(attribute, 0, -1), static_cast<int32_t>(i)) << path;
  }
  // The twelve paths give six categories, because all "Ba/..." paths share one. In the expected
  // order "_" falls before any letter, as it does when letters fold to lower case, so "B_x"
  // precedes "Ba".
  ASSERT_EQ(mgr->CategoryCount(db), 6u);
  const char* order[] = {"alpha", "B_x", "Ba", "weapon", "Weapon_2", "Zeta"};
  for (uint32_t i = 0; i < 6; ++i) EXPECT_STREQ(mgr->CategoryName(mgr->CategoryAt(db, i)), order[i]);
}

// Refused schemas: one byte short; a path length far beyond the stream; too few bytes for a
// length; and a path length of 0xFFFFFFF5, which plus the 13-byte tail (type byte and three u32)
// is 0x100000002, only 2 in 32 bits.
TEST_F(UnpackedLoader, SchemaProblemsFailTheLoad) {
  const std::string good = SchemaRecord("C/R/A", 3);
  EXPECT_EQ(Load("C/R/A=1", good.substr(0, good.size() - 1)), nullptr);
  EXPECT_EQ(Load("C/R/A=1", U32(0x7FFFFFF0) + "C/R/A"), nullptr);  // claims far more than the stream holds
  EXPECT_EQ(Load("C/R/A=1", "abc"), nullptr);
  // A length that wraps a 32-bit sum with the record's tail.
  EXPECT_EQ(Load("C/R/A=1", good + U32(0xFFFFFFF5) + std::string(40, 'x')), nullptr);

  // A schema stream set to fail its reading (failReadAt = 0) must make the whole load fail.
  for (int failAt : {0}) {
    MemoryInStream text("C/R/A=1"), schema(good);
    schema.failReadAt = failAt;
    EXPECT_EQ(mgr->LoadUnpackedDatabase(&text, &schema), nullptr);
  }
  MemoryInStream text("C/R/A=1"), schema(good);
  // A failing text stream fails the load in the same way, and so does a null text stream.
  text.failReadAt = 0;
  EXPECT_EQ(mgr->LoadUnpackedDatabase(&text, &schema), nullptr);
  EXPECT_EQ(mgr->LoadUnpackedDatabase(nullptr, &schema), nullptr);
}

// Reads CSchemaMap records in pieces as small as 1 byte, up to kReadPieceBytes. Every piece size
// must give the same 40 records.
TEST(UnpackedSchema, ReadInPiecesOfAnySizeGivesTheSameRecords) {
  // Records of many lengths, so that pieces end inside every part of one; read after a prefix
  // the stream has already passed.
  std::string schema;
  for (int i = 0; i < 40; ++i) {
    schema += SchemaRecord(std::string(static_cast<size_t>(i * 7 % 23), static_cast<char>('a' + i % 26)),
                           static_cast<uint8_t>(i % 11), static_cast<uint32_t>(i), static_cast<uint32_t>(1000 + i));
  }
  const std::string prefix = "skip";
  for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(5), size_t(16), size_t(17), size_t(18),
                       size_t(31), size_t(64), size_t(100), tabulon::unpacked::CSchemaMap::kReadPieceBytes}) {
    MemoryInStream stream(prefix + schema);
    // The prefix is skipped first, so Read has to start at the stream's current position rather
    // than at the stream's beginning.
    ASSERT_TRUE(stream.Seek(static_cast<int64_t>(prefix.size())));
    tabulon::unpacked::CSchemaMap map;
    ASSERT_TRUE(map.Read(&stream, piece)) << piece;
    ASSERT_EQ(map.Size(), 40u) << piece;
    for (int i = 0; i < 40; ++i) {
      const auto& entry = map.Entries()[static_cast<size_t>(i)];
      // Record i has a path of i * 7 % 23 bytes: i = 5 gives 12 bytes of 'f', and i = 0 gives an
      // empty path, which is accepted.
      EXPECT_EQ(map.Path(entry), std::string(static_cast<size_t>(i * 7 % 23), static_cast<char>('a' + i % 26))) << piece;
      EXPECT_EQ(entry.type, i % 11) << piece;
      EXPECT_EQ(entry.rangeMinimum, static_cast<uint32_t>(i)) << piece;
      EXPECT_EQ(entry.rangeMaximum, static_cast<uint32_t>(1000 + i)) << piece;
    }

    // Cut short anywhere in the last record, or one that claims more than is left: refused.
    for (const std::string& bad : {schema.substr(0, schema.size() - 1), schema.substr(0, schema.size() - 14),
                                   schema + U32(3) + "abc", schema + U32(0xFFFFFFF5) + std::string(40, 'x')}) {
      MemoryInStream badStream(bad);
      tabulon::unpacked::CSchemaMap badMap;
      EXPECT_FALSE(badMap.Read(&badStream, piece)) << piece;
    }
  }
}

TEST(UnpackedLoaderReport, RecordsOfOnePathMergeAndOutOfRangeValuesAreStoredAsGiven) {
  const std::string schema = SchemaRecord("C/R/I", 3, static_cast<uint32_t>(-10), 10) +
                             SchemaRecord("C/R/F", 2, 0x00000000u /* 0.0f */, 0x3F800000u /* 1.0f */) +
                             SchemaRecord("C/R/J", 3, 0, 100) + SchemaRecord("C/R/K", 3, 0, 0x0F) +
                             SchemaRecord("C/R/Unset", 3) + SchemaRecord("C/R/UnsetF", 2) +
                             SchemaRecord("C/R/F", 2, 0x00000000u, 0x40400000u /* 3.0f */) +
                             SchemaRecord("C/R/I", 3, static_cast<uint32_t>(-10), 10);
  // Out of order on purpose: the later "C/R/I" lines must win whichever record they were given.
  MemoryInStream text(
      "C/R/I=0x20\r\nC/R/F=0.5\r\nC/R/F=2\r\nC/R/K=0x10\r\nC/R/I=-10\r\nX=1\r\nC/R/I=11;3\r\n"
      "C/R/Unset=-5\r\nC/R/UnsetF=-1e30\r\n"),
      schemaStream(schema);
  tabulon::unpacked::UnpackedLoadReport report;
  // LoadUnpacked fills the report as it loads. The image it returns is released with
  // FreeDatabaseImage at the end of the test.
  DatabaseNode* db = tabulon::unpacked::LoadUnpacked(&text, &schemaStream, &report);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(report.schemaRecords, 8u);
  // The 8 stored lines are three for I, two for F, and one each for K, Unset and UnsetF; "X=1" is
  // the one unknown line.
  EXPECT_EQ(report.storedLines, 8u);
  EXPECT_EQ(report.unknownLines, 1u);
  EXPECT_EQ(report.attributes, 5u);            // C/R/J never received a value
  EXPECT_EQ(report.outOfRangeAttributes, 2u);  // I = 11 and K = 0x10 (read in base 0), not F = 2 (< 3);
                                               // entries whose range was never set have none
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  AttributeNode* i = mgr->LookupAttributeByPath(db, "C", "R", "I");
  ASSERT_EQ(mgr->ValueCount(i), 2u);
  EXPECT_EQ(mgr->ValueInt32(i, 0, 0), 11);
  EXPECT_EQ(mgr->ValueFloat(mgr->LookupAttributeByPath(db, "C", "R", "F"), 0, 0), 2.0f);
  EXPECT_EQ(mgr->ValueInt32(mgr->LookupAttributeByPath(db, "C", "R", "K"), 0, 9), 0);  // decimal: "0x10" is 0
  // All paths share "C/R", so they merge into a single record.
  EXPECT_EQ(mgr->RecordCount(mgr->CategoryAt(db, 0)), 1u);
  tabulon::FreeDatabaseImage(db);
}

// The same path is declared with type 3 and later with type 2. Type 2 wins and "1.5" is read as a
// float, and Other gets no category because no line names it.
TEST_F(UnpackedLoader, LaterSchemaRecordGivesTheType) {
  ASSERT_NE(Load("C/R/A=1.5\r\n", SchemaRecord("C/R/A", 3) + SchemaRecord("Other/R/B", 3) + SchemaRecord("C/R/A", 2)),
            nullptr);
  AttributeNode* a = Attribute("C", "R", "A");
  EXPECT_EQ(mgr->AttributeType(a), 2u);
  EXPECT_EQ(mgr->ValueFloat(a, 0, 0), 1.5f);
  EXPECT_EQ(mgr->CategoryCount(db), 1u);
}

}  // namespace

namespace {

// Every category, record, attribute and value as text, in index order.
std::string Describe(IDatabaseMgr* mgr, DatabaseNode* db) {
  // Prints categories, records indented by one space and attributes by two, each attribute with
  // its type and its values as int32, using -1 for any value that cannot be read as one.
  std::string out;
  for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) {
    CategoryNode* category = mgr->CategoryAt(db, c);
    out += std::string(mgr->CategoryName(category)) + "\n";
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
      RecordNode* record = mgr->RecordAt(category, r);
      out += std::string(" ") + mgr->RecordName(record) + "\n";
      for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
        AttributeNode* attribute = mgr->AttributeAt(record, a);
        out += std::string("  ") + mgr->AttributeName(attribute) + " " + std::to_string(mgr->AttributeType(attribute));
        for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v) out += " " + std::to_string(mgr->ValueInt32(attribute, v, -1));
        out += "\n";
      }
    }
  }
  return out;
}

// Checks that sibling order comes from the names alone, not from the order of the schema records.
// Ties after folding are broken by bytes, so "B" (0x42) comes before "b" (0x62).
TEST(UnpackedLoaderOrder, SchemaInSiblingOrderAndShuffledGiveTheSameDatabase) {
  // Sibling order: folded names, equal ones by bytes ("B" < "b"); one path without a value.
  const std::vector<std::string> sorted = {"a/B/x", "a/b/x", "a/b/Y", "a/b_/z", "A_/r/q", "B/r/q", "b/r/Q", "b/r/q2"};
  std::string text;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i != 3) text += sorted[i] + "=" + std::to_string(i) + "\r\n";
  }
  // Puts the same eight records in a different order; both loads must produce the same
  // description.
  const std::vector<size_t> shuffled = {5, 0, 7, 2, 6, 1, 4, 3};
  std::string inOrder, outOfOrder;
  for (const std::string& path : sorted) inOrder += SchemaRecord(path, 3);
  for (size_t i : shuffled) outOfOrder += SchemaRecord(sorted[i], 3);

  IDatabaseMgr* mgr = GetIDatabaseMgr();
  MemoryInStream text1(text), schema1(inOrder), text2(text), schema2(outOfOrder);
  DatabaseNode* first = mgr->LoadUnpackedDatabase(&text1, &schema1);
  DatabaseNode* second = mgr->LoadUnpackedDatabase(&text2, &schema2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::string described = Describe(mgr, first);
  EXPECT_EQ(described, Describe(mgr, second));
  // Record "b_" is missing because its only path (i = 3) got no line. "a" precedes "A_" because
  // folded "a" is a prefix of "a_".
  EXPECT_EQ(described,
            "a\n B\n  x 3 0\n b\n  x 3 1\n  Y 3 2\nA_\n r\n  q 3 4\nB\n r\n  q 3 5\nb\n r\n  Q 3 6\n  q2 3 7\n");
  mgr->UnloadDatabase(first);
  mgr->UnloadDatabase(second);
}

}  // namespace

namespace {

// The text is read in pieces of 1 to 64 bytes and compared with a load in the default piece size.
// The pieces cut lines, CR LF pairs and long comments at every point.
TEST(UnpackedLoaderPieces, TextReadInPiecesOfAnySizeLoadsTheSame) {
  // 1023 - 6 = 1017 bytes, so "P/R/S=" plus this value is exactly the longest accepted line, not
  // counting its line ending.
  const std::string longest(1023 - std::string("P/R/S=").size(), 's');
  const std::string schema = SchemaRecord("P/R/I", 3) + SchemaRecord("P/R/S", 4) + SchemaRecord("P/R/J", 3) +
                             SchemaRecord("P/R/K", 3);
  // Comment lines of 3002 and 1024 bytes load here, so only value lines are held to the length
  // limit. The 46-byte third text keeps its embedded NUL and ends after "P/R/K", before its "=".
  const std::string texts[] = {
      "P/R/I=1;2\r\nP/R/S=" + longest + "\r\nP/R/J=3\r",
      ";" + std::string(3000, ';') + "x\r\nP/R/I=4\nP/R/J=5\r\r\nP/R/K=6",  // many leading ";" then a lone CR
      std::string("P/R/I=7\0P/R/J=8\r\n;comment\r\n\r\nP/R/S=a;b;\r\nP/R/K=9\r\n", 46),
      ";" + std::string(1023, 'c') + "\r\nP/R/S=" + longest + "\r",
  };
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  for (const std::string& text : texts) {
    MemoryInStream wholeText(text), wholeSchema(schema);
    DatabaseNode* whole = tabulon::unpacked::LoadUnpacked(&wholeText, &wholeSchema);
    ASSERT_NE(whole, nullptr) << text.substr(0, 40);
    const std::string expected = Describe(mgr, whole);
    tabulon::FreeDatabaseImage(whole);
    for (size_t piece = 1; piece <= 64; ++piece) {
      MemoryInStream pieceText(text), pieceSchema(schema);
      // The fourth argument sets the text piece size; no report is asked for.
      DatabaseNode* db = tabulon::unpacked::LoadUnpacked(&pieceText, &pieceSchema, nullptr, piece);
      ASSERT_NE(db, nullptr) << piece;
      EXPECT_EQ(Describe(mgr, db), expected) << piece << " " << text.substr(0, 40);
      tabulon::FreeDatabaseImage(db);
    }
  }
  // A line one character too long fails in every piece size.
  for (size_t piece : {1, 7, 1023, 1024, 1025, 4096}) {
    MemoryInStream text("P/R/I=1\r\nP/R/S=" + longest + "x\r\n"), schemaStream(schema);
    EXPECT_EQ(tabulon::unpacked::LoadUnpacked(&text, &schemaStream, nullptr, piece), nullptr) << piece;
  }
}

}  // namespace

namespace {

TEST(UnpackedLoaderOrder, RecordsNoLineCanNameAreCountedAndChangeNothing) {
  // Paths longer than any line, out of order and equal to a named path's start: counted, no more.
  const std::string longPath = "C/R/" + std::string(1100, 'A');
  const std::string named = SchemaRecord("C/R/a", 3) + SchemaRecord("C/R/b", 3);
  const std::string withLong = SchemaRecord(longPath, 4) + SchemaRecord("C/R/a", 3) + SchemaRecord(longPath + "/x", 3) +
                               SchemaRecord("C/R/b", 3);
  const std::string text = "C/R/a=1\r\nC/R/b=2\r\n";
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  MemoryInStream text1(text), schema1(named);
  DatabaseNode* plain = tabulon::unpacked::LoadUnpacked(&text1, &schema1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(Describe(mgr, plain), "C\n R\n  a 3 1\n  b 3 2\n");
  // The schema read in pieces that cut the long records anywhere, or that hold them whole.
  for (size_t piece : {size_t(1), size_t(5), size_t(17), size_t(100), size_t(1000), size_t(5000)}) {
    MemoryInStream text2(text), schema2(withLong);
    tabulon::unpacked::UnpackedLoadReport report;
    // The text is read in pieces of 7 bytes while the schema piece size varies, so the 1104-byte
    // paths get cut at many points.
    DatabaseNode* db = tabulon::unpacked::LoadUnpacked(&text2, &schema2, &report, 7, piece);
    ASSERT_NE(db, nullptr) << piece;
    EXPECT_EQ(Describe(mgr, db), Describe(mgr, plain)) << piece;
    EXPECT_EQ(report.schemaRecords, 4u) << piece;
    EXPECT_EQ(report.attributes, 2u) << piece;
    tabulon::FreeDatabaseImage(db);
    // A long record cut short fails like any other.
    MemoryInStream text3(text), schema3(withLong.substr(0, withLong.size() - 1 - SchemaRecord("C/R/b", 3).size()));
    EXPECT_EQ(tabulon::unpacked::LoadUnpacked(&text3, &schema3, nullptr, 7, piece), nullptr) << piece;
  }
  tabulon::FreeDatabaseImage(plain);
}

}  // namespace

namespace {

// Every category, record, attribute and value of any type as text, in index order.
std::string DescribeValues(IDatabaseMgr* mgr, DatabaseNode* db) {
  std::string out;
  for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) {
    CategoryNode* category = mgr->CategoryAt(db, c);
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
      RecordNode* record = mgr->RecordAt(category, r);
      for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
        AttributeNode* attribute = mgr->AttributeAt(record, a);
        out += std::string(mgr->CategoryName(category)) + "/" + mgr->RecordName(record) + "/" +
               mgr->AttributeName(attribute) + "=";
        for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v) {
          const Vector4 vector = mgr->ValueVector4(attribute, v, Vector4{9, 9, 9, 9});
          const Vector3 vector3 = mgr->ValueVector3(attribute, v, Vector3{9, 9, 9});
          const Vector2 vector2 = mgr->ValueVector2(attribute, v, Vector2{9, 9});
          out += std::string("[") + mgr->ValueString(attribute, v, "-") + " " +
                 std::to_string(mgr->ValueInt32(attribute, v, -1)) + " " + std::to_string(vector.w) + " " +
                 std::to_string(vector3.z) + " " + std::to_string(vector2.y) + "]";
        }
        out += "\n";
      }
    }
  }
  return out;
}

// Three texts must give the same description. In the replaced text, every path first gets a longer
// value list (another path's values plus ";longer;values"), which the in-order lines appended
// later then replace.
TEST(UnpackedLoaderOrder, LinesInAnyOrderAndReplacedValuesGiveTheSameDatabase) {
  // A schema in sibling order; the lines name its paths in order, backwards, and with earlier
  // values of other sizes that later lines replace. Every way must size and fill the same image.
  const std::vector<std::pair<std::string, uint8_t>> paths = {
      {"A/r/b", 1}, {"A/r/f", 2}, {"A/r/i", 3}, {"A/s/t", 4}, {"B/r/e", 4}, {"B/r/u", 3},
      {"B/t/v2", 6}, {"B/t/v3", 7}, {"B/t/v4", 8}, {"C/x/w", 5}, {"C/y/l", 9}, {"D/z/t", 4}};
  const std::vector<std::string> values = {"1;0;7", "1.5;-2", "0x10;12;-3", "a;bc;;d;", "", "5",
                                           "1,2;3,4", "1,2,3", "1,2,3,4;5,6,7,8", "w", "0", "x;"};
  std::string schema;
  for (const auto& path : paths) schema += SchemaRecord(path.first, path.second);
  std::string inOrder, backwards, replaced;
  for (size_t i = 0; i < paths.size(); ++i) {
    // Index 5 ("B/r/u") never gets a line in any of the three texts.
    if (i == 5) continue;  // a path without a value
    inOrder += paths[i].first + "=" + values[i] + "\r\n";
    // Prepending builds the lines in reverse order.
    backwards = paths[i].first + "=" + values[i] + "\r\n" + backwards;
    replaced += paths[i].first + "=" + values[(i + 3) % values.size()] + ";longer;values\r\n";
  }
  replaced += inOrder;
  const std::string texts[] = {inOrder, backwards, replaced};
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  std::string expected;
  for (const std::string& text : texts) {
    MemoryInStream textStream(text), schemaStream(schema);
    DatabaseNode* db = mgr->LoadUnpackedDatabase(&textStream, &schemaStream);
    ASSERT_NE(db, nullptr);
    const std::string described = DescribeValues(mgr, db);
    // The first text's description becomes the expected one; the other two must equal it.
    if (expected.empty()) expected = described;
    EXPECT_EQ(described, expected) << text;
    mgr->UnloadDatabase(db);
  }
  // "a;bc;;d;" begins with "a" and "bc". A string value gives -1 as an integer and 9 for every
  // vector component.
  EXPECT_NE(expected.find("A/s/t=[a -1 9.000000 9.000000 9.000000][bc -1"), std::string::npos) << expected;
  // The first V4 value has w = 4 and the second w = 8. String, integer and Vector3 getters give
  // their defaults for it.
  EXPECT_NE(expected.find("B/t/v4=[- -1 4.000000 9.000000 9.000000][- -1 8.000000"), std::string::npos) << expected;
}

}  // namespace
