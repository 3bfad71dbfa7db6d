/*
 * Reads the seven switches from stored tokens and writes back only those that differ from their
 * defaults. A switch that is off leaves no line, so it reads back as off.
 */
#include "OptionSwitches.h"

void COptionSwitches::ApplyStoredOptions(SettingsTokenList& tokens) {
  RestoreDefaults = TakeFlag(tokens, "RestoreDefaults", false);
  DisableSound = TakeFlag(tokens, "DisableSound", false);
  // A missing MusicEnable counts as true and gives DisableMusic 0; a stored false gives 1.
  DisableMusic = !TakeFlag(tokens, "MusicEnable", true);
  DisableJoystick = TakeFlag(tokens, "DisableJoystick", false);
  DisableMovies = TakeFlag(tokens, "DisableMovies", false);
  DisableSoundFilters = TakeFlag(tokens, "DisableSoundFilters", false);
  DisableHardwareSound = TakeFlag(tokens, "DisableHardwareSound", false);
}

std::string COptionSwitches::BuildOptionsSettingsText() const {
  std::string text;
  if (RestoreDefaults) text += "\"RestoreDefaults\" \"1\"\n";
  if (DisableSound) text += "\"DisableSound\" \"1\"\n";
  if (DisableMusic) text += "\"MusicEnable\" \"0\"\n";
  if (DisableJoystick) text += "\"DisableJoystick\" \"1\"\n";
  if (DisableMovies) text += "\"DisableMovies\" \"1\"\n";
  if (DisableSoundFilters) text += "\"DisableSoundFilters\" \"1\"\n";
  if (DisableHardwareSound) text += "\"DisableHardwareSound\" \"1\"\n";
  return text;
}
