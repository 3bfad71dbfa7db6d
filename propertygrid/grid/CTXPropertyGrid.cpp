// CTXPropertyGrid: set-up, the category tree, columns and the per-cell operations.
// Rows and layout are in CTXPropertyGridLayout.cpp, painting in CTXPropertyGridPaint.cpp and
// input in CTXPropertyGridInput.cpp.
#include "grid/CTXPropertyGrid.h"

#include "grid/TXPropertyGridHelpPresenter.h"
#include "properties/CTXPropertyGridProperty.h"

#include <new>

namespace {
// These edges are removed from the window; if any of them was present, a plain WS_BORDER is given
// instead.
constexpr DWORD kEdgeStyles = WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_STATICEDGE;
constexpr const wchar_t* kNameColumnTitle = L"[Property]";
}  // namespace

CTXPropertyGrid::CTXPropertyGrid() {
  // When the presenter fails to load the template, the grid keeps an empty template.
  if (const TXPropertyGridHelpPresenter* presenter = TXGetHelpPresenter())
    if (presenter->loadTemplate && !presenter->loadTemplate(m_helpTemplate)) m_helpTemplate.Empty();
}

CTXPropertyGrid::~CTXPropertyGrid() { Uninitialize(); }

// Can be called again: the fonts are replaced, the columns are reset to the single name column and
// the back buffer is recreated at the client size.
bool CTXPropertyGrid::Initialize(unsigned long extendedStyle) {
  // Tested before the next line removes the edges, because the test needs them.
  if (GetExStyle() & kEdgeStyles) ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
  ModifyStyleEx(kEdgeStyles, 0, SWP_FRAMECHANGED);
  ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN, SWP_FRAMECHANGED);
  m_extendedStyle = extendedStyle;
  Invalidate(true);

  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  if (m_normalFont) ::DeleteObject(m_normalFont);
  if (m_boldFont) ::DeleteObject(m_boldFont);
  // Both fonts come from the system status font; the bold one is a copy with only its weight
  // changed.
  m_normalFont = ::CreateFontIndirectW(&metrics.lfStatusFont);
  LOGFONTW bold = metrics.lfStatusFont;
  bold.lfWeight = FW_BOLD;
  m_boldFont = ::CreateFontIndirectW(&bold);

  m_rowHeight = 18;
  m_textIndent = 2;
  m_minimumWidth = 25;
  // Only the name column, at display index 0, is left, so value columns added later start at
  // display index 1.
  m_columns.clear();
  TXPropertyGridColumn name;
  name.title = kNameColumnTitle;
  name.width = kNameColumnWidth;
  name.preferredWidth = kNameColumnWidth;
  m_columns.push_back(name);
  NormalizeColumns();

  RECT client = {};
  GetClientRect(&client);
  // Made at 32 bits so that GetPixel can read it. A client area of zero size makes Create fail and
  // leaves no buffer.
  if (m_backBuffer.Create(client.right, client.bottom, 32)) m_backBuffer.Fill(::GetSysColor(COLOR_WINDOW));
  EnableToolTips(true);
  m_flags |= TXPG_FLAG_INITIALIZED;
  return true;
}

bool CTXPropertyGrid::Uninitialize() {
  m_flags &= ~TXPG_FLAG_INITIALIZED;
  if (m_normalFont) ::DeleteObject(m_normalFont);
  if (m_boldFont) ::DeleteObject(m_boldFont);
  m_normalFont = m_boldFont = nullptr;
  m_columns.clear();
  DestroyRoot();
  return true;
}

