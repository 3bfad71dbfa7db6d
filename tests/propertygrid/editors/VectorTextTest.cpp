/*
 * Checks TXFormatVectorText and TXParseVectorText, which turn a float array into comma-separated
 * text with six decimals and back, including how far parsing gets on partial or malformed text.
 */
#include "TXVectorText.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>

TEST(VectorText, FormatsSixDecimalsSeparatedByCommaAndSpace) {
  const float v3[] = {0.1f, 0.2f, 0.3f};
  EXPECT_EQ(TXFormatVectorText(v3, 3), L"0.100000, 0.200000, 0.300000");
  const float v4[] = {-1.5f, 0.0f, 2.0f, 1000.25f};
  EXPECT_EQ(TXFormatVectorText(v4, 4), L"-1.500000, 0.000000, 2.000000, 1000.250000");
}

TEST(VectorText, FormatsTheLargestFloatInFull) {
  const float v[] = {FLT_MAX, -FLT_MAX, 0.0f};
  const std::wstring text = TXFormatVectorText(v, 3);
  EXPECT_EQ(text.substr(0, 16), L"3402823466385288");
  // FLT_MAX has 39 integer digits, so with ".000000" it takes 46 characters; the negative one adds
  // a sign, "0.000000" adds 8 and two ", " separators add 4, 105 in all.
  EXPECT_EQ(text.size(), 2 * 46u + 1 + 2 * 2 + 8);
}

TEST(VectorText, ParsingStopsAtTheFirstMismatchLeavingZeros) {
  struct Case {
    const wchar_t* text;
    int count;
    std::array<float, 4> expected;
    int read;
  } cases[] = {
      {L"1, 2", 3, {1, 2, 0, 0}, 2},          {L"", 3, {0, 0, 0, 0}, 0},
      {L"abc", 3, {0, 0, 0, 0}, 0},           {L"   ", 3, {0, 0, 0, 0}, 0},
      {L"1,2,3", 3, {1, 2, 3, 0}, 3},         {L"1 2 3", 3, {1, 0, 0, 0}, 1},
      {L"  -1.5e1 ,2", 3, {-15, 0, 0, 0}, 1}, {L"1,\t\n 2,   3", 3, {1, 2, 3, 0}, 3},
      {L"1, 2, 3", 4, {1, 2, 3, 0}, 3},       {L"1, 2, 3, 4, 5", 4, {1, 2, 3, 4}, 4},
  };
  // Commas separate numbers, with whitespace allowed after them but not before, so "-1.5e1 ,"
  // reads one number. Slots past those read are zeroed, numbers past `count` are ignored, and the
  // return is how many were read.
  for (const Case& c : cases) {
    // Filled with 9 so the zeroing of unread slots is visible.
    std::array<float, 4> out = {9, 9, 9, 9};
    const int read = TXParseVectorText(c.text, out.data(), c.count);
    for (int i = 0; i < c.count; ++i)
      EXPECT_EQ(out[i], c.expected[i]) << testing::PrintToString(std::wstring(c.text)) << " [" << i << "]";
    EXPECT_EQ(read, c.read) << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(VectorText, FormattedTextParsesBackToTheSameValues) {
  const float v[] = {0.5f, -2.25f, 100.0f, 0.125f};
  float back[4];
  // Exact binary values survive the six-decimal round trip.
  EXPECT_EQ(TXParseVectorText(TXFormatVectorText(v, 4).c_str(), back, 4), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back[i], v[i]);
}
