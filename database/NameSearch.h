// The case-insensitive name order of database, category, record and attribute names, and the one
// child lookup that searches any sorted array of nodes by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Tabulon.h"

namespace tabulon {

// An ASCII letter in lower case; every other byte as it is.
inline unsigned char FoldLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Case-insensitive name order: ASCII letters folded to lower case, then unsigned bytes; a prefix
// sorts before its extensions. Both names non-null. Inline: it is the inner loop of every lookup.
inline int CompareNames(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (;; ++p, ++q) {
    // Equal bytes need no folding; names mostly share long prefixes.
    if (*p == *q) {
      if (*p == 0)
        return 0;
      continue;
    }
    const unsigned x = FoldLetter(*p);
    const unsigned y = FoldLetter(*q);
    if (x != y)
      return x < y ? -1 : 1;
  }
}

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define VORN_WORDWISE_NAMES 1
// Eight bytes of a name read in one load. The load may run past the name's NUL but never past
// the end of its memory page (callers check), which is always mapped; the address sanitizer is
// told not to look at it.
typedef uint64_t __attribute__((may_alias, aligned(1))) UnalignedWord;

__attribute__((no_sanitize("address"))) inline uint64_t LoadNameWord(const char* p) {
  return *reinterpret_cast<const UnalignedWord*>(p);
}

// CompareNames, eight bytes per step while neither name is within eight bytes of a page end.
// Names in one array mostly share long prefixes, which this passes over at a word per step.
inline int CompareNamesWordwise(const char* a, const char* b) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  constexpr uintptr_t kPageBytes = 4096;
  for (;;) {
    if ((reinterpret_cast<uintptr_t>(a) % kPageBytes) > kPageBytes - 8 ||
        (reinterpret_cast<uintptr_t>(b) % kPageBytes) > kPageBytes - 8)
      return CompareNames(a, b);
    const uint64_t x = LoadNameWord(a);
    const uint64_t y = LoadNameWord(b);
    const uint64_t zeros = (x - kOnes) & ~x & kHighs;  // lowest set bit marks the first NUL of a
    const uint64_t differ = x ^ y;
    if (differ == 0) {
      if (zeros != 0)
        return 0;
      a += 8;
      b += 8;
      continue;
    }
    const unsigned first = static_cast<unsigned>(__builtin_ctzll(differ)) / 8;
    if (zeros != 0 && static_cast<unsigned>(__builtin_ctzll(zeros)) / 8 < first)
      return 0;  // both end before their first difference
    const unsigned p = static_cast<unsigned>(x >> (8 * first)) & 0xFF;
    const unsigned q = static_cast<unsigned>(y >> (8 * first)) & 0xFF;
    const unsigned u = FoldLetter(static_cast<unsigned char>(p));
    const unsigned v = FoldLetter(static_cast<unsigned char>(q));
    if (u != v)
      return u < v ? -1 : 1;
    // The same letter in another case: both go on after it.
    a += first + 1;
    b += first + 1;
  }
}
#endif

// Binary search of `key` among `count` siblings sorted by CompareNames. A null key matches only a
// null name; a null name sorts before every other. Among equal names, whichever is met first.
// A search step waits on two loads, the node and its name. Asking early for the names of both
// possible next probes (their nodes were asked for one step earlier) and for the nodes of the four
// probes after them keeps those loads overlapping instead of one after another.
#if defined(__GNUC__)
// Always inlined: a separate function doing nothing but prefetches counts as free of effects and
// its calls are dropped as dead code before they could be inlined.
#define VORN_ALWAYS_INLINE __attribute__((always_inline))
#else
#define VORN_ALWAYS_INLINE
#endif

template <class Node>
VORN_ALWAYS_INLINE inline void PrefetchNextProbes(const Node* children, int64_t lo, int64_t mid, int64_t hi) {
#if defined(__GNUC__)
  const int64_t left = (lo + mid - 1) / 2, right = (mid + 1 + hi) / 2;
  if (lo < mid) {
    __builtin_prefetch(children[left].name);
    if (lo < left)
      __builtin_prefetch(&children[(lo + left - 1) / 2]);
    if (left + 1 < mid)
      __builtin_prefetch(&children[(left + mid) / 2]);
  }
  if (mid < hi) {
    __builtin_prefetch(children[right].name);
    if (mid + 1 < right)
      __builtin_prefetch(&children[(mid + right) / 2]);
    if (right < hi)
      __builtin_prefetch(&children[(right + 1 + hi) / 2]);
  }
#else
  (void)children, (void)lo, (void)mid, (void)hi;
#endif
}

template <class Node>
Node* FindChild(Node* children, uint32_t count, const char* key) {
  // A short array (a record's attributes, typically) is asked for whole: one wait instead of one
  // per probe. A database's category array is searched by every lookup and stays in the cache.
  // Probes of other arrays are asked for ahead.
  constexpr uint32_t kShortArrayBytes = 512;
  const bool shortArray = count <= kShortArrayBytes / sizeof(Node);
  const bool prefetchProbes = !shortArray && !std::is_same<Node, CategoryNode>::value;
#if defined(__GNUC__)
  if (shortArray)
    for (uint32_t i = 0; i < count; i += 64 / sizeof(Node) > 0 ? 64 / sizeof(Node) : 1)
      __builtin_prefetch(&children[i]);
#endif
  int64_t lo = 0;
  int64_t hi = static_cast<int64_t>(count) - 1;
  if (!key) {
    // Only a null name matches; every other name sorts after the key.
    while (lo <= hi) {
      const int64_t mid = (lo + hi) / 2;
      if (!children[mid].name)
        return &children[mid];
      hi = mid - 1;
    }
    return nullptr;
  }
  while (lo <= hi) {
    const int64_t mid = (lo + hi) / 2;
    if (prefetchProbes)
      PrefetchNextProbes(children, lo, mid, hi);
    const char* name = children[mid].name;
#if defined(VORN_WORDWISE_NAMES)
    const int order = name ? CompareNamesWordwise(key, name) : 1;
#else
    const int order = name ? CompareNames(key, name) : 1;
#endif
    if (order == 0)
      return &children[mid];
    // Which half follows is a coin toss for the branch predictor: select, do not branch.
    const bool after = order > 0;
    lo = after ? mid + 1 : lo;
    hi = after ? hi : mid - 1;
  }
  return nullptr;
}

}  // namespace tabulon
