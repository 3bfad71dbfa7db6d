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
// Lookups use FindChild (binary search in CompareNames order), so producers must sort siblings
// by CompareNames for lookups to find them. The manager counts references itself: hand images
// over with referenceCount 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

// Case-insensitive name order: ASCII letters folded to lower case, then unsigned bytes; a prefix
// sorts before its extensions. Both names non-null. Inline: it is the inner loop of every lookup.
inline int CompareNames(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (;; ++p, ++q) {
    // Equal bytes need no folding; names mostly share long prefixes.
    if (*p == *q) {
      if (*p == 0)
        return 0;
      continue;
    }
    const unsigned x = (*p >= 'A' && *p <= 'Z') ? *p + ('a' - 'A') : *p;
    const unsigned y = (*q >= 'A' && *q <= 'Z') ? *q + ('a' - 'A') : *q;
    if (x != y)
      return x < y ? -1 : 1;
  }
}

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define VORN_WORDWISE_NAMES 1
// Eight bytes of a name read in one load. The load may run past the name's NUL but never past
// the end of its memory page (callers check), which is always mapped; the address sanitizer is
// told not to look at it.
typedef uint64_t __attribute__((may_alias, aligned(1))) UnalignedWord;

__attribute__((no_sanitize("address"))) inline uint64_t LoadNameWord(const char* p) {
  return *reinterpret_cast<const UnalignedWord*>(p);
}

// CompareNames, eight bytes per step while neither name is within eight bytes of a page end.
// Names in one array mostly share long prefixes, which this passes over at a word per step.
inline int CompareNamesWordwise(const char* a, const char* b) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  constexpr uintptr_t kPageBytes = 4096;
  for (;;) {
    if ((reinterpret_cast<uintptr_t>(a) % kPageBytes) > kPageBytes - 8 ||
        (reinterpret_cast<uintptr_t>(b) % kPageBytes) > kPageBytes - 8)
      return CompareNames(a, b);
    const uint64_t x = LoadNameWord(a);
    const uint64_t y = LoadNameWord(b);
    const uint64_t zeros = (x - kOnes) & ~x & kHighs;  // lowest set bit marks the first NUL of a
    const uint64_t differ = x ^ y;
    if (differ == 0) {
      if (zeros != 0)
        return 0;
      a += 8;
      b += 8;
      continue;
    }
    const unsigned first = static_cast<unsigned>(__builtin_ctzll(differ)) / 8;
    if (zeros != 0 && static_cast<unsigned>(__builtin_ctzll(zeros)) / 8 < first)
      return 0;  // both end before their first difference
    const unsigned p = static_cast<unsigned>(x >> (8 * first)) & 0xFF;
    const unsigned q = static_cast<unsigned>(y >> (8 * first)) & 0xFF;
    const unsigned u = (p >= 'A' && p <= 'Z') ? p + ('a' - 'A') : p;
    const unsigned v = (q >= 'A' && q <= 'Z') ? q + ('a' - 'A') : q;
    if (u != v)
      return u < v ? -1 : 1;
    // The same letter in another case: both go on after it.
    a += first + 1;
    b += first + 1;
  }
}
#endif

// Binary search of `key` among `count` siblings sorted by CompareNames. A null key matches only a
// null name; a null name sorts before every other. Among equal names, whichever is met first.
// A search step waits on two loads, the node and its name. Asking early for the names of both
// possible next probes (their nodes were asked for one step earlier) and for the nodes of the four
// probes after them keeps those loads overlapping instead of one after another.
#if defined(__GNUC__)
// Always inlined: a separate function doing nothing but prefetches counts as free of effects and
// its calls are dropped as dead code before they could be inlined.
#define VORN_ALWAYS_INLINE __attribute__((always_inline))
#else
#define VORN_ALWAYS_INLINE
#endif

template <class Node>
VORN_ALWAYS_INLINE inline void PrefetchNextProbes(const Node* children, int64_t lo, int64_t mid, int64_t hi) {
#if defined(__GNUC__)
  const int64_t left = (lo + mid - 1) / 2, right = (mid + 1 + hi) / 2;
  if (lo < mid) {
    __builtin_prefetch(children[left].name);
    if (lo < left)
      __builtin_prefetch(&children[(lo + left - 1) / 2]);
    if (left + 1 < mid)
      __builtin_prefetch(&children[(left + mid) / 2]);
  }
  if (mid < hi) {
    __builtin_prefetch(children[right].name);
    if (mid + 1 < right)
      __builtin_prefetch(&children[(mid + right) / 2]);
    if (right < hi)
      __builtin_prefetch(&children[(right + 1 + hi) / 2]);
  }
#else
  (void)children, (void)lo, (void)mid, (void)hi;
#endif
}

template <class Node>
Node* FindChild(Node* children, uint32_t count, const char* key) {
  // A short array (a record's attributes, typically) is asked for whole: one wait instead of one
  // per probe. A database's category array is searched by every lookup and stays in the cache.
  // Probes of other arrays are asked for ahead.
  constexpr uint32_t kShortArrayBytes = 512;
  const bool shortArray = count <= kShortArrayBytes / sizeof(Node);
  const bool prefetchProbes = !shortArray && !std::is_same<Node, CategoryNode>::value;
#if defined(__GNUC__)
  if (shortArray)
    for (uint32_t i = 0; i < count; i += 64 / sizeof(Node) > 0 ? 64 / sizeof(Node) : 1)
      __builtin_prefetch(&children[i]);
#endif
  int64_t lo = 0;
  int64_t hi = static_cast<int64_t>(count) - 1;
  if (!key) {
    // Only a null name matches; every other name sorts after the key.
    while (lo <= hi) {
      const int64_t mid = (lo + hi) / 2;
      if (!children[mid].name)
        return &children[mid];
      hi = mid - 1;
    }
    return nullptr;
  }
  while (lo <= hi) {
    const int64_t mid = (lo + hi) / 2;
    if (prefetchProbes)
      PrefetchNextProbes(children, lo, mid, hi);
    const char* name = children[mid].name;
#if defined(VORN_WORDWISE_NAMES)
    const int order = name ? CompareNamesWordwise(key, name) : 1;
#else
    const int order = name ? CompareNames(key, name) : 1;
#endif
    if (order == 0)
      return &children[mid];
    // Which half follows is a coin toss for the branch predictor: select, do not branch.
    const bool after = order > 0;
    lo = after ? mid + 1 : lo;
    hi = after ? hi : mid - 1;
  }
  return nullptr;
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

// Replaces the link word (category << 16 | record) in every slot of every type-9 attribute by the
// address of that record of this database, or by 0 when either index is out of range.
void ResolveRecordLinks(DatabaseNode* database);

// A block for an image of `size` bytes, freed by FreeDatabaseImage (std::free); null when memory
// is short.
void* AllocateImageBlock(size_t size);

// Frees the block of an image; every handle into it is gone afterwards.
void FreeDatabaseImage(DatabaseNode* database);

// Low 32 bits of a slot: the word of types 1, 2, 3 and 10.
inline uint32_t SlotWord(ValueSlot slot) { return static_cast<uint32_t>(slot); }

}  // namespace tabulon
