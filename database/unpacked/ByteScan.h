// Finding one byte in the short spans of the unpacked text (lines, names, value pieces), eight
// bytes at a time. Cheaper than a library call for spans of a few dozen bytes.
#pragma once

#include <cstdint>
#include <cstring>

namespace tabulon::unpacked {

// The first c in [begin, end), or end.
inline const char* FindByte(const char* begin, const char* end, char c) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  const uint64_t pattern = kOnes * static_cast<unsigned char>(c);
  const char* p = begin;
  while (end - p >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    const uint64_t x = word ^ pattern;
    const uint64_t found = (x - kOnes) & ~x & kHighs;
    if (found != 0) return p + (__builtin_ctzll(found) >> 3);  // little-endian: lowest byte first
    p += 8;
  }
  while (p < end && *p != c) ++p;
  return p;
}

}  // namespace tabulon::unpacked
