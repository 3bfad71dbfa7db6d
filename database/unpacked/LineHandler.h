// What the unpacked loader does with one text line: "path=values" stores the value text under a
// path the schema knows, replacing what an earlier line stored; lines of unknown paths are
// ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "SchemaMap.h"

namespace tabulon::unpacked {

// Keeps copies of value texts, which outlive the piece of text they were read from.
class CValueArena {
 public:
  // The copy, or an empty view with Failed() set when memory runs short.
  std::string_view Keep(std::string_view text);
  bool Failed() const { return m_failed; }

 private:
  static constexpr size_t kBlockBytes = 256 * 1024;  // far above the longest line
  std::vector<std::unique_ptr<char[]>> m_blocks;
  char* m_cursor = nullptr;
  size_t m_left = 0;
  bool m_failed = false;
};

// Value texts are kept in the arena; the schema's entries point at them.
struct LineHandlerState {
  CSchemaMap* schema = nullptr;
  CValueArena* values = nullptr;
  const SchemaEntry* previous = nullptr;
  uint32_t storedLines = 0;
  uint32_t unknownLines = 0;
};

// A LineCallback; user is a LineHandlerState.
void HandleLine(const char* line, size_t length, void* user);

}  // namespace tabulon::unpacked
