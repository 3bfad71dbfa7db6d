// Finding one byte (and copying) in the short spans of the unpacked text (lines, names, value pieces), sixteen
// bytes at a time where SSE2 is there, else eight. Cheaper than a library call for spans of a few
// dozen bytes.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabulon::unpacked {

namespace scan_detail {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// High bit set in every byte of word equal to the pattern's byte. Bytes above a true match may
// be flagged falsely (borrows), so only the lowest flag is exact.
inline uint64_t Matches(uint64_t word, uint64_t pattern) {
  const uint64_t x = word ^ pattern;
  return (x - kOnes) & ~x & kHighs;
}

// The same for four bytes.
inline uint32_t Matches4(uint32_t word, uint32_t pattern) {
  const uint32_t x = word ^ pattern;
  return (x - static_cast<uint32_t>(kOnes)) & ~x & static_cast<uint32_t>(kHighs);
}

}  // namespace scan_detail

// The first byte in [begin, end) equal to a or b, or end.
inline const char* FindEitherByte(const char* begin, const char* end, char a, char b) {
  const char* p = begin;
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi8(a);
  const __m128i wantB = _mm_set1_epi8(b);
  while (end - p >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, wantA), _mm_cmpeq_epi8(block, wantB)));
    if (found != 0) return p + __builtin_ctz(static_cast<unsigned>(found));
    p += 16;
  }
#endif
  const uint64_t patternA = scan_detail::kOnes * static_cast<unsigned char>(a);
  const uint64_t patternB = scan_detail::kOnes * static_cast<unsigned char>(b);
  while (end - p >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    // Each mask's lowest flag is exact, so the lowest of their union is too.
    const uint64_t found = scan_detail::Matches(word, patternA) | scan_detail::Matches(word, patternB);
    if (found != 0) return p + (__builtin_ctzll(found) >> 3);  // little-endian: lowest byte first
    p += 8;
  }
  while (p < end && *p != a && *p != b) ++p;
  return p;
}

// The first c in [begin, end), or end.
inline const char* FindByte(const char* begin, const char* end, char c) {
  const char* p = begin;
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi8(c);
  while (end - p >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(block, want));
    if (found != 0) return p + __builtin_ctz(static_cast<unsigned>(found));
    p += 16;
  }
#endif
  // The last few bytes are looked at as one word ending at end, overlapping the one before. A
  // word without c has no flag at all (a false one needs a true match below it), so that word's
  // lowest flag is the first c.
  const uint64_t pattern = scan_detail::kOnes * static_cast<unsigned char>(c);
  while (end - p >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    const uint64_t found = scan_detail::Matches(word, pattern);
    if (found != 0) return p + (__builtin_ctzll(found) >> 3);  // little-endian: lowest byte first
    p += 8;
    if (p != end && end - p < 8) {
      p = end - 8;
      std::memcpy(&word, p, 8);
      const uint64_t last = scan_detail::Matches(word, pattern);
      return last != 0 ? p + (__builtin_ctzll(last) >> 3) : end;
    }
  }
  if (end - p >= 4) {
    // Four to seven bytes: two words of four, the second overlapping the first.
    const uint32_t pattern4 = static_cast<uint32_t>(pattern);
    uint32_t word;
    std::memcpy(&word, p, 4);
    uint32_t found = scan_detail::Matches4(word, pattern4);
    if (found != 0) return p + (__builtin_ctz(found) >> 3);
    p = end - 4;
    std::memcpy(&word, p, 4);
    found = scan_detail::Matches4(word, pattern4);
    return found != 0 ? p + (__builtin_ctz(found) >> 3) : end;
  }
  while (p < end && *p != c) ++p;
  return p;
}

namespace scan_detail {

// Copies n bytes, kBytes <= n <= 2 * kBytes, as two fixed-size moves: the first kBytes and the
// last kBytes, overlapping where n is less than 2 * kBytes. Both are read before either is
// written.
template <size_t kBytes>
inline void CopyHeadAndTail(char* to, const char* from, size_t n) {
  char head[kBytes], tail[kBytes];
  std::memcpy(head, from, kBytes);
  std::memcpy(tail, from + n - kBytes, kBytes);
  std::memcpy(to, head, kBytes);
  std::memcpy(to + n - kBytes, tail, kBytes);
}

}  // namespace scan_detail

// Copies n bytes like memcpy, inline for the short spans that are most of them: a few fixed-size
// moves, overlapping where n is not a power of two, in place of a library call.
inline void CopyBytes(char* to, const char* from, size_t n) {
  if (n > 32) {
    std::memcpy(to, from, n);
  } else if (n > 16) {
    scan_detail::CopyHeadAndTail<16>(to, from, n);
  } else if (n >= 8) {
    scan_detail::CopyHeadAndTail<8>(to, from, n);
  } else if (n >= 4) {
    scan_detail::CopyHeadAndTail<4>(to, from, n);
  } else if (n >= 2) {
    scan_detail::CopyHeadAndTail<2>(to, from, n);
  } else if (n == 1) {
    *to = *from;
  }
}

}  // namespace tabulon::unpacked
