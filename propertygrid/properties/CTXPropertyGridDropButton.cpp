/*
 * Paints the button when the parent reflects WM_DRAWITEM, tinting the face while it is pressed or
 * while the installed query reports the editor's list open.
 */
#include "properties/CTXPropertyGridDropButton.h"

#include "grid/TXColorHelpers.h"

bool CTXPropertyGridDropButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CButton::OnChildNotify(message, wParam, lParam, result);
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  const bool dropped = m_droppedQuery && m_droppedQuery(GetParent());
  // Without a query, only the pressed state tints the face.
  Paint(item->hDC, item->rcItem, dropped || (item->itemState & ODS_SELECTED));
  if (result) *result = TRUE;
  return true;
}

void CTXPropertyGridDropButton::Paint(HDC dc, const RECT& rect, bool highlighted) {
  const COLORREF fill =
      highlighted ? LightenColor(10, LightenColor(150, ::GetSysColor(COLOR_HIGHLIGHT))) : ::GetSysColor(COLOR_BTNFACE);
  HBRUSH brush = ::CreateSolidBrush(fill);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);

  // The arrow: five pixels, three, then one, pointing down around the centre.
  const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
  // Example: a 16 by 16 rect gives centre (8, 8), so the arrow rows are y 7 (x 6 to 10), y 8 (x 7
  // to 9) and y 9 (x 8).
  const int x = rect.left + (rect.right - rect.left) / 2;
  const int y = rect.top + (rect.bottom - rect.top) / 2;
  ::SetPixel(dc, x, y + 1, ink);
  for (int dx = -1; dx <= 1; ++dx) ::SetPixel(dc, x + dx, y, ink);
  for (int dx = -2; dx <= 2; ++dx) ::SetPixel(dc, x + dx, y - 1, ink);
}
