/*
 * Pins down the tokenizer and the helpers that consume its token list. Whitespace separates
 * tokens, and a double quote toggles a quoted run that may open or close in the middle of a word.
 * A backslash before a quote keeps the backslash and drops the quote, except after an even run of
 * backslashes, where the quote still toggles. Bytes above 0x7F are ordinary. TakeString, TakeInt
 * and TakeFlag find the first occurrence of a key anywhere in the list and remove it together with
 * the token after it. File reading stops at a zero byte and gives an empty list for a missing
 * file, a folder or an empty file.
 */
#include <gtest/gtest.h>

#include <string>

#include "SettingsTokens.h"
#include "TempDir.h"

using vorn::test::TempDir;

namespace {

struct TokenCase {
  const char* name;
  std::string text;
  SettingsTokenList tokens;
};

// The text is a std::string so that cases can hold bytes above 0x7F and control characters as
// written.
TEST(SettingsTokens, TokenizerFollowsEveryQuotingAndEscapingRule) {
  const TokenCase cases[] = {
      {"quoted pair", "\"ScreenWidth\" \"800\"\n", {"ScreenWidth", "800"}},
      {"unquoted pair", "ScreenWidth 1024", {"ScreenWidth", "1024"}},
      {"whitespace set", " \t\r\n\v\fa\tb\vc\fd\re\n", {"a", "b", "c", "d", "e"}},
      {"quoted whitespace kept", "\"a b\tc\"", {"a b\tc"}},
      {"empty quoted value", "\"Key\" \"\"", {"Key", ""}},
      {"quote closing mid-word ends the token", "ab\"cd\"ef gh", {"abcd", "ef", "gh"}},
      {"quote opening mid-word", "ab\"c d\"", {"abc d"}},
      {"escaped quote dropped, backslash kept", "\"say \\\"hi\\\"\"", {"say \\hi\\"}},
      {"even backslashes before quote toggle", "\"a\\\\\" b", {"a\\\\", "b"}},
      {"trailing backslashes of a path kept", "C:\\x\\ \"C:\\y\\\\\"", {"C:\\x\\", "C:\\y\\\\"}},
      {"backslashes at end of text kept", "end\\\\", {"end\\\\"}},
      {"unterminated quote runs to the end", "\"open ended", {"open ended"}},
      {"bytes above 0x7F are ordinary", "\xA0x\xFF \x85y", {"\xA0x\xFF", "\x85y"}},
      {"only whitespace", " \r\n\t ", {}},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(c.tokens, TokenizeSettingsText(c.text.c_str())) << c.name;
  }
}

TEST(SettingsTokens, ParseTokenStopsBeforeWhitespaceAndAfterClosingQuote) {
  std::string token;
  const char* text = "abc def";
  // For an unquoted token the returned pointer is the whitespace that ended it, here at index 3.
  EXPECT_EQ(text + 3, ParseToken(text, token));
  EXPECT_EQ("abc", token);
  token.clear();
  const char* quoted = "\"x y\"z";
  // The closing quote ends the token even with 'z' right behind it, so the returned pointer is
  // index 5 and 'z' would start the next token.
  EXPECT_EQ(quoted + 5, ParseToken(quoted, token));
  EXPECT_EQ("x y", token);
}

TEST(SettingsTokens, TakersFindFirstOccurrenceAnywhereAndRemoveThePair) {
  SettingsTokenList list = {"A", "Renderer", "Renderer", "x", "ScreenWidth", " -12abc", "BitDepth", "16",
                            "BitDepth", "32", "Flag", "1 ", "Last"};
  // "Renderer" as a value is found by the key's search: the value is the next token.
  EXPECT_EQ("Renderer", TakeString(list, "Renderer", "d"));
  // The first "Renderer" (index 1) and its value (index 2) are removed; the later tokens keep
  // their order.
  EXPECT_EQ((SettingsTokenList{"A", "x", "ScreenWidth", " -12abc", "BitDepth", "16", "BitDepth", "32", "Flag", "1 ", "Last"}), list);
  // The value " -12abc" converts like atoi: leading blanks and the sign are accepted, and the
  // trailing letters are ignored.
  EXPECT_EQ(-12, TakeInt(list, "ScreenWidth", 7));
  EXPECT_EQ(16, TakeInt(list, "BitDepth", 0));  // first occurrence only
  // A flag is true only when its value is exactly "1"; once the key is found, the default true
  // plays no part.
  EXPECT_FALSE(TakeFlag(list, "Flag", true));   // "1 " is not exactly "1"
  EXPECT_EQ("dflt", TakeString(list, "Missing", "dflt"));
  EXPECT_EQ(5, TakeInt(list, "Last", 5));  // a key as the last token: removed, default returned
  EXPECT_EQ((SettingsTokenList{"A", "x", "BitDepth", "32"}), list);
  EXPECT_TRUE(TakeFlag(list, "x", false) == false);  // "x" "BitDepth": not "1"
  // The search matched "x" as a key even though it had been a value, and removed "BitDepth" with
  // it, leaving A and 32.
  EXPECT_EQ((SettingsTokenList{"A", "32"}), list);
}

TEST(SettingsTokens, IntegerConversionIsAtoiLikeAndSaturates) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"800", 800},      {"  +42x", 42},          {"-7", -7},          {"abc", 0}, {"", 0},
               {"- 5", 0},        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  // "99999999999" clamps to INT_MAX and its negative clamps to INT_MIN instead of wrapping. A sign
  // followed by a space gives 0.
  for (const auto& c : cases) EXPECT_EQ(c.value, SettingsTextToInt(c.text)) << c.text;
}

TEST(SettingsTokens, ReadingAFileStopsAtAZeroByteAndToleratesMissingFiles) {
  TempDir dir;
  const std::string path = dir.File("settings.cfg");
  // The explicit length keeps the embedded zero byte and the text after it in the file. Reading
  // stops at the zero, so the quote opened before "2" runs to that point, and C and 3 are never
  // seen.
  ASSERT_TRUE(vorn::test::WriteWholeFile(path, std::string("\"A\" \"1\"\r\n\"B\" \"2\0\" \"C\" \"3\"", 26)));
  EXPECT_EQ((SettingsTokenList{"A", "1", "B", "2"}), ReadSettingsTokens(path.c_str()));
  EXPECT_TRUE(ReadSettingsTokens(dir.File("absent.cfg").c_str()).empty());
  EXPECT_TRUE(ReadSettingsTokens(dir.Path().c_str()).empty());  // a folder is not a file
  // An existing but empty file also gives an empty list.
  ASSERT_TRUE(vorn::test::WriteWholeFile(path, ""));
  EXPECT_TRUE(ReadSettingsTokens(path.c_str()).empty());
}

}  // namespace
