// Splits the unpacked text into lines.
//
// A line ends at the end of the buffer, at a NUL, at an LF, at a CR LF pair (both consumed) and at
// a CR that is the buffer's last byte; any other CR is an ordinary character, and scanning goes on
// after a NUL. A line whose first characters are ";" is a comment: those semicolons are not
// counted and the line is dropped. Empty lines are skipped. A line may hold at most kLongestLine
// characters; a longer one, comment or not, fails the whole parse.
#pragma once

#include <cstddef>

namespace tabulon::unpacked {

constexpr size_t kLineBufferSize = 1024;

// Receives one line: its characters, in place in the parsed buffer (not NUL-terminated).
using LineCallback = void (*)(const char* line, size_t length, void* user);

// Calls back once per non-empty, non-comment line, in order. False when a line is too long
// (lines before it have been delivered).
bool ParseLines(const char* buffer, size_t length, LineCallback callback, void* user);

// The same for one piece of a longer text. Unless final, the piece's last line may not have
// ended yet (it may also be a CR whose LF is still to come): it is not delivered, and *rest
// receives where it starts, for the caller to carry in front of the next piece.
bool ParseLineChunk(const char* buffer, size_t length, bool final, size_t* rest, LineCallback callback, void* user);

}  // namespace tabulon::unpacked
