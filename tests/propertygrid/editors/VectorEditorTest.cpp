/*
 * Drives the Vector3 and Vector4 property editors through a GridHost: each edit clicks display
 * column 1, types text and deactivates the property. That parses the text into the bound float
 * array and notifies the host. The tests cover what partial text stores, six-decimal value text,
 * skipping notification when nothing changed, and one shared dialog per vector type per grid. A
 * second group checks where FormatValue and ParseValue sit in the virtual table relative to the
 * property interface.
 */
#include "GridTestSupport.h"

#include "properties/CTXPropertyGridPropertyVector.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

using namespace editors_test;

namespace {

class VectorEditorTest : public testing::Test {
 protected:
  CTXPropertyGridPropertyValueDlg* Dialog(const wchar_t* name) {
    return TXFindValueDialog(host.grid.GetSafeHwnd(), name);
  }
  // Opens the editor of display column 1, replaces its text and closes it (which commits).
  void Edit(ITXPropertyGridProperty* p, const wchar_t* name, const wchar_t* text) {
    // Display column 1 shows value column 0, the first binding.
    host.ClickCell(p, 1);
    HWND edit = Dialog(name)->GetEditWindow();
    ASSERT_TRUE(edit && ::IsWindowVisible(edit));
    // A null text leaves the formatted value in place, so deactivating reparses what was shown.
    if (text) ::SetWindowTextW(edit, text);
    // Deactivation commits the edit; the pump then delivers what it posts.
    host.grid.DeactivateProperty();
    PumpPending();
  }

  GridHost host;
};

TEST_F(VectorEditorTest, Vector3EditTextsStoreWhatTheScanReads) {
  struct Case {
    const wchar_t* text;
    std::array<float, 3> stored;
  } cases[] = {
      {L"1, 2", {1, 2, 0}},  {L"none at all", {0, 0, 0}},      {L"1,2,3", {1, 2, 3}},
      {L"1 2 3", {1, 0, 0}}, {L" -2.5e1,\t4 ,5", {-25, 4, 0}},
  };
  // Values start at 9, so each case must overwrite all three. Numbers must be joined by commas;
  // the scan stops at the first mismatch and zeros the rest, so "1 2 3" stores only 1.
  for (const Case& c : cases) {
    std::array<float, 3> value = {9, 9, 9};
    ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Vector3, 5, nullptr, {value.data()});
    // Clearing the host's log makes Changes count only this case's edit.
    host.host.messages.clear();
    Edit(p, CTXPropertyGridPropertyVector3::kDialogPropertyName, c.text);
    EXPECT_EQ(value, c.stored) << testing::PrintToString(std::wstring(c.text));
    // Exactly one notification per edit, since every text changes the 9s.
    EXPECT_EQ(host.Changes().size(), 1u) << testing::PrintToString(std::wstring(c.text));
    // Removing the property lets the next case add a fresh one with the same id.
    host.grid.RemoveProperty(host.category, p);
  }
}

TEST_F(VectorEditorTest, Vector4TakesThreeNumbersAndZero) {
  std::array<float, 4> value = {5, 6, 7, 8};
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Vector4, 6, nullptr, {value.data()});
  Edit(p, CTXPropertyGridPropertyVector4::kDialogPropertyName, L"1, 2, 3");
  EXPECT_EQ(value, (std::array<float, 4>{1, 2, 3, 0}));
  ASSERT_EQ(host.Changes().size(), 1u);
  // High word is the id 6, low word 0: (6 << 16) | 0 = 393216.
  EXPECT_EQ(host.Changes()[0].wParam, (6u << 16) | 0u);
}

