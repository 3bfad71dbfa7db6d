// The launcher's only top-level window: the Display and Options pages, Apply that writes the
// settings file, and OK that writes it and starts the game.
#pragma once

#include <string>

#include "PropertyPage_Display.h"
#include "PropertyPage_Options.h"
#include "SettingsTokens.h"
#include "StringDatabase.h"
#include "framework/Framework.h"

class CPropertySheet_ConfigApp : public CPropertySheet {
 public:
  CPropertySheet_ConfigApp(const wchar_t* caption, const CStringDatabase* database);
  ~CPropertySheet_ConfigApp() override;

  BOOL OnInitDialog() override;

  // The complete new settings text: Options block, Display block, carried-over pairs.
  std::string BuildSettingsText() const;
  // Writes the settings file; on failure shows the error box and returns false.
  bool SaveSettingsFile();

  FW_BEGIN_MESSAGE_MAP(CPropertySheet)
    FW_ON_COMMAND(ID_APPLY_NOW, OnButtonApply)
    FW_ON_COMMAND(IDOK, OnButtonOK)
  FW_END_MESSAGE_MAP()

 private:
  void OnButtonApply();
  void OnButtonOK();
  // The active page's values taken from its controls, then the control's own Apply processing.
  // False when there is nothing to apply or the page refused its values.
  bool ApplyActivePage();
  void LaunchGame();
  void SetControlTexts();
  void SetButtonText(int id, const char* key);
  void ShowError(const char* key);

  CPropertyPage_Display m_displayPage;
  CPropertyPage_Options m_optionsPage;
  const CStringDatabase* m_database;
  SettingsTokenList m_tokens;
};
