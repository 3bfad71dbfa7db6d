// Mouse and keyboard on the grid: cell activation, in-place editing, commit and cancel,
// navigation, check boxes, the wheel and the notifications the host receives.
#include "GridTestHost.h"

#include "properties/CTXPropertyGridPropertyEditValueDlg.h"
#include "properties/CTXPropertyGridPropertyInteger.h"
#include "properties/CTXPropertyGridPropertyText.h"

#include <gtest/gtest.h>

using gridtest::GridHost;
using gridtest::PumpUntil;

namespace {

// Rows: 0 "cat", 1 "text" (bound, bound), 2 "number" (bound, disabled+bound),
//       3 "unbound" (nothing bound), 4 "last" (unbound, bound)
class EditingGrid : public ::testing::Test {
protected:
  // Display column 0 is the name column, and value columns 0 and 1 ("A" and "B") appear as display
  // columns 1 and 2. The bound variables are fixture members, so a committed edit shows up
  // directly in textA, textB, numberA and the rest.
  void SetUp() override {
    h.grid.AddColumn(100, L"A");
    h.grid.AddColumn(100, L"B");
    root = h.grid.AddCategory(nullptr, L"root", L"");
    cat = h.grid.AddCategory(root, L"cat", L"");
    text = h.grid.AddProperty(cat, L"text", L"", 0x21, eTXPropertyGridType_Text, nullptr);
    number = h.grid.AddProperty(cat, L"number", L"", 0x22, eTXPropertyGridType_Integer, nullptr);
    unbound = h.grid.AddProperty(cat, L"unbound", L"", 0x23, eTXPropertyGridType_Float, nullptr);
    last = h.grid.AddProperty(cat, L"last", L"", 0x24, eTXPropertyGridType_Float, nullptr);
    h.grid.SetPropertyValue(cat, text, 0, &textA);
    h.grid.SetPropertyValue(cat, text, 1, &textB);
    h.grid.SetPropertyValue(cat, number, 0, &numberA);
    h.grid.SetPropertyValue(cat, number, 1, &numberB);
    // Value column 1 of "number" stays bound but disabled, which the click and navigation tests
    // rely on.
    h.grid.EnableProperty(cat, number, 1, false);
    h.grid.SetPropertyValue(cat, last, 1, &lastB);
    // This pointer comes back as the lParam of notifications about text's value column 1.
    h.grid.SetPropertyUserData(cat, text, 1, &userData);
  }

  // Yields nullptr when no dialog of that name is found or when the one found is not an edit-value
  // dialog.
  CTXPropertyGridPropertyEditValueDlg* Dialog(const wchar_t* name) {
    return dynamic_cast<CTXPropertyGridPropertyEditValueDlg*>(TXFindValueDialog(h.GridWindow(), name));
  }
  bool Visible(const wchar_t* name) {
    auto* d = Dialog(name);
    return d && d->IsWindowVisible();
  }
  // Types into the open editor and presses a key in it, through the host's message loop.
  void TypeAndPress(const wchar_t* dialogName, const wchar_t* typed, UINT key) {
    // The keys are posted rather than sent, so they travel through the message loop and its
    // pre-translate chain like typed keys. A null `typed` keeps the editor's current text, and the
    // wait ends once the dialog hides or PumpUntil times out.
    HWND edit = Dialog(dialogName)->GetEditWindow();
    if (typed) ::SetWindowTextW(edit, typed);
    ::SetFocus(edit);
    ::PostMessageW(edit, WM_KEYDOWN, key, 1);
    ::PostMessageW(edit, WM_KEYUP, key, 0xC0000001);
    PumpUntil([&] { return !Visible(dialogName); });
  }

  GridHost h;
  CTXPropertyGridCategory *root = nullptr, *cat = nullptr;
  ITXPropertyGridProperty *text = nullptr, *number = nullptr, *unbound = nullptr, *last = nullptr;
  CString textA = L"alpha", textB = L"beta";
  int numberA = 5, numberB = 6;
  float lastB = 1.0f;
  int userData = 0;
};

}  // namespace

