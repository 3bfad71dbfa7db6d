// CTXPropertyGrid: rows mirrored from the category tree, and the column geometry and fitting.
#include "grid/CTXPropertyGrid.h"

#include <algorithm>
#include <new>

// ---- rows ----

int CTXPropertyGrid::ComputeListIndex(CTXPropertyGridCategory* start, void* target, int& counter) {
  // Walks the rows under start in list order: each child category, then that child's rows if it is
  // expanded, then start's own properties, adding one to counter per row passed and returning
  // counter at the target. A miss leaves the full count in counter, so a null target yields the
  // number of visible rows under start. Example: a root holding expanded A (properties p, q) and
  // then B gives A 0, p 1, q 2, B 3.
  if (!start) return -1;
  for (CTXPropertyGridCategory* child : start->GetChildren()) {
    if (child == target) return counter;
    ++counter;
    if (child->IsExpanded()) {
      const int found = ComputeListIndex(child, target, counter);
      if (found >= 0) return found;
    }
  }
  for (ITXPropertyGridProperty* property : start->GetProperties()) {
    if (property == target) return counter;
    ++counter;
  }
  return -1;
}

int CTXPropertyGrid::ComputeListIndex(CTXPropertyGridCategory* category) {
  if (!category || !m_root) return -1;
  int counter = 0;
  return ComputeListIndex(m_root, category, counter);
}

int CTXPropertyGrid::ComputeListIndex(ITXPropertyGridProperty* property) {
  if (!property || !m_root) return -1;
  int counter = 0;
  return ComputeListIndex(m_root, property, counter);
}

void CTXPropertyGrid::InsertRow(int index, int kind, void* pointer) {
  if (!GetSafeHwnd()) return;
  // The item records what the row shows; GetRowItem reads it back through LB_GETITEMDATA, and if
  // the allocation fails no row is inserted.
  auto* item = new (std::nothrow) CTXPropertyGridItem{kind, pointer};
  if (!item) return;
  const LRESULT at = SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
  if (at == LB_ERR || at == LB_ERRSPACE) delete item;
}

// Inserts rows in the same order that ComputeListIndex counts them, so computed indexes match list
// positions. index is shared by reference, so nested calls continue the numbering.
void CTXPropertyGrid::PopulateList(CTXPropertyGridCategory* category, int& index) {
  if (!category) return;
  for (CTXPropertyGridCategory* child : category->GetChildren()) {
    InsertRow(index++, CTXPropertyGridItem::Category, child);
    if (child->IsExpanded()) PopulateList(child, index);
  }
  for (ITXPropertyGridProperty* property : category->GetProperties())
    InsertRow(index++, CTXPropertyGridItem::Property, property);
}

bool CTXPropertyGrid::ToggleExpand(CTXPropertyGridCategory* category) {
  if (!category || !m_root) return false;
  const int row = ComputeListIndex(category);
  // Negative when the category is not in the tree or is hidden under a collapsed ancestor.
  if (row < 0) return false;
  // An open editor would stay over a row that moves or disappears.
  if (m_activeProperty) DeactivateProperty();
  // One repaint for the whole change instead of one per inserted or deleted row.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  if (category->IsExpanded()) {
    int count = 0;
    // A null target matches nothing, so count becomes the number of visible rows under the
    // category.
    ComputeListIndex(category, nullptr, count);
    // Deleting from the bottom keeps the lower indexes still to be deleted in place: with row 2
    // and count 3 it removes 5, then 4, then 3.
    for (int r = row + count; r > row; --r) DeleteString(r);
  } else {
    int index = row + 1;
    PopulateList(category, index);
  }
  category->SetExpanded(!category->IsExpanded());
  SendMessage(WM_SETREDRAW, TRUE, 0);
  Invalidate(false);
  return true;
}

CTXPropertyGridItem* CTXPropertyGrid::GetRowItem(int row) const {
  if (!GetSafeHwnd() || row < 0 || row >= GetCount()) return nullptr;
  const LRESULT data = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
  if (data == LB_ERR) return nullptr;
  return reinterpret_cast<CTXPropertyGridItem*>(data);
}

