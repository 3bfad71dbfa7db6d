#include "SchemaMap.h"


namespace tabulon::unpacked {

SchemaEntry& CSchemaMap::Put(std::string_view path, uint8_t type, uint32_t minimum, uint32_t maximum) {
  auto found = m_entries.find(path);
  if (found == m_entries.end()) {
    m_paths.emplace_back(path);
    found = m_entries.emplace(std::string_view(m_paths.back()), SchemaEntry{}).first;
  }
  SchemaEntry& entry = found->second;
  entry.type = type;
  entry.rangeMinimum = minimum;
  entry.rangeMaximum = maximum;
  return entry;
}

SchemaEntry* CSchemaMap::Find(std::string_view path) {
  const auto found = m_entries.find(path);
  return found == m_entries.end() ? nullptr : &found->second;
}

bool CSchemaMap::Read(IDatabaseInStream* schema) {
  if (schema == nullptr) return false;
  const int64_t start = schema->GetPosition();
  const int64_t length = schema->GetLength();
  if (start < 0 || length < start) return false;
  // Track the position here: every successful read consumes exactly what it asked for.
  uint64_t left = static_cast<uint64_t>(length - start);
  std::string path;
  while (left > 0) {
    uint32_t pathLength = 0;
    if (left < 4 || schema->Read(&pathLength, 4) != 0) return false;
    left -= 4;
    // The path and the 13 bytes after it must be there before anything is allocated for them.
    if (left < static_cast<uint64_t>(pathLength) + 13) return false;
    path.resize(pathLength);
    if (pathLength > 0 && schema->Read(path.data(), pathLength) != 0) return false;
    uint8_t type = 0;
    uint32_t limit = 0, minimum = 0, maximum = 0;
    if (schema->Read(&type, 1) != 0 || schema->Read(&limit, 4) != 0 || schema->Read(&minimum, 4) != 0 ||
        schema->Read(&maximum, 4) != 0) {
      return false;
    }
    left -= static_cast<uint64_t>(pathLength) + 13;
    Put(path, type, minimum, maximum);
  }
  return true;
}

}  // namespace tabulon::unpacked
