// What the unpacked loader does with one text line: "path=values" stores the value text under a
// path the schema knows, replacing what an earlier line stored; lines of unknown paths are
// ignored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "SchemaMap.h"

namespace tabulon::unpacked {

// Value texts are stored as views into the parsed text, which must outlive the schema's use.
struct LineHandlerState {
  CSchemaMap* schema = nullptr;
  const SchemaEntry* previous = nullptr;
  uint32_t storedLines = 0;
  uint32_t unknownLines = 0;
};

// A LineCallback; user is a LineHandlerState.
void HandleLine(const char* line, size_t length, void* user);

}  // namespace tabulon::unpacked
