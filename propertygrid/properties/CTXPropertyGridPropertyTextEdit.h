// The edit control of the one-line value dialogs. It leaves the cursor and the right button to
// the default window procedure (no framework context handling).
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <framework/Framework.h>

class TXPG_API CTXPropertyGridPropertyTextEdit : public CEdit {
protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
