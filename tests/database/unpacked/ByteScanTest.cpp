// Finding a byte in short spans: every length, every place of the first match, a later match
// that must not hide it, and bytes next to the wanted one whose borrows could fake a match.
#include <gtest/gtest.h>

#include <string>

#include "unpacked/ByteScan.h"

namespace {

using tabulon::unpacked::FindByte;

TEST(ByteScan, FindsTheFirstMatchInEverySpan) {
  for (const char filler : {'a', '\x3a', '\x3c', '\0', '\xff'}) {
    for (size_t n = 0; n <= 70; ++n) {
      const std::string none(n, filler);
      EXPECT_EQ(FindByte(none.data(), none.data() + n, ';'), none.data() + n) << n;
      for (size_t at = 0; at < n; ++at) {
        std::string text = none;
        text[at] = ';';
        if (at + 3 < n) text[n - 1] = ';';
        EXPECT_EQ(FindByte(text.data(), text.data() + n, ';') - text.data(), static_cast<ptrdiff_t>(at))
            << n << " " << at;
      }
    }
  }
}

}  // namespace
