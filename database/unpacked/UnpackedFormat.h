// The two files of an unpacked database, one entry at a time.
//
// Text block of an entry (every line ends with CR LF):
//   "; " comment
//   "; " first label " " second label " (" limit text ")"
//   [";"] path "=" value ";" value ... ";" value       (";" in front when the entry is commented)
//   empty line
// Limit text: "Unlimited number of values" (-1), "Single value" (1), else "<n> values maximum".
// Values: bool "%d" of its low byte, float "%f", int32 "%d", string as is, vectors "%f,%f[,%f[,%f]]".
// A string list whose last value is empty ends in one more ";" (a final ";" only terminates).
//
// Schema record of an entry, little-endian, no padding:
//   u32 path length, path bytes, u8 type, i32 value limit, u32 range minimum, u32 range maximum.
#pragma once

#include <cstddef>
#include <string>

#include "UnpackedDatabase.h"

namespace tabulon::unpacked {

// Longest line the reader accepts, in characters (the line end and a comment's leading ";" not counted).
constexpr size_t kLongestLine = 1023;

// Appends the entry's text block. Comment and label lines longer than a line may be are cut to fit
// (and hold no line breaks, see CommentText), so they never swallow or inject a value line.
void AppendTextBlock(const UnpackedEntry& entry, std::string& out);

// Free text for a comment line: line breaks become blanks.
std::string CommentText(const std::string& text);

// Appends the entry's schema record.
void AppendSchemaRecord(const UnpackedEntry& entry, std::string& out);

// True when the entry's value line fits the reader's line length.
bool ValueLineFits(const UnpackedEntry& entry);

// The value formatted as the text file holds it (no separator).
void AppendValueText(int32_t type, const UnpackedValue& value, std::string& out);

}  // namespace tabulon::unpacked
