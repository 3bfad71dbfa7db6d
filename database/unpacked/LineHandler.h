// What the unpacked loader does with one text line: "path=values" stores the value text under a
// path the schema knows, replacing what an earlier line stored; lines of unknown paths are
// ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ImageLayout.h"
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
  explicit LineHandlerState(CSchemaMap* schemaMap, CValueArena* arena)
      : schema(schemaMap), values(arena), layoutHolds(schemaMap->InSiblingOrder()) {}

  CSchemaMap* schema;
  CValueArena* values;
  const SchemaEntry* previous = nullptr;
  uint32_t storedLines = 0;
  uint32_t unknownLines = 0;
  // The image's layout, summed while each value text is at hand, so that the image builder need
  // not walk every entry and text once more to size the block. It holds while the schema is in
  // sibling order and lines give entries their first value in schema order (which tells where
  // categories and records open); a value that replaces another is taken back.
  ImageLayout layout;
  bool layoutHolds;
  const SchemaEntry* lastNew = nullptr;  // the entry given its first value last
};

// A LineCallback; user is a LineHandlerState.
void HandleLine(const char* line, size_t length, void* user);

}  // namespace tabulon::unpacked
