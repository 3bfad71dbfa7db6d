// The in-memory image of a loaded database, shared by every producer of one: the packed loader,
// the in-memory build from a creator database, and the unpacked loader.
//
// An image is one heap block (AllocateImageBlock) holding every node, value slot, name and data
// item of the database. Its DatabaseNode's `storage` points at the block; FreeDatabaseImage frees it.
//
//   DatabaseNode   storage, name, categoryCount, categories, referenceCount      (20 bytes on x86)
//   CategoryNode   name, owner (DatabaseNode),  recordCount,    records          (16 bytes on x86)
//   RecordNode     name, owner (CategoryNode),  attributeCount, attributes       (16 bytes on x86)
//   AttributeNode  name, owner (RecordNode),    valueCount (u16), type (u8), tag (u8), values
//
// Children of one parent are one contiguous array in name order; a node's position is its index
// in that array. `values` points at valueCount ValueSlots, one per value: 32 bits on the 32-bit
// target, pointer-sized natively. A slot holds
//   types 1, 2, 3, 10   the 32-bit word itself (a bool in its low byte, a float's bits)
//   types 4 .. 8        the address of the string, wide string or floats inside the block
//   type 9              the address of the linked RecordNode, or 0 (see ResolveRecordLinks)
//
// Building an image:
//   1. Work out the block size, allocate it and construct an ImageCarver over it.
//   2. Take the DatabaseNode, node arrays, value-slot arrays and data bytes from the carver in the
//      order the producer lays them out (the packed layout is in PackedImage.h). On the 32-bit
//      target the carver packs them without padding, so a size computed as the plain sum of
//      sizeof(node) x count + sizeof(ValueSlot) x values + bytes is exact. Natively Take<T>()
//      aligns to alignof(T): add ImageCarver::kSlack per switch from bytes to nodes. Take leaves
//      the memory as it is (fill every field, padding aside); TakeZeroed clears it first.
//   3. Fill the nodes; store link words (category << 16 | record) in the slots of type-9
//      attributes, then call ResolveRecordLinks once the whole tree is filled.
// Lookups use FindChild (NameSearch.h), so producers must sort siblings by CompareNames for
// lookups to find them. The manager counts references itself: hand images
// over with referenceCount 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "NameSearch.h"
#include "Tabulon.h"

namespace tabulon {

// One value of an attribute as stored in the image.
using ValueSlot = uintptr_t;

}  // namespace tabulon

struct DatabaseNode {
  void* storage;  // the whole block; owning
  const char* name;
  uint32_t categoryCount;
  CategoryNode* categories;
  int32_t referenceCount;
};

struct CategoryNode {
  const char* name;
  DatabaseNode* owner;
  uint32_t recordCount;
  RecordNode* records;
};

struct RecordNode {
  const char* name;
  CategoryNode* owner;
  uint32_t attributeCount;
  AttributeNode* attributes;
};

struct AttributeNode {
  const char* name;
  RecordNode* owner;
  uint16_t valueCount;
  uint8_t type;
  uint8_t tag;
  tabulon::ValueSlot* values;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(DatabaseNode) == 20, "database node layout");
static_assert(sizeof(CategoryNode) == 16 && sizeof(RecordNode) == 16 && sizeof(AttributeNode) == 16,
              "16-byte nodes on the 32-bit target");
static_assert(sizeof(tabulon::ValueSlot) == 4, "4-byte value slots on the 32-bit target");
#endif

namespace tabulon {

// Types whose words are offsets into the data block (relocated to addresses when loaded).
inline bool IsOffsetType(uint32_t type) {
  return type >= eDatabaseValueType_String && type <= eDatabaseValueType_Vector4;
}
inline bool IsKnownType(uint32_t type) {
  return type >= eDatabaseValueType_Bool && type <= eDatabaseValueType_Empty;
}

// Hands out consecutive pieces of an image block, front to back.
class ImageCarver {
 public:
  // Alignment of node and slot arrays: none on the 32-bit target (the documented packed layout),
  // pointer alignment natively so that 64-bit fields are never misaligned.
  static constexpr size_t kNodeAlignment = sizeof(void*) == 4 ? 1 : alignof(void*);
  // Most padding one aligned Take can add.
  static constexpr size_t kSlack = kNodeAlignment - 1;

  ImageCarver(void* block, size_t size) : m_block(static_cast<char*>(block)), m_size(size) {}

  // `count` nodes or slots, left as the block holds them (the caller fills every field); null
  // when the block has no room left for them.
  template <class T>
  T* Take(size_t count) {
    const size_t start = AlignUp(m_used, alignof(T) < kNodeAlignment ? alignof(T) : kNodeAlignment);
    if (start > m_size || count > (m_size - start) / sizeof(T))
      return nullptr;
    T* items = reinterpret_cast<T*>(m_block + start);
    m_used = start + count * sizeof(T);
    return items;
  }

  // As Take, zero-filled.
  template <class T>
  T* TakeZeroed(size_t count) {
    T* items = Take<T>(count);
    if (items)
      std::memset(static_cast<void*>(items), 0, count * sizeof(T));
    return items;
  }

  // `n` raw bytes, unaligned; null when the block has no room left.
  char* TakeBytes(size_t n) {
    if (n > m_size - m_used)
      return nullptr;
    char* bytes = m_block + m_used;
    m_used += n;
    return bytes;
  }

  char* Block() const { return m_block; }
  size_t Used() const { return m_used; }

  static constexpr size_t AlignUp(size_t n, size_t alignment) { return (n + alignment - 1) / alignment * alignment; }

 private:
  char* m_block;
  size_t m_size;
  size_t m_used = 0;
};

// The record a link word (category << 16 | record) names among `categoryCount` categories whose
// record arrays are in place, or null when either index is out of range.
inline RecordNode* LinkTarget(const CategoryNode* categories, uint32_t categoryCount, uint32_t word) {
  const uint32_t categoryIndex = word >> 16;
  const uint32_t recordIndex = word & 0xFFFF;
  if (categoryIndex < categoryCount && recordIndex < categories[categoryIndex].recordCount)
    return &categories[categoryIndex].records[recordIndex];
  return nullptr;
}

// Replaces the link word in every slot of every type-9 attribute by LinkTarget in this database.
void ResolveRecordLinks(DatabaseNode* database);

// A block for an image of `size` bytes, freed by FreeDatabaseImage (std::free); null when memory
// is short.
void* AllocateImageBlock(size_t size);

// Frees the block of an image; every handle into it is gone afterwards.
void FreeDatabaseImage(DatabaseNode* database);

// Low 32 bits of a slot: the word of types 1, 2, 3 and 10.
inline uint32_t SlotWord(ValueSlot slot) { return static_cast<uint32_t>(slot); }

}  // namespace tabulon
