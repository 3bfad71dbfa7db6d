// The stand-in string runtime through its binary contract: loaded by path, called by slot, fed
// through the launcher's stream.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "CFileInStream.h"
#include "ILexivoMgr.h"
#include "TempDir.h"

namespace {

// Paths are built under the stage directory fixed at build time and joined with a backslash.
std::string Staged(const char* name) { return std::string(VORN_TEST_STAGE_DIR) + "\\" + name; }

class LexivoRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test loads the runtime afresh by path and finds its manager through the exported
    // GetILexivoMgr. TearDown frees the module, so nothing the manager hands out may be kept from
    // one test to the next.
    module = LoadLibraryA(Staged("LexivoRuntime.dll").c_str());
    ASSERT_NE(nullptr, module);
    auto get = reinterpret_cast<GetILexivoMgrFunction>(reinterpret_cast<void*>(GetProcAddress(module, "GetILexivoMgr")));
    ASSERT_NE(nullptr, get);
    manager = get();
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(manager, get()) << "one process-wide manager";
    ASSERT_TRUE(vorn::test::ReadWholeFile(Staged("Config.Strdb00p"), database));
  }
  void TearDown() override { FreeLibrary(module); }

  // Opens bytes written to a file, through a stream that lives only for the call.
  void* Open(const std::string& bytes) {
    const std::string path = dir.File("db.bin");
    vorn::test::WriteWholeFile(path, bytes);
    CFileInStream stream;
    // The stream is destroyed when this returns, so OpenDatabase must take everything it needs
    // during the call. A file that cannot be opened gives null, just like a refused database.
    if (!stream.Open(path.c_str())) return nullptr;
    return manager->OpenDatabase(&stream);
  }
  // Turns the key into an ID, then fetches that ID's text. The first test shows that an unknown
  // key yields its own name in brackets.
  std::wstring Text(void* handle, const char* key) { return manager->GetString(handle, manager->GetStringID(handle, key)); }

  vorn::test::TempDir dir;
  HMODULE module = nullptr;
  ILexivoMgr* manager = nullptr;
  std::string database;
};

TEST_F(LexivoRuntimeTest, ServesTheEnglishTableAndMarksUnknownKeys) {
  void* handle = Open(database);
  ASSERT_NE(nullptr, handle);
  EXPECT_EQ(L"VORN Configuration", Text(handle, "WindowTitle"));
  EXPECT_EQ(L"Disable &Sound", Text(handle, "CheckDisableSound"));
  EXPECT_EQ(L"[NoSuchKey]", Text(handle, "NoSuchKey"));
  EXPECT_EQ(manager->GetStringID(handle, "NoSuchKey"), manager->GetStringID(handle, "NoSuchKey"));
  manager->CloseDatabase(handle);
}

TEST_F(LexivoRuntimeTest, DamagedDatabasesAreRefused) {
  EXPECT_EQ(nullptr, Open(""));
  // This is the same length as the good file, but its first four bytes are replaced.
  EXPECT_EQ(nullptr, Open("XXXX" + database.substr(4)));
  // The cuts run from inside the first few bytes to one byte short of the end.
  for (size_t cut : {size_t(6), size_t(9), database.size() / 2, database.size() - 1})
    EXPECT_EQ(nullptr, Open(database.substr(0, cut))) << "cut at " << cut;
  EXPECT_EQ(nullptr, manager->OpenDatabase(nullptr));
  EXPECT_EQ(0u, manager->GetStringID(nullptr, "WindowTitle"));
  manager->CloseDatabase(nullptr);
}

}  // namespace
