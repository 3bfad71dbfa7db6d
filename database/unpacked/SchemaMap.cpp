#include "SchemaMap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ByteScan.h"
#include "LineParser.h"

namespace tabulon::unpacked {
namespace {

constexpr size_t kRecordTail = 13;  // type, value limit, range minimum, range maximum

uint32_t ReadU32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

uint32_t HashPath(std::string_view path) {
  // Eight bytes at a time, multiply and fold; paths are short and mostly share long prefixes.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ path.size();
  const char* p = path.data();
  size_t n = path.size();
  while (n >= 8) {
    uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
    p += 8;
    n -= 8;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, p, n);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 29;
  return static_cast<uint32_t>(h);
}

bool CSchemaMap::Read(IDatabaseInStream* schema, size_t pieceBytes) {
  if (schema == nullptr) return false;
  const int64_t start = schema->GetPosition();
  const int64_t length = schema->GetLength();
  if (start < 0 || length < start || static_cast<uint64_t>(length - start) > UINT32_MAX) return false;
  const size_t size = static_cast<size_t>(length - start);
  if (size == 0) return true;
  // The paths take less than the stream; the pages they do not fill are never touched.
  m_paths.reset(new (std::nothrow) char[size]);
  if (!m_paths) return false;
  // A record takes at least 17 bytes, which bounds the entries before anything is allocated.
  m_entries.reserve(size / (4 + kRecordTail));
  // Read a piece at a time into a buffer that stays in the cache, parse it there and keep only the
  // paths. A record cut by the piece's end is carried to the front, unless it is one whose path
  // is too long to keep: the rest of that is skipped as it comes.
  const size_t piece = std::min(std::max<size_t>(pieceBytes, 1), size);
  constexpr size_t kLongestKept = 4 + (kLineBufferSize - 1) + kRecordTail;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kLongestKept + piece]);
  if (!buffer) return false;
  size_t left = size;
  size_t carried = 0;
  uint64_t skip = 0;  // bytes of a long record still to come
  while (left > 0) {
    const size_t now = std::min(left, piece);
    if (schema->Read(buffer.get() + carried, static_cast<uint32_t>(now)) != 0) return false;
    left -= now;
    const size_t available = carried + now;
    size_t used = static_cast<size_t>(std::min<uint64_t>(skip, available));
    skip -= used;
    used = ParseWholeRecords(buffer.get(), available, used, &skip);
    carried = available - used;
    std::memmove(buffer.get(), buffer.get() + used, carried);
  }
  return carried == 0 && skip == 0;
}

