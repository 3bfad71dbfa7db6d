// One million value lines: loading the unpacked text + schema against loading the same content in
// packed form, and writing it against writing the same bytes with one buffered file write.
// Prints times and ratios; best of a few runs each.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "OutputFileStream.h"
#include "Tabulon.h"

namespace {

constexpr int kCategories = 1000, kRecords = 100, kAttributes = 10;  // 1,000,000 value lines

// Zero-pads i to width digits, so Name("Record", 7, 3) gives Record007; the result is cut at 31
// characters.
std::string Name(const char* prefix, int i, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%0*d", prefix, width, i);
  return buffer;
}

// Value a of every record: int32, float or string by attribute index.
int TypeOf(int a) { return a % 3 == 0 ? 3 : a % 3 == 1 ? 2 : 4; }

// The packed file of the same content, composed directly (names are zero-padded, so byte order
// is the case-insensitive order the format needs).
std::string ComposePacked() {
  std::string data;
  // Appends a string to the pool and pads it with zeros to the next multiple of 4, always at least
  // one byte, so Attr00 (6 bytes) takes 8 and Category0000 (12) takes 16; returns the string's
  // start offset. Repeated names are pooled again each time.
  auto pool = [&](const std::string& s) {
    const uint32_t offset = static_cast<uint32_t>(data.size());
    data += s;
    data.append(4 - s.size() % 4, '\0');
    return offset;
  };
  // Words in nesting order: the category count, then per category its name offset and record
  // count, per record its name offset and attribute count, per attribute its name offset, type,
  // the same 0 and 1 that ComposeUnpacked passes to AddEntry, and one value word.
  std::vector<uint32_t> tree;
  tree.push_back(kCategories);
  uint32_t values = 0;
  for (int c = 0; c < kCategories; ++c) {
    tree.push_back(pool(Name("Category", c, 4)));
    tree.push_back(kRecords);
    for (int r = 0; r < kRecords; ++r) {
      tree.push_back(pool(Name("Record", r, 3)));
      tree.push_back(kAttributes);
      for (int a = 0; a < kAttributes; ++a) {
        const int type = TypeOf(a);
        tree.push_back(pool(Name("Attr", a, 2)));
        tree.push_back(static_cast<uint32_t>(type));
        tree.push_back(0);
        tree.push_back(1);
        // An int32 value is c × 1000 + r, so category 12, record 34 stores 12034.
        uint32_t word = static_cast<uint32_t>(c * 1000 + r);
        if (type == 2) {
          const float f = static_cast<float>(c) + 0.5f;
          // A float's bits go into the word unchanged.
          std::memcpy(&word, &f, 4);
        } else if (type == 4) {
          // A string stores the pool offset of its text.
          word = pool(Name("Text", r, 5));
        }
        tree.push_back(word);
        ++values;
      }
    }
  }
  // Seven words: a fixed first word, 3, the pool's byte size, then 1,000 categories, 100,000
  // records, 1,000,000 attributes and the value count, which equals the last.
  const uint32_t header[7] = {0x4E4C5554u, 3, static_cast<uint32_t>(data.size()), kCategories,
                              kCategories * kRecords, kCategories * kRecords * kAttributes, values};
  // Header and tree words are copied in the host's byte order.
  std::string file(reinterpret_cast<const char*>(header), sizeof header);
  file += data;
  file.append(reinterpret_cast<const char*>(tree.data()), tree.size() * 4);
  return file;
}

// The same content as entries at paths like Category0003/Record017/Attr05, one value each, with
// the values ComposePacked stores.
UnpackedDatabase* ComposeUnpacked(IDatabaseCreatorUnpackedMgr* creator) {
  UnpackedDatabase* db = creator->NewUnpackedDatabase();
  for (int c = 0; c < kCategories; ++c) {
    const std::string category = Name("Category", c, 4) + "/";
    for (int r = 0; r < kRecords; ++r) {
      const std::string record = category + Name("Record", r, 3) + "/";
      for (int a = 0; a < kAttributes; ++a) {
        const int type = TypeOf(a);
        UnpackedEntry* entry = creator->AddEntry(db, record + Name("Attr", a, 2), type, "Value", Name("Attr", a, 2),
                                                 "Generated entry", 0, 1);
        if (type == 3) creator->AppendInt32(entry, c * 1000 + r);
        if (type == 2) creator->AppendFloat(entry, static_cast<float>(c) + 0.5f);
        if (type == 4) creator->AppendString(entry, Name("Text", r, 5).c_str());
      }
    }
  }
  return db;
}

// Reads the whole file in 64 KiB chunks; false only when it can't be opened.
bool ReadFile(const char* path, std::string& bytes) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buffer[1 << 16];
  size_t n;
  bytes.clear();
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return true;
}

}  // namespace

