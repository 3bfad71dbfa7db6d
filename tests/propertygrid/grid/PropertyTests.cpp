// Property cells: check-box states and their notification, the Integer and Float text forms,
// and the value dialogs shared per grid window.
#include "GridTestHost.h"

#include "properties/CTXPropertyGridPropertyFloat.h"
#include "properties/CTXPropertyGridPropertyInteger.h"
#include "properties/CTXPropertyGridPropertyText.h"
#include "properties/CTXPropertyGridPropertyValueDlg.h"

#include <gtest/gtest.h>

using gridtest::GridHost;

namespace {

// One transition: the state written straight onto the property, the state then set through the
// grid, and whether exactly one TXPG_PROPERTYCHECK notification must follow.
struct CheckCase {
  unsigned from;
  unsigned to;
  bool notifies;
};

// A grid with one value column and a root category holding one category. That category holds a
// single Integer property with id 0x1234. Its cell-0 user data points at userData, so a
// notification's lParam can be matched to this fixture.
class GridWithOneCell : public ::testing::Test {
protected:
  void SetUp() override {
    h.grid.AddColumn(100, L"Value");
    root = h.grid.AddCategory(nullptr, L"root", L"");
    cat = h.grid.AddCategory(root, L"cat", L"");
    property = h.grid.AddProperty(cat, L"p", L"", 0x1234, eTXPropertyGridType_Integer, nullptr);
    h.grid.SetPropertyUserData(cat, property, 0, &userData);
  }
  GridHost h;
  CTXPropertyGridCategory* root = nullptr;
  CTXPropertyGridCategory* cat = nullptr;
  ITXPropertyGridProperty* property = nullptr;
  int userData = 0;
};

}  // namespace

TEST_F(GridWithOneCell, CheckNotificationOnlyWhenCheckedChanges) {
  // Checkedness changes for 0 → CHECKED and CHECKEDPRESSED → MIXED, so those cases notify. Neither
  // side is checked for MIXED → UNCHECKED, so that case stays silent. Going by these expectations,
  // both 0 and MIXED count as unchecked. Moving between two checked forms, such as CHECKED →
  // CHECKEDDISABLED, also sends nothing.
  const CheckCase cases[] = {
      {TXPG_CHECK_UNCHECKED, TXPG_CHECK_CHECKEDHOT, true},
      {TXPG_CHECK_CHECKED, TXPG_CHECK_CHECKEDDISABLED, false},
      {TXPG_CHECK_CHECKEDHOT, TXPG_CHECK_CHECKED, false},
      {0, TXPG_CHECK_CHECKED, true},
      {TXPG_CHECK_MIXED, TXPG_CHECK_UNCHECKED, false},
      {TXPG_CHECK_CHECKEDPRESSED, TXPG_CHECK_MIXED, true},
      {TXPG_CHECK_CHECKED, 0, true},
  };
  for (const CheckCase& c : cases) {
    // The starting state goes onto the property directly rather than through the grid, and Clear
    // then drops any notification, so only the grid call below is counted.
    property->SetCheckBoxState(0, c.from);
    h.host.Clear();
    EXPECT_TRUE(h.grid.SetPropertyCheckBoxState(cat, property, 0, c.to));
    // ASSERT rather than EXPECT, so a wrong count stops the loop before notifications.back() is
    // read from a list that may be empty.
    ASSERT_EQ(h.host.Count(TXPG_PROPERTYCHECK), c.notifies ? 1u : 0u) << std::hex << c.from << " -> " << c.to;
    if (c.notifies) {
      const gridtest::Notification& n = h.host.notifications.back();
      // The property id sits in the high 16 bits and the cell index in the low 16 bits: 0x1234 <<
      // 16 | 0 = 0x12340000.
      EXPECT_EQ(n.wParam, (0x1234u << 16) | 0u) << "id and value column";
      EXPECT_EQ(n.lParam, reinterpret_cast<LPARAM>(&userData));
    }
    // A non-zero start value, so an out-parameter left untouched shows up as a mismatch unless
    // c.to happens to be 1.
    unsigned state = 1;
    h.grid.GetPropertyCheckBoxState(cat, property, 0, state);
    EXPECT_EQ(state, c.to);
    EXPECT_EQ(h.grid.IsPropertyCheckBoxChecked(cat, property, 0), TXIsCheckedState(c.to));
  }
  h.host.Clear();
  // Index 1 is past this property's only cell, so the set fails and nothing is notified.
  EXPECT_FALSE(property->SetCheckBoxState(1, TXPG_CHECK_CHECKED));
  EXPECT_EQ(h.host.Count(TXPG_PROPERTYCHECK), 0u);
  // The state replaces only the top four bits; the flags stay.
  property->SetCellFlags(0, 0x40);
  // The 0x1 below the state's four bits is not written either: afterwards the low 28 bits read
  // only TXPG_CELL_ENABLED and the 0x40 flag.
  property->SetCheckBoxState(0, TXPG_CHECK_MIXED | 0x1);
  EXPECT_EQ(property->TestCellFlags(0, 0x0FFFFFFF), TXPG_CELL_ENABLED | 0x40u);
}

