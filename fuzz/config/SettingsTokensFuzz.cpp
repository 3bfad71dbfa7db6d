// Feeds arbitrary bytes to the settings token reader and the takers, and checks that a save of
// what was read reads back to the same carried-over tokens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "InstallSettings.h"
#include "OptionSwitches.h"
#include "SettingsText.h"
#include "SettingsTokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // stops at a zero byte, as the file reader does
  SettingsTokenList tokens = TokenizeSettingsText(text.c_str());
  for (const std::string& token : tokens)
    if (token.find('\0') != std::string::npos) std::abort();

  COptionSwitches options;
  options.ApplyStoredOptions(tokens);
  TakeString(tokens, "DeviceName", "");
  TakeInt(tokens, "ScreenWidth", 0);

  // Carried-over pairs survive a save: tokens without quotes or backslashes read back unchanged.
  bool plain = true;
  for (const std::string& token : tokens)
    if (token.find_first_of("\"\\") != std::string::npos) plain = false;
  if (plain) {
    const std::string saved = ComposeSettingsText("", "", tokens);
    SettingsTokenList again = TokenizeSettingsText(saved.c_str());
    SettingsTokenList expected(tokens.begin(), tokens.begin() + (tokens.size() & ~size_t(1)));
    if (again != expected) std::abort();
  }

  CInstallSettings install;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (install.ApplyLine(text.substr(start, std::min<size_t>(end - start + 1, 511)).c_str())) break;
    start = end + 1;
  }
  if (install.width.size() > 63 || install.height.size() > 63 || install.bitDepth.size() > 63) std::abort();
  return 0;
}
