// Writing an unpacked database and loading the two files back gives the same values.
#include <gtest/gtest.h>

#include <string>

#include "TestStreams.h"
#include "Tabulon.h"
#include "TempDir.h"

namespace {

using tabulon::test::MemoryInStream;
using vorn::test::ReadWholeFile;

// Builds one entry of each type through the creator, writes both files, reads them into memory and
// loads them through the manager. Lookups use different letter case from the written paths.
TEST(UnpackedRoundTrip, EveryTextTypeReadsBackThroughTheManager) {
  IDatabaseCreatorUnpackedMgr* creator = GetIDatabaseCreatorUnpackedMgr();
  IDatabaseMgr* mgr = GetIDatabaseMgr();
  UnpackedDatabase* source = creator->NewUnpackedDatabase();
  const float v2[2] = {1.5f, -2}, v3[3] = {0.25f, 100, -0.5f}, v4[4] = {0, 1, 0.125f, 1e6f};

  // The arguments after the path are the type, two texts shown in the comment line, the note, the
  // commented flag and the value limit.
  auto* flags = creator->AddEntry(source, "Weapon/Pistol/Flags", 1, "Bool", "Flags", "On and off", 0, -1);
  creator->AppendBool(flags, 1);
  creator->AppendBool(flags, 0);
  // Only the low byte is kept, so 0x100 is written as false.
  creator->AppendBool(flags, 0x100);  // low byte 0
  auto* speed = creator->AddEntry(source, "Weapon/Pistol/speed", 2, "Float", "Speed", "", 0, 2);
  creator->SetFloatRange(speed, 0, 10);
  creator->AppendFloat(speed, 0.1f);
  creator->AppendFloat(speed, -1234.5f);
  auto* damage = creator->AddEntry(source, "Weapon/Pistol/Damage", 3, "Integer", "Damage", "Base damage", 0, 1);
  creator->AppendInt32(damage, -2147483647 - 1);
  auto* names = creator->AddEntry(source, "armor/Helmet/Names", 4, "String", "Names", "", 0, -1);
  creator->AppendString(names, "Iron Helmet");
  creator->AppendString(names, "");
  creator->AppendString(names, "x = y");
  // A final empty string still reads back as a fourth value, because the writer adds an extra ";"
  // after it.
  creator->AppendString(names, "");
  auto* blanks = creator->AddEntry(source, "armor/Helmet/Blanks", 4, "String", "Blanks", "", 0, -1);
  creator->AppendString(blanks, "");
  creator->AppendString(blanks, "");
  creator->AppendString(creator->AddEntry(source, "armor/Helmet/Blank", 4, "String", "Blank", "", 0, -1), "");
  creator->AppendVector2(creator->AddEntry(source, "Armor_Old/a/V2", 6, "", "", "", 0, -1), v2);
  creator->AppendVector3(creator->AddEntry(source, "Armor_Old/a/V3", 7, "", "", "", 0, -1), v3);
  creator->AppendVector4(creator->AddEntry(source, "Armor_Old/a/V4", 8, "", "", "", 0, -1), v4);
  // The commented flag of 1 writes this value line behind ";", so the loader skips it.
  creator->AppendInt32(creator->AddEntry(source, "Weapon/Pistol/Retired", 3, "", "", "", 1, -1), 5);
  creator->AddEntry(source, "Weapon/Pistol/Link", 9, "Link", "Link", "", 0, -1);

  vorn::test::TempDir dir;
  const std::string textFile = dir.File("data.txt"), schemaFile = dir.File("data.schema");
  ASSERT_TRUE(creator->WriteUnpackedDatabase(source, textFile.c_str(), schemaFile.c_str()));
  creator->DeleteUnpackedDatabase(source);
  std::string text, schema;
  ASSERT_TRUE(ReadWholeFile(textFile, text));
  ASSERT_TRUE(ReadWholeFile(schemaFile, schema));

  MemoryInStream textStream(text), schemaStream(schema);
  DatabaseNode* db = mgr->LoadUnpackedDatabase(&textStream, &schemaStream);
  ASSERT_NE(db, nullptr);

  // "WEAPON", "pistol" and "FLAGS" find entries written as "Weapon/Pistol/Flags", so lookups
  // ignore letter case.
  AttributeNode* a = mgr->LookupAttributeByPath(db, "WEAPON", "pistol", "FLAGS");
  ASSERT_EQ(mgr->ValueCount(a), 3u);
  EXPECT_TRUE(mgr->ValueBool(a, 0, false));
  EXPECT_FALSE(mgr->ValueBool(a, 1, true));
  EXPECT_FALSE(mgr->ValueBool(a, 2, true));

  a = mgr->LookupAttributeByPath(db, "Weapon", "Pistol", "Speed");
  ASSERT_EQ(mgr->ValueCount(a), 2u);
  // The value is written with six decimals, so 0.1f is only compared to within 1e-6.
  EXPECT_NEAR(mgr->ValueFloat(a, 0, 0), 0.1f, 1e-6);  // six decimals
  EXPECT_EQ(mgr->ValueFloat(a, 1, 0), -1234.5f);

  EXPECT_EQ(mgr->ValueInt32(mgr->LookupAttributeByPath(db, "Weapon", "Pistol", "Damage"), 0, 0), -2147483647 - 1);

  a = mgr->LookupAttributeByPath(db, "Armor", "Helmet", "Names");
  ASSERT_EQ(mgr->ValueCount(a), 4u);
  EXPECT_STREQ(mgr->ValueString(a, 0, nullptr), "Iron Helmet");
  EXPECT_STREQ(mgr->ValueString(a, 1, nullptr), "");
  EXPECT_STREQ(mgr->ValueString(a, 2, nullptr), "x = y");
  EXPECT_STREQ(mgr->ValueString(a, 3, nullptr), "");
  EXPECT_EQ(mgr->ValueCount(mgr->LookupAttributeByPath(db, "Armor", "Helmet", "Blanks")), 2u);
  EXPECT_EQ(mgr->ValueCount(mgr->LookupAttributeByPath(db, "Armor", "Helmet", "Blank")), 1u);

  const Vector2 r2 = mgr->ValueVector2(mgr->LookupAttributeByPath(db, "Armor_Old", "a", "V2"), 0, Vector2{});
  EXPECT_EQ(r2.x, v2[0]);
  EXPECT_EQ(r2.y, v2[1]);
  const Vector3 r3 = mgr->ValueVector3(mgr->LookupAttributeByPath(db, "Armor_Old", "a", "V3"), 0, Vector3{});
  EXPECT_EQ(r3.x, v3[0]);
  EXPECT_EQ(r3.y, v3[1]);
  EXPECT_EQ(r3.z, v3[2]);
  const Vector4 r4 = mgr->ValueVector4(mgr->LookupAttributeByPath(db, "Armor_Old", "a", "V4"), 0, Vector4{});
  EXPECT_EQ(r4.z, v4[2]);
  EXPECT_EQ(r4.w, v4[3]);

  EXPECT_EQ(mgr->LookupAttributeByPath(db, "Weapon", "Pistol", "Retired"), nullptr);  // commented out
  AttributeNode* link = mgr->LookupAttributeByPath(db, "Weapon", "Pistol", "Link");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(mgr->ValueCount(link), 0u);

  // The three categories are Weapon, armor and Armor_Old; "Armor" found "armor", while "Armor_Old"
  // stays separate.
  EXPECT_EQ(mgr->CategoryCount(db), 3u);
  mgr->UnloadDatabase(db);
}

}  // namespace