// Leading spaces and one sign are skipped, and reading stops at the first non-digit ("12abc" → 12,
// "3.9" → 3). Text with no leading digits gives 0, and so does a space between the sign and the
// digits.
TEST(IntegerText, ParsesLikeTheStandardConversion) {
  const struct {
    const wchar_t* text;
    int value;
  } cases[] = {
      {L"42", 42}, {L"  -17", -17}, {L"+8", 8}, {L"12abc", 12}, {L"abc", 0}, {L"", 0}, {L"3.9", 3}, {L"- 5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TXParseInteger(c.text), c.value) << c.text;
  CString text;
  // Written as -2147483647 - 1 because 2147483648 does not fit in an int; the smallest int must
  // format with all of its digits.
  TXFormatInteger(-2147483647 - 1, text);
  EXPECT_EQ(text, L"-2147483648");
}

// Parsing accepts an exponent, stops at trailing junk and gives 0 when the text does not start
// with a number. Formatting always prints six decimals, so 0.1f comes out as 0.100000 even though
// the float is not exactly 0.1.
TEST(FloatText, ParsesAndFormatsWithSixDecimals) {
  const struct {
    const wchar_t* text;
    double value;
  } cases[] = {
      {L"1.5e1", 15.0}, {L"  -0.25", -0.25}, {L"3x", 3.0}, {L"x3", 0.0}, {L"", 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TXParseFloat(c.text), c.value) << c.text;
  CString text;
  TXFormatFloat(0.1f, text);
  EXPECT_EQ(text, L"0.100000");
  TXFormatFloat(-15.0f, text);
  EXPECT_EQ(text, L"-15.000000");
}

// Text values come back verbatim, Integer values in decimal and Float values with six decimals.
// Asking for a cell index the property lacks returns false.
TEST_F(GridWithOneCell, ValueTextsOfTheThreeTypes) {
  CString s = L"hello";
  int i = -3;
  float f = 2.5f;
  ITXPropertyGridProperty* text = h.grid.AddProperty(cat, L"t", L"", 1, eTXPropertyGridType_Text, nullptr);
  ITXPropertyGridProperty* flt = h.grid.AddProperty(cat, L"f", L"", 2, eTXPropertyGridType_Float, nullptr);
  h.grid.SetPropertyValue(cat, text, 0, &s);
  h.grid.SetPropertyValue(cat, property, 0, &i);
  h.grid.SetPropertyValue(cat, flt, 0, &f);
  CString out;
  EXPECT_TRUE(h.grid.GetPropertyValueAsString(cat, text, 0, out));
  EXPECT_EQ(out, L"hello");
  EXPECT_TRUE(h.grid.GetPropertyValueAsString(cat, property, 0, out));
  EXPECT_EQ(out, L"-3");
  EXPECT_TRUE(h.grid.GetPropertyValueAsString(cat, flt, 0, out));
  EXPECT_EQ(out, L"2.500000");
  EXPECT_FALSE(h.grid.GetPropertyValueAsString(cat, flt, 1, out));
}

// Two grids at different positions. Grid a holds two Text properties and one Integer property;
// grid b holds one Text property. Text dialogs are looked up by name per grid window, and the
// Integer type's dialog in grid a is a different object.
TEST(ValueDialogs, SharedPerTypeWithinAGridAndSeparateAcrossGrids) {
  GridHost a(0, 250, 300, 10);
  GridHost b(0, 250, 300, 300);
  a.grid.AddColumn(100, L"V");
  b.grid.AddColumn(100, L"V");
  CTXPropertyGridCategory* ra = a.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* rb = b.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* ca = a.grid.AddCategory(ra, L"c", L"");
  CTXPropertyGridCategory* cb = b.grid.AddCategory(rb, L"c", L"");
  const wchar_t* name = CTXPropertyGridPropertyText::kDialogPropertyName;

  ITXPropertyGridProperty* a1 = a.grid.AddProperty(ca, L"1", L"", 1, eTXPropertyGridType_Text, nullptr);
  ITXPropertyGridProperty* a2 = a.grid.AddProperty(ca, L"2", L"", 2, eTXPropertyGridType_Text, nullptr);
  b.grid.AddProperty(cb, L"1", L"", 1, eTXPropertyGridType_Text, nullptr);
  a.grid.AddProperty(ca, L"i", L"", 3, eTXPropertyGridType_Integer, nullptr);

  CTXPropertyGridPropertyValueDlg* dialogA = TXFindValueDialog(a.GridWindow(), name);
  CTXPropertyGridPropertyValueDlg* dialogB = TXFindValueDialog(b.GridWindow(), name);
  ASSERT_NE(dialogA, nullptr);
  ASSERT_NE(dialogB, nullptr);
  EXPECT_NE(dialogA, dialogB);
  EXPECT_EQ(::GetParent(dialogA->GetSafeHwnd()), a.GridWindow());
  EXPECT_EQ(TXValueDialogRefCount(a.GridWindow(), name), 2);
  EXPECT_EQ(TXValueDialogRefCount(b.GridWindow(), name), 1);
  EXPECT_NE(TXFindValueDialog(a.GridWindow(), CTXPropertyGridPropertyInteger::kDialogPropertyName), dialogA);

  // The handle is kept because dialogA goes away with its last property; afterwards only the HWND
  // can be checked, through IsWindow.
  HWND dialogWindow = dialogA->GetSafeHwnd();
  EXPECT_TRUE(a.grid.RemoveProperty(ca, a1));
  EXPECT_EQ(TXValueDialogRefCount(a.GridWindow(), name), 1);
  EXPECT_TRUE(::IsWindow(dialogWindow));
  EXPECT_TRUE(a.grid.RemoveProperty(ca, a2));
  EXPECT_EQ(TXFindValueDialog(a.GridWindow(), name), nullptr);
  EXPECT_FALSE(::IsWindow(dialogWindow)) << "the last property destroys the dialog";
}
