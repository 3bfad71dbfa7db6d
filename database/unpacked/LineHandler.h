// What the unpacked loader does with one text line: "path=values" stores the value text under a
// path the schema knows, replacing what an earlier line stored; lines of unknown paths are
// ignored. The line's values are checked against the schema's range and counted when outside it;
// they are stored as given either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "SchemaMap.h"

namespace tabulon::unpacked {

struct LineHandlerState {
  CSchemaMap* schema = nullptr;
  size_t storedLines = 0;
  size_t unknownLines = 0;
  size_t outOfRangeLines = 0;
};

// A LineCallback; user is a LineHandlerState.
void HandleLine(const char* line, size_t length, void* user);

// Float entries: the whole text read as a float within [minimum, maximum] taken as float bits.
// Int32 entries: the text read as an integer (decimal, 0x hexadecimal, leading-0 octal) within
// [minimum, maximum] taken as signed. Other types are always within range.
bool IsWithinRange(uint8_t type, std::string_view text, uint32_t minimum, uint32_t maximum);

}  // namespace tabulon::unpacked
