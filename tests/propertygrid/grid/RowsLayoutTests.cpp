// Rows mirrored from the tree on expand and collapse, and the fitting and dragging of columns.
#include "GridTestHost.h"

#include <gtest/gtest.h>

using gridtest::GridHost;

namespace {

// The pointer behind each visible row, in display order, for direct comparison with the tree's
// nodes.
std::vector<void*> Rows(const CTXPropertyGrid& grid) {
  std::vector<void*> rows;
  for (int r = 0; r < grid.GetRowCount(); ++r) rows.push_back(grid.GetRowItem(r)->pointer);
  return rows;
}

// Sums every entry GetColumns returns, including any column not added by the test.
int SumOfWidths(const CTXPropertyGrid& grid) {
  int sum = 0;
  for (const TXPropertyGridColumn& c : grid.GetColumns()) sum += c.width;
  return sum;
}

// The width the columns share: the client width less a gutter one row height wide at the left,
// where ColumnFromPoint returns -1.
int Available(const CTXPropertyGrid& grid) {
  RECT client = {};
  grid.GetClientRect(&client);
  return client.right - grid.GetRowHeight();
}

// root -> a (props a1) -> b (props b1, b2); root -> c (prop c1)
struct Tree {
  explicit Tree(CTXPropertyGrid& grid) {
    grid.AddColumn(100, L"V");
    root = grid.AddCategory(nullptr, L"root", L"");
    a = grid.AddCategory(root, L"a", L"");
    b = grid.AddCategory(a, L"b", L"");
    c = grid.AddCategory(root, L"c", L"");
    a1 = grid.AddProperty(a, L"a1", L"", 1, eTXPropertyGridType_Text, nullptr);
    b1 = grid.AddProperty(b, L"b1", L"", 2, eTXPropertyGridType_Text, nullptr);
    b2 = grid.AddProperty(b, L"b2", L"", 3, eTXPropertyGridType_Text, nullptr);
    c1 = grid.AddProperty(c, L"c1", L"", 4, eTXPropertyGridType_Text, nullptr);
  }
  CTXPropertyGridCategory *root, *a, *b, *c;
  ITXPropertyGridProperty *a1, *b1, *b2, *c1;
};

}  // namespace

TEST(GridRows, ExpandAndCollapseOfNestedCategories) {
  GridHost h;
  Tree t(h.grid);
  using V = std::vector<void*>;
  // With every category expanded, the rows follow the tree depth first and the root itself gets no
  // row, which puts b2 at index 3.
  ASSERT_EQ(Rows(h.grid), (V{t.a, t.b, t.b1, t.b2, t.a1, t.c, t.c1}));
  EXPECT_EQ(h.grid.ComputeListIndex(t.b2), 3);
  EXPECT_EQ(h.grid.ComputeListIndex(t.root), -1) << "the root has no row";

  // Collapsing a removes b, b1, b2 and a1 together, though b itself is still expanded.
  EXPECT_TRUE(h.grid.ToggleExpand(t.a));
  EXPECT_EQ(Rows(h.grid), (V{t.a, t.c, t.c1})) << "both levels go";
  EXPECT_TRUE(h.grid.ToggleExpand(t.a));
  EXPECT_EQ(Rows(h.grid), (V{t.a, t.b, t.b1, t.b2, t.a1, t.c, t.c1})) << "restored without duplicates";

  // b is collapsed while a is open, then a is closed and reopened; b's own collapsed state
  // survives a's toggle.
  EXPECT_TRUE(h.grid.ToggleExpand(t.b));
  EXPECT_TRUE(h.grid.ToggleExpand(t.a));
  EXPECT_TRUE(h.grid.ToggleExpand(t.a));
  EXPECT_EQ(Rows(h.grid), (V{t.a, t.b, t.a1, t.c, t.c1})) << "the nested category stays collapsed";

  // Null and the root are refused: neither has a row to toggle.
  EXPECT_FALSE(h.grid.ToggleExpand(nullptr));
  EXPECT_FALSE(h.grid.ToggleExpand(t.root));
  // A property added under a collapsed category gets no row; it appears on expand.
  ITXPropertyGridProperty* b3 = h.grid.AddProperty(t.b, L"b3", L"", 5, eTXPropertyGridType_Text, nullptr);
  // Five rows remain at this point: a, b, a1, c and c1.
  EXPECT_EQ(h.grid.ComputeListIndex(b3), -1);
  EXPECT_EQ(h.grid.GetRowCount(), 5);
  h.grid.ToggleExpand(t.b);
  EXPECT_EQ(Rows(h.grid), (V{t.a, t.b, t.b1, t.b2, b3, t.a1, t.c, t.c1}));

  // Removing an expanded category takes its whole subtree's rows.
  EXPECT_TRUE(h.grid.RemoveCategory(t.root, t.a));
  // The call takes the parent and the child; every row under a goes with it.
  EXPECT_EQ(Rows(h.grid), (V{t.c, t.c1}));
}

TEST(GridRows, GlyphClickAndDoubleClickToggle) {
  GridHost h;
  Tree t(h.grid);
  // Only painting places the glyph rectangles, so GlyphRect would not be valid without this paint.
  h.PixelAfterPaint(0, 0);  // draws the rows, which places the glyphs
  const RECT glyph = t.a->GlyphRect();
  // A click at the glyph's centre collapses a, leaving rows a, c and c1.
  h.Click({(glyph.left + glyph.right) / 2, (glyph.top + glyph.bottom) / 2});
  EXPECT_FALSE(t.a->IsExpanded());
  EXPECT_EQ(h.grid.GetRowCount(), 3);
  h.Click(h.CellCentre(0, 0));
  EXPECT_FALSE(t.a->IsExpanded()) << "a click beside the glyph does not toggle";
  // A double click anywhere on the category's cell toggles it, bringing back all seven rows.
  h.DoubleClick(h.CellCentre(0, 0));
  EXPECT_TRUE(t.a->IsExpanded());
  EXPECT_EQ(h.grid.GetRowCount(), 7);
}

