// The list box inside the drop-down choice list: hot tracking, choosing by click or key, and
// keyboard forwarding while another window of the thread holds the focus.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <framework/Framework.h>

class TXPG_API CTXPropertyGridDropListBox : public CListBox {
 public:
  CTXPropertyGridDropListBox() = default;
  ~CTXPropertyGridDropListBox() override;

  // Takes over the list box control `id` of `dialog`, starts forwarding keys to it and records
  // the pointer position. False when the control is missing or this object is already bound.
  bool SubclassList(UINT id, HWND dialog);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static bool ForwardKeys(int code, WPARAM removed, LPARAM message, void* context);

  LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseWheel(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam);
  void StopForwarding();

  // Selects the item under a client point when that item is fully visible.
  void SelectFullyVisibleItemAt(POINT client);

  POINT lastPoint = {0, 0};
  bool m_forwarding = false;
};
