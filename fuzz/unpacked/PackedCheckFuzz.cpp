// The tabulon tool's own reading of a packed file must agree with the library's loader: it names a
// reason exactly when the library refuses the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInStream.h"
#include "PackedFileCheck.h"
#include "Tabulon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  vorn::fuzz::FuzzInStream stream(bytes.data(), bytes.size());
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  DatabaseNode* db = mgr->LoadDatabase("fuzz", &stream);
  const std::string reason = tabulon::tool::DiagnosePackedFile(bytes);
  if ((db == nullptr) != !reason.empty()) __builtin_trap();
  if (db != nullptr) mgr->UnloadDatabase(db);
  return 0;
}
