#include "LineParser.h"

#include <cstdint>
#include <cstring>

#include "ByteScan.h"

namespace tabulon::unpacked {
namespace {

// The outcome of one line the fast scan cannot settle by itself.
enum class LineEnd { kNext, kDone, kFailed };

// Handles the line [start, hit) exactly, hit being its LF or NUL or the buffer's end: the last
// line of a buffer and any line too long for the fast scan's shortcut come here.
LineEnd FinishLine(const char* buffer, const char* start, const char* hit, const char* end, bool final,
                   size_t* rest, LineCallback callback, void* user) {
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
    if (unfinished >= kLineBufferSize) return LineEnd::kFailed;
    *rest = static_cast<size_t>(start - buffer);
    return LineEnd::kDone;
  }
  if (count >= kLineBufferSize) return LineEnd::kFailed;
  if (!comment && count > 0) callback(first, count, user);
  return hit == end ? LineEnd::kDone : LineEnd::kNext;
}

// Delivers an ended line known to be shorter than the limit, to start with neither ";" nor its
// own end, and so to be no comment and not empty (unless it is a lone CR before its LF).
inline void DeliverShortLine(const char* start, const char* hit, LineCallback callback, void* user) {
  const char* const stop = *hit == '\n' && hit[-1] == '\r' ? hit - 1 : hit;  // CR LF ends it as a pair
  if (stop != start) callback(start, static_cast<size_t>(stop - start), user);
}

}  // namespace

bool ParseLines(const char* buffer, size_t length, LineCallback callback, void* user) {
  size_t rest = 0;
  return ParseLineChunk(buffer, length, true, &rest, callback, user);
}

#if defined(__SSE2__)

namespace {

// Bit masks of one 64-byte block: its line ends (LF and NUL) and its semicolons. Bytes at or
// past the end are neither.
struct BlockMasks {
  uint64_t ends, semicolons;
};

BlockMasks MarkBlock(const char* block, const char* end) {
  const size_t left = static_cast<size_t>(end - block);
  char tail[64];
  if (left < 64) {
    std::memset(tail, 'x', sizeof tail);
    std::memcpy(tail, block, left);
    block = tail;
  }
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  const __m128i semicolon = _mm_set1_epi8(';');
  BlockMasks masks{0, 0};
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
    const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, zero)));
    const int semicolons = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, semicolon));
    masks.ends |= static_cast<uint64_t>(static_cast<unsigned>(ends)) << (16 * i);
    masks.semicolons |= static_cast<uint64_t>(static_cast<unsigned>(semicolons)) << (16 * i);
  }
  return masks;
}

}  // namespace

// Most lines of a text are comments and empty lines, which need nothing but their length checked.
// So each 64-byte block is marked as bit masks: the line starts (the bytes after a line end) that
// are neither ";" nor a line end give the lines to deliver, and only the gap between one block's
// last end and a later block's first can hold a line too long for the shortcut.
bool ParseLineChunk(const char* buffer, size_t length, bool final, size_t* rest, LineCallback callback, void* user) {
  const char* const end = buffer + length;
  const char* start = buffer;       // of the line after the last end met
  const char* pending = nullptr;    // a line to deliver whose end is in a later block
  uint64_t startsCarried = 1;       // the buffer's first byte starts a line
  for (const char* block = buffer; block < end; block += 64) {
    const BlockMasks masks = MarkBlock(block, end);
    const uint64_t starts = (masks.ends << 1) | startsCarried;
    startsCarried = masks.ends >> 63;
    uint64_t lines = starts & ~masks.ends & ~masks.semicolons;
    if (end - block < 64) lines &= (uint64_t{1} << (end - block)) - 1;  // a start at the end starts nothing
    if (masks.ends != 0) {
      const char* const firstEnd = block + __builtin_ctzll(masks.ends);
      if (static_cast<size_t>(firstEnd - start) >= kLineBufferSize) {
        // Long enough to be over the limit: the exact rules decide (comments included).
        if (FinishLine(buffer, start, firstEnd, end, final, rest, callback, user) == LineEnd::kFailed) return false;
      } else if (pending != nullptr) {
        DeliverShortLine(pending, firstEnd, callback, user);
      }
      pending = nullptr;
      start = block + 64 - __builtin_clzll(masks.ends);
    }
    while (lines != 0) {
      const unsigned at = static_cast<unsigned>(__builtin_ctzll(lines));
      lines &= lines - 1;
      const uint64_t after = masks.ends & (~uint64_t{0} << at);
      if (after == 0) {
        pending = block + at;  // the block's last line, ended in a later block or not at all
        break;
      }
      DeliverShortLine(block + at, block + __builtin_ctzll(after), callback, user);
    }
  }
  // The last line has no end in the buffer.
  return FinishLine(buffer, start, end, end, final, rest, callback, user) != LineEnd::kFailed;
}

#else

namespace {

// The first LF or NUL in [from, end), or end.
const char* NextLineEnd(const char* from, const char* end) { return FindEitherByte(from, end, '\n', '\0'); }

}  // namespace

bool ParseLineChunk(const char* buffer, size_t length, bool final, size_t* rest, LineCallback callback, void* user) {
  const char* const end = buffer + length;
  const char* start = buffer;
  for (;;) {
    // The line runs to the first LF or NUL, or to the end of the buffer; every LF and NUL ends
    // one, so the next line starts right after it.
    const char* const hit = NextLineEnd(start, end);
    if (hit != end && static_cast<size_t>(hit - start) < kLineBufferSize) {
      // The common case: an ended line too short to fail, whatever its semicolons and CR.
      if (hit != start && *start != ';') DeliverShortLine(start, hit, callback, user);
      start = hit + 1;
      continue;
    }
    const LineEnd result = FinishLine(buffer, start, hit, end, final, rest, callback, user);
    if (result != LineEnd::kNext) return result == LineEnd::kDone;
    start = hit + 1;
  }
}

#endif

}  // namespace tabulon::unpacked
