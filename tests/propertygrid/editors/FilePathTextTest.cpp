/*
 * Checks TXRelativeFilePath over a table of base and path pairs: a base prefix is matched without
 * regard to case or slash direction and dropped only at a separator boundary, while paths outside
 * the base, an empty base or an empty path come back unchanged.
 */
#include "TXFilePathText.h"

#include <gtest/gtest.h>

TEST(FilePathText, PathsInsideTheBasePathLoseTheBasePart) {
  struct Case {
    const wchar_t* base;
    const wchar_t* path;
    const wchar_t* shown;
  } cases[] = {
      {L"C:/Game/Data", L"c:\\game\\data\\Maps\\a.map", L"Maps\\a.map"},
      {L"C:\\Game\\Data\\", L"C:/GAME/DATA/Maps/a.map", L"Maps/a.map"},
      {L"C:\\Game\\Data", L"C:\\Game\\DataX\\b.txt", L"C:\\Game\\DataX\\b.txt"},
      {L"C:\\Game\\Data", L"C:\\Game\\Data", L"C:\\Game\\Data"},
      {L"C:\\Game\\Data", L"C:\\Game\\Data\\", L""},
      {L"C:\\Game", L"D:\\Game\\x", L"D:\\Game\\x"},
      {L"", L"C:\\Game\\x", L"C:\\Game\\x"},
      {L"C:\\Game", L"", L""},
      {L"relative", L"Relative\\x.txt", L"x.txt"},
  };
  // A path equal to the base stays whole, while the base plus one separator shrinks to an empty
  // string; each failure prints its base and path.
  for (const Case& c : cases)
    EXPECT_EQ(TXRelativeFilePath(c.base, c.path), c.shown)
        << testing::PrintToString(std::wstring(c.base)) << " " << testing::PrintToString(std::wstring(c.path));
}
