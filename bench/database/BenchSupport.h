// Shared pieces of the database benchmarks: a clock, in-memory streams and a synthetic database.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Tabulon.h"

namespace bench {

// Best of `rounds` runs of fn, in seconds.
template <class Fn>
double BestSeconds(int rounds, Fn&& fn) {
  // Starts above any real timing so the first run replaces it; with `rounds` of zero or less the
  // loop never runs and 1e30 comes back.
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    // steady_clock is monotonic, so a wall-clock change during a run cannot make an elapsed time
    // negative or inflated.
    const auto start = std::chrono::steady_clock::now();
    fn();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Keeping the minimum rather than the mean drops runs slowed by other processes or cold
    // caches: runs of 12, 10 and 11 ms report 10 ms.
    if (elapsed.count() < best)
      best = elapsed.count();
  }
  return best;
}

// The caller's bytes behind the input stream interface, as a host's memory stream would be.
class BytesInStream : public IDatabaseInStream {
 public:
  // The stream neither owns nor copies the bytes; they must outlive it.
  BytesInStream(const char* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
  // Borrows the vector's storage, so the vector must not grow or go away while the stream is read.
  explicit BytesInStream(const std::vector<char>& bytes) : BytesInStream(bytes.data(), bytes.size()) {}
  explicit BytesInStream(const std::string& bytes) : BytesInStream(bytes.data(), bytes.size()) {}
  void Release() override {}
  uint32_t Read(void* dst, uint32_t n) override {
    // A read that asks for more than the bytes left copies nothing, keeps the position and returns
    // 1; success returns 0.
    if (n > m_size - m_position)
      return 1;
    std::memcpy(dst, m_bytes + m_position, n);
    m_position += n;
    return 0;
  }
  // String reads always report failure here; only Read delivers bytes.
  uint32_t ReadString(char*, uint32_t) override { return 1; }
  bool IsFailed() override { return false; }
  bool IsReadable() override { return true; }
  // Sets where the next Read starts and reports success.
  bool Seek(int64_t position) override {
    m_position = size_t(position);
    return true;
  }
  int64_t GetPosition() override { return int64_t(m_position); }
  int64_t GetLength() override { return int64_t(m_size); }

 private:
  const char* m_bytes;
  size_t m_size;
  size_t m_position = 0;
};

// A growable byte buffer behind the output stream interface, as a tool's buffered stream would be.
class BytesOutStream : public IDatabaseOutStream {
 public:
  bool IsGood() override { return true; }
  // Seeking back lets later writes overwrite bytes already written; seeking past the end leaves a
  // gap that the next Put's resize fills with zero bytes.
  bool Seek(int64_t position) override {
    m_position = size_t(position);
    return true;
  }
  int64_t GetPosition() override { return int64_t(m_position); }
  // Vectors go out as their raw float bytes: 4, 3 or 2 floats of 4 bytes each.
  bool WriteVector4(const float* v) override { return Put(v, 16); }
  bool WriteVector3(const float* v) override { return Put(v, 12); }
  bool WriteVector2(const float* v) override { return Put(v, 8); }
  // Integers go out in host byte order, byte for byte as they sit in memory.
  bool WriteU32(uint32_t v) override { return Put(&v, 4); }
  bool WriteU16(uint16_t v) override { return Put(&v, 2); }
  bool WriteU8(uint8_t v) override { return Put(&v, 1); }
  // Public so callers take the finished file directly; its size is the furthest position ever
  // written, not the current position.
  std::vector<char> bytes;

