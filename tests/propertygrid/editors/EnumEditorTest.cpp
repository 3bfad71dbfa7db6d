/*
 * Drives the Enum property editor inside a grid host: a click on a cell opens the value dialog,
 * Down opens its drop list, and each choice or commit is seen through the bound CString values and
 * the host's change records. The option text has one line per value column, separated by '\n',
 * with choices separated by '|'. A "$readonly$" choice makes that column's edit read-only. A
 * change's wParam holds the property id in the high word and the zero-based column in the low
 * word.
 */
#include "GridTestSupport.h"

#include "properties/CTXPropertyGridPropertyEnum.h"
#include "properties/TXEditorMessages.h"

#include <gtest/gtest.h>

using namespace editors_test;

namespace {

class EnumEditorTest : public testing::Test {
 protected:
  void SetUp() override { MoveMouseTo(POINT{1000, 740}); }

  // Finds the value dialog that the grid window stores under the Enum property's name;
  // dynamic_cast yields null if the found dialog is of another type.
  CTXPropertyGridPropertyEnumValueDlg* Editor() {
    return dynamic_cast<CTXPropertyGridPropertyEnumValueDlg*>(
        TXFindValueDialog(host.grid.GetSafeHwnd(), CTXPropertyGridPropertyEnum::kDialogPropertyName));
  }
  HWND Edit() { return Editor()->GetEditWindow(); }
  bool EditIsReadOnly() { return (::GetWindowLongW(Edit(), GWL_STYLE) & ES_READONLY) != 0; }
  // Sizes the buffer to the text length and passes one more character for the terminator.
  CString EditText() {
    CString text;
    text.GetBufferSetLength(::GetWindowTextLengthW(Edit()));
    ::GetWindowTextW(Edit(), text.GetBuffer(), text.GetLength() + 1);
    return text;
  }
  bool ListOpen() {
    HWND list = Editor()->GetDropList().GetSafeHwnd();
    return list && ::IsWindowVisible(list);
  }
  std::vector<std::wstring> ListItems() {
    std::vector<std::wstring> items;
    HWND list = Editor()->GetDropList().GetListBox();
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t text[256] = {};
      ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
  void OpenListWithDown() {
    PressKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return ListOpen(); }));
    PumpPending();
  }
  void WaitListGone() {
    ASSERT_TRUE(PumpUntil([&] { return Editor()->GetDropList().GetSafeHwnd() == nullptr; }));
  }

  GridHost host;
  // The values bound to columns 1, 2 and 3.
  CString first = L"B", second = L"X", third = L"A";
};

TEST_F(EnumEditorTest, EachColumnTakesItsLineAndLaterColumnsLineZero) {
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Enum, 7, L"A|B|$readonly$\nX|Y", {&first, &second, &third});
  struct Expected {
    int displayColumn;
    bool readOnly;
    std::vector<std::wstring> items;
  } columns[] = {
      {1, true, {L"A", L"B"}},
      {2, false, {L"X", L"Y"}},
      {3, true, {L"A", L"B"}},
  };
  for (const Expected& c : columns) {
    host.ClickCell(p, c.displayColumn);
    ASSERT_TRUE(::IsWindowVisible(Editor()->GetSafeHwnd())) << c.displayColumn;
    EXPECT_EQ(host.grid.GetActiveProperty(), p);
    EXPECT_EQ(EditIsReadOnly(), c.readOnly) << c.displayColumn;
    OpenListWithDown();
    EXPECT_EQ(ListItems(), c.items) << c.displayColumn;
    PressKey(VK_ESCAPE);
    WaitListGone();
  }
  EXPECT_TRUE(host.Changes().empty());
}

TEST_F(EnumEditorTest, OddOptionTextsGiveTheirChoicesVerbatim) {
  // Split on '|', this gives "$READONLY$", "", " $readonly$" and "". Only the whole upper-case
  // field is taken as the token; the one with a leading space stays as a choice, and so do the
  // empty fields.
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Enum, 1, L"$READONLY$|| $readonly$|", {&first});
  host.ClickCell(p, 1);
  EXPECT_TRUE(EditIsReadOnly());
  OpenListWithDown();
  EXPECT_EQ(ListItems(), (std::vector<std::wstring>{L"", L" $readonly$", L""}));
}

TEST_F(EnumEditorTest, ReadOnlyColumnIgnoresTypingButTakesAListChoice) {
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Enum, 7, L"A|B|$readonly$", {&first});
  host.ClickCell(p, 1);
  // The typed 'Q' is ignored, so the edit keeps "B".
  PressKey('Q');
  EXPECT_EQ(EditText().Str(), L"B");

  // The list opens on the current value; Up moves to "A" and Enter chooses it.
  OpenListWithDown();
  PressKey(VK_UP);
  PressKey(VK_RETURN);
  WaitListGone();
  EXPECT_EQ(first.Str(), L"A");
  EXPECT_EQ(EditText().Str(), L"A");
  ASSERT_EQ(host.Changes().size(), 1u);
  // Property 7, display column 1, which is index 0 in the low word.
  EXPECT_EQ(host.Changes()[0].wParam, (7u << 16) | 0u);
  EXPECT_TRUE(::IsWindowVisible(Editor()->GetSafeHwnd())) << "the editor stays open";
  EXPECT_EQ(::GetFocus(), Edit());
}

