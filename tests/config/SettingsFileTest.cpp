/*
 * Checks the settings text pipeline from stored text to written file. Stored text is tokenized,
 * the option switches take their keys, and ComposeSettingsText writes the options block, then the
 * display block, then every unclaimed pair re-quoted. WriteSettingsFile is checked for CR LF
 * output, for replacing the old file through a ".new" file that must not remain, and for keeping
 * the old bytes on each failure. The user-data folder, EnsureDirectoryExists and the line-based
 * install-settings reader for width, height and bit depth are pinned down case by case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CountingFileSystem.h"
#include "InstallSettings.h"
#include "OptionSwitches.h"
#include "SettingsPaths.h"
#include "SettingsText.h"
#include "TempDir.h"
#include "TextConversion.h"

using vorn::test::ReadWholeFile;
using vorn::test::TempDir;
using vorn::test::WriteWholeFile;

namespace {

// Reads stored text, lets the Options switches take their keys and composes the new text, as the
// sheet does on a save.
std::string Resave(const char* stored, const std::string& displayBlock = "") {
  // The same token list passes through both steps, so the pairs ApplyStoredOptions takes are gone
  // by the time ComposeSettingsText carries the rest over.
  SettingsTokenList tokens = TokenizeSettingsText(stored);
  COptionSwitches options;
  options.ApplyStoredOptions(tokens);
  // The result holds the switches' block first, then displayBlock exactly as given, then the
  // leftover tokens two per line.
  return ComposeSettingsText(options.BuildOptionsSettingsText(), displayBlock, tokens);
}

// Worked cases: with "Keep me Orphan" the third token has no partner, so only "Keep" "me" is
// written. With a duplicate DisableSound, the first pair is taken by its switch and written in the
// options block, while the second stays a foreign pair. Options come out in an order of their own,
// not the stored order.
TEST(SettingsComposition, CarriesOverForeignPairsAndSecondOccurrences) {
  const struct {
    const char* name;
    const char* stored;
    std::string saved;
  } cases[] = {
      {"nothing stored", "", ""},
      {"foreign pairs re-quoted in order", "Gamma 3 \"Alpha\" \"a b\"", "\"Gamma\" \"3\"\n\"Alpha\" \"a b\"\n"},
      {"duplicate key: first taken, second kept", "\"DisableSound\" \"1\" \"DisableSound\" \"0\"",
       "\"DisableSound\" \"1\"\n\"DisableSound\" \"0\"\n"},
      {"options in file order", "DisableHardwareSound 1 RestoreDefaults 1 DisableMovies 1",
       "\"RestoreDefaults\" \"1\"\n\"DisableMovies\" \"1\"\n\"DisableHardwareSound\" \"1\"\n"},
      {"MusicEnable other than 1 disables music", "MusicEnable no", "\"MusicEnable\" \"0\"\n"},
      {"MusicEnable 1 writes nothing", "MusicEnable 1", ""},
      {"a switch other than 1 is dropped", "DisableSound yes", ""},
      {"a lone last token is lost", "Keep me Orphan", "\"Keep\" \"me\"\n"},
      {"key as last token: default", "X y DisableJoystick", "\"X\" \"y\"\n"},
      {"escaped quote keeps its backslash", "Name \"a\\\"b\"", "\"Name\" \"a\\b\"\n"},
  };
  // The case name goes into the failure message so a failing row can be identified.
  for (const auto& c : cases) EXPECT_EQ(c.saved, Resave(c.stored)) << c.name;
}

// DisableSound sits after Other in the stored text, yet it is written first, ahead of the display
// block given here and the carried-over Other.
TEST(SettingsComposition, BlocksComeInOrderOptionsDisplayCarried) {
  EXPECT_EQ("\"DisableSound\" \"1\"\n\"DeviceName\" \"D\"\n\"Other\" \"v\"\n",
            Resave("Other v DisableSound 1", "\"DeviceName\" \"D\"\n"));
}

TEST(SettingsComposition, DisplayBlockConversionKeepsMultiByteText) {
  // Characters that need more than one byte must come through whole, however long the text.
  std::wstring wide = L"\"Renderer\" \"";
  // 200 copies of a character that needs several narrow bytes make the narrow text much longer
  // than the wide one.
  for (int i = 0; i < 200; ++i) wide += L'\u00E9';
  wide += L"\"\n";
  // The round trip must return the identical wide string, and the last narrow byte must still be
  // the newline, so nothing at the end is cut off.
  const std::string narrow = WideToAnsi(wide);
  EXPECT_EQ(wide, AnsiToWide(narrow));
  EXPECT_EQ('\n', narrow.back());
}

TEST(SettingsFileWrite, WritesCrLfAndReplacesTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("settings.cfg");
  // The old contents are longer than the new text, so any tail left over from writing in place
  // would show up in the bytes read back.
  ASSERT_TRUE(WriteWholeFile(path, "old contents that are longer than the new ones"));
  EXPECT_EQ(eSettingsWrite_Ok, WriteSettingsFile(path, "\"A\" \"1\"\n\"B\" \"x\ny\"\n"));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  // The newline inside the quoted value of B becomes CR LF as well, so every LF is converted,
  // quoted or not.
  EXPECT_EQ("\"A\" \"1\"\r\n\"B\" \"x\r\ny\"\r\n", bytes);
  EXPECT_FALSE(ReadWholeFile(path + ".new", bytes)) << "temporary file left behind";
}

TEST(SettingsFileWrite, FailuresLeaveTheOldFileIntact) {
  TempDir dir;
  const std::string path = dir.File("settings.cfg");
  const std::string old = "\"Keep\" \"me\"\r\n";
  std::string bytes;

  ASSERT_TRUE(WriteWholeFile(path, old));
  {
    // The inner scope ends the faults object before the old file is read back below.
    vorn::test::CountingFileSystem faults;
    faults.failWriteAt = 0;  // the write stops half way
    EXPECT_EQ(eSettingsWrite_WriteFailed, WriteSettingsFile(path, std::string(300, 'x')));
  }
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  // The old bytes, with their CR LF, must be unchanged after the failed write.
  EXPECT_EQ(old, bytes);
  EXPECT_FALSE(ReadWholeFile(path + ".new", bytes));

  // No folder to create the new file in.
  EXPECT_EQ(eSettingsWrite_OpenFailed, WriteSettingsFile(dir.File("missing/settings.cfg"), "x"));

  // settings.cfg is a folder: the new file cannot replace it and is removed again.
  const std::string folder = dir.File("asfolder");
  // A folder at the target path lets the ".new" file be created, so the failure comes at the
  // replace step and is reported as WriteFailed, not OpenFailed.
  ASSERT_TRUE(EnsureDirectoryExists(folder.c_str()));
  EXPECT_EQ(eSettingsWrite_WriteFailed, WriteSettingsFile(folder, "x"));
  EXPECT_FALSE(ReadWholeFile(folder + ".new", bytes));
}

TEST(SettingsPaths, FolderIsComposedCreatedAndBounded) {
  TempDir dir;
  // Filling the buffer with 'Z' first shows whether the call wrote to it at all.
  char out[260];
  std::memset(out, 'Z', sizeof out);
  // The result is the base path plus two fixed folder levels with a trailing separator, and both
  // folders are created on disk.
  ASSERT_TRUE(ComposeUserDataFolder(dir.Path().c_str(), out, sizeof out));
  const std::string folder = out;
#ifdef _WIN32
  EXPECT_EQ(dir.Path() + "\\Velmora\\VORN\\", folder);
#else
  EXPECT_EQ(dir.Path() + "/Velmora/VORN/", folder);
#endif
  EXPECT_TRUE(WriteWholeFile(folder + "probe", "p")) << "folders were not created";

  // A base that would not fit leaves the buffer untouched.
  std::memset(out, 'Z', sizeof out);
  // 250 characters plus the appended folder names and separators exceed the 260-byte buffer, so
  // the call fails and out[0] stays 'Z'.
  EXPECT_FALSE(ComposeUserDataFolder(std::string(250, 'a').c_str(), out, sizeof out));
  EXPECT_EQ('Z', out[0]);

  // The path depends on the real user-data base of this machine, so only its tail is compared; off
  // Windows only the file name is required.
  const std::string path = GetSettingsFilePath();
#ifdef _WIN32
  const std::string tail = "\\Velmora\\VORN\\settings.cfg";
#else
  const std::string tail = "settings.cfg";
#endif
  ASSERT_GE(path.size(), tail.size());
  EXPECT_EQ(tail, path.substr(path.size() - tail.size()));
}

TEST(SettingsPaths, EnsureDirectoryExistsCreatesEachLevelAndFailsOnFiles) {
  TempDir dir;
  // The doubled and trailing separators are accepted, and each missing level a, b and c is created
  // in turn.
  EXPECT_TRUE(EnsureDirectoryExists((dir.File("a") + "/b//c/").c_str()));
  EXPECT_TRUE(WriteWholeFile(dir.File("a") + "/b/c/f", "x"));
  ASSERT_TRUE(WriteWholeFile(dir.File("plain"), "x"));
  EXPECT_TRUE(EnsureDirectoryExists(dir.File("plain").c_str()));  // any entry counts as existing
  // A plain file counts as existing, but a path that continues through it cannot be created.
  EXPECT_FALSE(EnsureDirectoryExists((dir.File("plain") + "/sub").c_str()));
  // A bare drive specifier is expected to fail here.
  EXPECT_FALSE(EnsureDirectoryExists("Q:"));
}

// The reader matches keys without regard to case, and only at the very start of a line. A quoted
// key also matches, and a longer key matches its prefix. After the key a space is skipped but a
// tab is not. Reading stops once all four keys, DeviceName included, have been seen. Before that,
// a later line replaces an earlier value.
TEST(InstallSettings, ReaderTakesTheThreeValuesLikeTheGameDoes) {
  const struct {
    const char* name;
    const char* text;
    const char *width, *height, *depth;
  } cases[] = {
      {"defaults", "", "640", "480", "16"},
      {"quoted", "\"ScreenWidth\" \"1024\"\n\"ScreenHeight\" \"768\"\n\"BitDepth\" \"32\"\n", "1024", "768", "32"},
      {"case-insensitive, unquoted", "screenwidth 800\nSCREENHEIGHT 600\n", "800", "600", "16"},
      {"leading blanks are not skipped", "  ScreenWidth 800\n", "640", "480", "16"},
      {"tabs are not skipped", "ScreenWidth\t800\n", "\t800", "480", "16"},
      {"longer key matches its prefix", "ScreenWidthX 900\n", "X 900", "480", "16"},
      {"later line replaces", "ScreenWidth 800\nScreenWidth 1024\n", "1024", "480", "16"},
      {"stops after all four", "DeviceName d\nScreenWidth 1\nScreenHeight 2\nBitDepth 3\nScreenWidth 9\n", "1", "2", "3"},
      {"CR LF and quotes trimmed", "ScreenHeight \"600\"\r\n", "640", "600", "16"},
  };
  // Each case gets a fresh folder and a fresh CInstallSettings, so defaults such as 640, 480 and
  // 16 show which keys were not matched.
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_TRUE(WriteWholeFile(dir.File("settings.cfg"), c.text));
    CInstallSettings settings;
    ASSERT_TRUE(ReadInstallSettingsFile(AnsiToWide(dir.File("settings.cfg")), settings)) << c.name;
    EXPECT_EQ(c.width, settings.width) << c.name;
    EXPECT_EQ(c.height, settings.height) << c.name;
    EXPECT_EQ(c.depth, settings.bitDepth) << c.name;
  }
}

TEST(InstallSettings, OverlongValuesAreCutTo63AndLongLinesSplit) {
  TempDir dir;
  // The 100 sevens exceed the 63-character value limit. The second line starts with 600 'q' bytes
  // before its key, which is more than one 511-byte read.
  const std::string text = "ScreenWidth " + std::string(100, '7') + "\n" + std::string(600, 'q') + "ScreenHeight 9\n";
  ASSERT_TRUE(WriteWholeFile(dir.File("settings.cfg"), text));
  CInstallSettings settings;
  ASSERT_TRUE(ReadInstallSettingsFile(AnsiToWide(dir.File("settings.cfg")), settings));
  EXPECT_EQ(std::string(63, '7'), settings.width);
  EXPECT_EQ("480", settings.height);  // the key sits mid-line, past the first 511 bytes
  // A file that does not exist makes the reader return false.
  EXPECT_FALSE(ReadInstallSettingsFile(AnsiToWide(dir.File("none.cfg")), settings));
}

}  // namespace