 private:
  // Grows only when a write reaches past the end: after 10 bytes, Seek(4) and WriteU32, the size
  // stays 10 and the position is 8.
  bool Put(const void* data, size_t n) {
    if (m_position + n > bytes.size())
      bytes.resize(m_position + n);
    std::memcpy(bytes.data() + m_position, data, n);
    m_position += n;
    return true;
  }
  size_t m_position = 0;
};

// One row per attribute of the synthetic database: its path, its type and its first value (as an
// integer for integers, bools and links, a real for floats, text for strings, bytes for vectors).
struct Row {
  // The defaults fit integer rows: only the value is given, the type is Int32, and real and text
  // stay empty.
  Row(std::string c, std::string r, std::string a, int32_t v, uint32_t t = eDatabaseValueType_Int32, double d = 0,
      std::string s = {})
      : category(std::move(c)), record(std::move(r)), attribute(std::move(a)), value(v), type(t), real(d),
        text(std::move(s)) {}
  std::string category, record, attribute;
  // For links, the row's value is r - 1, the record's index within its category, or 0 for a
  // category's first record.
  int32_t value;
  uint32_t type;
  double real;
  // Holds string text, or for Vector3 rows the raw bytes of the three floats.
  std::string text;
};

// Categories x records, each record with attributes of mixed types: distinct strings and vectors
// per record, shared attribute names, a link. Rows receive the integer attributes.
inline CreatorDatabase* MakeSyntheticDatabase(IDatabaseCreatorMgr* creator, uint32_t categories, uint32_t records,
                                              std::vector<Row>* rows) {
  // The caller owns the result and frees it with DeleteCreatorDatabase.
  CreatorDatabase* db = creator->NewCreatorDatabase();
  // Carried across categories, so each record after the very first links to the record made just
  // before it, even across a category boundary.
  CreatorRecord* previous = nullptr;
  // One buffer is reused for every name; each is copied into a std::string before the next
  // snprintf overwrites it.
  char name[64];
  for (uint32_t c = 0; c < categories; ++c) {
    std::snprintf(name, sizeof name, "Category_%04u", c);
    const std::string categoryName = name;
    CreatorCategory* category = creator->AddCategory(db, name, 0);
    for (uint32_t r = 0; r < records; ++r) {
      std::snprintf(name, sizeof name, "Record_%05u", r);
      const std::string recordName = name;
      CreatorRecord* record = creator->AddRecord(category, name);
      // Distinct for every record while records stay below 100003: c = 2, r = 5 gives 200011; for
      // 320 x 320 the largest is 319 x 100003 + 319 = 31901276, within int32.
      const int32_t seed = int32_t(c * 100003u + r);
      struct IntAttribute {
        const char* name;
        uint32_t count;
      } ints[] = {{"Cost", 1}, {"Level", 1}, {"Slots", 4}, {"Stack", 1}, {"Stats", 8}};
      for (const IntAttribute& i : ints) {
        CreatorAttribute* a = creator->AddAttribute(record, i.name, eDatabaseValueType_Int32, 0, i.count);
        for (uint32_t v = 0; v < i.count; ++v)
          creator->PutInt32(a, v, seed + int32_t(v));
        if (rows)
          rows->push_back(Row{categoryName, recordName, i.name, seed});
      }
      creator->PutFloat(creator->AddAttribute(record, "Weight", eDatabaseValueType_Float, 0, 1), 0, float(seed) * 0.5f);
      // Unique is the seed's parity: 1 for odd seeds.
      creator->PutBool(creator->AddAttribute(record, "Unique", eDatabaseValueType_Bool, 0, 1), 0, seed & 1);
      char label[64];
      std::snprintf(label, sizeof label, "label %u of %u", r, c);
      creator->PutString(creator->AddAttribute(record, "Label", eDatabaseValueType_String, 0, 1), 0, label);
      // Odd records share one title and even records the other, so only two distinct wide strings
      // occur.
      const char16_t* title = (r % 2) ? u"Common title" : u"Rare title";
      creator->PutWideString(creator->AddAttribute(record, "Title", eDatabaseValueType_WideString, 0, 1), 0, title);
      const float position[3] = {float(c), float(r), float(seed % 7)};
      creator->PutVector3(creator->AddAttribute(record, "Position", eDatabaseValueType_Vector3, 0, 1), 0, position);
      CreatorAttribute* link = creator->AddAttribute(record, "Next", eDatabaseValueType_RecordLink, 0, 1);
      // The first record created leaves its link unset.
      if (previous)
        creator->PutRecord(link, 0, previous);
      if (rows) {
        rows->push_back(Row{categoryName, recordName, "Weight", 0, eDatabaseValueType_Float, seed * 0.5});
        rows->push_back(Row{categoryName, recordName, "Unique", seed & 1, eDatabaseValueType_Bool});
        rows->push_back(Row{categoryName, recordName, "Label", 0, eDatabaseValueType_String, 0, label});
        rows->push_back(Row{categoryName, recordName, "Title", 0, eDatabaseValueType_WideString, 0,
                         (r % 2) ? "Common title" : "Rare title"});
        rows->push_back(Row{categoryName, recordName, "Position", 0, eDatabaseValueType_Vector3, 0,
                         std::string(reinterpret_cast<const char*>(position), sizeof position)});
        rows->push_back(Row{categoryName, recordName, "Next", int32_t(r ? r - 1 : 0), eDatabaseValueType_RecordLink});
      }
      // Updated only after the link is written, so no record links to itself.
      previous = record;
    }
  }
  return db;
}

}  // namespace bench
