/*
 * Binds the seven check boxes to the switch flags and the hidden edit box to m_commandLine through
 * the data exchange, sets captions from the string database, and marks the page modified on any
 * click or edit after its first fill.
 */
#include "PropertyPage_Options.h"

CPropertyPage_Options::CPropertyPage_Options(const CStringDatabase* database)
    : CLauncherPage(IDD_OPTIONS, database) {}

void CPropertyPage_Options::DoDataExchange(CDataExchange* dx) {
  CLauncherPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_DISABLE_HARDWARE_SOUND, m_disableHardwareSound);
  DDX_Control(dx, IDC_DISABLE_JOYSTICKS, m_disableJoysticks);
  DDX_Control(dx, IDC_DISABLE_MOVIES, m_disableMovies);
  DDX_Control(dx, IDC_DISABLE_MUSIC, m_disableMusic);
  DDX_Control(dx, IDC_DISABLE_SOUND, m_disableSound);
  DDX_Control(dx, IDC_DISABLE_SOUND_FILTERS, m_disableSoundFilters);
  DDX_Control(dx, IDC_RESTORE_DEFAULTS, m_restoreDefaults);
  DDX_Control(dx, IDC_COMMAND_LINE, m_commandLineEdit);
  DDX_Control(dx, IDC_GROUP_COMMAND_LINE, m_groupCommandLine);
  DDX_Control(dx, IDC_GROUP_FLAGS, m_groupFlags);
  // Each flag goes to its box when the data exchange fills the page and back into m_switches when
  // it saves.
  DDX_Check(dx, IDC_DISABLE_HARDWARE_SOUND, m_switches.DisableHardwareSound);
  DDX_Check(dx, IDC_DISABLE_JOYSTICKS, m_switches.DisableJoystick);
  DDX_Check(dx, IDC_DISABLE_MOVIES, m_switches.DisableMovies);
  DDX_Check(dx, IDC_DISABLE_MUSIC, m_switches.DisableMusic);
  DDX_Check(dx, IDC_DISABLE_SOUND, m_switches.DisableSound);
  DDX_Check(dx, IDC_DISABLE_SOUND_FILTERS, m_switches.DisableSoundFilters);
  DDX_Check(dx, IDC_RESTORE_DEFAULTS, m_switches.RestoreDefaults);
  // The command line is exchanged apart from m_switches.
  DDX_Text(dx, IDC_COMMAND_LINE, m_commandLine);
}

BOOL CPropertyPage_Options::OnInitDialog() {
  // The base OnInitDialog runs the data exchange, whose edit-box fill sends EN_CHANGE; OnChanged
  // ignores it while this flag is set.
  m_initialising = true;
  CLauncherPage::OnInitDialog();
  m_initialising = false;

  SetCaption(IDC_GROUP_FLAGS, "StaticCommandLineFlags");
  SetCaption(IDC_GROUP_COMMAND_LINE, "StaticAdvancedCommandLine");
  SetCaption(IDC_DISABLE_SOUND, "CheckDisableSound");
  SetCaption(IDC_DISABLE_MUSIC, "CheckDisableMusic");
  SetCaption(IDC_DISABLE_JOYSTICKS, "CheckDisableJoysticks");
  SetCaption(IDC_DISABLE_MOVIES, "CheckDisableMovies");
  SetCaption(IDC_DISABLE_SOUND_FILTERS, "CheckDisableSoundFilters");
  SetCaption(IDC_DISABLE_HARDWARE_SOUND, "CheckDisableHardwareSound");
  SetCaption(IDC_RESTORE_DEFAULTS, "CheckRestoreDefaults");
  return FALSE;  // the dialog manager leaves the focus alone
}

void CPropertyPage_Options::OnChanged() {
  if (!m_initialising) SetModified(TRUE);  // every click counts, even back to the former state
}
