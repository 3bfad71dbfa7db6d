// A node of the grid's tree: a named, collapsible container of child categories and properties.
// It owns both; the root category (no parent) is invisible and holds the top level.
#pragma once

#include "grid/TXPropertyGridApi.h"
#include "properties/TXPropertyGridTypes.h"

#include <framework/Framework.h>

#include <string>
#include <vector>

class CTXPropertyGrid;
class ITXPropertyGridProperty;

// Item data of every list row: which category or property the row shows. Owned by the row.
struct CTXPropertyGridItem {
  enum Kind : int { Category = 0, Property = 1 };
  int kind;
  void* pointer;  // CTXPropertyGridCategory* or ITXPropertyGridProperty*
};

class TXPG_API CTXPropertyGridCategory {
public:
  static constexpr unsigned kExpanded = 0x1;

  // The help text is stored with its line breaks replaced by "<BR>".
  CTXPropertyGridCategory(CTXPropertyGrid* grid, CTXPropertyGridCategory* parent,
                          const wchar_t* name, const wchar_t* help);
  // Collapses (removing its descendants' rows) while the grid window exists, destroys child
  // categories and then properties, each from last to first, and deletes its own row.
  ~CTXPropertyGridCategory();
  CTXPropertyGridCategory(const CTXPropertyGridCategory&) = delete;
  CTXPropertyGridCategory& operator=(const CTXPropertyGridCategory&) = delete;

  const wchar_t* GetName() const { return m_name.c_str(); }
  const wchar_t* GetHelp() const { return m_help.c_str(); }
  void SetHelp(const wchar_t* help) { m_help = help ? help : L""; }
  CTXPropertyGrid* GetGrid() const { return m_grid; }
  CTXPropertyGridCategory* GetParent() const { return m_parent; }
  bool IsExpanded() const { return (m_flags & kExpanded) != 0; }
  void SetExpanded(bool expanded);
  unsigned GetFlags() const { return m_flags; }
  // Number of ancestors: 0 for the root, 1 for a top-level category.
  int GetDepth() const;

  const std::vector<CTXPropertyGridCategory*>& GetChildren() const { return m_children; }
  const std::vector<ITXPropertyGridProperty*>& GetProperties() const { return m_properties; }
  const std::vector<std::wstring>& GetColumnTitles() const { return m_columnTitles; }

  // Appends a child (taking ownership).
  void AppendChild(CTXPropertyGridCategory* child);
  // Unlinks a direct child without destroying it; false when it is not a child.
  bool DetachChild(CTXPropertyGridCategory* child);
  // Creates a property of `type` through the type registry, gives it one value column per
  // column title and appends it. Null for unknown types or when creation fails.
  ITXPropertyGridProperty* CreateProperty(const wchar_t* name, const wchar_t* help, unsigned id,
                                          eTXPropertyGridType type, const wchar_t* options);
  // Unlinks a direct property without destroying it; false when it is not one of its own.
  bool DetachProperty(ITXPropertyGridProperty* property);
  // True when `property` is one of its own properties.
  bool OwnsProperty(ITXPropertyGridProperty* property) const;

  // Appends a column title here and in every descendant; every property gets a value column.
  void AddColumnTitle(const wchar_t* title);
  // Removes value column `column` from every descendant (children first) and here. False
  // when this category has no such title.
  bool RemoveColumnTitle(int column);

  // Where the expand glyph was last drawn (item coordinates); hit-tested by clicks.
  RECT& GlyphRect() { return m_glyphRect; }
  const RECT& GlyphRect() const { return m_glyphRect; }

private:
  unsigned m_flags = kExpanded;
  std::wstring m_name;
  std::wstring m_help;
  CTXPropertyGrid* m_grid;
  CTXPropertyGridCategory* m_parent;
  std::vector<CTXPropertyGridCategory*> m_children;
  std::vector<ITXPropertyGridProperty*> m_properties;
  std::vector<std::wstring> m_columnTitles;
  RECT m_glyphRect = {};
};
