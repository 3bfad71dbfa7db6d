/*
 * Holds one node of the grid's tree. It owns its child categories and properties in insertion
 * order, and keeps a list of column titles that every descendant mirrors, with one value column
 * per title on each property. While the grid window exists and is not tearing down, destroying a
 * category also removes its rows from the list box, so no row is left pointing at a freed node.
 */
#include "grid/CTXPropertyGridCategory.h"

#include "grid/CTXPropertyGrid.h"
#include "properties/CTXPropertyGridProperty.h"
#include "properties/TXPropertyTypeRegistry.h"

#include <algorithm>

CTXPropertyGridCategory::CTXPropertyGridCategory(CTXPropertyGrid* grid, CTXPropertyGridCategory* parent,
                                                 const wchar_t* name, const wchar_t* help)
    : m_name(name ? name : L""), m_help(TXHelpWithLineBreaks(help)), m_grid(grid), m_parent(parent) {}

CTXPropertyGridCategory::~CTXPropertyGridCategory() {
  // During teardown the rows were already cleared at once, and without a window there are no rows,
  // so either case skips all row work.
  const bool rowsLive = m_grid && m_grid->GetSafeHwnd() && !m_grid->IsTearingDown();
  // Collapsing first makes the grid remove the descendants' rows before those objects are freed
  // below.
  if (rowsLive && IsExpanded()) m_grid->ToggleExpand(this);
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) delete *it;
  m_children.clear();
  for (auto it = m_properties.rbegin(); it != m_properties.rend(); ++it) delete *it;
  m_properties.clear();
  // The root has no parent and no row of its own; after the collapse and the frees, only this
  // category's own row is left to find.
  if (rowsLive && m_parent) {
    const int row = m_grid->ComputeListIndex(this);
    if (row >= 0) m_grid->DeleteRow(row);
  }
}

void CTXPropertyGridCategory::SetExpanded(bool expanded) {
  m_flags = expanded ? (m_flags | kExpanded) : (m_flags & ~kExpanded);
}

int CTXPropertyGridCategory::GetDepth() const {
  int depth = 0;
  for (const CTXPropertyGridCategory* c = m_parent; c; c = c->m_parent) ++depth;
  return depth;
}

void CTXPropertyGridCategory::AppendChild(CTXPropertyGridCategory* child) {
  if (child) m_children.push_back(child);
}

bool CTXPropertyGridCategory::DetachChild(CTXPropertyGridCategory* child) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return false;
  m_children.erase(it);
  return true;
}

ITXPropertyGridProperty* CTXPropertyGridCategory::CreateProperty(const wchar_t* name, const wchar_t* help,
                                                                 unsigned id, eTXPropertyGridType type,
                                                                 const wchar_t* options) {
  CTXPropertyGridProperty* property = TXPropertyTypeRegistry::Create(type, this, name, help, id, options);
  if (!property) return nullptr;
  // The property gets one value column per title this category already has, so properties added
  // after AddColumn calls still match the grid.
  for (size_t i = 0; i < m_columnTitles.size(); ++i) property->AddColumn();
  m_properties.push_back(property);
  return property;
}

bool CTXPropertyGridCategory::DetachProperty(ITXPropertyGridProperty* property) {
  auto it = std::find(m_properties.begin(), m_properties.end(), property);
  if (it == m_properties.end()) return false;
  m_properties.erase(it);
  return true;
}

bool CTXPropertyGridCategory::OwnsProperty(ITXPropertyGridProperty* property) const {
  return property && std::find(m_properties.begin(), m_properties.end(), property) != m_properties.end();
}

void CTXPropertyGridCategory::AddColumnTitle(const wchar_t* title) {
  m_columnTitles.emplace_back(title ? title : L"");
  // Each child stores its own copy, and a null title becomes empty at every level.
  for (CTXPropertyGridCategory* child : m_children) child->AddColumnTitle(title);
  for (ITXPropertyGridProperty* property : m_properties) property->AddColumn();
}

bool CTXPropertyGridCategory::RemoveColumnTitle(int column) {
  // Descendants and properties drop the column before the range check, so the result depends only
  // on this category's own titles.
  for (CTXPropertyGridCategory* child : m_children) child->RemoveColumnTitle(column);
  for (ITXPropertyGridProperty* property : m_properties) property->RemoveColumn(column);
  if (column < 0 || column >= static_cast<int>(m_columnTitles.size())) return false;
  m_columnTitles.erase(m_columnTitles.begin() + column);
  return true;
}
