// The second page of the launcher: seven switches written to the settings file for the game,
// and a command-line edit box that the template keeps hidden.
#pragma once

#include <string>

#include "OptionSwitches.h"
#include "LauncherPage.h"
#include "resource.h"

class CPropertyPage_Options : public CLauncherPage {
 public:
  explicit CPropertyPage_Options(const CStringDatabase* database);

  BOOL OnInitDialog() override;

  // Runs when the sheet opens, usually before this page has a window: the check boxes get the
  // values through the data exchange when the page is first shown.
  void ApplyStoredOptions(SettingsTokenList& tokens) { m_switches.ApplyStoredOptions(tokens); }
  std::string BuildOptionsSettingsText() const { return m_switches.BuildOptionsSettingsText(); }
  const COptionSwitches& Switches() const { return m_switches; }

  FW_BEGIN_MESSAGE_MAP(CLauncherPage)
    FW_ON_BN_CLICKED(IDC_DISABLE_SOUND, OnChanged)
    FW_ON_BN_CLICKED(IDC_DISABLE_MUSIC, OnChanged)
    FW_ON_BN_CLICKED(IDC_DISABLE_JOYSTICKS, OnChanged)
    FW_ON_BN_CLICKED(IDC_DISABLE_MOVIES, OnChanged)
    FW_ON_BN_CLICKED(IDC_DISABLE_SOUND_FILTERS, OnChanged)
    FW_ON_BN_CLICKED(IDC_DISABLE_HARDWARE_SOUND, OnChanged)
    FW_ON_BN_CLICKED(IDC_RESTORE_DEFAULTS, OnChanged)
    FW_ON_EN_CHANGE(IDC_COMMAND_LINE, OnChanged)
  FW_END_MESSAGE_MAP()

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnChanged();

  CButton m_disableHardwareSound;
  CButton m_disableJoysticks;
  CButton m_disableMovies;
  CButton m_disableMusic;
  CButton m_disableSound;
  CButton m_disableSoundFilters;
  CButton m_restoreDefaults;
  CEdit m_commandLineEdit;
  CStatic m_groupCommandLine;
  CStatic m_groupFlags;
  COptionSwitches m_switches;
  CString m_commandLine;
  bool m_initialising = false;  // the data exchange filling the edit box is not a user change
};
