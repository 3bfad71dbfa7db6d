// The grid's object model through its public interface: categories, columns, properties and
// the per-cell operations.
#include "GridTestHost.h"

#include <gtest/gtest.h>

using gridtest::GridHost;

namespace {

// Adds a text property with no help text; the default id 1 is enough for tests that never look
// properties up by id.
ITXPropertyGridProperty* AddText(CTXPropertyGrid& grid, CTXPropertyGridCategory* category, const wchar_t* name,
                                 unsigned id = 1) {
  return grid.AddProperty(category, name, L"", id, eTXPropertyGridType_Text, nullptr);
}

}  // namespace

TEST(GridModel, RootIsCreatedOnceAndChildrenNeedIt) {
  GridHost h;
  // While no root exists, a non-null parent is refused; the pointer passed here is not even a
  // category.
  EXPECT_EQ(h.grid.AddCategory(reinterpret_cast<CTXPropertyGridCategory*>(&h), L"early", L""), nullptr)
      << "a child category before the root";
  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(h.grid.AddCategory(nullptr, L"second root", L""), nullptr);
  EXPECT_EQ(h.grid.GetRowCount(), 0) << "the root has no row";

  CTXPropertyGridCategory* top = h.grid.AddCategory(root, L"top", L"");
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(h.grid.GetRowCount(), 1);
  EXPECT_EQ(h.grid.GetRowItem(0)->pointer, top);

  // A non-root category is removed only through its own parent. nullptr as the parent is accepted
  // only for the root, whose removal takes its whole tree and every row with it.
  EXPECT_FALSE(h.grid.RemoveCategory(nullptr, top)) << "a non-root category without its parent";
  EXPECT_EQ(h.grid.GetRowCount(), 1);
  CTXPropertyGridCategory* other = h.grid.AddCategory(root, L"other", L"");
  EXPECT_FALSE(h.grid.RemoveCategory(other, top)) << "a wrong parent changes nothing";
  EXPECT_EQ(h.grid.GetRowCount(), 2);
  EXPECT_TRUE(h.grid.RemoveCategory(root, top));
  EXPECT_EQ(h.grid.GetRowCount(), 1);
  EXPECT_TRUE(h.grid.RemoveCategory(nullptr, root));
  EXPECT_EQ(h.grid.GetRootCategory(), nullptr);
  EXPECT_EQ(h.grid.GetRowCount(), 0);
}

TEST(GridModel, ColumnsBeforeAndAfterTheRoot) {
  GridHost h;
  // A negative minimum clamps to 0; the minimum of 25 then raises the 10 requested for column "A".
  h.grid.SetMinimumWidth(-5);
  EXPECT_EQ(h.grid.GetMinimumWidth(), 0);
  h.grid.SetMinimumWidth(25);

  // Without a root, AddColumn returns the new display column index (1, after the name column).
  // Once a root exists it returns the value column index instead, as the later call shows.
  EXPECT_EQ(h.grid.AddColumn(10, L"A"), 1) << "display column without a root";
  EXPECT_EQ(h.grid.GetColumns()[1].width, 25);
  EXPECT_EQ(h.grid.GetColumns()[1].preferredWidth, 25);
  // Adding a column turns on the highlight-cell extended style, even though the grid was
  // initialized with style 0.
  EXPECT_TRUE(h.grid.GetExtendedPropertyGridStyle() & TXPG_EX_HIGHLIGHTCELL);

  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* cat = h.grid.AddCategory(root, L"cat", L"");
  // Column "A" reaches categories created later under the root, but not the root itself. As a
  // result, properties of the root get value columns only from columns added after the root
  // exists.
  EXPECT_TRUE(root->GetColumnTitles().empty()) << "earlier columns do not reach the root itself";
  ASSERT_EQ(cat->GetColumnTitles().size(), 1u);
  ITXPropertyGridProperty* atRoot = AddText(h.grid, root, L"at root");
  ITXPropertyGridProperty* inCat = AddText(h.grid, cat, L"in cat");
  EXPECT_FALSE(atRoot->SetValue(0, nullptr)) << "no value columns on root properties";
  EXPECT_TRUE(inCat->SetValue(0, nullptr));

  EXPECT_EQ(h.grid.AddColumn(80, L"B"), 0) << "value column index of the root";
  EXPECT_EQ(cat->GetColumnTitles().size(), 2u);
  EXPECT_TRUE(atRoot->SetValue(0, nullptr));
  EXPECT_TRUE(inCat->SetValue(1, nullptr));

  // Relative widths are defined after every change and sum to one.
  double sum = 0;
  for (const TXPropertyGridColumn& c : h.grid.GetColumns()) sum += c.relativeWidth;
  EXPECT_NEAR(sum, 1.0, 1e-9);

  // RemoveColumn takes a value column everywhere; the name column stays.
  EXPECT_FALSE(h.grid.RemoveColumn(-1));
  // Valid value column indices are 0 and 1 here. Removing index 0 drops "A" from the grid and from
  // cat, which leaves index 1 out of range.
  EXPECT_FALSE(h.grid.RemoveColumn(2));
  EXPECT_TRUE(h.grid.RemoveColumn(0));
  EXPECT_EQ(h.grid.GetColumnCount(), 2);
  EXPECT_EQ(h.grid.GetColumns()[1].title, L"B");
  ASSERT_EQ(cat->GetColumnTitles().size(), 1u);
  EXPECT_EQ(cat->GetColumnTitles()[0], L"B");
  EXPECT_FALSE(inCat->SetValue(1, nullptr));
}

