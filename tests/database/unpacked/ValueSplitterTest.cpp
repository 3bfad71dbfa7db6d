// Number reading of the unpacked text agrees with the C library it stands in for.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "unpacked/ValueSplitter.h"

namespace {

using namespace tabulon::unpacked;

const char* const kNumbers[] = {"0",      "42",      " 42",       "+7",          "-7",         "-0x10",
                                "0x1F",   "0x",      "0xg",       "010",         "09",         "-",
                                "",       "abc",     "12abc",     "1.5",         "-0.25",      ".5",
                                "-.5",    "1e10",    "1e-400",    "1e400",       "-1e400",     "1.5e+",
                                "inf",    "nan",     "\t3",       "3.4028235e38", "3.5e38",    "1.000000",
                                "123456.789062",     "99999999999999999999",   "-99999999999999999999",
                                "2147483648",        "-2147483649",            "0.1"};

TEST(ValueSplitter, IntegersReadAsStrtollDoes) {
  for (const char* text : kNumbers) {
    for (int base : {0, 10}) {
      EXPECT_EQ(ParseInteger(text, base), std::strtoll(text, nullptr, base)) << '"' << text << "\" base " << base;
    }
  }
}

TEST(ValueSplitter, FloatsReadAsStrtodDoes) {
  for (const char* text : kNumbers) {
    const double expected = std::strtod(text, nullptr);
    double read = 0;
    const uint32_t bits = ParseFloatBits(text, &read);
    EXPECT_TRUE(read == expected || (std::isnan(read) && std::isnan(expected))) << text;
    const float narrowed = expected > FLT_MAX ? INFINITY : expected < -FLT_MAX ? -INFINITY : static_cast<float>(expected);
    uint32_t expectedBits;
    std::memcpy(&expectedBits, &narrowed, 4);
    if (!std::isnan(narrowed)) {
      EXPECT_EQ(bits, expectedBits) << text;
    }
  }
}

TEST(ValueSplitter, ScalarsVectorsAndPieces) {
  EXPECT_EQ(ParseInt32("99999999999"), 2147483647u);
  EXPECT_EQ(ParseInt32("-99999999999"), 0x80000000u);
  EXPECT_EQ(ParseBool("true"), 0u);
  EXPECT_EQ(ParseBool("4294967296"), 1u);  // non-zero however large

  float v[4];
  ParseVector("1,2.5,-3,4e2", 4, v);
  const float expected[4] = {1, 2.5f, -3, 400};
  EXPECT_EQ(std::memcmp(v, expected, sizeof v), 0);
  ParseVector("1 ,2", 2, v);  // the separator must follow the number directly
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[1], 0.0f);
  ParseVector("x,2,3", 3, v);
  EXPECT_EQ(v[0] + v[1] + v[2], 0.0f);

  const struct {
    const char* text;
    size_t values;
  } pieces[] = {{"", 1}, {";", 1}, {"a", 1}, {"a;", 1}, {"a;;", 2}, {";;", 2}, {"a;b", 2}, {"a;;b", 3}};
  for (const auto& p : pieces) EXPECT_EQ(MeasureValues(4, p.text).values, p.values) << p.text;
  EXPECT_EQ(MeasureValues(4, "ab;c").dataBytes, 5u);
  EXPECT_EQ(MeasureValues(7, "1,2,3;4,5,6").dataBytes, 24u);
  EXPECT_EQ(MeasureValues(5, "abc").values, 0u);
}

}  // namespace
