// How a path names its category, record and attribute, and the order siblings take in an image.
//
// A path splits at its last two "/": the attribute is the text after the last one, the record the
// text between the two, the category everything before (it may hold "/" itself). Missing parts are
// the whole path: "a/b" is category "a/b", record "a", attribute "b"; "a" is "a", "a", "a".
//
// Siblings are ordered by the case-insensitive name order lookups use (names equal under it by
// their bytes, so each name's entries stay together), so every lookup finds every name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "NameSearch.h"  // FoldLetter, the fold of the name order

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabulon::unpacked {

struct PathParts {
  std::string_view category;
  std::string_view record;
  std::string_view attribute;
};
PathParts SplitPath(std::string_view path);

// Where a[0, n) and b[0, n) first differ, or n; eight bytes at a time (little-endian: the lowest
// differing bit is in the first differing byte).
inline size_t CommonPrefix(const char* a, const char* b, size_t n) {
  size_t i = 0;
  for (; n - i >= 8; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return i + static_cast<size_t>(__builtin_ctzll(x ^ y) >> 3);
  }
  if (n - i >= 4) {
    uint32_t x, y;
    std::memcpy(&x, a + i, 4);
    std::memcpy(&y, b + i, 4);
    if (x != y) return i + static_cast<size_t>(__builtin_ctz(x ^ y) >> 3);
    i += 4;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// Whether a[0, n) and b[0, n) are the same bytes. Lines name paths of a few dozen bytes: with
// SSE2 these take a block or two of sixteen, the last overlapping the one before.
inline bool SameBytes(const char* a, const char* b, size_t n) {
#if defined(__SSE2__)
  if (n >= 16) {
    const auto same = [&](size_t at) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at));
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
      return _mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) == 0xFFFF;
    };
    for (size_t i = 0; n - i > 16; i += 16) {
      if (!same(i)) return false;
    }
    return same(n - 16);
  }
#endif
  return CommonPrefix(a, b, n) == n;
}

// Case-insensitive name order on views (ASCII letters folded, then unsigned bytes, a prefix first).
int CompareFolded(std::string_view a, std::string_view b);

// The sibling order: folded order first, names equal under it by their bytes. 0 only for equal bytes.
int CompareSiblings(std::string_view a, std::string_view b);

// The same for names whose first difference is at `common` (their shorter length when there is
// none): up to it both orders agree, so a difference there that folding keeps decides.
inline int CompareSiblingsAt(std::string_view a, std::string_view b, size_t common) {
  if (common == a.size() || common == b.size()) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  const unsigned char x = FoldLetter(static_cast<unsigned char>(a[common]));
  const unsigned char y = FoldLetter(static_cast<unsigned char>(b[common]));
  if (x != y) return x < y ? -1 : 1;
  const int folded = CompareFolded(a.substr(common + 1), b.substr(common + 1));  // a difference of case only
  return folded != 0 ? folded : a.compare(b);
}

}  // namespace tabulon::unpacked
