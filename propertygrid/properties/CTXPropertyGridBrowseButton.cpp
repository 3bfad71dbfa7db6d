/*
 * Paints owner-drawn buttons. OnChildNotify takes the reflected WM_DRAWITEM and passes the item's
 * DC, rectangle, caption, pressed-or-focused state and the button's font to the static Paint.
 * Paint frames a filled rectangle, then draws either three dots or centred text.
 */
#include "properties/CTXPropertyGridBrowseButton.h"

#include "grid/TXColorHelpers.h"

COLORREF CTXPropertyGridBrowseButton::TintColour() {
  // Lightens the highlight colour twice, first by 150 and then by 10 more: a channel of 0 becomes
  // 150, then 150 + round(105 * 10 / 255) = 154.
  return LightenColor(10, LightenColor(150, ::GetSysColor(COLOR_HIGHLIGHT)));
}

bool CTXPropertyGridBrowseButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Every message other than WM_DRAWITEM goes to the base class unchanged.
  if (message != WM_DRAWITEM) return CButton::OnChildNotify(message, wParam, lParam, result);
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  const CString caption = GetWindowText();
  // The button is tinted when it is either selected or focused.
  Paint(item->hDC, item->rcItem, caption, (item->itemState & (ODS_SELECTED | ODS_FOCUS)) != 0, GetFont());
  if (result) *result = TRUE;
  return true;
}

void CTXPropertyGridBrowseButton::Paint(HDC dc, const RECT& rect, const wchar_t* caption, bool tinted, HFONT font) {
  const COLORREF fill = tinted ? TintColour() : ::GetSysColor(COLOR_BTNFACE);
  HBRUSH brush = ::CreateSolidBrush(fill);
  // Rectangle fills with the selected brush and outlines with this pen, which is the highlight
  // colour darkened by 100.
  HPEN pen = ::CreatePen(PS_SOLID, 1, DarkenColor(100, ::GetSysColor(COLOR_HIGHLIGHT)));
  // The old brush and pen go back into the DC before the new ones are deleted, because a GDI
  // object must not be deleted while it is selected.
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(pen);
  ::DeleteObject(brush);

  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
  if (caption && ::lstrcmpiW(caption, L"...") == 0) {
    // The dots sit 3 pixels below the middle, 2 pixels apart: a 20 by 16 rectangle at the origin
    // gets pixels at x 8, 10 and 12 on row 11.
    const int y = rect.top + height / 2 + 3;
    for (int x : {width / 2 - 2, width / 2, width / 2 + 2}) ::SetPixel(dc, rect.left + x, y, ink);
    return;
  }
  RECT text = rect;
  text.left += 1;
  // The font is selected only when one is given, and only then restored below.
  HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
  ::SetTextColor(dc, ink);
  ::SetBkColor(dc, fill);
  ::SetBkMode(dc, OPAQUE);
  ::DrawTextW(dc, caption ? caption : L"", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (oldFont) ::SelectObject(dc, oldFont);
}
