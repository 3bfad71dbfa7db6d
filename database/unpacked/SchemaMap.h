// The schema of an unpacked database: for every path its type and numeric range, and, once the
// text has been read, the value text of the last line that named it.
//
// Schema stream: records of u32 n, n path bytes, u8 type, u32 value limit (not kept),
// u32 range minimum, u32 range maximum, up to the stream's length.
//
// Records are kept in stream order, one entry each, without merging records of the same path:
// the image builder merges them (a later record's type and range replace an earlier one's; the
// value is that of the last line naming the path, whichever of its entries the line was given).
// The schema bytes are read into one block and kept: paths are views into them. Value texts are
// views into storage the line handler keeps (CValueArena), which must outlive their use.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Tabulon.h"

namespace tabulon::unpacked {

// One per schema record, so kept compact: a value text comes from one line and fits 16 bits.
struct SchemaEntry {
  std::string_view path;
  const char* valueData = nullptr;
  uint32_t rangeMinimum = 0;
  uint32_t rangeMaximum = 0;
  uint32_t valueLine = 0;  // number of the line that gave the value, counting from 1; 0 for none
  uint16_t valueLength = 0;
  uint8_t type = 0;

  std::string_view ValueText() const { return std::string_view(valueData, valueLength); }
  // text is at most one line long.
  void SetValueText(std::string_view text) {
    valueData = text.data();
    valueLength = static_cast<uint16_t>(text.size());
  }
};

class CSchemaMap {
 public:
  // Bytes of schema read and parsed at a time.
  static constexpr size_t kReadPieceBytes = 256 * 1024;

  // Reads every record from the stream's position to its length. False on a failed read or a
  // record cut short (nothing is allocated for bytes the stream does not have).
  bool Read(IDatabaseInStream* schema, size_t pieceBytes = kReadPieceBytes);

  // An entry of the path (exact bytes), or null when the path is unknown. `hint` is the entry
  // found for the previous line: texts list their paths in schema order, so its successor is
  // tried first, and the hash index is built only when a line breaks that order.
  SchemaEntry* Find(std::string_view path, const SchemaEntry* hint = nullptr);

  // One entry per record, in stream order.
  const std::vector<SchemaEntry>& Entries() const { return m_entries; }
  size_t Size() const { return m_entries.size(); }

 private:
  // Adds an entry for every record that lies whole in bytes[position, available); returns where
  // the first record that does not starts.
  size_t ParseWholeRecords(const char* bytes, size_t available, size_t position);
  void BuildIndex();

  std::unique_ptr<char[]> m_bytes;
  std::vector<SchemaEntry> m_entries;
  // Open addressing, built on first need: (hash << 32) | (entry index + 1), 0 for an empty slot.
  std::vector<uint64_t> m_slots;
};

uint32_t HashPath(std::string_view path);

}  // namespace tabulon::unpacked