TEST_F(EnumEditorTest, ClipboardCommandsFollowTheColumnsReadOnlyState) {
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Enum, 7, L"A|B|$readonly$\nX|Y", {&first, &second});
  // Runs one update handler through a pointer to member on a fresh CCmdUI and returns whether it
  // enabled the command.
  const auto enabled = [&](void (ITXPropertyGridProperty::*update)(CCmdUI*)) {
    CCmdUI ui;
    (p->*update)(&ui);
    return ui.IsEnabled();
  };
  // With all text selected, Cut and Paste are enabled only in the writable column 2, and Copy is
  // enabled in both columns.
  for (int column : {1, 2}) {
    host.ClickCell(p, column);
    ::SendMessageW(Edit(), EM_SETSEL, 0, -1);
    const bool writable = column == 2;
    EXPECT_EQ(enabled(&ITXPropertyGridProperty::UpdateCut), writable) << column;
    EXPECT_EQ(enabled(&ITXPropertyGridProperty::UpdatePaste), writable) << column;
    EXPECT_TRUE(enabled(&ITXPropertyGridProperty::UpdateCopy)) << column;
  }
  host.grid.DeactivateProperty();
  EXPECT_FALSE(enabled(&ITXPropertyGridProperty::UpdatePaste)) << "no editor open";
}

// "B" is already the value, so Enter on it sets the same text and records no change.
TEST_F(EnumEditorTest, ChoosingTheCurrentTextAgainDoesNotNotify) {
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Enum, 7, L"A|B", {&first});
  host.ClickCell(p, 1);
  OpenListWithDown();
  PressKey(VK_RETURN);
  WaitListGone();
  EXPECT_EQ(first.Str(), L"B");
  EXPECT_TRUE(host.Changes().empty());
}

TEST_F(EnumEditorTest, DownOpensTheListWhileUpAndPageKeysDoNothing) {
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Enum, 7, L"A|B", {&first});
  host.ClickCell(p, 1);
  // Up, Page Up and Page Down neither open the list nor change the text; only Down opens it, and
  // Esc gives the focus back to the edit.
  for (WORD key : {VK_UP, VK_PRIOR, VK_NEXT}) {
    PressKey(key);
    EXPECT_FALSE(ListOpen()) << key;
    EXPECT_FALSE(Editor()->IsDropped()) << key;
    EXPECT_EQ(EditText().Str(), L"B");
  }
  OpenListWithDown();
  EXPECT_TRUE(Editor()->IsDropped());
  PressKey(VK_ESCAPE);
  WaitListGone();
  EXPECT_FALSE(Editor()->IsDropped());
  EXPECT_EQ(::GetFocus(), Edit());
}

// The 'Q' key arrives without Shift, so 'q' is added after "X" and Enter commits "Xq". The commit
// closes the editor and leaves no active property; the change is property 3, column index 1.
TEST_F(EnumEditorTest, WritableColumnCommitsTypedTextOnEnter) {
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Enum, 3, L"A|B", {&first, &second});
  host.ClickCell(p, 2);
  EXPECT_FALSE(EditIsReadOnly());
  PressKey('Q');
  PressKey(VK_RETURN);
  EXPECT_EQ(second.Str(), L"Xq");
  ASSERT_EQ(host.Changes().size(), 1u);
  EXPECT_EQ(host.Changes()[0].wParam, (3u << 16) | 1u);
  EXPECT_FALSE(::IsWindowVisible(Editor()->GetSafeHwnd()));
  EXPECT_EQ(host.grid.GetActiveProperty(), nullptr);
}

TEST_F(EnumEditorTest, NoOptionTextOffersNone) {
  // With no option text the only choice is "[none]". Down selects it, since "B" matches no row,
  // and Enter writes it into the value.
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Enum, 3, nullptr, {&first});
  host.ClickCell(p, 1);
  OpenListWithDown();
  EXPECT_EQ(ListItems(), std::vector<std::wstring>{L"[none]"});
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  WaitListGone();
  EXPECT_EQ(first.Str(), L"[none]");
}

TEST_F(EnumEditorTest, DropButtonOpensTheListAndTheWheelScrollsIt) {
  std::wstring many;
  for (int i = 0; i < 30; ++i) many += L"choice " + std::to_wstring(i) + L"|";
  // Removes the '|' left after the last choice, so the list ends with "choice 29" and has no empty
  // row.
  many.pop_back();
  CString value = L"choice 0";
  ITXPropertyGridProperty* p = host.Add(eTXPropertyGridType_Enum, 3, many.c_str(), {&value});
  host.ClickCell(p, 1);
  ::SendMessageW(Editor()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(10006, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Editor()->GetDropButtonWindow()));
  ASSERT_TRUE(PumpUntil([&] { return ListOpen(); }));
  HWND listBox = Editor()->GetDropList().GetListBox();
  EXPECT_EQ(::SendMessageW(listBox, LB_GETTOPINDEX, 0, 0), 0);
  // A downward wheel step scrolls the open list and is handled; once the list is gone, the same
  // step makes the editor deactivate.
  EXPECT_EQ(p->OnMouseWheel(0, -WHEEL_DELTA, 0, 0), eReturnEvent_Handled);
  EXPECT_GT(::SendMessageW(listBox, LB_GETTOPINDEX, 0, 0), 0);
  PressKey(VK_ESCAPE);
  WaitListGone();
  EXPECT_EQ(p->OnMouseWheel(0, -WHEEL_DELTA, 0, 0), eReturnEvent_Deactivate);
}

}  // namespace