TEST(GridModel, ZeroWidthColumnsNormalizeWithoutDividingByZero) {
  GridHost h;
  h.grid.SetMinimumWidth(0);
  h.grid.AddColumn(0, L"A");
  h.grid.AddColumn(0, L"B");
  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  (void)root;
  // Force every width to zero, then normalize.
  auto& columns = const_cast<std::vector<TXPropertyGridColumn>&>(h.grid.GetColumns());
  for (auto& c : columns) c.width = 0;
  h.grid.NormalizeColumns();
  // With every width at 0, the three columns (name plus two) share the width equally, 1/3 each.
  for (const auto& c : h.grid.GetColumns()) EXPECT_DOUBLE_EQ(c.relativeWidth, 1.0 / 3);
}

TEST(GridModel, PropertiesByIndexIdAndType) {
  GridHost h;
  h.grid.AddColumn(100, L"Value");
  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* cat = h.grid.AddCategory(root, L"cat", L"");
  CTXPropertyGridCategory* child = h.grid.AddCategory(cat, L"child", L"");
  ITXPropertyGridProperty* first = AddText(h.grid, cat, L"first", 7);
  // Ids need not be unique: both properties here use 7.
  ITXPropertyGridProperty* second = h.grid.AddProperty(cat, L"second", L"", 7, eTXPropertyGridType_Float, nullptr);
  ITXPropertyGridProperty* nested = AddText(h.grid, child, L"nested", 9);

  // A null category or a type value outside the enumeration is rejected without adding anything,
  // so cat still holds two properties.
  EXPECT_EQ(h.grid.AddProperty(nullptr, L"x", L"", 1, eTXPropertyGridType_Text, nullptr), nullptr);
  EXPECT_EQ(h.grid.AddProperty(cat, L"x", L"", 1, static_cast<eTXPropertyGridType>(99), nullptr), nullptr);
  EXPECT_EQ(h.grid.GetPropertyCount(cat), 2u);
  EXPECT_EQ(h.grid.GetPropertyCount(nullptr), 0u);
  EXPECT_EQ(h.grid.GetPropertyFromIndex(cat, 1), second);
  EXPECT_EQ(h.grid.GetPropertyFromIndex(cat, 2), nullptr);
  EXPECT_EQ(h.grid.GetPropertyFromID(cat, 7), first) << "the first added wins";
  // Lookup by id searches only the given category's own properties, not those of its
  // subcategories.
  EXPECT_EQ(h.grid.GetPropertyFromID(cat, 9), nullptr) << "child categories are not searched";
  EXPECT_EQ(h.grid.GetPropertyFromID(child, 9), nested);

  eTXPropertyGridType type = eTXPropertyGridType_Text;
  EXPECT_TRUE(h.grid.GetPropertyType(cat, second, type));
  EXPECT_EQ(type, eTXPropertyGridType_Float);
  EXPECT_FALSE(h.grid.GetPropertyType(cat, nullptr, type));

  // The category value call reports success but stores nothing: reading the value back leaves the
  // caller's string untouched.
  EXPECT_TRUE(h.grid.SetCategoryValue(cat, 0, L"ignored"));
  CString text = L"unchanged";
  EXPECT_TRUE(h.grid.GetCategoryValue(cat, 0, text));
  EXPECT_EQ(text, L"unchanged");
  EXPECT_FALSE(h.grid.GetCategoryValue(nullptr, 0, text));
}

