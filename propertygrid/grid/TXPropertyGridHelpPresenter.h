// The grid's hook to the HTML help pane. The pane's own code registers one presenter with a
// static registration object; without one, help updates do nothing and the grid still works.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <framework/Framework.h>

class CTXPropertyGrid;

struct TXPropertyGridHelpPresenter {
  // At grid construction: load the help template (with the status font filled in) into `text`.
  // False leaves the template empty.
  bool (*loadTemplate)(CString& text);
  // After AttachHTMLHelp stored the pane (grid.GetHTMLHelp(), may be null = detached).
  void (*attach)(CTXPropertyGrid& grid);
  // The grid received TXPG_NAVIGATETOBLANK.
  void (*navigateToBlank)(CTXPropertyGrid& grid);
  // Show a name and help text in the attached pane (only called when a pane is attached).
  void (*show)(CTXPropertyGrid& grid, const wchar_t* name, const wchar_t* help);
};

// The registered presenter, or null.
TXPG_API const TXPropertyGridHelpPresenter* TXGetHelpPresenter();
TXPG_API void TXSetHelpPresenter(const TXPropertyGridHelpPresenter* presenter);

struct TXPropertyGridHelpPresenterRegistration {
  explicit TXPropertyGridHelpPresenterRegistration(const TXPropertyGridHelpPresenter* presenter) {
    TXSetHelpPresenter(presenter);
  }
};
