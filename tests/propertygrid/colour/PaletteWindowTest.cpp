// The palette control as a real window: what it draws, what its parent hears, and the profile.
#include "ColourWindowTestSupport.h"

#include "colour/CustomColorPalette.h"
#include "TempDir.h"

#include <framework/App.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using colourtest::PaletteHost;
using colourtest::PaletteMessage;
using colourtest::Rendering;

// The integer midpoint of the cell, which always lies inside it.
POINT CellCentre(int index) {
  const PaletteCellRect c = CCustomColorPaletteState::CellRect(index);
  return {(c.left + c.right) / 2, (c.top + c.bottom) / 2};
}

// Sends down and up directly to the window procedure, so the parent's messages are recorded when
// this returns.
void Click(HWND control, POINT p) {
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

// An lParam of 1 is a repeat count of one.
void Key(HWND control, UINT key) { SendMessageW(control, WM_KEYDOWN, key, 1); }

class PaletteWindow : public ::testing::Test {
 protected:
  // Attaches the palette to the host's control with id 9039; TearDown releases the simulated Ctrl
  // key so that a failed test cannot leave it pressed for the next one.
  void SetUp() override { ASSERT_TRUE(palette.AttachToControl(9039, host.Window())); }
  void TearDown() override {
    colourtest::SetCtrlDown(false);
    palette.UnsubclassWindow();
  }
  PaletteHost host;
  CCustomColorPalette palette;
};

// 0x000000FF has red 255 and alpha 0, yet it is drawn as plain red. Each cell's left edge is
// shadow then dark shadow and its right edge is highlight then 3D light, so the colour starts two
// pixels in.
TEST_F(PaletteWindow, DrawsBevelledCellsSelectionAndColourWithoutAlpha) {
  palette.SetColor(5, 0x000000FFu);  // red, fully transparent: alpha is not shown
  const Rendering pixels(host.Control(), 202, 68);
  const PaletteCellRect c0 = CCustomColorPaletteState::CellRect(0);
  const PaletteCellRect c5 = CCustomColorPaletteState::CellRect(5);
  EXPECT_EQ(pixels.At(c0.left, c0.top + 5), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pixels.At(c0.left + 1, c0.top + 5), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(pixels.At(c0.right - 1, c0.top + 5), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixels.At(c0.right - 2, c0.top + 5), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(pixels.At(c0.left + 2, c0.top + 2), RGB(255, 255, 255));
  EXPECT_EQ(pixels.At(c5.left + 2, c5.top + 2), RGB(255, 0, 0));
  EXPECT_EQ(pixels.At(c5.right - 3, c5.bottom - 3), RGB(255, 0, 0));
  // Entry 0 is selected: a black frame one pixel outside its cell; entry 5 has none.
  EXPECT_EQ(pixels.At(c0.left - 1, c0.top + 5), RGB(0, 0, 0));
  // right is exclusive, so the pixel at right is the first one outside the cell.
  EXPECT_EQ(pixels.At(c0.right, c0.top + 5), RGB(0, 0, 0));
  EXPECT_EQ(pixels.At(c5.left - 1, c5.top + 5), GetSysColor(COLOR_BTNFACE));
  // The gap between cells is button face.
  EXPECT_EQ(pixels.At(c0.right + 2, c0.top + 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(pixels.At(c0.left - 3, c0.top + 5), GetSysColor(COLOR_BTNFACE));

  // With the keyboard focus, the focus entry gets a dotted frame three pixels out.
  SetFocus(host.Control());
  const Rendering focused(host.Control(), 202, 68);
  // The frame is dotted, so only some pixels of the column three to the left of entry 0 differ
  // from button face; more than three of them counts as a frame.
  int framePixels = 0;
  for (int y = c0.top - 3; y < c0.bottom + 3; ++y) {
    framePixels += focused.At(c0.left - 3, y) != GetSysColor(COLOR_BTNFACE);
  }
  EXPECT_GT(framePixels, 3);
}

TEST_F(PaletteWindow, ClickNotifiesFocusSelectionAndPickUnlessCtrlIsDown) {
  palette.SetColor(10, 0x80102030u);
  Click(host.Control(), CellCentre(10));
  EXPECT_EQ(GetFocus(), host.Control());
  // PICKCOLOR carries the entry's colour, 0x80102030, rather than its index.
  ASSERT_EQ(host.messages.size(), 3u);
  EXPECT_EQ(host.messages[0].message, (UINT)WM_PALETTE_FOCUSCHANGE);
  EXPECT_EQ(host.messages[0].wParam, 10u);
  EXPECT_EQ(host.messages[1].message, (UINT)WM_PALETTE_SELCHANGE);
  EXPECT_EQ(host.messages[1].wParam, 10u);
  EXPECT_EQ(host.messages[2].message, (UINT)WM_PALETTE_PICKCOLOR);
  EXPECT_EQ(host.messages[2].color, 0x80102030u);
  const Rendering pixels(host.Control(), 202, 68);
  const PaletteCellRect c10 = CCustomColorPaletteState::CellRect(10);
  EXPECT_EQ(pixels.At(c10.left - 1, c10.top + 5), RGB(0, 0, 0));

  host.messages.clear();
  // Ctrl is pressed only around the click and released at once, so later clicks pick again.
  colourtest::SetCtrlDown(true);
  Click(host.Control(), CellCentre(11));
  colourtest::SetCtrlDown(false);
  // With Ctrl down there is only FocusChange and SelChange.
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].message, (UINT)WM_PALETTE_SELCHANGE);
  EXPECT_EQ(palette.GetSelected(), 11);

  host.messages.clear();
  const PaletteCellRect c11 = CCustomColorPaletteState::CellRect(11);
  Click(host.Control(), POINT{c11.right + 1, c11.top + 3});  // gap right of entry 11
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(palette.GetSelected(), 11);
}

TEST_F(PaletteWindow, DeleteClearsAndPicksOnlyTheSelectedEntry) {
  palette.SetColor(0, 0x11223344u);
  palette.SetColor(1, 0x55667788u);
  SetFocus(host.Control());
  // Right moves the focus to entry 1 and leaves entry 0 selected, so Delete only clears entry 1
  // and sends no PICKCOLOR.
  Key(host.Control(), VK_RIGHT);  // focus 1, selection stays 0
  host.messages.clear();
  Key(host.Control(), VK_DELETE);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].message, (UINT)WM_PALETTE_CLEARCOLOR);
  EXPECT_EQ(host.messages[0].wParam, 1u);
  EXPECT_EQ(palette.GetColor(1), 0xFFFFFFFFu);

  Key(host.Control(), VK_LEFT);
  host.messages.clear();
  Key(host.Control(), VK_DELETE);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].message, (UINT)WM_PALETTE_PICKCOLOR);
  // The picked colour is already the cleared white, not entry 0's earlier 0x11223344.
  EXPECT_EQ(host.messages[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(host.messages[1].message, (UINT)WM_PALETTE_CLEARCOLOR);
  EXPECT_EQ(host.messages[1].wParam, 0u);
}

// Without a CWinApp, reading and writing fail and leave the colours alone. Values are stored under
// "Custom Colors" as "ColorNN" with red, green, blue and alpha: 0x80FF0001 is "1,   0, 255, 128".
TEST_F(PaletteWindow, ProfileRoundTripAndNothingWithoutAnApplication) {
  vorn::test::TempDir dir;
  const std::string ini = dir.File("profile.ini");
  const std::wstring widePath(ini.begin(), ini.end());
  {
    // No application object: the profile is neither read nor written.
    palette.SetColor(2, 0x00000000u);
    EXPECT_FALSE(palette.WriteProfileColors());
    EXPECT_FALSE(palette.ReadProfileColors());
    EXPECT_EQ(palette.GetColor(2), 0x00000000u);
  }
  CWinApp app(L"ColourTests");
  app.SetProfileName(widePath.c_str());
  palette.SetColor(2, 0x00000A00u);
  palette.SetColor(23, 0x80FF0001u);
  EXPECT_TRUE(palette.WriteProfileColors());
  EXPECT_EQ(app.GetProfileString(L"Custom Colors", L"Color00"), CString(L"255, 255, 255, 255"));
  EXPECT_EQ(app.GetProfileString(L"Custom Colors", L"Color23"), CString(L"1,   0, 255, 128"));

  // A second palette with no window reads what the first one wrote.
  CCustomColorPalette other;
  app.WriteProfileString(L"Custom Colors", L"Color05", L"7, 8");
  EXPECT_TRUE(other.ReadProfileColors());
  EXPECT_EQ(other.GetColor(2), 0x00000A00u);
  EXPECT_EQ(other.GetColor(23), 0x80FF0001u);
  // "7, 8" gives red 7 and green 8, and the blue and alpha it leaves out become 255, so the result
  // is 0xFFFF0807.
  EXPECT_EQ(other.GetColor(5), 0xFFFF0807u);
}

}  // namespace
