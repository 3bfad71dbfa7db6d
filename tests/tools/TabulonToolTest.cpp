// The tabulon tool: round trips through the unpacked form, verify's reasons, get's failures, usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "FileStreams.h"
#include "Progress.h"
#include "TabulonTool.h"
#include "TempDir.h"

namespace {

using tabulon::tool::RunTabulon;
using vorn::test::TempDir;

struct ToolRun {
  int status;
  std::string out, err;
};

// The tool runs in-process with both streams captured, so tests check the exit status, standard
// output and standard error separately.
ToolRun Tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  tabulon::tool::ToolIo io{out, err, false};
  const int status = RunTabulon(args, io);
  return ToolRun{status, out.str(), err.str()};
}

size_t Lines(const std::string& text) {
  size_t n = 0;
  // Counts newline characters, so a one-line message ending in "\n" counts as 1.
  for (char c : text) n += c == '\n';
  return n;
}

// Writes a packed database built with the creator; withoutTextForm adds attributes of types 5, 9, 10.
std::string WritePacked(const std::string& path, bool withoutTextForm) {
  // Without the extras, this builds 2 categories, 3 records and 7 attributes with 13 value slots
  // (2+3+2+2+1+1+2). The three extra attributes bring the total to 10. Slots never written, such
  // as `Flags[1]`, keep their default, and the tests read `Flags[1]` as false.
  IDatabaseCreatorMgr* creator = GetIDatabaseCreatorMgr();
  CreatorDatabase* db = creator->NewCreatorDatabase();
  CreatorCategory* weapon = creator->AddCategory(db, "Weapon", 0);
  CreatorRecord* pistol = creator->AddRecord(weapon, "Pistol");
  CreatorAttribute* damage = creator->AddAttribute(pistol, "Damage", 3, 0, 2);
  creator->PutInt32(damage, 0, 25);
  // This is INT32_MIN written so that no literal overflows `int`.
  creator->PutInt32(damage, 1, -2147483647 - 1);
  CreatorAttribute* speed = creator->AddAttribute(pistol, "speed", 2, 0, 3);
  creator->PutFloat(speed, 0, 0.5f);
  creator->PutFloat(speed, 1, -1234.25f);
  creator->PutFloat(speed, 2, 3e9f);
  CreatorAttribute* flags = creator->AddAttribute(pistol, "Flags", 1, 0, 2);
  creator->PutBool(flags, 0, 1);
  CreatorRecord* rifle = creator->AddRecord(weapon, "rifle_2");
  CreatorAttribute* name = creator->AddAttribute(rifle, "Name", 4, 0, 2);
  creator->PutString(name, 0, "Long \"Rifle\" = best");
  creator->PutString(name, 1, "");
  CreatorCategory* armor = creator->AddCategory(db, "armor/old", 0);
  CreatorRecord* helmet = creator->AddRecord(armor, "Helmet");
  const float v2[2] = {1, 2}, v3[3] = {0.25f, -8, 100}, v4[4] = {0, 0.5f, 1, 1};
  creator->PutVector2(creator->AddAttribute(helmet, "Offset", 6, 0, 1), 0, v2);
  creator->PutVector3(creator->AddAttribute(helmet, "Position", 7, 0, 1), 0, v3);
  CreatorAttribute* colours = creator->AddAttribute(helmet, "Colours", 8, 0, 2);
  creator->PutVector4(colours, 0, v4);
  const float w4[4] = {0.25f, -8, 100, 1};
  creator->PutVector4(colours, 1, w4);
  if (withoutTextForm) {
    creator->PutWideString(creator->AddAttribute(helmet, "Title", 5, 0, 1), 0, u"Helm");
    creator->PutRecord(creator->AddAttribute(helmet, "Upgrade", 9, 0, 1), 0, pistol);
    creator->AddAttribute(helmet, "Marker", 10, 0, 1);
  }
  tabulon::tool::MemoryOutStream stream;
  EXPECT_TRUE(creator->WriteCreatorDatabase(db, &stream));
  creator->DeleteCreatorDatabase(db);
  EXPECT_TRUE(tabulon::tool::WriteFileBytes(path, stream.Bytes()));
  // The bytes are returned so tests can truncate or corrupt an exact copy of the file.
  return stream.Bytes();
}

