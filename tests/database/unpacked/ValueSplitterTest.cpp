// Number reading of the unpacked text agrees with the C library it stands in for.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "unpacked/ValueSplitter.h"

namespace {

using namespace tabulon::unpacked;

// Inputs mix bases, signs, leading blanks, trailing junk, overflow past 32 and 64 bits, and floats
// that underflow, overflow or sit at float limits. Every test compares with the C library on the
// same text, so no entry carries an expected value of its own.
const char* const kNumbers[] = {"0",      "42",      " 42",       "+7",          "-7",         "-0x10",
                                "0x1F",   "0x",      "0xg",       "010",         "09",         "-",
                                "",       "abc",     "12abc",     "1.5",         "-0.25",      ".5",
                                "-.5",    "1e10",    "1e-400",    "1e400",       "-1e400",     "1.5e+",
                                "inf",    "nan",     "\t3",       "3.4028235e38", "3.5e38",    "1.000000",
                                "123456.789062",     "99999999999999999999",   "-99999999999999999999",
                                "2147483648",        "-2147483649",            "0.1",
                                // Around the short decimal readings: digit counts, endings, signs.
                                "-0.000000", "5.",   "1.5x",      "1.5.3",       "00.5",       "1.25e2",
                                "12345678901234.5",  "123456789012345.6",      "0.123456789012345",
                                "0.1234567890123456", "0.30000000000000004",   "9007199254740993.0",
                                "999999999999999999", "1000000000000000000",   "-123456789012345678",
                                "16777217.000000",   "-3.4028236e38",          "1.17549435e-38"};

TEST(ValueSplitter, IntegersReadAsStrtollDoes) {
  for (const char* text : kNumbers) {
    // Base 0 lets the prefix choose: "010" reads 8 and "0x1F" reads 31, where base 10 gives 10 and
    // 0. "09" reads 0 in base 0 because the 9 ends an octal number.
    for (int base : {0, 10}) {
      EXPECT_EQ(ParseInteger(text, base), std::strtoll(text, nullptr, base)) << '"' << text << "\" base " << base;
    }
  }
}

// ParseInt32 passes the full 64-bit reading back through the pointer and returns the word clamped
// to int range. "2147483648" reads 2147483648 but returns INT32_MAX.
TEST(ValueSplitter, Int32sReadAsStrtollDoesThenClamp) {
  for (const char* text : kNumbers) {
    const long long expected = std::strtoll(text, nullptr, 10);
    int64_t read = 0;
    const uint32_t word = ParseInt32(text, &read);
    EXPECT_EQ(read, expected) << text;
    const long long clamped = expected > INT32_MAX ? INT32_MAX : expected < INT32_MIN ? INT32_MIN : expected;
    EXPECT_EQ(static_cast<int32_t>(word), clamped) << text;
  }
}

TEST(ValueSplitter, FloatsReadAsStrtodDoes) {
  for (const char* text : kNumbers) {
    const double expected = std::strtod(text, nullptr);
    double read = 0;
    const uint32_t bits = ParseFloatBits(text, &read);
    // NaN never equals itself, so "nan" passes only when both sides are NaN.
    EXPECT_TRUE(read == expected || (std::isnan(read) && std::isnan(expected))) << text;
    // Out-of-range doubles are mapped to infinities by hand because a static_cast beyond the float
    // range is undefined, so "3.5e38" expects the bits of positive infinity.
    const float narrowed = expected > FLT_MAX ? INFINITY : expected < -FLT_MAX ? -INFINITY : static_cast<float>(expected);
    uint32_t expectedBits;
    std::memcpy(&expectedBits, &narrowed, 4);
    // NaN bit patterns may differ in sign or payload, so only non-NaN results are compared
    // bitwise.
    if (!std::isnan(narrowed)) {
      EXPECT_EQ(bits, expectedBits) << text;
    }
  }
}

TEST(ValueSplitter, GeneratedDecimalsReadAsStrtodDoes) {
  // Plain "digits.digits" of every length up to past the short reading's limit, fixed seed.
  uint64_t state = 12345;
  // A linear congruential step that keeps the high bits; the fixed seed makes any failing text
  // reproducible.
  auto next = [&state](uint64_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return (state >> 33) % bound;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = next(4) == 0 ? "-" : "";
    // Each side gets 1 to 12 digits, so a text runs up to 24 digits, and one in four texts also
    // carries a minus sign.
    const uint64_t whole = 1 + next(12), fraction = 1 + next(12);
    for (uint64_t d = 0; d < whole; ++d) text += static_cast<char>('0' + next(10));
    text += '.';
    for (uint64_t d = 0; d < fraction; ++d) text += static_cast<char>('0' + next(10));
    double read = 0;
    const uint32_t bits = ParseFloatBits(text, &read);
    const double expected = std::strtod(text.c_str(), nullptr);
    // ASSERT stops at the first mismatch rather than reporting thousands.
    ASSERT_EQ(read, expected) << text;
    // A plain cast is defined here, since at most 12 whole digits stay far below FLT_MAX.
    const float narrowed = static_cast<float>(expected);
    uint32_t expectedBits;
    std::memcpy(&expectedBits, &narrowed, 4);
    ASSERT_EQ(bits, expectedBits) << text;
  }
}

TEST(ValueSplitter, ScalarsVectorsAndPieces) {
  EXPECT_EQ(ParseInt32("99999999999"), 2147483647u);
  // "-99999999999" clamps to INT32_MIN, whose bits as an unsigned word are 0x80000000.
  EXPECT_EQ(ParseInt32("-99999999999"), 0x80000000u);
  // "true" is not numeric, so it reads as zero.
  EXPECT_EQ(ParseBool("true"), 0u);
  EXPECT_EQ(ParseBool("4294967296"), 1u);  // non-zero however large

  float v[4];
  ParseVector("1,2.5,-3,4e2", 4, v);
  const float expected[4] = {1, 2.5f, -3, 400};
  EXPECT_EQ(std::memcmp(v, expected, sizeof v), 0);
  ParseVector("1 ,2", 2, v);  // the separator must follow the number directly
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[1], 0.0f);
  // A non-numeric first item leaves every component zero, not only the first.
  ParseVector("x,2,3", 3, v);
  EXPECT_EQ(v[0] + v[1] + v[2], 0.0f);

  const struct {
    const char* text;
    size_t values;
  } pieces[] = {{"", 1}, {";", 1}, {"a", 1}, {"a;", 1}, {"a;;", 2}, {";;", 2}, {"a;b", 2}, {"a;;b", 3}};
  for (const auto& p : pieces) EXPECT_EQ(MeasureValues(4, p.text).values, p.values) << p.text;
  // A std::string, not a literal: the optimiser would warn of word reads past the literal that
  // the length checks never make.
  EXPECT_EQ(MeasureValues(4, std::string("ab;c")).dataBytes, 5u);
  // Two pieces of three comma-separated numbers give 24 data bytes under type 7.
  EXPECT_EQ(MeasureValues(7, "1,2,3;4,5,6").dataBytes, 24u);
  // Under type 5, "abc" yields no values at all, while under type 4 even empty text counts as one.
  EXPECT_EQ(MeasureValues(5, "abc").values, 0u);
}

}  // namespace