void CTXPropertyGrid::DestroyRoot() {
  // The active and capture references are dropped first, so that no pointer into the tree outlives
  // it.
  m_activeProperty = nullptr;
  if (m_captureProperty) ReleaseCaptureProperty();
  if (!m_root) return;
  // The row records are freed here, not left to the delete notifications, which need the
  // parent to reflect them (it may already be going away). The categories then skip their rows.
  if (GetSafeHwnd()) {
    // Rows are freed from the last to the first and their data cleared before ResetContent empties
    // the list.
    for (int row = GetCount() - 1; row >= 0; --row) {
      delete GetRowItem(row);
      SetItemDataPtr(row, nullptr);
    }
    ResetContent();
  }
  // Set only while the root is being deleted, so code reached from the category destructors can
  // tell that the tree is going away.
  m_tearingDown = true;
  delete m_root;
  m_root = nullptr;
  m_tearingDown = false;
}

void CTXPropertyGrid::SetExtendedPropertyGridStyle(unsigned long style) {
  m_extendedStyle = style;
  Invalidate(true);
}

// ---- categories ----

CTXPropertyGridCategory* CTXPropertyGrid::AddCategory(CTXPropertyGridCategory* parent,
                                                      const wchar_t* name, const wchar_t* help) {
  // A null parent creates the root; only one root may exist, so a second call returns null. A
  // child needs an existing root.
  if (!parent) {
    if (m_root) return nullptr;
    // With nothrow, a failed allocation returns null to the caller.
    m_root = new (std::nothrow) CTXPropertyGridCategory(this, nullptr, name, help);
    return m_root;
  }
  if (!m_root) return nullptr;
  auto* category = new (std::nothrow) CTXPropertyGridCategory(this, parent, name, help);
  if (!category) return nullptr;
  parent->AppendChild(category);
  // The new category gets a title for each value column that exists so far; display column 0 is
  // the name column and is skipped.
  for (size_t c = 1; c < m_columns.size(); ++c) category->AddColumnTitle(m_columns[c].title.c_str());
  const int row = ComputeListIndex(category);
  // A negative list index means no row is inserted.
  if (row >= 0) InsertRow(row, CTXPropertyGridItem::Category, category);
  return category;
}

bool CTXPropertyGrid::RemoveCategory(CTXPropertyGridCategory* parent, CTXPropertyGridCategory* category) {
  if (!category) return false;
  DeactivateProperty();
  if (!parent) {
    // Only the root may be removed with a null parent; it is removed through DestroyRoot.
    if (category != m_root) return false;
    DestroyRoot();
    return true;
  }
  // Checked first, so that a wrong parent changes nothing (no rows go missing).
  const auto& siblings = parent->GetChildren();
  bool isChild = false;
  for (CTXPropertyGridCategory* c : siblings) isChild = isChild || c == category;
  if (!isChild) return false;
  if (m_captureProperty) ReleaseCaptureProperty();
  // Collapsed first, so that only the category's own row has to be deleted here.
  if (category->IsExpanded()) ToggleExpand(category);
  const int row = ComputeListIndex(category);
  if (row >= 0) DeleteString(row);
  parent->DetachChild(category);
  // Deleted only after being detached from its parent.
  delete category;
  return true;
}

bool CTXPropertyGrid::SetCategoryValue(CTXPropertyGridCategory* category, int, const wchar_t*) {
  // The column and text are ignored; the result says only whether a category was given.
  return category != nullptr;
}

bool CTXPropertyGrid::GetCategoryValue(CTXPropertyGridCategory* category, int, CString&) {
  return category != nullptr;
}

// ---- columns ----

int CTXPropertyGrid::AddColumn(int width, const wchar_t* title) {
  // A width below the minimum is raised to it.
  if (width < m_minimumWidth) width = m_minimumWidth;
  TXPropertyGridColumn column;
  column.title = title ? title : L"";
  column.width = width;
  column.preferredWidth = width;
  m_columns.push_back(column);
  NormalizeColumns();
  SetHorizontalExtent();
  // With a root, the result is the root's title count minus one; without one, it is the display
  // index in m_columns, for example 1 for the first value column.
  if (m_root) {
    m_root->AddColumnTitle(title);
    if (GetSafeHwnd()) Invalidate(true);
    return static_cast<int>(m_root->GetColumnTitles().size()) - 1;
  }
  // Without a root, having any value column turns on cell highlighting.
  if (m_columns.size() > 1) m_extendedStyle |= TXPG_EX_HIGHLIGHTCELL;
  return static_cast<int>(m_columns.size()) - 1;
}

