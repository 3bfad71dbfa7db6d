// The unpacked writer, byte for byte: text blocks, limit texts, typed appends and schema records.
#include <gtest/gtest.h>

#include <string>

#include "CountingFileSystem.h"
#include "Tabulon.h"
#include "TempDir.h"

namespace {

using vorn::test::ReadWholeFile;
using vorn::test::TempDir;

// Little-endian u32 as the schema holds it.
std::string U32(uint32_t v) {
  // Encodes a u32 as four little-endian bytes, low byte first; U32(17) gives the bytes 0x11, 0, 0,
  // 0.
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

// Each test gets a fresh database and its own temporary directory. The database is deleted in
// TearDown.
class UnpackedWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr = GetIDatabaseCreatorUnpackedMgr();
    ASSERT_NE(mgr, nullptr);
    db = mgr->NewUnpackedDatabase();
    ASSERT_NE(db, nullptr);
  }
  void TearDown() override { mgr->DeleteUnpackedDatabase(db); }

  UnpackedEntry* Add(const std::string& path, int32_t type, int32_t limit, uint8_t commented = 0) {
    return mgr->AddEntry(db, path, type, "Label", "Name", "Note", commented, limit);
  }
  // Writes both files and returns the text; the schema goes to schema.
  std::string Write(std::string* schema = nullptr) {
    std::string text, schemaBytes;
    EXPECT_TRUE(mgr->WriteUnpackedDatabase(db, dir.File("db.txt").c_str(), dir.File("db.schema").c_str()));
    EXPECT_TRUE(ReadWholeFile(dir.File("db.txt"), text));
    EXPECT_TRUE(ReadWholeFile(dir.File("db.schema"), schemaBytes));
    if (schema) *schema = schemaBytes;
    return text;
  }
  // The value line of a single-entry database.
  std::string ValueLine() {
    const std::string text = Write();
    // Skips the two comment lines by finding the second CR LF. This works only for a database with
    // a single entry.
    const size_t start = text.find("\r\n", text.find("\r\n") + 2) + 2;
    return text.substr(start);
  }

  IDatabaseCreatorUnpackedMgr* mgr = nullptr;
  UnpackedDatabase* db = nullptr;
  TempDir dir;
};

// Each entry is written as the note line, the line with its two texts and its limit, the value
// line and an empty line. The commented entry's value line starts with ";".
TEST_F(UnpackedWriter, WritesTheCommentedTextBlockAndTheSchemaRecord) {
  UnpackedEntry* entry = mgr->AddEntry(db, "Weapon/Pistol/Damage", 3, "Integer", "Damage", "Base damage", 0, 1);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(mgr->SetIntRange(entry, -5, 100));
  ASSERT_TRUE(mgr->AppendInt32(entry, 25));
  UnpackedEntry* commented = mgr->AddEntry(db, "Weapon/Pistol/Old", 3, "Integer", "Old", "Retired", 1, 1);
  ASSERT_TRUE(mgr->AppendInt32(commented, 7));

  std::string schema;
  EXPECT_EQ(Write(&schema),
            "; Base damage\r\n"
            "; Integer Damage (Single value)\r\n"
            "Weapon/Pistol/Damage=25\r\n"
            "\r\n"
            "; Retired\r\n"
            "; Integer Old (Single value)\r\n"
            ";Weapon/Pistol/Old=7\r\n"
            "\r\n");
  // 20 and 17 are the path lengths. The range set to -5..100 is stored as raw u32, and the entry
  // without a range gets 0 and 0xFFFFFFFF.
  EXPECT_EQ(schema, U32(20) + "Weapon/Pistol/Damage" + '\x03' + U32(1) + U32(static_cast<uint32_t>(-5)) + U32(100) +
                        U32(17) + "Weapon/Pistol/Old" + '\x03' + U32(1) + U32(0) + U32(0xFFFFFFFF));
}

TEST_F(UnpackedWriter, LimitTexts) {
  const struct {
    int32_t limit;
    const char* text;
  } cases[] = {{-1, "Unlimited number of values"}, {1, "Single value"}, {4, "4 values maximum"}, {0, "0 values maximum"}};
  for (const auto& c : cases) {
    // Path suffixes use limit + 1 (A0, A2, A5, A1) so that each entry gets its own path.
    mgr->AddEntry(db, "C/R/A" + std::to_string(c.limit + 1), 3, "Integer", "A", "x", 0, c.limit);
  }
  const std::string text = Write();
  for (const auto& c : cases) {
    EXPECT_NE(text.find("; Integer A (" + std::string(c.text) + ")\r\n"), std::string::npos) << c.limit;
  }
}

