// A stand-in for the outside string runtime: serves the launcher's texts from a database in our
// own format (see compile_strings.py), read entirely through the caller's stream while opening.
//
// Format, little-endian: "LXS1", uint32 entry count, then per entry the key as a 16-bit length and
// its bytes, and the text as a 16-bit count of UTF-16 units and the units.
#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IDataStream.h"
#include "ILexivoMgr.h"

namespace {

constexpr uint32_t kMaxEntries = 1u << 16;
constexpr uint32_t kMaxKeyBytes = 256;

struct StringDatabase {
  std::vector<std::wstring> texts;  // index = id - 1
  std::map<std::string, uint32_t> ids;

  uint32_t Add(const std::string& key, std::wstring text) {
    texts.push_back(std::move(text));
    const uint32_t id = static_cast<uint32_t>(texts.size());
    ids.emplace(key, id);
    return id;
  }
};

bool ReadU16(IDataStream& stream, uint32_t& value) {
  unsigned char bytes[2];
  if (stream.Read(bytes, 2)) return false;
  value = bytes[0] | (uint32_t(bytes[1]) << 8);
  return true;
}

StringDatabase* Load(IDataStream& stream) {
  unsigned char header[8];
  if (stream.Read(header, sizeof header) || std::memcmp(header, "LXS1", 4) != 0) return nullptr;
  const uint32_t count = header[4] | (uint32_t(header[5]) << 8) | (uint32_t(header[6]) << 16) | (uint32_t(header[7]) << 24);
  if (count > kMaxEntries) return nullptr;

  auto database = std::make_unique<StringDatabase>();
  char key[kMaxKeyBytes + 1];
  for (uint32_t i = 0; i < count; ++i) {
    if (stream.ReadString(key, sizeof key)) return nullptr;
    uint32_t units = 0;
    if (!ReadU16(stream, units)) return nullptr;
    std::vector<unsigned char> bytes(size_t(units) * 2 + 2, 0);
    if (units && stream.Read(bytes.data(), units * 2)) return nullptr;
    std::wstring text(units, L'\0');
    for (uint32_t u = 0; u < units; ++u) text[u] = wchar_t(bytes[2 * u] | (bytes[2 * u + 1] << 8));
    database->Add(key, std::move(text));
  }
  return stream.IsFailed() ? nullptr : database.release();
}

class CLexivoMgr : public ILexivoMgr {
 public:
  void* OpenDatabase(IDataStream* stream) override { return stream ? Load(*stream) : nullptr; }

  void CloseDatabase(void* handle) override { delete static_cast<StringDatabase*>(handle); }
  void Reserved2() override {}
  void Reserved3() override {}

  // Unknown keys get an id of their own whose text shows the key in brackets, so a missing
  // translation is visible rather than blank.
  uint32_t GetStringID(void* handle, const char* key) override {
    auto* database = static_cast<StringDatabase*>(handle);
    if (!database || !key) return 0;
    auto found = database->ids.find(key);
    if (found != database->ids.end()) return found->second;
    std::wstring placeholder = L"[";
    for (const char* c = key; *c; ++c) placeholder.push_back(wchar_t(static_cast<unsigned char>(*c)));
    placeholder += L"]";
    return database->Add(key, std::move(placeholder));
  }

  void Reserved5() override {}

  const wchar_t* GetString(void* handle, uint32_t id) override {
    auto* database = static_cast<StringDatabase*>(handle);
    if (!database || id == 0 || id > database->texts.size()) return L"[?]";
    return database->texts[id - 1].c_str();
  }
};

}  // namespace

extern "C" __declspec(dllexport) ILexivoMgr* GetILexivoMgr(void) {
  static CLexivoMgr manager;
  return &manager;
}