// CellCentre(1, 2) is row "text", display column 2, which is the "B" cell bound to textB.
TEST_F(EditingGrid, ClickOnABoundCellOpensItsEditorOverTheCell) {
  h.Click(h.CellCentre(1, 2));
  ASSERT_EQ(h.grid.GetActiveProperty(), text);
  EXPECT_EQ(h.grid.GetCurrentColumn(), 2);
  ASSERT_TRUE(Visible(CTXPropertyGridPropertyText::kDialogPropertyName));
  EXPECT_FALSE(Visible(CTXPropertyGridPropertyInteger::kDialogPropertyName));

  RECT cell = {};
  h.grid.ColumnRect(1, 2, &cell);
  RECT placed = {};
  HWND dialog = Dialog(CTXPropertyGridPropertyText::kDialogPropertyName)->GetSafeHwnd();
  ::GetWindowRect(dialog, &placed);
  ::MapWindowPoints(nullptr, h.GridWindow(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, cell.left);
  EXPECT_EQ(placed.top, cell.top);
  // The editor covers the cell minus its last column and last row of pixels.
  EXPECT_EQ(placed.right, cell.right - 1);
  EXPECT_EQ(placed.bottom, cell.bottom - 1);
  CString shown = CWnd::FromHandle(Dialog(CTXPropertyGridPropertyText::kDialogPropertyName)->GetEditWindow())->GetWindowText();
  EXPECT_EQ(shown, L"beta");

  h.Click(h.CellCentre(2, 1));
  EXPECT_FALSE(Visible(CTXPropertyGridPropertyText::kDialogPropertyName)) << "the next click closes it";
  EXPECT_EQ(h.grid.GetActiveProperty(), number);
  EXPECT_TRUE(Visible(CTXPropertyGridPropertyInteger::kDialogPropertyName));
}

// The first click opens text's editor. Clicking the disabled cell then closes it without opening
// another editor and without moving the current column off 1.
TEST_F(EditingGrid, DisabledNameAndUnboundCellsDoNotOpenEditors) {
  h.Click(h.CellCentre(1, 1));
  h.Click(h.CellCentre(2, 2));
  EXPECT_EQ(h.grid.GetActiveProperty(), nullptr) << "disabled but bound";
  EXPECT_EQ(h.grid.GetCurrentColumn(), 1) << "current column unchanged";

  h.Click(h.CellCentre(2, 0));
  EXPECT_EQ(h.grid.GetActiveProperty(), nullptr) << "the name column opens nothing";
  EXPECT_EQ(h.grid.GetCurSel(), 2);
  EXPECT_EQ(h.grid.GetCurrentColumn(), 1) << "moves to the first activatable cell of the row";

  // Row 3 has no bound cell, so the click selects row 4 and its only bound cell, display column 2.
  h.Click(h.CellCentre(3, 1));
  EXPECT_EQ(h.grid.GetActiveProperty(), nullptr);
  EXPECT_EQ(h.grid.GetCurSel(), 4) << "an unbound cell moves on to the next activatable cell";
  EXPECT_EQ(h.grid.GetCurrentColumn(), 2);
}

TEST_F(EditingGrid, EnterCommitsAndNotifiesOnceWithTheValueColumn) {
  h.Click(h.CellCentre(1, 2));
  TypeAndPress(CTXPropertyGridPropertyText::kDialogPropertyName, L"gamma", VK_RETURN);
  EXPECT_EQ(textB, L"gamma");
  ASSERT_EQ(h.host.Count(TXPG_PROPERTYCHANGE), 1u);
  // The high word carries the property id 0x21 and the low word the value column index 1, giving
  // 0x210001.
  EXPECT_EQ(h.host.notifications[0].wParam, (0x21u << 16) | 1u) << "value column 1 in the low word";
  EXPECT_EQ(h.host.notifications[0].lParam, reinterpret_cast<LPARAM>(&userData));
  EXPECT_EQ(h.grid.GetActiveProperty(), nullptr);
  EXPECT_EQ(::GetFocus(), h.GridWindow());

  h.host.Clear();
  h.Click(h.CellCentre(2, 1));
  // "5" equals numberA, so committing it changes nothing and sends no notification.
  TypeAndPress(CTXPropertyGridPropertyInteger::kDialogPropertyName, L"5", VK_RETURN);
  EXPECT_EQ(h.host.Count(TXPG_PROPERTYCHANGE), 0u) << "the same value";
  h.Click(h.CellCentre(2, 1));
  // Only the leading digits of "12px" count, so numberA becomes 12.
  TypeAndPress(CTXPropertyGridPropertyInteger::kDialogPropertyName, L"12px", VK_RETURN);
  EXPECT_EQ(numberA, 12);
  EXPECT_EQ(h.host.Count(TXPG_PROPERTYCHANGE), 1u);
}

TEST_F(EditingGrid, EscapeLeavesTheValueButClosesTheEditor) {
  h.Click(h.CellCentre(1, 1));
  TypeAndPress(CTXPropertyGridPropertyText::kDialogPropertyName, L"discarded", VK_ESCAPE);
  EXPECT_EQ(textA, L"alpha");
  EXPECT_EQ(h.host.Count(TXPG_PROPERTYCHANGE), 0u);
  EXPECT_EQ(h.grid.GetActiveProperty(), nullptr);
}

TEST_F(EditingGrid, ClosingByAnotherClickCommits) {
  h.Click(h.CellCentre(1, 1));
  ::SetWindowTextW(Dialog(CTXPropertyGridPropertyText::kDialogPropertyName)->GetEditWindow(), L"kept");
  // Clicking the category row closes the editor, and the text typed into it is committed rather
  // than discarded.
  h.Click(h.CellCentre(0, 0));
  EXPECT_EQ(textA, L"kept");
  EXPECT_EQ(h.host.Count(TXPG_PROPERTYCHANGE), 1u);
}

TEST_F(EditingGrid, KeyboardNavigationStopsAtBothEnds) {
  h.grid.SetCurSel(4);
  h.Click(h.CellCentre(4, 0));  // current cell: last row, column 2 (its only activatable cell)
  ASSERT_EQ(h.grid.GetCurrentColumn(), 2);
  h.KeyDown(VK_RIGHT);
  EXPECT_EQ(h.grid.GetCurSel(), 4);
  EXPECT_EQ(h.grid.GetCurrentColumn(), 2);

  h.KeyDown(VK_LEFT);  // row 3 has nothing, so row 2 column 2
  EXPECT_EQ(h.grid.GetCurSel(), 2);
  EXPECT_EQ(h.grid.GetCurrentColumn(), 2);
  h.KeyDown(VK_LEFT);
  EXPECT_EQ(h.grid.GetCurrentColumn(), 1);
  h.KeyDown(VK_UP);  // the row above can activate column 1: the list moves the selection
  EXPECT_EQ(h.grid.GetCurSel(), 1);
  EXPECT_EQ(h.grid.GetCurrentColumn(), 1);
  h.KeyDown(VK_UP);  // a category above: the list's own move
  EXPECT_EQ(h.grid.GetCurSel(), 0);
  h.KeyDown(VK_LEFT);
  EXPECT_EQ(h.grid.GetCurSel(), 0) << "nothing before the first row";

  // Row 0 is the expanded "cat" category at this point; Return collapses it and Space expands it
  // again.
  h.KeyDown(VK_RETURN);
  EXPECT_FALSE(cat->IsExpanded()) << "Return toggles a category";
  h.KeyDown(VK_SPACE);
  EXPECT_TRUE(cat->IsExpanded()) << "and so does Space";
}

TEST_F(EditingGrid, ReturnOpensTheCurrentCellAndKeysAreIgnoredWhileEditing) {
  h.Click(h.CellCentre(1, 0));
  h.KeyDown(VK_RETURN);
  ASSERT_EQ(h.grid.GetActiveProperty(), text);
  EXPECT_TRUE(Visible(CTXPropertyGridPropertyText::kDialogPropertyName));
  ::SetFocus(h.GridWindow());
  h.KeyDown(VK_DOWN);
  EXPECT_EQ(h.grid.GetCurSel(), 1) << "a key on the grid while an editor is open does nothing";
  EXPECT_EQ(h.grid.GetActiveProperty(), text);
}

TEST_F(EditingGrid, SpaceTogglesTheCurrentCheckBox) {
  // Each case gives a starting state and the state Space must leave behind; the disabled state
  // stays unchanged.
  const struct {
    unsigned from;
    unsigned to;
  } cases[] = {
      {TXPG_CHECK_MIXED, TXPG_CHECK_CHECKED},
      {TXPG_CHECK_UNCHECKEDHOT, TXPG_CHECK_CHECKED},
      {TXPG_CHECK_CHECKEDPRESSED, TXPG_CHECK_UNCHECKED},
      {TXPG_CHECK_CHECKEDDISABLED, TXPG_CHECK_CHECKEDDISABLED},
  };
  h.Click(h.CellCentre(1, 0));
  ASSERT_EQ(h.grid.GetCurrentColumn(), 1);
  for (const auto& c : cases) {
    text->SetCheckBoxState(0, c.from);
    h.host.Clear();
    h.KeyDown(VK_SPACE);
    unsigned state = 0;
    text->GetCheckBoxState(0, state);
    EXPECT_EQ(state, c.to) << std::hex << c.from;
    // A check notification is expected only when the toggle changes whether the box counts as
    // checked, so the disabled case expects none.
    EXPECT_EQ(h.host.Count(TXPG_PROPERTYCHECK), TXIsCheckedState(c.from) != TXIsCheckedState(c.to) ? 1u : 0u);
  }
}

TEST_F(EditingGrid, CheckBoxPressAndRelease) {
  text->SetCheckBoxState(0, TXPG_CHECK_MIXED);
  RECT cell = {};
  h.grid.ColumnRect(1, 1, &cell);
  // The cell is shrunk by one pixel on the right and bottom, the same area the editor covers,
  // before the box rectangle is computed from it.
  cell.right -= 1;
  cell.bottom -= 1;
  const RECT box = CTXPropertyGridProperty::CheckBoxRect(cell);
  const POINT inside = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  // This point lies 20 pixels right of the box, still in the same row.
  const POINT outside = {box.right + 20, inside.y};
  unsigned state = 0;

  h.host.Clear();
  h.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
  text->GetCheckBoxState(0, state);
  EXPECT_EQ(state, TXPG_CHECK_MIXEDPRESSED);
  EXPECT_EQ(h.grid.GetCaptureProperty(), text);
  EXPECT_EQ(h.grid.GetActiveProperty(), nullptr) << "a box press opens no editor";
  h.grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(outside.x, outside.y));
  text->GetCheckBoxState(0, state);
  EXPECT_EQ(state, TXPG_CHECK_MIXED) << "released outside: back to the same kind";
  EXPECT_EQ(h.host.Count(TXPG_PROPERTYCHECK), 0u);
  EXPECT_EQ(h.grid.GetCaptureProperty(), nullptr);

  h.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
  h.grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
  text->GetCheckBoxState(0, state);
  // A release inside the box completes the toggle: mixed becomes checked in its hot form, and one
  // notification names value column 0.
  EXPECT_EQ(state, TXPG_CHECK_CHECKEDHOT);
  EXPECT_EQ(h.host.Count(TXPG_PROPERTYCHECK), 1u);
  EXPECT_EQ(h.host.notifications.back().wParam, (0x21u << 16) | 0u);
}

