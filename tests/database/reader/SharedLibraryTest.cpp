// The built library as a client sees it: loaded at run time, reached only through its three
// exported factories and the public header, with nothing else exported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tabulon.h"
#include "TestStreams.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tabulon::test {
namespace {

// Each test loads the built library fresh from TABULON_LIBRARY_PATH and unloads it again in
// TearDown, so every test sees only what the library itself exports.
class SharedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(_WIN32)
    m_module = LoadLibraryA(TABULON_LIBRARY_PATH);
#else
    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here.
    // RTLD_LOCAL keeps the library's symbols out of reach of libraries loaded later.
    m_module = dlopen(TABULON_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
#endif
    // A fatal failure in SetUp skips the test body, and the message names the path that failed to
    // load.
    ASSERT_NE(m_module, nullptr) << TABULON_LIBRARY_PATH;
  }
  void TearDown() override {
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(m_module));
#else
    dlclose(m_module);
#endif
  }
  // Looks a symbol up by its exported name and gives null when the library does not export it.
  void* Symbol(const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_module), name));
#else
    return dlsym(m_module, name);
#endif
  }
  void* m_module = nullptr;
};

TEST_F(SharedLibraryTest, ExportsExactlyTheThreeFactories) {
  for (const char* name : {"GetIDatabaseMgr", "GetIDatabaseCreatorMgr", "GetIDatabaseCreatorUnpackedMgr"})
    EXPECT_NE(Symbol(name), nullptr) << name;
#if defined(_WIN32)
  // On Windows the module handle is the image's base address. The code follows the PE headers to
  // the export directory and collects every exported name, not only the expected ones.
  auto* base = reinterpret_cast<const unsigned char*>(m_module);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
  auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::vector<std::string> exported;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    exported.push_back(reinterpret_cast<const char*>(base + names[i]));
  // The PE export name table is sorted in ascending order, so the expected names are listed
  // alphabetically.
  EXPECT_EQ(exported, (std::vector<std::string>{"GetIDatabaseCreatorMgr", "GetIDatabaseCreatorUnpackedMgr",
                                                "GetIDatabaseMgr"}));
#else
  // Internals of the library and of the file classes linked into it stay hidden.
  EXPECT_EQ(Symbol("_ZN7tabulon12CompareNamesEPKcS1_"), nullptr);
  EXPECT_EQ(Symbol("_ZN4vorn18PlatformFileSystemEv"), nullptr);
#endif
}

// Builds a database through the library's creator, writes it, loads it back through its manager.
TEST_F(SharedLibraryTest, ClientRoundTripsADatabaseThroughTheFactories) {
  // Each factory is called through a pointer to a function that takes no arguments and returns the
  // interface.
  auto getMgr = reinterpret_cast<IDatabaseMgr* (*)()>(Symbol("GetIDatabaseMgr"));
  auto getCreator = reinterpret_cast<IDatabaseCreatorMgr* (*)()>(Symbol("GetIDatabaseCreatorMgr"));
  ASSERT_TRUE(getMgr && getCreator);
  IDatabaseMgr* mgr = getMgr();
  IDatabaseCreatorMgr* creator = getCreator();
  ASSERT_TRUE(mgr && creator);
  // A second call must return the same manager.
  EXPECT_EQ(getMgr(), mgr);

  CreatorDatabase* db = creator->NewCreatorDatabase();
  CreatorAttribute* health =
      creator->AddAttribute(creator->AddRecord(creator->AddCategory(db, "Beasts", 0), "Wolf"), "Health", 3, 0, 1);
  ASSERT_TRUE(creator->PutInt32(health, 0, 80));
  MemoryOutStream out;
  ASSERT_TRUE(creator->WriteCreatorDatabase(db, &out));
  creator->DeleteCreatorDatabase(db);

  // The bytes the creator wrote are loaded back under the name "Bestiary".
  MemoryInStream in(out.Bytes());
  DatabaseNode* loaded = mgr->LoadDatabase("Bestiary", &in);
  ASSERT_NE(loaded, nullptr);
  // The names were added as "Beasts", "Wolf" and "Health", so the test expects the path lookup to
  // match them regardless of letter case.
  EXPECT_EQ(mgr->ValueInt32(mgr->LookupAttributeByPath(loaded, "beasts", "wolf", "health"), 0, -1), 80);
  const Vector3 fallback{1, 2, 3};
  // The attribute holds an Int32, so the test expects reading it as a Vector3 to give the
  // fallback, whose z is 3.
  EXPECT_EQ(mgr->ValueVector3(mgr->LookupAttributeByPath(loaded, "beasts", "wolf", "health"), 0, fallback).z, 3);
  mgr->UnloadDatabase(loaded);
  // Once the database is unloaded, its name must no longer resolve.
  EXPECT_EQ(mgr->LookupDatabase("Bestiary"), nullptr);
}

}  // namespace
}  // namespace tabulon::test