class TabulonTool : public ::testing::Test {
 protected:
  TempDir dir;
  // This is initialised after `dir`, because it is declared after it.
  std::string packed = dir.File("game.tdb");
};

TEST_F(TabulonTool, UnpackThenPackReproducesEveryQuery) {
  WritePacked(packed, false);
  const std::string text = dir.File("game.txt"), schema = dir.File("game.schema"), repacked = dir.File("again.tdb");
  const ToolRun unpack = Tool({"unpack", packed, text, schema});
  ASSERT_EQ(unpack.status, 0) << unpack.err;
  EXPECT_EQ(unpack.err, "");
  const ToolRun pack = Tool({"pack", text, schema, repacked});
  ASSERT_EQ(pack.status, 0) << pack.err;

  // Dumps of the original and the repacked file must match exactly, which checks that no value
  // changed in the round trip.
  const ToolRun original = Tool({"dump", packed});
  const ToolRun again = Tool({"dump", repacked});
  ASSERT_EQ(original.status, 0);
  EXPECT_EQ(again.out, original.out);
  EXPECT_NE(original.out.find("Weapon/rifle_2/Name[0] = \"Long \\\"Rifle\\\" = best\"\n"), std::string::npos);
  EXPECT_NE(original.out.find("armor/old/Helmet/Colours: Vector4, tag 0, 2 values\n"), std::string::npos);

  for (const std::string& file : {packed, repacked}) {
    // Lookups ignore case ("WEAPON/pistol"), and 3e9f is printed as "3e+09".
    EXPECT_EQ(Tool({"get", file, "WEAPON/pistol/speed", "2"}).out, "3e+09\n");
    EXPECT_EQ(Tool({"get", file, "armor/old/Helmet/Position"}).out, "0.25, -8, 100\n");
    EXPECT_EQ(Tool({"get", file, "Weapon/rifle_2/Name"}).out, "Long \"Rifle\" = best\n");
  }
}

TEST_F(TabulonTool, UnpackCountsWhatTheTextCannotHold) {
  WritePacked(packed, true);
  const ToolRun unpack = Tool({"unpack", packed, dir.File("t"), dir.File("s")});
  EXPECT_EQ(unpack.status, 0);
  // The three attributes of types 5, 9 and 10 are skipped, and the other 7 attributes with 13
  // values are unpacked.
  EXPECT_NE(unpack.err.find("skipped 3 attributes of types without a text form"), std::string::npos) << unpack.err;
  EXPECT_NE(unpack.out.find("unpacked 7 attributes (13 values)"), std::string::npos) << unpack.out;
}

TEST_F(TabulonTool, VerifyAcceptsGoodFilesAndGivesOneLineReasons) {
  const std::string good = WritePacked(packed, true);
  const ToolRun ok = Tool({"verify", packed});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_NE(ok.out.find("OK, 2 categories, 3 records, 10 attributes"), std::string::npos) << ok.out;

  // Every truncation fails with one line on standard error.
  for (size_t length = 0; length < good.size(); ++length) {
    ASSERT_TRUE(tabulon::tool::WriteFileBytes(packed, good.substr(0, length)));
    const ToolRun cut = Tool({"verify", packed});
    EXPECT_EQ(cut.status, 1) << length;
    EXPECT_EQ(Lines(cut.err), 1u) << length << cut.err;
    EXPECT_NE(cut.err.find("truncated"), std::string::npos) << length << cut.err;
  }

  auto corrupt = [&](size_t at, uint32_t value) {
    std::string bytes = good;
    // Overwrites four bytes in native byte order at `at`, on a fresh copy of the good file.
    std::memcpy(&bytes[at], &value, 4);
    return bytes;
  };
  uint32_t dataSize;
  std::memcpy(&dataSize, good.data() + 8, 4);
  // The data block follows a 28-byte header of seven 32-bit words, and the data size sits at byte
  // 8. So the tree starts at 28 + dataSize.
  const size_t tree = 28 + dataSize;
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {corrupt(0, 0x58585858), "does not start with \"TULN\""},
      {corrupt(4, 4), "unsupported version 4"},
      {corrupt(8, 0x7FFFFFFF), "the data block needs"},
      {corrupt(tree + 4, 0xFFFF), "category name offset 65535 is outside the data block"},
      {corrupt(12, 3), "header totals"},
      {corrupt(tree, 3), "tree ends early"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(tabulon::tool::WriteFileBytes(packed, c.bytes));
    const ToolRun bad = Tool({"verify", packed});
    EXPECT_EQ(bad.status, 1) << c.reason;
    EXPECT_EQ(Lines(bad.err), 1u) << bad.err;
    EXPECT_NE(bad.err.find(c.reason), std::string::npos) << bad.err;
  }
}

