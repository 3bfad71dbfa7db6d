#include "properties/CTXPropertyGridDropListBox.h"

#include "properties/TXEditorMessages.h"
#include "properties/TXThreadHookRegistry.h"

namespace {

bool IsListKey(WPARAM key) {
  switch (key) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

CTXPropertyGridDropListBox::~CTXPropertyGridDropListBox() {
  StopForwarding();
}

bool CTXPropertyGridDropListBox::SubclassList(UINT id, HWND dialog) {
  if (!SubclassDlgItem(id, dialog)) return false;
  m_forwarding = TXThreadHookRegistry::Instance().AddGetMessage(&ForwardKeys, this);
  ::GetCursorPos(&lastPoint);
  return true;
}

void CTXPropertyGridDropListBox::StopForwarding() {
  if (m_forwarding) TXThreadHookRegistry::Instance().RemoveGetMessage(&ForwardKeys, this);
  m_forwarding = false;
}

LRESULT CTXPropertyGridDropListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      return OnMouseMove(message, wParam, lParam);
    case WM_LBUTTONDOWN:
      return OnLButtonDown(message, wParam, lParam);
    case WM_MOUSEWHEEL:
      return OnMouseWheel(message, wParam, lParam);
    case WM_KEYDOWN:
      return OnKeyDown(message, wParam, lParam);
    case WM_GETDLGCODE:
      // Enter and Esc choose or cancel here; the dialog manager must not turn them into OK and
      // Cancel of the pop-up.
      return CListBox::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_DESTROY:
      StopForwarding();
      break;
    default:
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

bool CTXPropertyGridDropListBox::ForwardKeys(int, WPARAM removed, LPARAM message, void* context) {
  auto* self = static_cast<CTXPropertyGridDropListBox*>(context);
  const MSG* msg = reinterpret_cast<const MSG*>(message);
  // Act once per key press: only when the message leaves the queue, and never for a message
  // that is already on its way to the list box itself.
  if (removed != PM_REMOVE || msg->message != WM_KEYDOWN || !IsListKey(msg->wParam)) return false;
  if (!self->m_hWnd || msg->hwnd == self->m_hWnd) return false;
  ::SendMessageW(self->m_hWnd, WM_KEYDOWN, msg->wParam, msg->lParam);
  return false;
}

LRESULT CTXPropertyGridDropListBox::OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT client = FW_POINT_FROM_LPARAM(lParam);
  POINT screen = client;
  ClientToScreen(&screen);
  if (screen.x != lastPoint.x || screen.y != lastPoint.y) {
    bool outside = false;
    const int item = static_cast<int>(ItemFromPoint(client, outside));
    if (item < GetCount() && GetCurSel() != item) SetCurSel(item);
  }
  lastPoint = screen;
  return CListBox::WindowProc(message, wParam, lParam);
}

void CTXPropertyGridDropListBox::SelectFullyVisibleItemAt(POINT client) {
  bool outside = false;
  const int item = static_cast<int>(ItemFromPoint(client, outside));
  RECT itemRect = {}, clientRect = {};
  if (item >= GetCount() || GetItemRect(item, &itemRect) == LB_ERR) return;
  GetClientRect(&clientRect);
  // A last row cut by the bottom edge is not taken.
  if (itemRect.bottom <= clientRect.bottom) SetCurSel(item);
}

LRESULT CTXPropertyGridDropListBox::OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
  SelectFullyVisibleItemAt(FW_POINT_FROM_LPARAM(lParam));
  ::SendMessageW(GetParent(), TXPG_DROPLIST_DONE, 0, 0);
  // A choice closes (hides) the list and hands the focus back to the owner; the list box's own
  // click handling would take the focus and the mouse back into the hidden window.
  return IsWindowVisible() ? CListBox::WindowProc(message, wParam, lParam) : 0;
}

LRESULT CTXPropertyGridDropListBox::OnMouseWheel(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
  POINT cursor;
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  SelectFullyVisibleItemAt(cursor);
  return result;
}

LRESULT CTXPropertyGridDropListBox::OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_RETURN)
    ::SendMessageW(GetParent(), TXPG_DROPLIST_DONE, 0, 0);
  else if (wParam == VK_ESCAPE)
    ::SendMessageW(GetParent(), TXPG_DROPLIST_DONE, static_cast<WPARAM>(-1), 0);
  return IsWindowVisible() ? CListBox::WindowProc(message, wParam, lParam) : 0;
}
