// The tabulon tool's own reading of a packed file must agree with the library's loader: it names a
// reason exactly when the library refuses the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "PackedFileCheck.h"
#include "Tabulon.h"

namespace {

class BytesStream final : public IDatabaseInStream {
 public:
  explicit BytesStream(const std::string& bytes) : m_bytes(bytes) {}
  void Release() override {}
  uint32_t Read(void* dst, uint32_t bytes) override {
    if (bytes > m_bytes.size() - m_position) return 1;
    if (bytes > 0) std::memcpy(dst, m_bytes.data() + m_position, bytes);
    m_position += bytes;
    return 0;
  }
  uint32_t ReadString(char*, uint32_t) override { return 1; }
  bool IsFailed() override { return false; }
  bool IsReadable() override { return true; }
  bool Seek(int64_t) override { return false; }
  int64_t GetPosition() override { return static_cast<int64_t>(m_position); }
  int64_t GetLength() override { return static_cast<int64_t>(m_bytes.size()); }

 private:
  const std::string& m_bytes;
  size_t m_position = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  BytesStream stream(bytes);
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  DatabaseNode* db = mgr->LoadDatabase("fuzz", &stream);
  const std::string reason = tabulon::tool::DiagnosePackedFile(bytes);
  if ((db == nullptr) != !reason.empty()) __builtin_trap();
  if (db != nullptr) mgr->UnloadDatabase(db);
  return 0;
}