TEST_F(TabulonTool, VerifyFindsNamesThatLookupsWouldMiss) {
  // Two categories whose names were swapped in the data block: the file loads, lookups miss "a".
  std::string bytes;
  // Header: version 3, a data block of 8 bytes, 2 categories, and no records, attributes or
  // values.
  const uint32_t header[7] = {0x4E4C5554u, 3, 8, 2, 0, 0, 0};
  bytes.append(reinterpret_cast<const char*>(header), sizeof header);
  // The data block holds "b" at offset 0 and "a" at offset 4, each padded to four bytes, so the
  // names are not in sorted order.
  bytes.append("b\0\0\0a\0\0\0", 8);
  const uint32_t tree[5] = {2, 0, 0, 4, 0};
  bytes.append(reinterpret_cast<const char*>(tree), sizeof tree);
  ASSERT_TRUE(tabulon::tool::WriteFileBytes(packed, bytes));
  const ToolRun run = Tool({"verify", packed});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("out of name order: looking up \"a\" fails"), std::string::npos) << run.err;
}

TEST_F(TabulonTool, GetAndDumpFailCleanly) {
  WritePacked(packed, false);
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"get", packed, "Weapon/Pistol/Nothing"}, 1, "no attribute \"Weapon/Pistol/Nothing\""},
      {{"get", packed, "Nowhere/Pistol/Damage"}, 1, "no attribute"},
      {{"get", packed, "Weapon/Pistol/Damage", "2"}, 1, "has 2 values, no index 2"},
      {{"get", packed, "Weapon/Pistol/Damage", "x"}, 2, "usage: tabulon get"},
      {{"get", packed, "Damage"}, 2, "needs two"},
      {{"get", dir.File("missing.tdb"), "a/b/c"}, 1, "cannot read"},
      {{"dump", packed, "Weapon/Shotgun"}, 1, "no category or record"},
      {{"info"}, 2, "usage: tabulon info FILE"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // The INT32_MIN written by `WritePacked` comes back unchanged.
  EXPECT_EQ(Tool({"get", packed, "Weapon/Pistol/Damage", "1"}).out, "-2147483648\n");
  EXPECT_EQ(Tool({"get", packed, "Weapon/Pistol/Flags", "1"}).out, "false\n");

  const ToolRun record = Tool({"dump", packed, "weapon/PISTOL"});
  EXPECT_EQ(record.status, 0);
  // The dump path is matched ignoring case, but the header line uses the stored spelling.
  EXPECT_EQ(record.out.substr(0, record.out.find('\n')), "Weapon/Pistol");
  EXPECT_EQ(record.out.find("rifle"), std::string::npos);
  EXPECT_EQ(Tool({"dump", packed, "armor/old"}).out.substr(0, 10), "armor/old\n");
}

