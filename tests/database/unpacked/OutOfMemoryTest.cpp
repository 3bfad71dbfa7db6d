// Running out of memory while loading or building a database: every allocation made on the way
// fails in turn, and each time the call must come back with null or a whole database, never with
// an exception through the interface and never leaking (the leak checker runs at exit).
#include <gtest/gtest.h>

#include <string>

#include "FailingAllocator.h"
#include "Tabulon.h"
#include "TempDir.h"
#include "TestStreams.h"

namespace {

using tabulon::test::MemoryInStream;
using tabulon::test::MemoryOutStream;

// Visits every node and value of a loaded database through the manager.
void Walk(IDatabaseMgr* mgr, DatabaseNode* db) {
  for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) {
    CategoryNode* category = mgr->CategoryAt(db, c);
    ASSERT_NE(mgr->CategoryName(category), nullptr);
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
      RecordNode* record = mgr->RecordAt(category, r);
      for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
        AttributeNode* attribute = mgr->AttributeAt(record, a);
        ASSERT_NE(mgr->LookupAttribute(record, mgr->AttributeName(attribute)), nullptr);
        for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v)
          (void)mgr->ValueInt32(attribute, v, 0);
      }
    }
  }
}

// Calls load(failAt) with each allocation of the manager call failing in turn, after one call in
// which none fails. load prepares its streams, arms a FailingAllocation and makes the call; the
// database it returns, if any, is walked and unloaded.
template <class Load>
void FailEachAllocation(Load&& load) {
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  DatabaseNode* whole = load(-1);
  const long allocations = tabulon::test::FailingAllocation::Counted();
  ASSERT_NE(whole, nullptr);
  mgr->UnloadDatabase(whole);
  ASSERT_GT(allocations, 0);

  for (long n = 0; n < allocations; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations) + " fails");
    DatabaseNode* db = nullptr;
    try {
      db = load(n);
    } catch (...) {
      FAIL() << "an exception came through the interface";
    }
    if (db != nullptr) {
      Walk(mgr, db);
      mgr->UnloadDatabase(db);
    }
  }
}

// A packed file of a few categories with links between them.
std::string PackedFile() {
  IDatabaseCreatorMgr* creator = GetIDatabaseCreatorMgr();
  CreatorDatabase* source = creator->NewCreatorDatabase();
  CreatorRecord* previous = nullptr;
  for (const char* categoryName : {"Weapon", "Armor", "Item"}) {
    CreatorCategory* category = creator->AddCategory(source, categoryName, 0);
    for (const char* recordName : {"Pistol", "Rifle", "Knife"}) {
      CreatorRecord* record = creator->AddRecord(category, recordName);
      creator->PutInt32(creator->AddAttribute(record, "Damage", eDatabaseValueType_Int32, 0, 1), 0, 7);
      creator->PutString(creator->AddAttribute(record, "Label", eDatabaseValueType_String, 0, 1), 0, recordName);
      CreatorAttribute* link = creator->AddAttribute(record, "Next", eDatabaseValueType_RecordLink, 0, 1);
      if (previous)
        creator->PutRecord(link, 0, previous);
      previous = record;
    }
  }
  MemoryOutStream out;
  EXPECT_TRUE(creator->WriteCreatorDatabase(source, &out));
  creator->DeleteCreatorDatabase(source);
  return out.Bytes();
}

TEST(OutOfMemory, LoadingAPackedFile) {
  const std::string file = PackedFile();
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  FailEachAllocation([&](long failAt) {
    MemoryInStream in(file);
    tabulon::test::FailingAllocation failing(failAt);
    return mgr->LoadDatabase("OutOfMemoryPacked", &in);
  });
}

TEST(OutOfMemory, BuildingFromACreatorDatabase) {
  IDatabaseCreatorMgr* creator = GetIDatabaseCreatorMgr();
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  CreatorDatabase* source = creator->NewCreatorDatabase();
  CreatorRecord* pistol = creator->AddRecord(creator->AddCategory(source, "Weapon", 0), "Pistol");
  creator->PutInt32(creator->AddAttribute(pistol, "Damage", eDatabaseValueType_Int32, 0, 1), 0, 7);
  CreatorRecord* helmet = creator->AddRecord(creator->AddCategory(source, "Armor", 0), "Helmet");
  creator->PutRecord(creator->AddAttribute(helmet, "Against", eDatabaseValueType_RecordLink, 0, 1), 0, pistol);
  FailEachAllocation([&](long failAt) {
    tabulon::test::FailingAllocation failing(failAt);
    return mgr->BuildDatabase(source, "OutOfMemoryBuilt");
  });
  creator->DeleteCreatorDatabase(source);
}

