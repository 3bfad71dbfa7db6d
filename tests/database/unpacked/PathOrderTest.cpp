// Comparing path bytes block-wise: every length and every place of the first difference.
#include <gtest/gtest.h>

#include <string>

#include "unpacked/PathOrder.h"

namespace {

using tabulon::unpacked::CommonPrefix;
using tabulon::unpacked::SameBytes;

TEST(PathBytes, CompareAsByteByByte) {
  for (size_t n = 0; n <= 70; ++n) {
    const std::string a(n, 'p');
    EXPECT_TRUE(SameBytes(a.data(), a.data(), n)) << n;
    EXPECT_EQ(CommonPrefix(a.data(), std::string(a).data(), n), n) << n;
    for (size_t at = 0; at < n; ++at) {
      std::string b = a;
      b[at] = 'q';
      b.back() = at + 1 < n ? 'r' : b.back();  // a later difference must not hide the first
      EXPECT_FALSE(SameBytes(a.data(), b.data(), n)) << n << " " << at;
      EXPECT_EQ(CommonPrefix(a.data(), b.data(), n), at) << n << " " << at;
    }
  }
}

}  // namespace
