// The data block under construction: every distinct string, wide string and vector is emitted
// once, at the running size when it is first seen, and later uses get the same offset. Look-ups
// are hashed; the emission order (and so every offset) is that of first use.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

namespace tabulon {

// Open-addressing map from a key to its offset, the caller supplying each key's hash: one flat
// array probed linearly, so a look-up costs about one cache miss and an insert no allocation of
// its own. Slots are kept small (a 32-bit hash, and an offset no item can have marking a free
// slot) so that more of the table stays in cache as it grows.
template <class Key, class Equal = std::equal_to<Key>>
class OffsetTable {
 public:
  // The offset stored for `key`, or null.
  const uint32_t* Find(const Key& key, size_t fullHash) const {
    if (m_slots.empty())
      return nullptr;
    const uint32_t hash = Fold(fullHash);
    for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
      const Slot& slot = m_slots[i];
      if (slot.offset == kFree)
        return nullptr;
      if (slot.hash == hash && Equal()(slot.key, key))
        return &slot.offset;
    }
  }
  // `offset` is below kFree: every item takes at least one byte of a block under 4 GiB.
  void Insert(const Key& key, size_t fullHash, uint32_t offset) {
    if (2 * (m_count + 1) > m_slots.size())
      Grow();
    const uint32_t hash = Fold(fullHash);
    size_t i = hash & m_mask;
    while (m_slots[i].offset != kFree)
      i = (i + 1) & m_mask;
    m_slots[i] = Slot{key, hash, offset};
    ++m_count;
  }

 private:
  static constexpr uint32_t kFree = 0xFFFFFFFFu;
  struct Slot {
    Key key;
    uint32_t hash;
    uint32_t offset;
  };
  static uint32_t Fold(size_t hash) {
    const uint64_t wide = hash;
    return uint32_t(wide ^ (wide >> 32));
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 1024 : 2 * old.size(), Slot{Key{}, 0, kFree});
    m_mask = m_slots.size() - 1;
    for (const Slot& slot : old)
      if (slot.offset != kFree) {
        size_t i = slot.hash & m_mask;
        while (m_slots[i].offset != kFree)
          i = (i + 1) & m_mask;
        m_slots[i] = slot;
      }
  }
  std::vector<Slot> m_slots;
  size_t m_mask = 0;
  size_t m_count = 0;
};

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
    const size_t hash = std::hash<std::string_view>()(text);
    if (const uint32_t* found = m_strings.Find(text, hash))
      return *found;
    const uint32_t length = uint32_t(text.size());
    const uint64_t size = (uint64_t(length) + 1 + 3) / 4 * 4;
    const uint32_t offset = Reserve(size);
    if (!m_ok)
      return 0;
    m_sink.EmitString(text.data(), length, uint32_t(size));
    m_strings.Insert(text, hash, offset);
    return offset;
  }

  uint32_t Wide(std::u16string_view text) {
    const size_t hash = std::hash<std::u16string_view>()(text);
    if (const uint32_t* found = m_wides.Find(text, hash))
      return *found;
    const uint32_t length = uint32_t(text.size());
    const uint64_t size = (2 * (uint64_t(length) + 1) + 3) / 4 * 4;
    const uint32_t offset = Reserve(size);
    if (!m_ok)
      return 0;
    m_sink.EmitWide(text.data(), length, uint32_t(size));
    m_wides.Insert(text, hash, offset);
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
    const size_t hash = VectorHash()(key);
    if (!hasNaN)
      if (const uint32_t* found = m_vectors.Find(key, hash))
        return *found;
    const uint32_t offset = Reserve(4 * count);
    if (!m_ok)
      return 0;
    m_sink.EmitVector(floats, count);
    if (!hasNaN)
      m_vectors.Insert(key, hash, offset);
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
  OffsetTable<std::string_view> m_strings;
  OffsetTable<std::u16string_view> m_wides;
  OffsetTable<VectorKey> m_vectors;
};

}  // namespace tabulon