bool CTXPropertyGrid::RemoveColumn(int valueColumn) {
  // valueColumn counts value columns from 0, and the display index is one more because display
  // column 0 is the name; valueColumn 0 removes m_columns[1].
  const int display = valueColumn + 1;
  if (valueColumn < 0 || display >= GetColumnCount()) return false;
  DeactivateProperty();
  m_columns.erase(m_columns.begin() + display);
  NormalizeColumns();
  SetHorizontalExtent();
  // The current column is pulled back inside the remaining columns.
  if (m_currentColumn >= GetColumnCount()) m_currentColumn = GetColumnCount() > 1 ? GetColumnCount() - 1 : 1;
  bool result = true;
  if (m_root) result = m_root->RemoveColumnTitle(valueColumn);
  if (GetSafeHwnd()) Invalidate(true);
  return result;
}

// A negative width is stored as 0.
void CTXPropertyGrid::SetMinimumWidth(int width) { m_minimumWidth = width < 0 ? 0 : width; }

// ---- properties ----

ITXPropertyGridProperty* CTXPropertyGrid::AddProperty(CTXPropertyGridCategory* category,
                                                      const wchar_t* name, const wchar_t* help,
                                                      unsigned id, eTXPropertyGridType type,
                                                      const wchar_t* options) {
  if (!category) return nullptr;
  ITXPropertyGridProperty* property = category->CreateProperty(name, help, id, type, options);
  if (!property) return nullptr;
  // Without a root, the property is still created but no list row is added.
  if (m_root) {
    const int row = ComputeListIndex(property);
    if (row >= 0) InsertRow(row, CTXPropertyGridItem::Property, property);
  }
  UpdateRelativePosition();
  return property;
}

bool CTXPropertyGrid::RemoveProperty(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property) {
  if (!category) return false;
  DeactivateProperty();
  // Ownership is checked after deactivation; a property that belongs to another category is not
  // removed and false is returned.
  if (!category->OwnsProperty(property)) return false;
  // References to the property are cleared before it is deleted.
  if (m_activeProperty == property) m_activeProperty = nullptr;
  if (m_captureProperty == property) ReleaseCaptureProperty();
  const int row = ComputeListIndex(property);
  // The row is located while the property is still in its category.
  if (row >= 0) DeleteString(row);
  category->DetachProperty(property);
  delete property;
  return true;
}

unsigned CTXPropertyGrid::GetPropertyCount(CTXPropertyGridCategory* category) {
  // A null category gives 0.
  return category ? static_cast<unsigned>(category->GetProperties().size()) : 0;
}

ITXPropertyGridProperty* CTXPropertyGrid::GetPropertyFromIndex(CTXPropertyGridCategory* category,
                                                               unsigned index) {
  if (!category || index >= category->GetProperties().size()) return nullptr;
  return category->GetProperties()[index];
}

ITXPropertyGridProperty* CTXPropertyGrid::GetPropertyFromID(CTXPropertyGridCategory* category, unsigned id) {
  if (!category) return nullptr;
  // Returns the first property with a matching ID, so when IDs repeat the earliest one wins.
  for (ITXPropertyGridProperty* property : category->GetProperties())
    if (property->GetID() == id) return property;
  return nullptr;
}

bool CTXPropertyGrid::GetPropertyType(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                                      eTXPropertyGridType& type) {
  if (!category || !property) return false;
  type = static_cast<CTXPropertyGridProperty*>(property)->GetType();
  return true;
}

bool CTXPropertyGrid::SetPropertyValue(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                                       int valueColumn, void* value) {
  // This forwarder and the ones below return false (or null) for a null category or property
  // before calling the property; the property is not checked against the category.
  return category && property && property->SetValue(valueColumn, value);
}

