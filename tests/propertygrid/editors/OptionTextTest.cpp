/*
 * Checks the option-text helpers: TXSplitText cutting text at any of several delimiter characters,
 * TXEqualsIgnoreCase matching keywords, and TXEnumChoices::Parse turning one line of choices per
 * value column into lists, with a read-only flag taken from a marker choice.
 */
#include "TXEnumChoices.h"
#include "TXOptionText.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::wstring>;

TEST(OptionText, SplitKeepsEveryStretchBetweenDelimiters) {
  struct Case {
    const wchar_t* text;
    const wchar_t* delimiters;
    Strings expected;
  } cases[] = {
      {L"", L"|", {}},
      {L"abc", L"", {}},
      {L"abc", L"|", {L"abc"}},
      {L"A||B", L"|", {L"A", L"", L"B"}},
      {L"A|B|", L"|", {L"A", L"B", L""}},
      {L"|", L"|", {L"", L""}},
      {L" a ; b ", L";", {L" a ", L" b "}},
      {L"a;b|c", L";|", {L"a", L"b", L"c"}},
  };
  // Splitting never trims and keeps empty pieces, so n delimiters give n + 1 pieces: "|" gives two
  // empty strings. Empty text or an empty delimiter set gives no pieces at all.
  for (const Case& c : cases)
    EXPECT_EQ(TXSplitText(c.text, c.delimiters), c.expected)
        << "text: " << testing::PrintToString(std::wstring(c.text));
}

TEST(OptionText, KeywordsCompareWithoutCaseButExactly) {
  EXPECT_TRUE(TXEqualsIgnoreCase(L"NoAlpha", L"noalpha"));
  EXPECT_TRUE(TXEqualsIgnoreCase(L"$READONLY$", L"$readonly$"));
  // Only case is ignored: a trailing space or one different letter fails.
  EXPECT_FALSE(TXEqualsIgnoreCase(L"noalpha ", L"noalpha"));
  EXPECT_FALSE(TXEqualsIgnoreCase(L"noalphb", L"noalpha"));
}

TEST(EnumChoices, LinesServeColumnsAndLineZeroServesTheRest) {
  // Two lines, so column 0 gets the first list with its marker removed and column 1 the second.
  const TXEnumChoices c = TXEnumChoices::Parse(L"A|B|$readonly$\nX|Y");
  ASSERT_EQ(c.choiceLists.size(), 2u);
  EXPECT_EQ(*c.ListForColumn(0), (Strings{L"A", L"B"}));
  EXPECT_EQ(c.FlagsForColumn(0), TXENUM_CHOICES_READONLY);
  EXPECT_EQ(*c.ListForColumn(1), (Strings{L"X", L"Y"}));
  EXPECT_EQ(c.FlagsForColumn(1), 0u);
  EXPECT_EQ(c.ListForColumn(2), c.ListForColumn(0));
  EXPECT_EQ(c.FlagsForColumn(2), TXENUM_CHOICES_READONLY);
}

TEST(EnumChoices, MarkerIsRemovedOnlyWhenExact) {
  struct Case {
    const wchar_t* text;
    Strings choices;
    std::uint32_t flags;
  } cases[] = {
      {L"$ReadOnly$|A", {L"A"}, TXENUM_CHOICES_READONLY},
      {L"A| $readonly$", {L"A", L" $readonly$"}, 0},
      {L"A|$readonly$|$READONLY$", {L"A"}, TXENUM_CHOICES_READONLY},
      {L"A||B", {L"A", L"", L"B"}, 0},
      {L"A|B|", {L"A", L"B", L""}, 0},
      {L"$readonly$", {}, TXENUM_CHOICES_READONLY},
  };
  // Only a piece equal to the marker apart from case is dropped and sets the flag; a leading space
  // keeps it as a choice. Repeated markers are all dropped, and empty pieces stay.
  for (const Case& c : cases) {
    const TXEnumChoices parsed = TXEnumChoices::Parse(c.text);
    ASSERT_EQ(parsed.choiceLists.size(), 1u);
    EXPECT_EQ(parsed.choiceLists[0], c.choices) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(parsed.choiceFlags[0], c.flags) << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(EnumChoices, NoOptionTextGivesNoListAndWritableColumns) {
  // Null and empty option texts behave alike: no list for any column and no flags, even for a
  // column past the first.
  for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L""}) {
    const TXEnumChoices c = TXEnumChoices::Parse(text);
    EXPECT_EQ(c.ListForColumn(0), nullptr);
    EXPECT_EQ(c.FlagsForColumn(3), 0u);
  }
}
