// The palette's model: geometry, clicks and keys, and the notifications they produce.
#include "CustomColorPaletteState.h"

#include <gtest/gtest.h>

// Found by argument-dependent lookup, so next to the type's own (global) namespace.
bool operator==(const PaletteNotification& a, const PaletteNotification& b) {
  // Only kind and index are compared, so the expected vectors below need name nothing else.
  return a.kind == b.kind && a.index == b.index;
}
// Lets gtest print a notification as {kind, index} in failure messages.
void PrintTo(const PaletteNotification& n, std::ostream* os) {
  *os << "{" << n.kind << ", " << n.index << "}";
}

namespace {

using N = PaletteNotification;
// Standard Windows virtual-key codes for the arrow keys, space and delete.
constexpr unsigned kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kSpace = 0x20,
                   kDelete = 0x2E;


// Moves the focus to `index` with arrow keys from entry 0.
void FocusEntry(CCustomColorPaletteState& palette, int index) {
  // The palette has 8 columns, so the focus goes right index % 8 times and then down index / 8
  // times; for 9 that is one step right and one step down.
  for (int i = 0; i < index % 8; ++i) palette.KeyDown(kRight, false);
  for (int i = 0; i < index / 8; ++i) palette.KeyDown(kDown, false);
  // An ASSERT in a void helper returns only from the helper, so callers keep running after a
  // failure.
  ASSERT_EQ(palette.Focus(), index);
}

TEST(PaletteState, CellsAndGapsFollowTheGeometry) {
  // Cells are 20 wide and 17 high, columns are 25 apart and rows 22 apart, starting at (3, 3);
  // right and bottom are exclusive. Entry 9 is column 1, row 1: left 3 + 25 = 28, top 3 + 22 = 25.
  const PaletteCellRect cell9 = CCustomColorPaletteState::CellRect(9);  // column 1, row 1
  EXPECT_EQ(cell9.left, 28);
  EXPECT_EQ(cell9.top, 25);
  EXPECT_EQ(cell9.right, 48);
  EXPECT_EQ(cell9.bottom, 42);
  // (22, 19) is the last pixel of entry 0 and (23, 10) the first gap pixel; (178, 47) is column 7,
  // row 2, so entry 23; (30, 70) is below row 2, the last row.
  struct Case { int x, y, entry; } cases[] = {
      {3, 3, 0},   {22, 19, 0},  {23, 10, -1}, {27, 10, -1}, {28, 10, 1},  {10, 20, -1},
      {10, 25, 8}, {178, 47, 23}, {2, 3, -1},  {198, 63, -1}, {-5, -5, -1}, {30, 70, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CCustomColorPaletteState::HitTest(c.x, c.y), c.entry) << c.x << "," << c.y;
  }
}

// A click reports FocusChange, SelChange and PickColor in that order; the same entry again gives
// only PickColor and no repaint, Ctrl leaves out PickColor, and a gap changes nothing.
TEST(PaletteState, ClickSelectsFocusesAndPicksUnlessCtrl) {
  CCustomColorPaletteState palette;
  const PaletteCellRect cell10 = CCustomColorPaletteState::CellRect(10);
  PaletteInputResult r = palette.LeftButtonDown(cell10.left + 1, cell10.top + 1, false);
  EXPECT_TRUE(r.takeFocus);
  EXPECT_TRUE(r.repaint);
  EXPECT_EQ(r.notifications, (std::vector<N>{{ePaletteNotification_FocusChange, 10},
                                             {ePaletteNotification_SelChange, 10},
                                             {ePaletteNotification_PickColor, 10}}));
  // The same entry again: nothing changes, the colour is still offered.
  r = palette.LeftButtonDown(cell10.left + 5, cell10.top + 5, false);
  EXPECT_FALSE(r.repaint);
  EXPECT_EQ(r.notifications, (std::vector<N>{{ePaletteNotification_PickColor, 10}}));
  // Ctrl selects without picking.
  const PaletteCellRect cell3 = CCustomColorPaletteState::CellRect(3);
  r = palette.LeftButtonDown(cell3.left, cell3.top, true);
  EXPECT_EQ(r.notifications, (std::vector<N>{{ePaletteNotification_FocusChange, 3},
                                             {ePaletteNotification_SelChange, 3}}));
  EXPECT_EQ(palette.Selected(), 3);
  // A gap: nothing at all, not even the focus.
  r = palette.LeftButtonDown(cell3.right + 1, cell3.top, false);
  EXPECT_FALSE(r.takeFocus);
  EXPECT_TRUE(r.notifications.empty());
  EXPECT_EQ(palette.Selected(), 3);
}

TEST(PaletteState, ArrowKeysStopAtTheEdges) {
  // Moves clamp at the edges rather than wrap: 15 is the end of row 1 and 16 is already on row 2,
  // the last row. Arrows move only the focus, so the selection stays 0 in every case.
  struct Case { int from; unsigned key; int to; } cases[] = {
      {0, kLeft, 0},   {0, kUp, 0},     {7, kRight, 7},  {23, kDown, 23}, {16, kDown, 16},
      {15, kRight, 15}, {8, kLeft, 8},  {5, kUp, 5},     {9, kLeft, 8},   {9, kUp, 1},
      {9, kRight, 10},  {9, kDown, 17},
  };
  for (const Case& c : cases) {
    CCustomColorPaletteState palette;
    FocusEntry(palette, c.from);
    PaletteInputResult r = palette.KeyDown(c.key, false);
    EXPECT_EQ(palette.Focus(), c.to) << c.from << " key " << c.key;
    if (c.to == c.from) {
      EXPECT_TRUE(r.notifications.empty());
      EXPECT_FALSE(r.repaint);
    } else {
      EXPECT_EQ(r.notifications, (std::vector<N>{{ePaletteNotification_FocusChange, c.to}}));
    }
    EXPECT_EQ(palette.Selected(), 0);
  }
}

// Space selects the focus entry and picks it unless Ctrl is down; when the focus is already the
// selected entry it reports nothing.
TEST(PaletteState, SpaceSelectsTheFocusEntry) {
  CCustomColorPaletteState palette;
  EXPECT_TRUE(palette.KeyDown(kSpace, false).notifications.empty());  // focus == selected
  FocusEntry(palette, 4);
  EXPECT_EQ(palette.KeyDown(kSpace, false).notifications,
            (std::vector<N>{{ePaletteNotification_SelChange, 4},
                            {ePaletteNotification_PickColor, 4}}));
  palette.KeyDown(kRight, false);
  EXPECT_EQ(palette.KeyDown(kSpace, true).notifications,
            (std::vector<N>{{ePaletteNotification_SelChange, 5}}));
}

// Delete resets the focus entry to opaque white and reports ClearColor; PickColor comes before it
// only when the entry is the selected one, as entry 0 is here and entry 2 is not.
TEST(PaletteState, DeleteClearsTheFocusEntryAndPicksOnlyWhenSelected) {
  CCustomColorPaletteState palette;
  palette.SetColor(0, 0x80102030u);
  palette.SetColor(2, 0x11223344u);
  EXPECT_EQ(palette.KeyDown(kDelete, false).notifications,
            (std::vector<N>{{ePaletteNotification_PickColor, 0},
                            {ePaletteNotification_ClearColor, 0}}));
  EXPECT_EQ(palette.Color(0), kPaletteOpaqueWhite);
  FocusEntry(palette, 2);
  EXPECT_EQ(palette.KeyDown(kDelete, false).notifications,
            (std::vector<N>{{ePaletteNotification_ClearColor, 2}}));
  EXPECT_EQ(palette.Color(2), kPaletteOpaqueWhite);
  EXPECT_EQ(palette.Selected(), 0);
}

}  // namespace
