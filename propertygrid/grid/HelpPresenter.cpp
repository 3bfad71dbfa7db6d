/*
 * Implements the grid's help presenter. It loads the HTML template with the status font filled in,
 * and puts either the bare template or a filled page into the attached pane once the pane's
 * browser exists. kRegistration stores the presenter table during static initialisation, so the
 * grid finds it without calling into this file.
 */
#include "grid/HelpPresenter.h"

#include "grid/CTXPropertyGrid.h"
#include "grid/CTXPropertyGridHtmlCtrl.h"
#include "grid/HelpPage.h"
#include "grid/TXPropertyGridHelpPresenter.h"
#include "grid/TXPropertyGridModule.h"
#include "resources/HelpResourceIds.h"

#include <string>

bool LoadHTMLTemplate(unsigned id, CString& text) {
  std::wstring resource;
  if (!vorn::LoadHtmlResourceText(TXPropertyGridModule(), id, resource)) return false;
  // The explicit length makes the copy take the whole resource, byte-order mark included, instead
  // of stopping at an embedded zero.
  text = CString(resource.data(), static_cast<int>(resource.size()));
  return true;
}

void ReplaceUserValues(CString& text) {
  text.Replace(vorn::kHelpStatusFontPlaceholder, vorn::StatusFontStyleText().c_str());
}

namespace {

bool LoadTemplate(CString& text) {
  if (!LoadHTMLTemplate(IDR_TXPG_HELP_TEMPLATE, text)) return false;
  ReplaceUserValues(text);
  return true;
}

// Puts the bare template (name and help placeholders still in it) into a ready pane.
bool ShowBareTemplate(CTXPropertyGrid& grid) {
  CTXPropertyGridHtmlCtrl* pane = grid.GetHTMLHelp();
  if (!pane || !pane->GetBrowser()) return false;
  pane->LoadHTMLText(grid.GetHelpTemplate());
  return true;
}

void Attach(CTXPropertyGrid& grid) {
  if (!grid.GetHTMLHelp()) return;
  // A browser still starting gets one more chance once the messages queued so far are handled.
  if (!ShowBareTemplate(grid) && grid.GetSafeHwnd()) grid.PostMessage(TXPG_NAVIGATETOBLANK);
}

void NavigateToBlank(CTXPropertyGrid& grid) { ShowBareTemplate(grid); }

void Show(CTXPropertyGrid& grid, const wchar_t* name, const wchar_t* help) {
  CTXPropertyGridHtmlCtrl* pane = grid.GetHTMLHelp();
  if (!pane || !pane->GetBrowser()) return;
  // The name and help placeholders are filled in a copy of the template; null texts become empty.
  const std::wstring page = vorn::MakeHelpPage(grid.GetHelpTemplate().Str(), name, help);
  pane->LoadHTMLText(page.c_str());
}

const TXPropertyGridHelpPresenter kPresenter = {&LoadTemplate, &Attach, &NavigateToBlank, &Show};
// Constructing this object during static initialisation calls TXSetHelpPresenter.
const TXPropertyGridHelpPresenterRegistration kRegistration(&kPresenter);

}  // namespace