bool CTXPropertyGrid::GetPropertyValue(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                                       int valueColumn, void** value) {
  return category && property && property->GetValue(valueColumn, value);
}

bool CTXPropertyGrid::GetPropertyValueAsString(CTXPropertyGridCategory* category,
                                               ITXPropertyGridProperty* property, int valueColumn,
                                               CString& text) {
  return category && property && property->GetValueAsString(valueColumn, text);
}

bool CTXPropertyGrid::SetPropertyCheckBoxState(CTXPropertyGridCategory* category,
                                               ITXPropertyGridProperty* property, int valueColumn,
                                               unsigned state) {
  return category && property && property->SetCheckBoxState(valueColumn, state);
}

bool CTXPropertyGrid::GetPropertyCheckBoxState(CTXPropertyGridCategory* category,
                                               ITXPropertyGridProperty* property, int valueColumn,
                                               unsigned& state) {
  return category && property && property->GetCheckBoxState(valueColumn, state);
}

bool CTXPropertyGrid::IsPropertyCheckBoxChecked(CTXPropertyGridCategory* category,
                                                ITXPropertyGridProperty* property, int valueColumn) {
  return category && property && property->IsCheckBoxChecked(valueColumn);
}

bool CTXPropertyGrid::SetPropertyCheckBoxTooltip(CTXPropertyGridCategory* category,
                                                 ITXPropertyGridProperty* property, int valueColumn,
                                                 const wchar_t* text) {
  return category && property && property->SetCheckBoxTooltip(valueColumn, text);
}

bool CTXPropertyGrid::SetPropertyUserData(CTXPropertyGridCategory* category,
                                          ITXPropertyGridProperty* property, int valueColumn, void* data) {
  return category && property && property->SetUserData(valueColumn, data);
}

void* CTXPropertyGrid::GetPropertyUserData(CTXPropertyGridCategory* category,
                                           ITXPropertyGridProperty* property, int valueColumn) {
  return category && property ? property->GetUserData(valueColumn) : nullptr;
}

void CTXPropertyGrid::EnableProperty(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                                     int valueColumn, bool enable) {
  if (!category || !property) return;
  // Enabling sets, and disabling clears, TXPG_CELL_ENABLED on that one cell only.
  if (enable)
    property->SetCellFlags(valueColumn, TXPG_CELL_ENABLED);
  else
    property->ClearCellFlags(valueColumn, TXPG_CELL_ENABLED);
}

// ---- help pane ----

void CTXPropertyGrid::AttachHTMLHelp(CTXPropertyGridHtmlCtrl* pane) {
  // The pane is stored even when there is no presenter; a presenter that exists is told about the
  // attachment.
  m_helpPane = pane;
  if (const TXPropertyGridHelpPresenter* presenter = TXGetHelpPresenter())
    if (presenter->attach) presenter->attach(*this);
}

void CTXPropertyGrid::SetHelp(ITXPropertyGridProperty* property) {
  // Nothing is shown until a pane is attached.
  if (!m_helpPane || !property) return;
  if (const TXPropertyGridHelpPresenter* presenter = TXGetHelpPresenter())
    if (presenter->show) presenter->show(*this, property->GetName(), property->GetHelp());
}

void CTXPropertyGrid::SetHelp(CTXPropertyGridCategory* category) {
  if (!m_helpPane || !category) return;
  if (const TXPropertyGridHelpPresenter* presenter = TXGetHelpPresenter())
    if (presenter->show) presenter->show(*this, category->GetName(), category->GetHelp());
}

LRESULT CTXPropertyGrid::OnNavigateToBlank(WPARAM, LPARAM) {
  if (const TXPropertyGridHelpPresenter* presenter = TXGetHelpPresenter())
    if (presenter->navigateToBlank) presenter->navigateToBlank(*this);
  return 0;
}
