#include "LineParser.h"

#include <cstdint>
#include <cstring>

#include "ByteScan.h"

namespace tabulon::unpacked {
namespace {

// Hands out the line ends (LF and NUL bytes) of a buffer in order. Lines are short, so where
// SSE2 is there the ends are marked in a bit mask 64 bytes at a time and each one costs a bit
// scan, not a search of its own.
class CLineEndScanner {
 public:
  CLineEndScanner(const char* begin, const char* end);
  // The first LF or NUL after the one returned before (from the start at first), or end.
  const char* Next();

 private:
#if defined(__SSE2__)
  uint64_t Mark(const char* block) const;

  const char* m_block;  // start of the 64 bytes m_mask covers
  uint64_t m_mask;      // the line ends in the block not yet handed out
#else
  const char* m_from;
#endif
  const char* const m_end;
};

#if defined(__SSE2__)

CLineEndScanner::CLineEndScanner(const char* begin, const char* end) : m_block(begin), m_mask(0), m_end(end) {
  m_mask = Mark(begin);
}

// One bit per byte of [block, block + 64) that is an LF or a NUL; bytes at or past the end are 0.
uint64_t CLineEndScanner::Mark(const char* block) const {
  const size_t left = static_cast<size_t>(m_end - block);
  char tail[64];
  if (left < 64) {
    std::memset(tail, 'x', sizeof tail);
    if (left > 0) std::memcpy(tail, block, left);
    block = tail;
  }
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, zero)));
    mask |= static_cast<uint64_t>(static_cast<unsigned>(found)) << (16 * i);
  }
  return mask;
}

const char* CLineEndScanner::Next() {
  while (m_mask == 0) {
    if (m_end - m_block <= 64) return m_end;
    m_block += 64;
    m_mask = Mark(m_block);
  }
  const char* hit = m_block + __builtin_ctzll(m_mask);
  m_mask &= m_mask - 1;
  return hit;
}

#else

CLineEndScanner::CLineEndScanner(const char* begin, const char* end) : m_from(begin), m_end(end) {}

const char* CLineEndScanner::Next() {
  const char* hit = FindEitherByte(m_from, m_end, '\n', '\0');
  m_from = hit != m_end ? hit + 1 : m_end;
  return hit;
}

#endif

}  // namespace

bool ParseLines(const char* buffer, size_t length, LineCallback callback, void* user) {
  size_t rest = 0;
  return ParseLineChunk(buffer, length, true, &rest, callback, user);
}

bool ParseLineChunk(const char* buffer, size_t length, bool final, size_t* rest, LineCallback callback, void* user) {
  const char* const end = buffer + length;
  CLineEndScanner lineEnds(buffer, end);
  const char* start = buffer;
  for (;;) {
    // The line runs to the first LF or NUL, or to the end of the buffer; every LF and NUL ends
    // one, so the next line starts right after it.
    const char* const hit = lineEnds.Next();
    if (hit != end && static_cast<size_t>(hit - start) < kLineBufferSize) {
      // The common case: an ended line too short to fail, whatever its semicolons and CR. Only
      // a line that is not a comment needs a closer look.
      if (hit != start && *start != ';') {
        const char* const stop = *hit == '\n' && hit[-1] == '\r' ? hit - 1 : hit;  // CR LF ends it as a pair
        if (stop != start) callback(start, static_cast<size_t>(stop - start), user);
      }
      start = hit + 1;
      continue;
    }
    // The rest: the last line of the buffer, or a long one.
    const char* stop = hit;
    if (hit != end) {
      if (*hit == '\n' && hit > start && hit[-1] == '\r') --stop;  // CR LF ends the line as a pair
    } else if (final && hit > start && end[-1] == '\r') {
      --stop;  // a CR that is the last byte ends the line
    }

    // Leading semicolons make a comment and are not counted.
    const char* first = start;
    while (first < stop && *first == ';') ++first;
    const bool comment = first != start;
    const size_t count = static_cast<size_t>(stop - first);
    if (hit == end && !final) {
      // Unfinished: a last CR may yet pair with an LF, so it is not counted.
      const size_t unfinished = count > 0 && end[-1] == '\r' ? count - 1 : count;
      if (unfinished >= kLineBufferSize) return false;
      *rest = static_cast<size_t>(start - buffer);
      return true;
    }
    if (count >= kLineBufferSize) return false;
    if (!comment && count > 0) callback(first, count, user);

    if (hit == end) return true;
    start = hit + 1;
  }
}

}  // namespace tabulon::unpacked
