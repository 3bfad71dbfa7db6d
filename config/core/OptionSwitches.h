// The seven on/off switches of the Options page and their lines in the settings file. The page
// keeps DisableMusic while the file stores its opposite, "MusicEnable".
#pragma once

#include <string>

#include "SettingsTokens.h"

struct COptionSwitches {
  // Each 0 or 1; the page's check boxes exchange their state with these.
  int DisableHardwareSound = 0;
  int DisableJoystick = 0;
  int DisableMovies = 0;
  int DisableMusic = 0;
  int DisableSound = 0;
  int DisableSoundFilters = 0;
  int RestoreDefaults = 0;

  // Takes the seven keys from the stored tokens (first occurrences only).
  void ApplyStoredOptions(SettingsTokenList& tokens);
  // One line for every switch that is on, in the file's fixed order.
  std::string BuildOptionsSettingsText() const;
};
