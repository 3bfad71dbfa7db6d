#pragma once
// A grid inside a recording host window, for the tests of the property editors: three value
// columns, one category below the root, and helpers to activate cells the way the mouse does.

#include "WindowTestSupport.h"

#include "grid/CTXPropertyGrid.h"

namespace editors_test {

class GridHost {
 public:
  GridHost();
  ~GridHost();

  // Adds a property to the category and binds `values[k]` to value column k (null: unbound).
  ITXPropertyGridProperty* Add(eTXPropertyGridType type, unsigned id, const wchar_t* options,
                               std::initializer_list<void*> values);
  // Clicks the cell (display column) of a property's row through the grid's mouse handling.
  void ClickCell(ITXPropertyGridProperty* property, int displayColumn);
  // The cell rectangle in the grid's client coordinates.
  RECT CellRect(ITXPropertyGridProperty* property, int displayColumn);

  // TXPG_PROPERTYCHANGE messages the host received, as (wParam, lParam).
  std::vector<RecordedMessage> Changes() const;

  RecordingWindow host{20, 20, 640, 360};
  CTXPropertyGrid grid;
  CTXPropertyGridCategory* root = nullptr;
  CTXPropertyGridCategory* category = nullptr;
};

}  // namespace editors_test
