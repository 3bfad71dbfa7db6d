// The small owner-drawn buttons of the editors ("..." to browse or pick, "!" to execute): a
// framed rectangle on the button face, tinted while pressed or focused. A "..." caption is drawn
// as three dots near the bottom, any other caption as centred text.
//
// Use: a BS_OWNERDRAW button of a framework dialog, bound with SubclassDlgItem; the dialog's
// WM_DRAWITEM reaches the button through reflection.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <framework/Framework.h>

class TXPG_API CTXPropertyGridBrowseButton : public CButton {
 public:
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Draws a button of `caption` into `dc` over `rect`; `tinted` for pressed or focused.
  static void Paint(HDC dc, const RECT& rect, const wchar_t* caption, bool tinted, HFONT font);
  // The fill colour of a tinted button (also the drop button's pressed colour).
  static COLORREF TintColour();
};