TEST_F(TabulonTool, InfoShowsTheHeader) {
  const std::string bytes = WritePacked(packed, false);
  const ToolRun run = Tool({"info", packed});
  EXPECT_EQ(run.status, 0);
  for (const char* line : {"magic: TULN\n", "version: 3\n", "categories: 2\n", "records: 3\n", "attributes: 7\n",
                           "values: 13\n", "loads: yes\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
  }
  EXPECT_NE(run.out.find("size: " + std::to_string(bytes.size()) + " bytes\n"), std::string::npos);

  // Forty bytes pass the header but not the body. Info still prints its report and exits with 1,
  // showing that the file does not load.
  ASSERT_TRUE(tabulon::tool::WriteFileBytes(packed, bytes.substr(0, 40)));
  const ToolRun cut = Tool({"info", packed});
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.out.find("loads: no\n"), std::string::npos);
}

TEST_F(TabulonTool, PackReportsTheLineThatIsTooLong) {
  const std::string text = dir.File("t.txt"), schema = dir.File("t.schema");
  ASSERT_TRUE(tabulon::tool::WriteFileBytes(text, "; ok\r\nC/R/A=1\r\n" + std::string(1024, 'x') + "\r\n"));
  ASSERT_TRUE(tabulon::tool::WriteFileBytes(schema, ""));
  const ToolRun run = Tool({"pack", text, schema, dir.File("out.tdb")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 3 of the text is longer than 1023 characters"), std::string::npos) << run.err;
}

TEST(TabulonToolUsage, HelpAndBadCommands) {
  const ToolRun help = Tool({"-h"});
  EXPECT_EQ(help.status, 0);
  // Help goes to standard output with status 0. No arguments sends the same text to standard error
  // with status 2.
  EXPECT_EQ(help.out, tabulon::tool::kUsage);
  for (const char* needle : {"info FILE", "dump FILE [PATH]", "get FILE CATEGORY/RECORD/ATTRIBUTE [INDEX]",
                             "pack TEXT SCHEMA OUT", "unpack FILE TEXT SCHEMA", "verify FILE"}) {
    EXPECT_NE(help.out.find(needle), std::string::npos) << needle;
  }
  const ToolRun none = Tool({});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err, tabulon::tool::kUsage);
  const ToolRun unknown = Tool({"explode"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown command 'explode'"), std::string::npos);
}

}  // namespace

namespace {

TEST(TabulonToolProgress, ShownOnlyForLargeJobsOnATerminal) {
  std::ostringstream shown, small, quiet;
  {
    tabulon::tool::CProgress large(shown, true, "dump", 200000);
    for (int i = 0; i < 200000; ++i) large.Step();
    tabulon::tool::CProgress tiny(small, true, "dump", 10);
    for (int i = 0; i < 10; ++i) tiny.Step();
    tabulon::tool::CProgress off(quiet, false, "dump", 200000);
    for (int i = 0; i < 200000; ++i) off.Step();
  }
  const std::string progress = shown.str();
  EXPECT_NE(progress.find("\rdump: 50%"), std::string::npos);
  EXPECT_NE(progress.find("\rdump: done"), std::string::npos);
  // 200000 steps give 101 percent updates, one for each value from 0 to 100. The 10-step job and
  // the job not on a terminal write nothing at all.
  EXPECT_EQ(std::count(progress.begin(), progress.end(), '%'), 101);  // once per percent, 0 to 100
  EXPECT_EQ(small.str(), "");
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace

namespace {

TEST(TabulonToolFiles, MissingFilesAreNamed) {
  TempDir dir;
  const std::string missing = dir.File("missing");
  // An existing empty file lets the `pack` cases isolate which of its two inputs is the missing
  // one.
  ASSERT_TRUE(tabulon::tool::WriteFileBytes(dir.File("present"), ""));
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"info", missing}, missing},
      {{"verify", missing}, missing},
      {{"pack", missing, dir.File("present"), dir.File("out")}, missing},
      {{"pack", dir.File("present"), missing, dir.File("out")}, missing},
      {{"unpack", missing, dir.File("t"), dir.File("s")}, missing},
  };
  for (const auto& c : cases) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, 1) << c.args[0];
    EXPECT_EQ(run.out, "") << c.args[0];
    // The message must name the exact missing path, whichever argument position it came from.
    EXPECT_NE(run.err.find("cannot read " + c.named), std::string::npos) << run.err;
  }
}

}  // namespace
