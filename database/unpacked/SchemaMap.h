// The schema of an unpacked database: for every path its type and numeric range, and, once the
// text has been read, the value text of the last line that named it.
//
// Schema stream: records of u32 n, n path bytes, u8 type, u32 value limit (not kept),
// u32 range minimum, u32 range maximum, up to the stream's length.
//
// Records are kept in stream order, one entry each, without merging records of the same path:
// the image builder merges them (a later record's type and range replace an earlier one's; the
// value is that of the last line naming the path, whichever of its entries the line was given).
// Records whose path is too long for any line to name get no entry: they can never hold a value.
// The paths are kept in one block, one after another: entries hold offsets into it. Value texts are
// views into storage the line handler keeps (CValueArena), which must outlive their use.
//
// While reading, each path is split (PathOrder.h) and compared with the one before it, so the
// image builder neither splits paths again nor sorts a schema that already lists them in order.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "PathOrder.h"
#include "Tabulon.h"

namespace tabulon::unpacked {

// One per schema record, so kept compact: a path and a value text come from one line and fit 16 bits.
struct SchemaEntry {
  static constexpr uint8_t kOpensCategory = 1, kOpensRecord = 2;

  const char* valueData = nullptr;
  uint32_t pathOffset = 0;  // into the kept paths
  uint32_t rangeMinimum = 0;
  uint32_t rangeMaximum = 0;
  uint32_t valueLine = 0;  // number of the line that gave the value, counting from 1; 0 for none
  uint16_t pathLength = 0;
  uint16_t recordStart = 0;     // of the record in the path: 0 unless the path holds two "/"
  uint16_t attributeStart = 0;  // of the attribute in the path: 0 when the path holds no "/"
  uint16_t valueLength = 0;
  uint8_t type = 0;
  bool valueIsOnePiece = false;  // the value text holds no ";"
  // kOpensCategory when the category differs from the previous entry's (or there is none),
  // kOpensRecord when the category or the record does.
  uint8_t opens = 0;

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
  SchemaEntry* Find(std::string_view path, const SchemaEntry* hint = nullptr) {
    if (hint != nullptr) {  // inline, as lines mostly follow the schema
      SchemaEntry* const next = m_entries.data() + (hint - m_entries.data()) + 1;
      if (next != m_entries.data() + m_entries.size() && next->pathLength == path.size() &&
          SameBytes(m_paths.get() + next->pathOffset, path.data(), path.size())) {
        return next;
      }
    }
    return FindElsewhere(path, hint);
  }

  // One entry per record a line can name, in stream order.
  const std::vector<SchemaEntry>& Entries() const { return m_entries; }
  // Records read, those without an entry included.
  size_t Size() const { return m_records; }

  std::string_view Path(const SchemaEntry& entry) const {
    return std::string_view(m_paths.get() + entry.pathOffset, entry.pathLength);
  }
  PathParts Parts(const SchemaEntry& entry) const {
    const std::string_view path = Path(entry);
    PathParts parts{path, path, path.substr(entry.attributeStart)};
    if (entry.recordStart != 0) parts.category = path.substr(0, entry.recordStart - 1u);
    if (entry.attributeStart != 0) {
      parts.record = path.substr(entry.recordStart, entry.attributeStart - 1u - entry.recordStart);
    }
    return parts;
  }

  // True when every entry's path comes after the one before it in the sibling order (so no path
  // has two entries and the entries need no sorting).
  bool InSiblingOrder() const { return m_inOrder; }

 private:
  // Adds an entry for every record that lies whole in bytes[position, available), keeping its
  // path, and counts those whose path is too long to keep; returns where the first record that
  // does not lie whole starts, or, when that is a long one, the end with *skip set to the bytes
  // of it still to come.
  size_t ParseWholeRecords(const char* bytes, size_t available, size_t position, uint64_t* skip);
  // Splits the entry's path, sets its opens, and clears m_inOrder when it does not follow the
  // entry before it.
  void Classify(SchemaEntry& entry, const SchemaEntry* previous);
  // Find beyond the hint's successor.
  SchemaEntry* FindElsewhere(std::string_view path, const SchemaEntry* hint);
  void BuildIndex();

  std::unique_ptr<char[]> m_paths;  // the entries' paths, one after another
  size_t m_pathsUsed = 0;
  std::vector<SchemaEntry> m_entries;
  size_t m_records = 0;
  bool m_inOrder = true;
  // Open addressing, built on first need: (hash << 32) | (entry index + 1), 0 for an empty slot.
  std::vector<uint64_t> m_slots;
};

uint32_t HashPath(std::string_view path);

}  // namespace tabulon::unpacked
