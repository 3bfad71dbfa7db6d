// What the grid paints, read back from its back buffer.
#include "GridTestHost.h"

#include "grid/TXColorHelpers.h"

#include <gtest/gtest.h>

using gridtest::GridHost;

// The expected values move each channel toward 255 or toward 0 in proportion to its distance:
// lightening by 150 takes red 0 to 150 and blue 100 to 191 while green at 255 stays, and darkening
// by 20 takes 255 to 235 and 128 to 118, so darkening by 255 reaches black.
TEST(ColourHelpers, LightenAndDarkenPerChannel) {
  EXPECT_EQ(LightenColor(150, RGB(0, 255, 100)), RGB(150, 255, 100 + 91));
  EXPECT_EQ(DarkenColor(20, RGB(255, 0, 128)), RGB(235, 0, 118));
  EXPECT_EQ(LightenColor(0, 0xFF123456) >> 24, 0u) << "the top byte is cleared";
  EXPECT_EQ(DarkenColor(255, RGB(9, 9, 9)), RGB(0, 0, 0));
}

// Rows are 0 "cat", 1 "bound" and 2 "unbound". Display column 0 is the name column and 1 the
// single value column, so ColumnRect(2, 1) is the unbound property's value cell.
TEST(GridDrawing, GutterUnboundCellSelectionAndEmptyArea) {
  GridHost h;
  h.grid.AddColumn(100, L"A");
  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* cat = h.grid.AddCategory(root, L"cat", L"");
  ITXPropertyGridProperty* bound = h.grid.AddProperty(cat, L"bound", L"", 1, eTXPropertyGridType_Integer, nullptr);
  h.grid.AddProperty(cat, L"unbound", L"", 2, eTXPropertyGridType_Integer, nullptr);
  int value = 3;
  h.grid.SetPropertyValue(cat, bound, 0, &value);

  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  RECT cell = {};
  h.grid.ColumnRect(2, 1, &cell);
  EXPECT_EQ(h.PixelAfterPaint(5, cell.top + 3), LightenColor(150, highlight)) << "gutter";
  EXPECT_EQ(h.PixelAfterPaint(cell.right - 6, cell.top + 3), DarkenColor(20, window)) << "unbound cell";
  h.grid.ColumnRect(1, 1, &cell);
  EXPECT_EQ(h.PixelAfterPaint(cell.right - 6, cell.top + 3), window) << "bound cell, not selected";
  EXPECT_EQ(h.PixelAfterPaint(cell.left + 3, cell.bottom - 1), LightenColor(150, highlight)) << "grid line";

  // Once row 1 is selected, both its name cell and its current value cell switch from the window
  // colour to the plain highlight colour.
  h.grid.SetCurSel(1);
  EXPECT_EQ(h.PixelAfterPaint(cell.right - 6, cell.top + 3), highlight) << "selected current cell";
  RECT name = {};
  h.grid.ColumnRect(1, 0, &name);
  EXPECT_EQ(h.PixelAfterPaint(name.right - 6, name.top + 3), highlight) << "selected name cell";

  RECT category = {};
  h.grid.ColumnRect(0, 0, &category);
  EXPECT_EQ(h.PixelAfterPaint(category.right - 6, category.top + 3), LightenColor(10, LightenColor(150, highlight)))
      << "a top-level category";
  EXPECT_EQ(h.PixelAfterPaint(50, 200), window) << "below the rows";
}

// With no columns or rows, a point near the corner and one deep inside the 400 x 300 grid both
// show only the window background.
TEST(GridDrawing, EmptyGridIsWindowColour) {
  GridHost h;
  EXPECT_EQ(h.PixelAfterPaint(30, 30), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(h.PixelAfterPaint(300, 250), ::GetSysColor(COLOR_WINDOW));
}
