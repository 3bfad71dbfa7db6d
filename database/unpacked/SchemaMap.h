// The schema of an unpacked database: for every path its type and numeric range, and, once the
// text has been read, the value text of the last line that named it.
//
// Schema stream: records of u32 n, n path bytes, u8 type, u32 value limit (not kept),
// u32 range minimum, u32 range maximum, up to the stream's length. A later record of the same
// path replaces an earlier one.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Tabulon.h"

namespace tabulon::unpacked {

struct SchemaEntry {
  uint8_t type = 0;
  uint32_t rangeMinimum = 0;
  uint32_t rangeMaximum = 0;
  bool hasValue = false;
  std::string valueText;
};

class CSchemaMap {
 public:
  // Reads every record from the stream's position to its length. False on a failed read or a
  // record that claims more bytes than the stream has left.
  bool Read(IDatabaseInStream* schema);
  // Adds or replaces the entry of a path (what Read does per record).
  SchemaEntry& Put(std::string_view path, uint8_t type, uint32_t minimum, uint32_t maximum);

  // Exact byte comparison; null when the path is unknown.
  SchemaEntry* Find(std::string_view path);

  size_t Size() const { return m_entries.size(); }
  // Walks every entry in no particular order: f(path, entry).
  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& item : m_entries) f(item.first, item.second);
  }

 private:
  std::deque<std::string> m_paths;  // key storage; a deque never moves its elements
  std::unordered_map<std::string_view, SchemaEntry> m_entries;
};

}  // namespace tabulon::unpacked
