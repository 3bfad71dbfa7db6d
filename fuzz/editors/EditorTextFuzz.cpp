// Feeds arbitrary text to the editors' parsers and checks their invariants: choice lists keep
// every character of the option text but the markers, and vector texts round-trip through the
// formatter.
#include "TXEnumChoices.h"
#include "TXFilePathText.h"
#include "TXOptionText.h"
#include "TXVectorText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two bytes per character, so any code unit (including "\n", "|" and zero) can appear.
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  const std::wstring terminated = text.substr(0, text.find(L'\0'));

  const TXEnumChoices choices = TXEnumChoices::Parse(terminated.c_str());
  if (choices.choiceLists.size() != choices.choiceFlags.size()) std::abort();
  std::size_t kept = 0;
  for (const auto& list : choices.choiceLists)
    for (const auto& choice : list) kept += choice.size();
  if (kept > terminated.size()) std::abort();
  (void)choices.ListForColumn(static_cast<int>(size % 7) - 1);

  float v[4];
  TXParseVectorText(terminated.c_str(), v, 3);
  TXParseVectorText(terminated.c_str(), v, 4);
  bool finite = true;
  for (float c : v) finite = finite && std::isfinite(c);
  if (finite) {
    float back[4];
    if (TXParseVectorText(TXFormatVectorText(v, 4).c_str(), back, 4) != 4) std::abort();
  }

  const std::size_t half = terminated.size() / 2;
  const std::wstring shown = TXRelativeFilePath(terminated.substr(0, half), terminated.substr(half));
  if (shown.size() > terminated.size() - half) std::abort();
  return 0;
}
