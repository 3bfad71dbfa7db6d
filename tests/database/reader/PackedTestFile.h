// Composes packed database files byte by byte for tests, independently of the library: a data
// block of items the test adds, then a tree described as plain structs. Names are appended to the
// data block when the file is made, each as its own item.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tabulon::test {

struct TestAttribute {
  std::string name;
  uint32_t type;
  std::vector<uint32_t> words;  // as stored in the file (offsets for types 4 to 8)
  uint32_t tag = 0;
};
struct TestRecord {
  std::string name;
  std::vector<TestAttribute> attributes;
};
struct TestCategory {
  std::string name;
  std::vector<TestRecord> records;
};

inline void AppendU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Header field offsets, for tests that corrupt them.
enum ePackedHeaderField { kMagicAt = 0, kVersionAt = 4, kDataSizeAt = 8, kCategoriesAt = 12, kRecordsAt = 16,
                          kAttributesAt = 20, kValuesAt = 24 };

inline void PatchU32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = char((v >> (8 * i)) & 0xFF);
}

class PackedTestFile {
 public:
  uint32_t AddString(const std::string& s) {
    const uint32_t offset = uint32_t(m_data.size());
    m_data += s;
    m_data.push_back('\0');
    Pad();
    return offset;
  }
  uint32_t AddWide(const std::u16string& s) {
    const uint32_t offset = uint32_t(m_data.size());
    for (char16_t c : s + u'\0') {
      m_data.push_back(char(c & 0xFF));
      m_data.push_back(char(c >> 8));
    }
    Pad();
    return offset;
  }
  uint32_t AddFloats(const std::vector<float>& floats) {
    const uint32_t offset = uint32_t(m_data.size());
    for (float f : floats) {
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      AppendU32(m_data, bits);
    }
    return offset;
  }
  void AddRawData(const std::string& bytes) { m_data += bytes; }

  std::string Make(const std::vector<TestCategory>& categories) {
    std::string tree;
    uint32_t records = 0, attributes = 0, values = 0;
    AppendU32(tree, uint32_t(categories.size()));
    for (const TestCategory& c : categories) {
      AppendU32(tree, AddString(c.name));
      AppendU32(tree, uint32_t(c.records.size()));
      records += uint32_t(c.records.size());
      for (const TestRecord& r : c.records) {
        AppendU32(tree, AddString(r.name));
        AppendU32(tree, uint32_t(r.attributes.size()));
        attributes += uint32_t(r.attributes.size());
        for (const TestAttribute& a : r.attributes) {
          AppendU32(tree, AddString(a.name));
          AppendU32(tree, a.type);
          AppendU32(tree, a.tag);
          AppendU32(tree, uint32_t(a.words.size()));
          values += uint32_t(a.words.size());
          for (uint32_t w : a.words)
            AppendU32(tree, w);
        }
      }
    }
    std::string file = "TULN";
    AppendU32(file, 3);
    AppendU32(file, uint32_t(m_data.size()));
    AppendU32(file, uint32_t(categories.size()));
    AppendU32(file, records);
    AppendU32(file, attributes);
    AppendU32(file, values);
    return file + m_data + tree;
  }

  uint32_t DataSize() const { return uint32_t(m_data.size()); }

 private:
  void Pad() {
    while (m_data.size() % 4)
      m_data.push_back('\0');
  }
  std::string m_data;
};

}  // namespace tabulon::test