TEST(GridModel, HelpTextsKeepTheirLineBreaks) {
  GridHost h;
  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* cat = h.grid.AddCategory(root, L"cat", L"one\r\ntwo\nthree\r");
  // When a category or property is added, CRLF and a lone LF both become <BR> while a lone CR
  // stays; SetHelp stores its text unconverted.
  EXPECT_STREQ(cat->GetHelp(), L"one<BR>two<BR>three\r");
  ITXPropertyGridProperty* p = h.grid.AddProperty(cat, L"p", L"a\nb", 1, eTXPropertyGridType_Integer, nullptr);
  EXPECT_STREQ(p->GetHelp(), L"a<BR>b");
  p->SetHelp(L"later\nas given");
  EXPECT_STREQ(p->GetHelp(), L"later\nas given");
}

TEST(GridModel, RemovePropertyUnlinksDeletesItsRowAndForgetsTheEditor) {
  GridHost h;
  h.grid.AddColumn(100, L"Value");
  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* cat = h.grid.AddCategory(root, L"cat", L"");
  CTXPropertyGridCategory* other = h.grid.AddCategory(root, L"other", L"");
  CString value = L"v";
  ITXPropertyGridProperty* a = AddText(h.grid, cat, L"a");
  ITXPropertyGridProperty* b = AddText(h.grid, cat, L"b");
  h.grid.SetPropertyValue(cat, a, 0, &value);
  // The rows are 0 "cat", 1 "a", 2 "b" and 3 "other".
  ASSERT_EQ(h.grid.GetRowCount(), 4);

  h.Click(h.CellCentre(1, 1));
  ASSERT_EQ(h.grid.GetActiveProperty(), a);
  EXPECT_FALSE(h.grid.RemoveProperty(other, a)) << "not a property of that category";
  EXPECT_EQ(h.grid.GetActiveProperty(), nullptr) << "the editor closes in any case";
  EXPECT_EQ(h.grid.GetRowCount(), 4);

  h.Click(h.CellCentre(1, 1));
  ASSERT_EQ(h.grid.GetActiveProperty(), a);
  EXPECT_TRUE(h.grid.RemoveProperty(cat, a));
  EXPECT_EQ(h.grid.GetActiveProperty(), nullptr);
  EXPECT_EQ(h.grid.GetPropertyCount(cat), 1u);
  ASSERT_EQ(h.grid.GetRowCount(), 3);
  // The rows below the removed one move up, so "b" is now row 1.
  EXPECT_EQ(h.grid.GetRowItem(1)->pointer, b);
  EXPECT_FALSE(h.grid.RemoveProperty(nullptr, b));
}