TEST_F(VectorEditorTest, SixDecimalsShownAndUnchangedValuesNotNotified) {
  // Values exactly representable in binary, so six decimals reproduce them and reparsing returns
  // them unchanged.
  std::array<float, 3> exact = {0.5f, -2.0f, 100.25f};
  std::array<float, 3> tenths = {0.1f, 0.2f, 0.3f};
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Vector3, 5, nullptr, {exact.data(), tenths.data()});
  CString text;
  ASSERT_TRUE(p->GetValueAsString(1, text));
  // 0.1f shows as 0.100000 because six decimals round away its binary error.
  EXPECT_EQ(text.Str(), L"0.100000, 0.200000, 0.300000");
  ASSERT_TRUE(p->GetValueAsString(0, text));
  EXPECT_EQ(text.Str(), L"0.500000, -2.000000, 100.250000");
  EXPECT_FALSE(p->GetValueAsString(2, text)) << "unbound";
  EXPECT_FALSE(p->GetValueAsString(3, text)) << "out of range";

  // Opening and closing without typing reparses the shown text; with exact values nothing changes
  // and no notification is sent.
  host.ClickCell(p, 1);
  EXPECT_EQ(::GetFocus(), Dialog(CTXPropertyGridPropertyVector3::kDialogPropertyName)->GetEditWindow());
  host.grid.DeactivateProperty();
  PumpPending();
  EXPECT_TRUE(host.Changes().empty());
  EXPECT_EQ(exact, (std::array<float, 3>{0.5f, -2.0f, 100.25f}));
}

TEST_F(VectorEditorTest, OneDialogPerTypeSharedByItsProperties) {
  std::array<float, 3> a = {}, b = {};
  std::array<float, 4> c = {};
  host.Add(eTXPropertyGridType_Vector3, 1, nullptr, {a.data()});
  ITXPropertyGridProperty* second = host.Add(eTXPropertyGridType_Vector3, 2, nullptr, {b.data()});
  host.Add(eTXPropertyGridType_Vector4, 3, nullptr, {c.data()});
  HWND grid = host.grid.GetSafeHwnd();
  // Counts are per grid and per dialog name: two Vector3 properties share one dialog, and removing
  // one lowers its count.
  EXPECT_EQ(TXValueDialogRefCount(grid, CTXPropertyGridPropertyVector3::kDialogPropertyName), 2);
  EXPECT_EQ(TXValueDialogRefCount(grid, CTXPropertyGridPropertyVector4::kDialogPropertyName), 1);
  host.grid.RemoveProperty(host.category, second);
  EXPECT_EQ(TXValueDialogRefCount(grid, CTXPropertyGridPropertyVector3::kDialogPropertyName), 1);
}

}  // namespace

namespace {

// The table index of a virtual member function, read from its pointer-to-member representation
// (this compiler stores one plus the byte offset into the table).
template <class MemberFunction>
long TableIndex(MemberFunction function) {
  // Two words hold the representation; the static_assert stops the copy from compiling where the
  // size differs.
  intptr_t words[2];
  static_assert(sizeof(function) == sizeof(words));
  std::memcpy(words, &function, sizeof(words));
  // Example with eight-byte pointers: slot 41 is stored as 329, and (329 - 1) / 8 gives 41.
  return static_cast<long>((words[0] - 1) / static_cast<intptr_t>(sizeof(void*)));
}

// FormatValue and ParseValue follow slot 40 of the property interface directly, so callers that
// reach them by slot find them on every vector type, the colour vector included.
TEST(VectorSlots, FormatAndParseFollowTheLastInterfaceSlot) {
  // UpdatePaste is taken as the last interface slot; each vector type's FormatValue and ParseValue
  // must come directly after it, in that order.
  const long last = TableIndex(&ITXPropertyGridProperty::UpdatePaste);
  EXPECT_EQ(last + 1, TableIndex(&CTXPropertyGridPropertyVector3::FormatValue));
  EXPECT_EQ(last + 2, TableIndex(&CTXPropertyGridPropertyVector3::ParseValue));
  EXPECT_EQ(last + 1, TableIndex(&CTXPropertyGridPropertyVector4::FormatValue));
  EXPECT_EQ(last + 2, TableIndex(&CTXPropertyGridPropertyVector4::ParseValue));
}

}  // namespace