// With the argument "load", only the loads are timed (for profiling them).
int main(int argc, char** argv) {
  const bool loadOnly = argc > 1 && std::strcmp(argv[1], "load") == 0;
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  IDatabaseCreatorUnpackedMgr* creator = GetIDatabaseCreatorUnpackedMgr();
  const char* textPath = "unpacked_bench.txt";
  const char* schemaPath = "unpacked_bench.schema";

  UnpackedDatabase* source = ComposeUnpacked(creator);
  const int writeRuns = loadOnly ? 1 : 3, loadRuns = loadOnly ? 20 : 5;
  // Best time of writing the text and schema files from the in-memory database.
  const double write =
      bench::BestSeconds(writeRuns, [&] { creator->WriteUnpackedDatabase(source, textPath, schemaPath); });
  std::string text, schema;
  // The written files are read back so the plain write and the unpacked load use exactly those
  // bytes.
  if (!ReadFile(textPath, text) || !ReadFile(schemaPath, schema)) return 1;
  const double plainWrite = bench::BestSeconds(writeRuns, [&] {
    OutputFileStream t, s;
    t.Open(textPath, false);
    t.Write(text.data(), static_cast<uint32_t>(text.size()));
    s.Open(schemaPath, false);
    s.Write(schema.data(), static_cast<uint32_t>(schema.size()));
  });
  creator->DeleteUnpackedDatabase(source);

  const std::string packed = ComposePacked();
  // Loads come from in-memory streams over the composed bytes, so no disk reads are timed.
  const double packedLoad = bench::BestSeconds(loadRuns, [&] {
    bench::BytesInStream stream(packed);
    DatabaseNode* db = mgr->LoadDatabase("Bench", &stream);
    // A failed load is only printed; the timing still counts.
    if (!db || mgr->CategoryCount(db) != kCategories) std::printf("packed load failed\n");
    mgr->UnloadDatabase(db);
  });
  const double unpackedLoad = bench::BestSeconds(loadRuns, [&] {
    bench::BytesInStream textStream(text), schemaStream(schema);
    DatabaseNode* db = mgr->LoadUnpackedDatabase(&textStream, &schemaStream);
    if (!db || mgr->CategoryCount(db) != kCategories) std::printf("unpacked load failed\n");
    mgr->UnloadDatabase(db);
  });
  std::remove(textPath);
  std::remove(schemaPath);

  std::printf("unpacked database: %d value lines, text %.1f MB, schema %.1f MB, packed %.1f MB\n",
              kCategories * kRecords * kAttributes, text.size() / 1e6, schema.size() / 1e6, packed.size() / 1e6);
  std::printf("write unpacked      %8.3f s   one buffered write of the same bytes %8.3f s   ratio %.2fx (target <= 3x)\n",
              write, plainWrite, write / plainWrite);
  std::printf("load unpacked       %8.4f s   load packed, same content            %8.4f s   ratio %.2fx (target <= 10x)\n",
              unpackedLoad, packedLoad, unpackedLoad / packedLoad);
  return 0;
}