TEST(GridModel, PerCellOperationsRejectBadArguments) {
  GridHost h;
  h.grid.AddColumn(100, L"Value");
  CTXPropertyGridCategory* root = h.grid.AddCategory(nullptr, L"root", L"");
  CTXPropertyGridCategory* cat = h.grid.AddCategory(root, L"cat", L"");
  ITXPropertyGridProperty* p = AddText(h.grid, cat, L"p");
  int data = 0;
  CString text;
  unsigned state = 0;
  void* value = &data;

  EXPECT_FALSE(h.grid.SetPropertyValue(nullptr, p, 0, &data));
  EXPECT_FALSE(h.grid.SetPropertyValue(cat, nullptr, 0, &data));
  // The grid has one value column, so column 1 is rejected; a null output pointer is rejected as
  // well.
  EXPECT_FALSE(h.grid.SetPropertyValue(cat, p, 1, &data));
  EXPECT_FALSE(h.grid.GetPropertyValue(cat, p, 0, nullptr));
  EXPECT_TRUE(h.grid.GetPropertyValue(cat, p, 0, &value));
  // The local was pre-set to &data, so reading nullptr proves the call actually wrote it.
  EXPECT_EQ(value, nullptr) << "a new column has no bound value";
  EXPECT_FALSE(h.grid.GetPropertyValueAsString(cat, p, 0, text)) << "unbound cell";
  EXPECT_TRUE(h.grid.GetPropertyCheckBoxState(cat, p, 0, state));
  EXPECT_EQ(state, 0u);
  EXPECT_FALSE(h.grid.GetPropertyCheckBoxState(cat, p, 3, state));
  EXPECT_EQ(h.grid.GetPropertyUserData(cat, p, 0), nullptr);
  EXPECT_TRUE(h.grid.SetPropertyUserData(cat, p, 0, &data));
  EXPECT_EQ(h.grid.GetPropertyUserData(cat, p, 0), &data);
  EXPECT_EQ(h.grid.GetPropertyUserData(cat, p, 5), nullptr);
  // Querying every bit shows that a fresh cell has only TXPG_CELL_ENABLED set.
  EXPECT_EQ(p->TestCellFlags(0, 0xFFFFFFFF), TXPG_CELL_ENABLED);
  h.grid.EnableProperty(cat, p, 0, false);
  EXPECT_EQ(p->TestCellFlags(0, TXPG_CELL_ENABLED), 0u);
  h.grid.EnableProperty(cat, p, 0, true);
  EXPECT_EQ(p->TestCellFlags(0, TXPG_CELL_ENABLED), TXPG_CELL_ENABLED);
}

TEST(GridModel, FlagsStyleAndHostSettings) {
  // The constructor passes its extended style straight to Initialize; these values are only
  // checked for reading back unchanged.
  GridHost h(0x2);
  EXPECT_TRUE(h.grid.TestFlag(TXPG_FLAG_INITIALIZED));
  EXPECT_EQ(h.grid.GetExtendedPropertyGridStyle(), 0x2u);
  h.grid.SetExtendedPropertyGridStyle(0x41);
  EXPECT_EQ(h.grid.GetExtendedPropertyGridStyle(), 0x41u);
  h.grid.ToggleFlag(0x100);
  EXPECT_TRUE(h.grid.TestFlag(0x100));
  h.grid.ClearFlag(0x100);
  EXPECT_FALSE(h.grid.TestFlag(0x100));
  h.grid.SetBasePath(L"C:\\data");
  EXPECT_STREQ(h.grid.GetBasePath(), L"C:\\data");
  // Initialize creates the name column itself, titled "[Property]" with a width of 100.
  EXPECT_EQ(h.grid.GetColumns()[0].title, L"[Property]");
  EXPECT_EQ(h.grid.GetColumns()[0].width, 100);
  EXPECT_FALSE(h.grid.GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(h.grid.GetStyle() & WS_BORDER) << "a client edge becomes the one-pixel border";
  // Uninitialize clears the initialized flag and removes every column, the name column included.
  EXPECT_TRUE(h.grid.Uninitialize());
  EXPECT_FALSE(h.grid.TestFlag(TXPG_FLAG_INITIALIZED));
  EXPECT_EQ(h.grid.GetColumnCount(), 0);
}

TEST(GridModel, StartUpFunctionIsExportedUnderItsDecoratedName) {
  HMODULE module = ::GetModuleHandleW(L"Velmora.PropertyGrid.dll");
  ASSERT_NE(module, nullptr);
  // A __stdcall function without parameters is exported with a leading underscore and "@0", the
  // byte count of its arguments.
  EXPECT_NE(::GetProcAddress(module, "_InitPropertyGridCtrl@0"), nullptr);
}
