/*
 * Redirects the edit's list navigation keys, Enter and wheel messages to its parent editor before
 * default edit handling.
 */
#include "properties/CTXPropertyGridDropEdit.h"

#include "properties/TXEditorMessages.h"

LRESULT CTXPropertyGridDropEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_UP || wParam == VK_DOWN) {
        ::SendMessageW(GetParent(), TXPG_DROPEDIT_KEY, wParam, lParam);
        // Returning 0 keeps the edit from also moving its caret for these keys.
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == VK_RETURN && ::SendMessageW(GetParent(), TXPG_DROPEDIT_KEY, VK_RETURN, lParam) != 0) return 0;
      break;
    case WM_MOUSEWHEEL:
      ::SendMessageW(GetParent(), TXPG_DROPEDIT_WHEEL, wParam, lParam);
      break;
    case WM_ENABLE:
      // Repaints so the field's look follows the new enabled state.
      Invalidate();
      break;
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
