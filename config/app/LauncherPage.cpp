/*
 * Pages come from a dialog template without the Help flag; captions are looked up in the string
 * database by key.
 */
#include "LauncherPage.h"

CLauncherPage::CLauncherPage(UINT templateId, const CStringDatabase* database)
    : CPropertyPage(templateId), m_database(database) {
  m_psp.dwFlags &= ~PSP_HASHELP;
}

void CLauncherPage::SetCaption(int controlId, const char* key) {
  HWND control = GetDlgItem(controlId);
  if (!control) return;
  CTextHolder text(m_database, key);
  ::SetWindowTextW(control, text.Text());
}