// A limit of 4 refuses the fifth value, 0 refuses any value and -1 has no limit. An append of the
// wrong type, a null entry, a null array or a null database is refused as well.
TEST_F(UnpackedWriter, AppendsHonourTypeAndLimit) {
  UnpackedEntry* four = Add("C/R/Four", 3, 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(mgr->AppendInt32(four, i));
  EXPECT_FALSE(mgr->AppendInt32(four, 5));
  EXPECT_FALSE(mgr->AppendFloat(four, 1.0f));

  UnpackedEntry* none = Add("C/R/None", 3, 0);
  EXPECT_FALSE(mgr->AppendInt32(none, 1));

  UnpackedEntry* any = Add("C/R/Any", 3, -1);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(mgr->AppendInt32(any, i));

  const float xy[2] = {1, 2};
  EXPECT_FALSE(mgr->AppendInt32(nullptr, 1));
  EXPECT_FALSE(mgr->AppendVector2(Add("C/R/V", 6, -1), nullptr));
  // A Vector3 append to a type-6 (Vector2) entry is refused.
  EXPECT_FALSE(mgr->AppendVector3(Add("C/R/W", 6, -1), xy));
  EXPECT_EQ(mgr->AddEntry(nullptr, "C/R/A", 3, "", "", "", 0, 1), nullptr);
}

// Each type is checked for the exact value line it writes. Floats use six decimals, and a bool
// keeps only its low byte, so 0x101 is written as "1".
TEST_F(UnpackedWriter, FormatsEveryTextType) {
  const float v2[2] = {1, -2}, v3[3] = {0.5f, 0, 3}, v4[4] = {1, 2, 3, 4};
  const struct {
    int32_t type;
    bool (*append)(IDatabaseCreatorUnpackedMgr*, UnpackedEntry*, const float*, const float*, const float*);
    const char* line;
  } cases[] = {
      {2,
       [](IDatabaseCreatorUnpackedMgr* m, UnpackedEntry* e, const float*, const float*, const float*) {
         return m->AppendFloat(e, 1) && m->AppendFloat(e, 2.5f) && m->AppendFloat(e, 3);
       },
       "C/R/A=1.000000;2.500000;3.000000\r\n\r\n"},
      {1,
       [](IDatabaseCreatorUnpackedMgr* m, UnpackedEntry* e, const float*, const float*, const float*) {
         return m->AppendBool(e, 0x101) && m->AppendBool(e, 0);
       },
       "C/R/A=1;0\r\n\r\n"},
      {4,
       [](IDatabaseCreatorUnpackedMgr* m, UnpackedEntry* e, const float*, const float*, const float*) {
         // A null string is appended as an empty string.
         return m->AppendString(e, "Long Barrel") && m->AppendString(e, nullptr);
       },
       "C/R/A=Long Barrel;;\r\n\r\n"},  // the extra ";" keeps the final empty string
      {4,
       [](IDatabaseCreatorUnpackedMgr* m, UnpackedEntry* e, const float*, const float*, const float*) {
         return m->AppendString(e, "");
       },
       "C/R/A=\r\n\r\n"},
      {6,
       [](IDatabaseCreatorUnpackedMgr* m, UnpackedEntry* e, const float* a, const float*, const float*) {
         return m->AppendVector2(e, a);
       },
       "C/R/A=1.000000,-2.000000\r\n\r\n"},
      {7,
       [](IDatabaseCreatorUnpackedMgr* m, UnpackedEntry* e, const float*, const float* b, const float*) {
         return m->AppendVector3(e, b);
       },
       "C/R/A=0.500000,0.000000,3.000000\r\n\r\n"},
      {8,
       [](IDatabaseCreatorUnpackedMgr* m, UnpackedEntry* e, const float*, const float*, const float* c) {
         return m->AppendVector4(e, c) && m->AppendVector4(e, c);
       },
       "C/R/A=1.000000,2.000000,3.000000,4.000000;1.000000,2.000000,3.000000,4.000000\r\n\r\n"},
      // Entries without values still end their value line.
      {5, [](IDatabaseCreatorUnpackedMgr*, UnpackedEntry*, const float*, const float*, const float*) { return true; },
       "C/R/A=\r\n\r\n"},
  };
  for (const auto& c : cases) {
    // Every case starts from a new database, so ValueLine always sees exactly one entry.
    mgr->DeleteUnpackedDatabase(db);
    db = mgr->NewUnpackedDatabase();
    UnpackedEntry* entry = Add("C/R/A", c.type, -1);
    ASSERT_TRUE(c.append(mgr, entry, v2, v3, v4)) << c.type;
    EXPECT_EQ(ValueLine(), c.line) << c.type;
  }
}

TEST_F(UnpackedWriter, EmptyDatabaseGivesTwoEmptyFiles) {
  // The "x" placeholder shows that Write really replaces the schema with the file's empty content.
  std::string schema = "x";
  EXPECT_EQ(Write(&schema), "");
  EXPECT_EQ(schema, "");
  EXPECT_FALSE(mgr->WriteUnpackedDatabase(nullptr, dir.File("a").c_str(), dir.File("b").c_str()));
  // A schema file in a directory that does not exist makes the write fail.
  EXPECT_FALSE(mgr->WriteUnpackedDatabase(db, dir.File("a").c_str(), dir.File("missing/b").c_str()));
}

TEST_F(UnpackedWriter, RefusesWhatCouldNotBeReadBack) {
  // Refused paths are an empty one, and ones containing "=", a line break, or a leading ";", any
  // of which the loader would read differently.
  for (const char* path : {"", "A/B=C/D", "A/B\r\n/C", ";A/B/C"}) {
    EXPECT_EQ(mgr->AddEntry(db, path, 3, "", "", "", 0, 1), nullptr) << path;
  }
  UnpackedEntry* text = Add("C/R/Text", 4, -1);
  EXPECT_FALSE(mgr->AppendString(text, "two;values"));
  EXPECT_FALSE(mgr->AppendString(text, "two\nlines"));

  // A value line longer than the reader accepts: nothing is written at all.
  ASSERT_TRUE(mgr->AppendString(text, std::string(1100, 'x').c_str()));
  EXPECT_FALSE(mgr->WriteUnpackedDatabase(db, dir.File("t").c_str(), dir.File("s").c_str()));
  std::string unused;
  // The text file does not exist, so the line length is checked before either file is written.
  EXPECT_FALSE(ReadWholeFile(dir.File("t"), unused));
}

TEST_F(UnpackedWriter, CommentLinesNeverSwallowTheValueLine) {
  UnpackedEntry* entry =
      mgr->AddEntry(db, "C/R/A", 3, std::string(600, 'a'), std::string(600, 'b'), "two\r\nlines", 0, 1);
  mgr->AppendInt32(entry, 9);
  const std::string text = Write();
  // The CR and the LF in the note each become a space, which gives two spaces between the words.
  // "; two  lines\r\n" is 14 bytes long.
  EXPECT_EQ(text.substr(0, 15), "; two  lines\r\n;");
  const size_t labelEnd = text.find("\r\n", 14);
  EXPECT_EQ(labelEnd - 14, 1021u);  // cut so the line with its CR LF takes 1023 bytes
  // After the cut comment line, the value line follows intact.
  EXPECT_EQ(text.substr(labelEnd + 2), "C/R/A=9\r\n\r\n");
}

TEST_F(UnpackedWriter, WritesInLargePiecesAndReportsFailedWrites) {
  // 20000 entries make both files large enough that writing them value by value would need far
  // more calls.
  for (int i = 0; i < 20000; ++i) mgr->AppendInt32(Add("Cat/Rec/Attr" + std::to_string(i), 3, 1), i);
  {
    vorn::test::CountingFileSystem counting;
    EXPECT_TRUE(mgr->WriteUnpackedDatabase(db, dir.File("t").c_str(), dir.File("s").c_str()));
    // Fewer than 20 writes for both files together means the output is collected and written in
    // large pieces.
    EXPECT_LT(counting.writes, 20);
  }
  vorn::test::CountingFileSystem failing;
  // With the file system set to fail at write 1, WriteUnpackedDatabase must report the failure.
  failing.failWriteAt = 1;
  EXPECT_FALSE(mgr->WriteUnpackedDatabase(db, dir.File("t").c_str(), dir.File("s").c_str()));
}

}  // namespace