// The text and schema of an unpacked database; `inOrder` false adds the paths out of their
// sibling order, which takes the loader's merging path.
void UnpackedFiles(bool inOrder, std::string& text, std::string& schema) {
  IDatabaseCreatorUnpackedMgr* creator = GetIDatabaseCreatorUnpackedMgr();
  UnpackedDatabase* source = creator->NewUnpackedDatabase();
  const char* const ordered[] = {"Armor/Helmet/Names", "Weapon/Pistol/Damage", "Weapon/Pistol/Speed"};
  const char* const shuffled[] = {"Weapon/Pistol/Speed", "Armor/Helmet/Names", "Weapon/Pistol/Damage"};
  for (const char* path : inOrder ? ordered : shuffled) {
    const std::string name = path;
    if (name.find("Names") != std::string::npos) {
      UnpackedEntry* entry = creator->AddEntry(source, name, eDatabaseValueType_String, "", "", "", 0, -1);
      creator->AppendString(entry, "Iron Helmet");
      creator->AppendString(entry, "Old Helmet");
    } else if (name.find("Speed") != std::string::npos) {
      creator->AppendFloat(creator->AddEntry(source, name, eDatabaseValueType_Float, "", "", "", 0, -1), 2.5f);
    } else {
      creator->AppendInt32(creator->AddEntry(source, name, eDatabaseValueType_Int32, "", "", "", 0, -1), 12);
    }
  }
  vorn::test::TempDir dir;
  const std::string textFile = dir.File("data.txt"), schemaFile = dir.File("data.schema");
  ASSERT_TRUE(creator->WriteUnpackedDatabase(source, textFile.c_str(), schemaFile.c_str()));
  creator->DeleteUnpackedDatabase(source);
  ASSERT_TRUE(vorn::test::ReadWholeFile(textFile, text));
  ASSERT_TRUE(vorn::test::ReadWholeFile(schemaFile, schema));
  text += "Weapon/Pistol/Damage=13\n";  // a later line for the same path replaces the value
}

TEST(OutOfMemory, LoadingAnUnpackedDatabase) {
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  for (bool inOrder : {true, false}) {
    SCOPED_TRACE(inOrder ? "schema in order" : "schema out of order");
    std::string text, schema;
    UnpackedFiles(inOrder, text, schema);
    FailEachAllocation([&](long failAt) {
      MemoryInStream textStream(text), schemaStream(schema);
      tabulon::test::FailingAllocation failing(failAt);
      return mgr->LoadUnpackedDatabase(&textStream, &schemaStream);
    });
  }
}

// Runs calls(), which makes a creator's calls and says whether all succeeded, with each of its
// allocations failing in turn: no exception may come through, and without a failure all succeed.
template <class Calls>
void FailEachAllocationOfCalls(Calls&& calls) {
  long allocations = 0;
  for (long failAt = -1; failAt < allocations; ++failAt) {
    SCOPED_TRACE("allocation " + std::to_string(failAt) + " fails");
    try {
      tabulon::test::FailingAllocation failing(failAt);
      const bool succeeded = calls();
      if (failAt < 0) {
        allocations = tabulon::test::FailingAllocation::Counted();
        ASSERT_TRUE(succeeded);
      }
    } catch (...) {
      FAIL() << "an exception came through the interface";
    }
  }
  EXPECT_GT(allocations, 0);
}

TEST(OutOfMemory, TheCreatorsCalls) {
  // Names long enough to be allocated, not kept inside their strings.
  const std::string path = "Armor/Helmet with a name that is long enough/Names of the helmet";
  const std::string vectorPath = "Armor/Helmet with a name that is long enough/Position of the helmet";
  const std::string label = "A label that is long enough to need memory of its own";
  const char* const longText = "A value text that is long enough to need memory of its own";
  vorn::test::TempDir dir;
  const std::string textFile = dir.File("data.txt"), schemaFile = dir.File("data.schema");

  IDatabaseCreatorUnpackedMgr* unpacked = GetIDatabaseCreatorUnpackedMgr();
  FailEachAllocationOfCalls([&] {
    UnpackedDatabase* source = unpacked->NewUnpackedDatabase();
    if (source == nullptr)
      return false;
    UnpackedEntry* entry = unpacked->AddEntry(source, path, eDatabaseValueType_String, label, label, label, 0, -1);
    const float xyz[3] = {1, 2, 3};
    UnpackedEntry* vector = unpacked->AddEntry(source, vectorPath, eDatabaseValueType_Vector3, "", "", "", 0, -1);
    const bool succeeded = entry && vector && unpacked->AppendString(entry, longText) &&
                           unpacked->AppendString(entry, longText) && unpacked->AppendVector3(vector, xyz) &&
                           unpacked->WriteUnpackedDatabase(source, textFile.c_str(), schemaFile.c_str());
    unpacked->DeleteUnpackedDatabase(source);
    return succeeded;
  });

  IDatabaseCreatorMgr* packed = GetIDatabaseCreatorMgr();
  FailEachAllocationOfCalls([&] {
    CreatorDatabase* source = packed->NewCreatorDatabase();
    if (source == nullptr)
      return false;
    CreatorCategory* category = packed->AddCategory(source, label.c_str(), 0);
    CreatorRecord* record = category ? packed->AddRecord(category, label.c_str()) : nullptr;
    CreatorAttribute* names =
        record ? packed->AddAttribute(record, label.c_str(), eDatabaseValueType_String, 0, 2) : nullptr;
    MemoryOutStream out;
    const bool succeeded = names && packed->PutString(names, 0, longText) && packed->PutString(names, 1, longText) &&
                           packed->WriteCreatorDatabase(source, &out);
    packed->DeleteCreatorDatabase(source);
    return succeeded;
  });
}

}  // namespace
