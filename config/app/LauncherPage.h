// Base of the launcher's property pages: a page from a dialog template without a Help button,
// whose captions come from the string database.
#pragma once

#include "StringDatabase.h"
#include "framework/Framework.h"

class CLauncherPage : public CPropertyPage {
 public:
  CLauncherPage(UINT templateId, const CStringDatabase* database);

 protected:
  // Gives the control `controlId`, when the page has it, the database's text for `key`.
  void SetCaption(int controlId, const char* key);

  const CStringDatabase* m_database;
};