size_t CSchemaMap::ParseWholeRecords(const char* bytes, size_t available, size_t position, uint64_t* skip) {
  static_assert(kLineBufferSize <= 0x10000, "a line's path must fit the 16-bit offsets");
  bool inOrder = m_inOrder;
  while (available - position >= 4) {
    const uint32_t pathLength = ReadU32(bytes + position);
    const size_t after = available - position - 4;  // no sum that a 32-bit size_t could wrap
    if (pathLength >= kLineBufferSize) {
      // A path longer than any line: counted, never kept; its bytes may not all be here yet.
      ++m_records;
      const uint64_t rest = uint64_t{pathLength} + kRecordTail;
      if (rest > after) {
        *skip = rest - after;
        position = available;
        break;
      }
      position += 4 + static_cast<size_t>(rest);
      continue;
    }
    if (pathLength > after || after - pathLength < kRecordTail) break;
    position += 4;
    ++m_records;
    // The path is compared where it was read: its fresh copy's bytes may not be readable yet.
    const char* const path = bytes + position;
    const char* const tail = path + pathLength;
    CopyBytes(m_paths.get() + m_pathsUsed, path, pathLength);
    SchemaEntry& entry = m_entries.emplace_back();
    entry.pathOffset = static_cast<uint32_t>(m_pathsUsed);
    m_pathsUsed += pathLength;
    entry.pathLength = static_cast<uint16_t>(pathLength);
    entry.type = static_cast<uint8_t>(tail[0]);
    entry.rangeMinimum = ReadU32(tail + 5);
    entry.rangeMaximum = ReadU32(tail + 9);
    const SchemaEntry* const previous = m_entries.size() > 1 ? &entry - 1 : nullptr;
    // Mostly the path is in the previous one's record (the previous path up to its last "/"),
    // which its first difference from that path shows; with no further "/" after it the parts
    // need no split, and the attributes are in order when the difference says so. (Before the
    // difference the path has the previous attribute's bytes, so they hold no "/" either.)
    if (previous != nullptr && previous->recordStart != 0) {
      const char* const before = m_paths.get() + previous->pathOffset;
      const size_t shared = previous->attributeStart;
      const size_t common = CommonPrefix(path, before, std::min<size_t>(pathLength, previous->pathLength));
      if (common >= shared && FindByte(path + common, tail, '/') == tail) {
        entry.recordStart = previous->recordStart;
        entry.attributeStart = previous->attributeStart;
        entry.opens = 0;
        if (inOrder &&
            CompareSiblingsAt(std::string_view(path + shared, pathLength - shared),
                              std::string_view(before + shared, previous->pathLength - shared), common - shared) <= 0) {
          inOrder = false;
        }
        position += pathLength + kRecordTail;
        continue;
      }
    }
    m_inOrder = inOrder;
    Classify(entry, previous);
    inOrder = m_inOrder;
    position += pathLength + kRecordTail;
  }
  m_inOrder = inOrder;
  return position;
}

void CSchemaMap::Classify(SchemaEntry& entry, const SchemaEntry* previous) {
  const std::string_view path = Path(entry);
  const PathParts parts = SplitPath(path);
  entry.recordStart = static_cast<uint16_t>(parts.record.data() - path.data());
  entry.attributeStart = static_cast<uint16_t>(parts.attribute.data() - path.data());
  if (previous == nullptr) {
    entry.opens = SchemaEntry::kOpensCategory | SchemaEntry::kOpensRecord;
    return;
  }
  const PathParts before = Parts(*previous);
  const bool sameCategory = parts.category == before.category;
  const bool sameRecord = sameCategory && parts.record == before.record;
  entry.opens = static_cast<uint8_t>((sameCategory ? 0 : SchemaEntry::kOpensCategory) |
                                     (sameRecord ? 0 : SchemaEntry::kOpensRecord));
  if (m_inOrder) {
    const int c = CompareSiblings(parts.category, before.category);
    const int r = c == 0 ? CompareSiblings(parts.record, before.record) : 1;
    if (c < 0 || r < 0 || (r == 0 && CompareSiblings(parts.attribute, before.attribute) <= 0)) m_inOrder = false;
  }
}

void CSchemaMap::BuildIndex() {
  size_t slots = 16;
  while (slots < 2 * m_entries.size()) slots *= 2;
  m_slots.assign(slots, 0);
  const size_t mask = slots - 1;
  for (uint32_t index = 0; index < m_entries.size(); ++index) {
    const uint32_t hash = HashPath(Path(m_entries[index]));
    size_t i = hash & mask;
    while (m_slots[i] != 0) i = (i + 1) & mask;
    m_slots[i] = (static_cast<uint64_t>(hash) << 32) | (index + 1);
  }
}

SchemaEntry* CSchemaMap::FindElsewhere(std::string_view path, const SchemaEntry* hint) {
  if (m_entries.empty()) return nullptr;
  if (hint == nullptr && Path(m_entries.front()) == path) {
    return &m_entries.front();
  }
  if (m_slots.empty()) BuildIndex();
  const uint32_t hash = HashPath(path);
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint64_t slot = m_slots[i];
    if (slot == 0) return nullptr;
    if (static_cast<uint32_t>(slot >> 32) == hash) {
      SchemaEntry& entry = m_entries[static_cast<uint32_t>(slot) - 1];
      if (Path(entry) == path) return &entry;
    }
  }
}

}  // namespace tabulon::unpacked