int CTXPropertyGrid::GetRowCount() const { return GetSafeHwnd() ? GetCount() : 0; }

int CTXPropertyGrid::RowFromPoint(POINT point) const {
  if (!GetSafeHwnd() || GetCount() <= 0) return -1;
  bool outside = true;
  // ItemFromPoint also reports the nearest row for points below the last one; the outside flag and
  // the rectangle test reject those points.
  const UINT row = ItemFromPoint(point, outside);
  if (outside || static_cast<int>(row) >= GetCount()) return -1;
  RECT rect = {};
  if (GetItemRect(static_cast<int>(row), &rect) == LB_ERR) return -1;
  if (point.y < rect.top || point.y >= rect.bottom) return -1;
  return static_cast<int>(row);
}

// ---- column geometry ----

int CTXPropertyGrid::SumOfWidths(int first, int last) const {
  int sum = 0;
  // Sums the columns from first up to but not including last, clamped to the existing columns:
  // widths 100, 50 and 80 give 150 for (0, 2).
  for (int i = std::max(first, 0); i < last && i < GetColumnCount(); ++i) sum += m_columns[i].width;
  return sum;
}

int CTXPropertyGrid::AvailableWidth() const {
  RECT client = {};
  if (GetSafeHwnd()) GetClientRect(&client);
  // The first m_rowHeight pixels are the gutter that DrawItem fills, so the columns share only the
  // rest; with no window the result is -m_rowHeight.
  return client.right - m_rowHeight;
}

int CTXPropertyGrid::ColumnFromPoint(POINT point) const {
  // Converts the client x to content x, and columns start after the gutter. Both edges are
  // inclusive, so a shared edge belongs to the left column: with a 16-pixel gutter and widths 100
  // and 80, x 116 is column 0 and x 117 is column 1.
  const int x = point.x + m_scrollOrigin.x;
  int left = m_rowHeight;
  for (int i = 0; i < GetColumnCount(); ++i) {
    if (left <= x && x <= left + m_columns[i].width) return i;
    left += m_columns[i].width;
  }
  return -1;
}

bool CTXPropertyGrid::ColumnRect(int row, int column, RECT* rect) const {
  if (!rect || !GetSafeHwnd() || row < 0 || row >= GetCount() || column < 0 || column >= GetColumnCount())
    return false;
  RECT item = {};
  if (GetItemRect(row, &item) == LB_ERR) return false;
  const int left = m_rowHeight - m_scrollOrigin.x + SumOfWidths(0, column);
  const RECT cell = {left, item.top, left + m_columns[column].width, item.bottom};
  RECT client = {};
  GetClientRect(&client);
  ::IntersectRect(rect, &cell, &client);
  return true;
}

void CTXPropertyGrid::SetHorizontalExtent() {
  if (GetSafeHwnd()) CListBox::SetHorizontalExtent(SumOfWidths(0, GetColumnCount()) + ::GetSystemMetrics(SM_CXVSCROLL));
}

void CTXPropertyGrid::NormalizeColumns() {
  if (m_columns.empty()) return;
  // Each share is the column's width over the total: widths 100 and 300 give 0.25 and 0.75.
  const double sum = SumOfWidths(0, GetColumnCount());
  // All widths zero (a minimum width of 0 allows it): equal shares instead of a division by 0.
  for (TXPropertyGridColumn& column : m_columns)
    column.relativeWidth = sum > 0 ? column.width / sum : 1.0 / static_cast<double>(m_columns.size());
}

