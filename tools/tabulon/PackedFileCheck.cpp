/*
 * Checks a packed file's layout without the library, to name the first thing that stops it
 * loading. The file is a 28-byte header of seven 32-bit words, then a data block of the size the
 * header gives, then a tree of 32-bit words. The tree holds a category count, then name offsets
 * and child counts for each category, record and attribute, with each attribute also holding a
 * type, a tag and one word per value. The tree's totals are then compared with the header's.
 */
#include "PackedFileCheck.h"

#include <cstring>

namespace tabulon::tool {
namespace {

constexpr uint32_t kMagic = 0x4E4C5554u;  // "TULN"
constexpr uint32_t kVersion = 3;

class CTreeReader {
 public:
  // m_data starts just after the header, so every offset is relative to the data block, while
  // m_position walks the tree.
  CTreeReader(const std::string& bytes, size_t start, uint32_t dataSize)
      : m_bytes(bytes), m_position(start), m_data(bytes.data() + kPackedHeaderSize), m_dataSize(dataSize) {}

  bool Next(uint32_t& value) {
    // A word needs 4 bytes left. When fewer remain the read fails and the position stays put, so
    // At names where the tree ran out.
    if (m_bytes.size() - m_position < 4) return false;
    std::memcpy(&value, m_bytes.data() + m_position, 4);
    m_position += 4;
    return true;
  }
  size_t Position() const { return m_position; }

  // An 8-bit string with its NUL inside the data block.
  bool StringAt(uint32_t offset) const {
    // The NUL must occur before the block ends, so a string cannot run into the tree.
    return offset < m_dataSize && std::memchr(m_data + offset, '\0', m_dataSize - offset) != nullptr;
  }
  bool WideStringAt(uint32_t offset) const {
    // Wide strings are 2-byte units starting on an even offset, and they end at the first unit
    // whose two bytes are both zero. With a 10-byte block and offset 6, the units at 6 and 8 are
    // examined.
    if (offset % 2 != 0) return false;
    for (uint64_t at = offset; at + 2 <= m_dataSize; at += 2) {
      if (m_data[at] == 0 && m_data[at + 1] == 0) return true;
    }
    return false;
  }
  bool BytesAt(uint32_t offset, uint32_t size) const {
    // The test uses two comparisons so that offset + size cannot overflow. With a 20-byte block,
    // offset 12 with size 8 fits, while offset 13 does not.
    return offset <= m_dataSize && size <= m_dataSize - offset;
  }

 private:
  const std::string& m_bytes;
  size_t m_position;
  const char* m_data;
  uint32_t m_dataSize;
};

std::string At(const CTreeReader& reader) { return " at byte " + std::to_string(reader.Position()); }

}  // namespace

bool ReadPackedHeader(const std::string& bytes, PackedHeaderFields& header) {
  if (bytes.size() < kPackedHeaderSize) return false;
  uint32_t fields[7];
  std::memcpy(fields, bytes.data(), sizeof fields);
  header = PackedHeaderFields{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
  return true;
}

std::string DiagnosePackedFile(const std::string& bytes) {
  PackedHeaderFields header;
  if (!ReadPackedHeader(bytes, header)) {
    return "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than the 28-byte header";
  }
  if (header.magic != kMagic) return "not a packed database: the file does not start with \"TULN\"";
  if (header.version != kVersion) {
    return "unsupported version " + std::to_string(header.version) + " (this library reads version 3)";
  }
  // The comparison is against the bytes after the header, which the earlier length check keeps
  // from underflowing.
  if (header.dataBlockSize > bytes.size() - kPackedHeaderSize) {
    return "truncated: the data block needs " + std::to_string(header.dataBlockSize) + " bytes, the file holds " +
           std::to_string(bytes.size() - kPackedHeaderSize) + " after the header";
  }

  CTreeReader tree(bytes, kPackedHeaderSize + header.dataBlockSize, header.dataBlockSize);
  const std::string cut = "truncated: the tree ends early";
  // The sums are 64-bit so that many large counts cannot wrap before the comparison with the
  // header.
  uint64_t records = 0, attributes = 0, values = 0;
  uint32_t categoryCount, nameOffset, count;
  if (!tree.Next(categoryCount)) return cut + At(tree);
  for (uint32_t c = 0; c < categoryCount; ++c) {
    if (!tree.Next(nameOffset) || !tree.Next(count)) return cut + At(tree);
    if (!tree.StringAt(nameOffset)) return "category name offset " + std::to_string(nameOffset) + " is outside the data block" + At(tree);
    // count is reused by the inner loops, so the record count is copied first.
    const uint32_t recordCount = count;
    records += recordCount;
    for (uint32_t r = 0; r < recordCount; ++r) {
      if (!tree.Next(nameOffset) || !tree.Next(count)) return cut + At(tree);
      if (!tree.StringAt(nameOffset)) return "record name offset " + std::to_string(nameOffset) + " is outside the data block" + At(tree);
      const uint32_t attributeCount = count;
      attributes += attributeCount;
      for (uint32_t a = 0; a < attributeCount; ++a) {
        uint32_t type, tag, valueCount;
        if (!tree.Next(nameOffset) || !tree.Next(type) || !tree.Next(tag) || !tree.Next(valueCount)) {
          return cut + At(tree);
        }
        if (!tree.StringAt(nameOffset)) return "attribute name offset " + std::to_string(nameOffset) + " is outside the data block" + At(tree);
        if (type < 1 || type > 10) return "attribute type " + std::to_string(type) + " is not 1 to 10" + At(tree);
        if (tag > 255) return "attribute tag " + std::to_string(tag) + " is above 255" + At(tree);
        if (valueCount > 65535) return "value count " + std::to_string(valueCount) + " is above 65535" + At(tree);
        values += valueCount;
        for (uint32_t v = 0; v < valueCount; ++v) {
          uint32_t word;
          if (!tree.Next(word)) return cut + At(tree);
          // Types 4 and 5 hold offsets of 8-bit and wide strings, and types 6 to 8 hold offsets of
          // 8, 12 and 16 bytes. The other types are not checked against the block.
          const bool inside = type == 4   ? tree.StringAt(word)
                              : type == 5 ? tree.WideStringAt(word)
                              : type == 6 ? tree.BytesAt(word, 8)
                              : type == 7 ? tree.BytesAt(word, 12)
                              : type == 8 ? tree.BytesAt(word, 16)
                                          : true;
          if (!inside) return "value offset " + std::to_string(word) + " is outside the data block" + At(tree);
        }
      }
    }
  }
  if (categoryCount != header.categories || records != header.records || attributes != header.attributes ||
      values != header.values) {
    return "the header totals (" + std::to_string(header.categories) + " categories, " +
           std::to_string(header.records) + " records, " + std::to_string(header.attributes) + " attributes, " +
           std::to_string(header.values) + " values) differ from the tree (" + std::to_string(categoryCount) + ", " +
           std::to_string(records) + ", " + std::to_string(attributes) + ", " + std::to_string(values) + ")";
  }
  return "";
}

}  // namespace tabulon::tool
