// Palette files through the private-profile functions: exact texts, defaults, descriptions.
#include "PaletteFile.h"
#include "PaletteColorText.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vorn::test::TempDir;

// Copies each byte into one wide character, which keeps a path made only of ASCII characters
// unchanged.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Only Color05 is in the file and it has three numbers, read as red, green and blue: 10, 20, 30
// become 0x0A, 0x14, 0x1E in the low three bytes, and the absent alpha becomes 0xFF, giving
// 0xFF1E140A; every other entry falls back to opaque white.
TEST(PaletteFile, ReadsAThreeNumberEntryAndDefaultsTheRest) {
  TempDir dir;
  const std::string path = dir.File("only5.ccp");
  ASSERT_TRUE(vorn::test::WriteWholeFile(path, "[Colors]\r\nColor05=10, 20, 30\r\n"));
  uint32_t colors[24] = {};
  ReadPaletteFileColors(Wide(path).c_str(), colors);
  for (int i = 0; i < 24; ++i) {
    // The streamed index names the entry that failed.
    EXPECT_EQ(colors[i], i == 5 ? 0xFF1E140Au : kPaletteOpaqueWhite) << i;
  }
  // A file that does not exist reads as all opaque white.
  ReadPaletteFileColors(Wide(dir.File("missing.ccp")).c_str(), colors);
  EXPECT_EQ(colors[5], kPaletteOpaqueWhite);
}

// Both sections are written in full: all 24 keys in index order, each number after the first
// right-aligned in three characters, and empty descriptions still written as an empty value.
TEST(PaletteFile, WritesColorsThenDescriptionsInIndexOrder) {
  TempDir dir;
  const std::wstring path = Wide(dir.File("saved.ccp"));
  uint32_t colors[24];
  for (uint32_t& c : colors) c = kPaletteOpaqueWhite;
  // Bytes from low to high are red, green, blue and alpha, so 0x00000AC8 is written as "200,  10,
  // 0,   0" and 0x00C80A00 as "0,  10, 200,   0".
  colors[1] = 0x00000AC8u;
  colors[3] = 0x00C80A00u;  // leading spaces of a value are trimmed by the profile functions
  std::wstring descriptions[24];
  descriptions[1] = L"Sea";
  // Each character of the CR LF pair is stored as a space, so the description reads back as "two
  // lines" rather than as the original text.
  descriptions[2] = L"two\r\nlines";
  ASSERT_TRUE(WritePaletteFileColors(path.c_str(), colors));
  ASSERT_TRUE(WritePaletteFileDescriptions(path.c_str(), descriptions));

  std::string text;
  ASSERT_TRUE(vorn::test::ReadWholeFile(dir.File("saved.ccp"), text));
  std::string expected = "[Colors]\r\n";
  for (int i = 0; i < 24; ++i) {
    char line[64];
    snprintf(line, sizeof line, "Color%02d=%s\r\n", i, i == 1   ? "200,  10,   0,   0"
                                                     : i == 3 ? "0,  10, 200,   0"
                                                              : "255, 255, 255, 255");
    expected += line;
  }
  expected += "[Description]\r\n";
  for (int i = 0; i < 24; ++i) {
    char line[64];
    snprintf(line, sizeof line, "Color%02d=%s\r\n", i, i == 1 ? "Sea" : i == 2 ? "two  lines" : "");
    expected += line;
  }
  EXPECT_EQ(text, expected);

  uint32_t readBack[24] = {};
  ReadPaletteFileColors(path.c_str(), readBack);
  EXPECT_EQ(readBack[1], colors[1]);
  EXPECT_EQ(readBack[3], colors[3]);
  std::wstring descriptionsBack[24];
  ReadPaletteFileDescriptions(path.c_str(), descriptionsBack);
  EXPECT_EQ(descriptionsBack[1], L"Sea");
  EXPECT_EQ(descriptionsBack[2], L"two  lines");
  EXPECT_EQ(descriptionsBack[0], L"");
}

// A 400-character value comes back as its first 255 characters, and an entry absent from the file,
// such as index 7, is set to empty instead of keeping what the array held.
TEST(PaletteFile, LongDescriptionsAreCutTo255Characters) {
  TempDir dir;
  const std::string path = dir.File("long.ccp");
  ASSERT_TRUE(vorn::test::WriteWholeFile(
      path, "[Description]\r\nColor03=" + std::string(400, 'x') + "\r\nColor04=ok\r\n"));
  std::wstring descriptions[24];
  descriptions[7] = L"replaced";
  ReadPaletteFileDescriptions(Wide(path).c_str(), descriptions);
  EXPECT_EQ(descriptions[3], std::wstring(255, L'x'));
  EXPECT_EQ(descriptions[4], L"ok");
  EXPECT_EQ(descriptions[7], L"");
}

}  // namespace