bool CTXPropertyGrid::UpdateRelativePosition() {
  if (m_columns.empty() || (m_flags & TXPG_FLAG_RESIZING)) return false;
  const bool fit = (m_extendedStyle & TXPG_EX_FITCLIENT) != 0;
  const int avail = AvailableWidth();
  const int count = GetColumnCount();
  for (int i = 0; i < count - 1; ++i) {
    const int lower = fit ? m_minimumWidth : m_columns[i].preferredWidth;
    int w = static_cast<int>(avail * m_columns[i].relativeWidth);
    if (lower >= w) w = lower;
    if (fit) {
      // Room is what remains after the earlier columns once each later column keeps
      // m_minimumWidth. When room is below the minimum, the minimum wins even if the row
      // overflows. Example: avail 300, minimum 20, shares 0.5, 0.4, 0.1: column 0 gets 150 (room
      // 260), column 1 gets 120 (room 130), and the last column takes the 30 left.
      const int room = avail - SumOfWidths(0, i) - m_minimumWidth * (count - 1 - i);
      if (std::min(room, w) < m_minimumWidth)
        w = m_minimumWidth;
      else if (room < w)
        w = room;
    }
    m_columns[i].width = w;
  }
  int last = avail - SumOfWidths(0, count - 1);
  const int lower = fit ? m_minimumWidth : m_columns[count - 1].preferredWidth;
  if (lower >= last) last = lower;
  FlushLastColumn(&last);
  SetHorizontalExtent();
  if (GetSafeHwnd()) Invalidate(true);
  return true;
}

bool CTXPropertyGrid::FlushLastColumn(int* width) {
  if (m_columns.empty()) return false;
  TXPropertyGridColumn& last = m_columns.back();
  if (width) {
    last.width = *width;
    return true;
  }
  int w = AvailableWidth() - SumOfWidths(0, GetColumnCount() - 1);
  const int lower = (m_extendedStyle & TXPG_EX_FITCLIENT) ? 2 : last.preferredWidth;
  if (w <= lower) w = lower;
  last.width = w;
  return true;
}

bool CTXPropertyGrid::UpdateSiblingColumns(int column) {
  const int avail = AvailableWidth();
  const int count = GetColumnCount();
  for (int j = column + 1; j < count; ++j) {
    if (j < 0) continue;
    // Each later column is squeezed into the room left once the columns after it keep their
    // minimum, and is never made narrower than the minimum.
    const int room = avail - SumOfWidths(0, j) - m_minimumWidth * (count - 1 - j);
    m_columns[j].width = std::max(m_minimumWidth, std::min(room, m_columns[j].width));
  }
  return true;
}

void CTXPropertyGrid::UpdateColumnPosition() {
  if (m_resizeColumn < 0 || m_resizeColumn >= GetColumnCount()) return;
  POINT cursor = {};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  int width = cursor.x + m_scrollOrigin.x - m_resizeOrigin;
  if (m_extendedStyle & TXPG_EX_FITCLIENT) {
    // In fit mode the dragged column may grow only until every later column is at m_minimumWidth.
    const int room = AvailableWidth() - SumOfWidths(0, m_resizeColumn) -
                     m_minimumWidth * (GetColumnCount() - 1 - m_resizeColumn);
    width = std::max(m_minimumWidth, std::min(room, width));
  } else {
    width = std::max(m_minimumWidth, width);
  }
  TXPropertyGridColumn& column = m_columns[m_resizeColumn];
  if (width == column.width) return;
  column.width = width;
  if (m_extendedStyle & (TXPG_EX_KEEPDRAGGEDWIDTH | TXPG_EX_FITCLIENT)) {
    // With both flags set, only the preferred width is recorded and the siblings are not squeezed.
    if (m_extendedStyle & TXPG_EX_KEEPDRAGGEDWIDTH)
      column.preferredWidth = width;
    else
      UpdateSiblingColumns(m_resizeColumn);
    const bool lastKeepsWidth = (m_extendedStyle & TXPG_EX_KEEPDRAGGEDWIDTH) && m_resizeColumn == GetColumnCount() - 1;
    // The last column is refilled with the remaining width, except when it is itself the dragged
    // column and KEEPDRAGGEDWIDTH keeps its dragged width.
    if (!lastKeepsWidth) FlushLastColumn(nullptr);
  }
  SetHorizontalExtent();
  Invalidate(true);
}
