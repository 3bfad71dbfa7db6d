#include "LineParser.h"

#include "ByteScan.h"

namespace tabulon::unpacked {

bool ParseLines(const char* buffer, size_t length, LineCallback callback, void* user) {
  size_t rest = 0;
  return ParseLineChunk(buffer, length, true, &rest, callback, user);
}

bool ParseLineChunk(const char* buffer, size_t length, bool final, size_t* rest, LineCallback callback, void* user) {
  const char* const end = buffer + length;
  const char* start = buffer;
  for (;;) {
    // The line runs to the first LF or NUL, or to the end of the buffer.
    const char* stop = end;
    size_t terminator = 0;
    if (start < end) {
      const char* hit = FindEitherByte(start, end, '\n', '\0');
      if (hit != end && *hit == '\0') {
        stop = hit;
        terminator = 1;
      } else if (hit != end) {
        stop = hit;
        terminator = 1;
        if (hit > start && hit[-1] == '\r') {  // CR LF ends the line as a pair
          --stop;
          terminator = 2;
        }
      } else if (final && end[-1] == '\r') {  // a CR that is the last byte ends the line
        stop = end - 1;
        terminator = 1;
      }
    }

    // Leading semicolons make a comment and are not counted.
    const char* first = start;
    while (first < stop && *first == ';') ++first;
    const bool comment = first != start;
    const size_t count = static_cast<size_t>(stop - first);
    if (stop == end && !final) {
      // Unfinished: a last CR may yet pair with an LF, so it is not counted.
      const size_t unfinished = count > 0 && end[-1] == '\r' ? count - 1 : count;
      if (unfinished >= kLineBufferSize) return false;
      *rest = static_cast<size_t>(start - buffer);
      return true;
    }
    if (count >= kLineBufferSize) return false;
    if (!comment && count > 0) callback(first, count, user);

    if (stop == end) return true;
    start = stop + terminator;
  }
}

}  // namespace tabulon::unpacked
