// The edit field of the Enum editor. Page Up, Page Down, Up and Down are not handled by the
// edit itself but sent to the editor (TXPG_DROPEDIT_KEY, wParam = key, lParam = repeat count
// and key flags); so is the Enter character, which the edit swallows when the editor answers
// non-zero. Wheel messages are reported (TXPG_DROPEDIT_WHEEL) and then scrolled as usual.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <framework/Framework.h>

class TXPG_API CTXPropertyGridDropEdit : public CEdit {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
