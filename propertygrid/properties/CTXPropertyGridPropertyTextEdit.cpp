#include "properties/CTXPropertyGridPropertyTextEdit.h"

LRESULT CTXPropertyGridPropertyTextEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The edit's own cursor and context handling, untouched by any framework routing.
  if (message == WM_SETCURSOR || message == WM_RBUTTONDOWN)
    return DefWindowProc(message, wParam, lParam);
  return CEdit::WindowProc(message, wParam, lParam);
}
