/*
 * Computes the rectangles of display columns within a row and offers simple drawing on the
 * context's device context. Column rectangles start after a gutter of rowHeight pixels; the
 * visible and clipped variants then limit them to the list window's client area, moved by the
 * device context's window origin.
 */
#include "properties/TXPropertyGridDrawContext.h"

#include "grid/CTXPropertyGrid.h"

int TXPropertyGridDrawContext::ColumnCount() const {
  return columns ? static_cast<int>(columns->size()) : 0;
}

bool TXPropertyGridDrawContext::GetColumnRect(int column, RECT& rect) const {
  if (column < 0 || column >= ColumnCount()) return false;
  int left = item.rcItem.left + rowHeight;
  // Example: rcItem.left 0, rowHeight 18 and widths 100 and 80 put column 1 at 118..198.
  for (int i = 0; i < column; ++i) left += (*columns)[i].width;
  rect = {left, item.rcItem.top, left + (*columns)[column].width, item.rcItem.bottom};
  return true;
}

namespace {

// The client rectangle of the list in the drawing coordinates (shifted by the window origin).
RECT ClientInDrawing(const TXPropertyGridDrawContext& ctx) {
  RECT client = {};
  ::GetClientRect(ctx.item.hwndItem, &client);
  POINT origin = {};
  // Without a device context the origin stays 0,0 and the client rectangle is used as is.
  if (ctx.dc) ::GetWindowOrgEx(ctx.dc, &origin);
  ::OffsetRect(&client, origin.x, origin.y);
  return client;
}

}  // namespace

bool TXPropertyGridDrawContext::GetVisibleColumnRect(int column, RECT& rect) const {
  if (!GetColumnRect(column, rect)) return false;
  const RECT client = ClientInDrawing(*this);
  if (rect.right > client.right) rect.right = client.right;
  return true;
}

bool TXPropertyGridDrawContext::GetClippedColumnRect(int column, RECT& rect) const {
  if (!GetColumnRect(column, rect)) return false;
  const RECT client = ClientInDrawing(*this);
  RECT clipped = {};
  ::IntersectRect(&clipped, &rect, &client);
  rect = clipped;
  return true;
}

void TXPropertyGridDrawContext::DrawText(const wchar_t* text, RECT rect, UINT extraFormat) const {
  if (!dc || !text) return;
  ::DrawTextW(dc, text, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | extraFormat);
}

void TXPropertyGridDrawContext::FillRect(const RECT& rect, COLORREF colour) const {
  if (!dc) return;
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}
