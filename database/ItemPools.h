// The data block under construction: every distinct string, wide string and vector is emitted
// once, at the running size when it is first seen, and later uses get the same offset. Look-ups
// are hashed; the emission order (and so every offset) is that of first use.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tabulon {

// Emits data items; a Sink provides
//   void EmitString(const char* chars, uint32_t length, uint32_t size)       chars, NUL, padding
//   void EmitWide(const char16_t* units, uint32_t length, uint32_t size)     units, 0 unit, padding
//   void EmitVector(const float* floats, uint32_t count)
template <class Sink>
class ItemPools {
 public:
  explicit ItemPools(Sink& sink) : m_sink(sink) {}

  // Offsets of pooled items; false (from Ok) once the data block would pass 4 GiB.
  uint32_t String(std::string_view text) {
    auto found = m_strings.find(text);
    if (found != m_strings.end())
      return found->second;
    const uint32_t length = uint32_t(text.size());
    const uint64_t size = (uint64_t(length) + 1 + 3) / 4 * 4;
    const uint32_t offset = Reserve(size);
    if (!m_ok)
      return 0;
    m_sink.EmitString(text.data(), length, uint32_t(size));
    m_strings.emplace(text, offset);
    return offset;
  }

  uint32_t Wide(std::u16string_view text) {
    auto found = m_wides.find(text);
    if (found != m_wides.end())
      return found->second;
    const uint32_t length = uint32_t(text.size());
    const uint64_t size = (2 * (uint64_t(length) + 1) + 3) / 4 * 4;
    const uint32_t offset = Reserve(size);
    if (!m_ok)
      return 0;
    m_sink.EmitWide(text.data(), length, uint32_t(size));
    m_wides.emplace(text, offset);
    return offset;
  }

  // A vector of 2, 3 or 4 floats, matched by float comparison: 0.0 equals -0.0 and a NaN
  // component never matches, so such a vector is emitted anew each time.
  uint32_t Vector(const float* floats, uint32_t count) {
    VectorKey key{};
    key.count = count;
    bool hasNaN = false;
    for (uint32_t i = 0; i < count; ++i) {
      key.v[i] = floats[i];
      hasNaN = hasNaN || std::isnan(floats[i]);
    }
    if (!hasNaN) {
      auto found = m_vectors.find(key);
      if (found != m_vectors.end())
        return found->second;
    }
    const uint32_t offset = Reserve(4 * count);
    if (!m_ok)
      return 0;
    m_sink.EmitVector(floats, count);
    if (!hasNaN)
      m_vectors.emplace(key, offset);
    return offset;
  }

  uint32_t DataSize() const { return m_size; }
  bool Ok() const { return m_ok; }

 private:
  struct VectorKey {
    float v[4];
    uint32_t count;
    bool operator==(const VectorKey& other) const {
      if (count != other.count)
        return false;
      for (uint32_t i = 0; i < count; ++i)
        if (!(v[i] == other.v[i]))
          return false;
      return true;
    }
  };
  struct VectorHash {
    size_t operator()(const VectorKey& key) const {
      uint64_t hash = key.count;
      for (uint32_t i = 0; i < key.count; ++i) {
        const float f = key.v[i] == 0.0f ? 0.0f : key.v[i];  // -0.0 hashes as 0.0
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        hash = (hash ^ bits) * 0x100000001B3ull;
      }
      return size_t(hash ^ (hash >> 29));
    }
  };

  uint32_t Reserve(uint64_t size) {
    const uint64_t offset = m_size;
    if (offset + size > 0xFFFFFFFFu) {
      m_ok = false;
      return 0;
    }
    m_size = uint32_t(offset + size);
    return uint32_t(offset);
  }

  Sink& m_sink;
  uint32_t m_size = 0;
  bool m_ok = true;
  std::unordered_map<std::string_view, uint32_t> m_strings;
  std::unordered_map<std::u16string_view, uint32_t> m_wides;
  std::unordered_map<VectorKey, uint32_t, VectorHash> m_vectors;
};

}  // namespace tabulon
