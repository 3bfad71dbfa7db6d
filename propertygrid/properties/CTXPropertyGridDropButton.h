// The owner-drawn drop button of the Enum editor: a small down arrow on the button face, or on
// the light highlight tint while the button is pressed or the editor's list is open.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <framework/Framework.h>

class TXPG_API CTXPropertyGridDropButton : public CButton {
 public:
  // Asked while drawing: is the list of the button's editor open?
  using DroppedQuery = bool (*)(HWND editor);
  void SetDroppedQuery(DroppedQuery query) { m_droppedQuery = query; }

  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // Draws the button into `dc` over `rect`; `highlighted` selects the tint.
  static void Paint(HDC dc, const RECT& rect, bool highlighted);

 private:
  DroppedQuery m_droppedQuery = nullptr;
};