// Each extended style is tried in turn. Under 0x2 the columns exactly fill the available width,
// both after a property is added and after a resize. Under 0 and 0x1 the widths only reach at
// least the available width and stay at or above the preferred widths. Under 0, a resize leaves
// every width unchanged.
TEST(GridColumns, FittingByExtendedStyle) {
  for (unsigned long style : {0ul, 0x1ul, 0x2ul}) {
    GridHost h(style);
    h.grid.AddColumn(100, L"A");
    h.grid.AddColumn(60, L"B");
    CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
    CTXPropertyGridCategory* cat = h.grid.AddCategory(root, L"cat", L"");
    h.grid.AddProperty(cat, L"p", L"", 1, eTXPropertyGridType_Text, nullptr);
    if (style == 0x2) {
      EXPECT_EQ(SumOfWidths(h.grid), Available(h.grid)) << "adding a property refits";
    } else {
      // Preferred widths are lower bounds: the columns fill the client at least.
      EXPECT_GE(SumOfWidths(h.grid), Available(h.grid)) << "style " << style;
      for (const TXPropertyGridColumn& c : h.grid.GetColumns()) EXPECT_GE(c.width, c.preferredWidth);
    }

    // A copy, not a reference, so the widths from before the resize survive the resize.
    const std::vector<TXPropertyGridColumn> before = h.grid.GetColumns();
    h.grid.MoveWindow(10, 10, 300, 200);
    // Resize handling may be queued, so pending messages are pumped before the widths are read.
    gridtest::PumpPending();
    if (style == 0) {
      for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(h.grid.GetColumns()[i].width, before[i].width);
    } else if (style == 0x2) {
      EXPECT_EQ(SumOfWidths(h.grid), Available(h.grid)) << "refitted to the new width";
    }
    EXPECT_NE(h.grid.GetColumns().size(), 0u);
  }
}

// The divider's own x belongs to the column on its left, the next pixel to the column on its
// right, and x = 5 lies in the gutter.
TEST(GridColumns, PointOnADividerBelongsToTheLeftColumn) {
  GridHost h;
  Tree t(h.grid);
  const int divider = h.DividerX(0);
  EXPECT_EQ(h.grid.ColumnFromPoint({divider, 5}), 0);
  EXPECT_EQ(h.grid.ColumnFromPoint({divider + 1, 5}), 1);
  EXPECT_EQ(h.grid.ColumnFromPoint({5, 5}), -1) << "the gutter";
}

// Under style 0x2, the last divider is dragged 100 pixels past the client. The last column shrinks
// only to the grid's minimum width, and the total stays equal to the available width. The resizing
// flag is cleared once the drag ends. Dragging the first divider into the gutter likewise stops
// column 0 at the minimum width.
TEST(GridColumns, DragWithinTheClientKeepsMinimumWidths) {
  GridHost h(0x2);
  h.grid.AddColumn(100, L"A");
  h.grid.AddColumn(100, L"B");
  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* cat = h.grid.AddCategory(root, L"cat", L"");
  h.grid.AddProperty(cat, L"p", L"", 1, eTXPropertyGridType_Text, nullptr);
  // The y of a cell centre, so each drag runs along a row inside the client.
  const int y = h.CellCentre(1, 0).y;

  h.Drag({h.DividerX(1), y}, {Available(h.grid) + 100, y});
  const auto& columns = h.grid.GetColumns();
  EXPECT_EQ(columns[2].width, h.grid.GetMinimumWidth()) << "the last column is pushed only to the minimum";
  EXPECT_EQ(SumOfWidths(h.grid), Available(h.grid));
  EXPECT_FALSE(h.grid.TestFlag(TXPG_FLAG_RESIZING));

  h.Drag({h.DividerX(0), y}, {h.grid.GetRowHeight() + 3, y});
  EXPECT_EQ(columns[0].width, h.grid.GetMinimumWidth());
  EXPECT_EQ(SumOfWidths(h.grid), Available(h.grid));
}

// Under style 0x1, dragging the last divider 60 pixels left leaves the last column at its saved
// width. Dragging the first divider 30 pixels right sets both the width and the preferred width of
// column 0 to the old width plus 30, and the columns still fill the available width.
TEST(GridColumns, DraggedWidthBecomesPreferredAndTheLastKeepsItsWidth) {
  GridHost h(0x1);
  h.grid.AddColumn(100, L"A");
  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* cat = h.grid.AddCategory(root, L"cat", L"");
  h.grid.AddProperty(cat, L"p", L"", 1, eTXPropertyGridType_Text, nullptr);
  const int y = h.CellCentre(1, 0).y;

  const int lastBefore = h.grid.GetColumns()[1].width;
  h.Drag({h.DividerX(1), y}, {h.DividerX(1) - 60, y});
  EXPECT_EQ(h.grid.GetColumns()[1].width, lastBefore) << "the saved last width";

  const int nameBefore = h.grid.GetColumns()[0].width;
  h.Drag({h.DividerX(0), y}, {h.DividerX(0) + 30, y});
  EXPECT_EQ(h.grid.GetColumns()[0].preferredWidth, nameBefore + 30);
  EXPECT_EQ(h.grid.GetColumns()[0].width, nameBefore + 30);
  EXPECT_EQ(SumOfWidths(h.grid), Available(h.grid));
}