TEST_F(EditingGrid, WheelClosesTheEditor) {
  h.Click(h.CellCentre(1, 1));
  ASSERT_EQ(h.grid.GetActiveProperty(), text);
  POINT screen = h.CellCentre(1, 1);
  h.grid.ClientToScreen(&screen);
  // WM_MOUSEWHEEL carries the delta in the high word of wParam, here one notch of -120 toward the
  // user, and the pointer in screen coordinates in lParam, hence the ClientToScreen call.
  h.grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(h.grid.GetActiveProperty(), nullptr);
  EXPECT_FALSE(Visible(CTXPropertyGridPropertyText::kDialogPropertyName));
}

TEST_F(EditingGrid, EditCommandsGoToTheOpenEditor) {
  CCmdUI update(ID_EDIT_PASTE);
  h.grid.ForwardUpdateMessage(&update);
  EXPECT_FALSE(update.IsEnabled()) << "no editor";
  h.Click(h.CellCentre(1, 1));
  CCmdUI paste(ID_EDIT_PASTE);
  h.grid.ForwardUpdateMessage(&paste);
  EXPECT_TRUE(paste.IsEnabled());
  HWND edit = Dialog(CTXPropertyGridPropertyText::kDialogPropertyName)->GetEditWindow();
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
  CCmdUI cut(ID_EDIT_CUT);
  h.grid.ForwardUpdateMessage(&cut);
  EXPECT_TRUE(cut.IsEnabled());
  // The cut text goes to the clipboard, so the paste below puts "alpha" back into the emptied
  // editor.
  h.grid.ForwardCommandMessage(ID_EDIT_CUT);
  EXPECT_EQ(::GetWindowTextLengthW(edit), 0);
  h.grid.ForwardCommandMessage(ID_EDIT_PASTE);
  EXPECT_EQ(CWnd::FromHandle(edit)->GetWindowText(), L"alpha");
}
