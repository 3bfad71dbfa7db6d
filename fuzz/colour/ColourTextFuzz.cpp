// Any text read from a palette file, the profile or a colour-vector edit is parsed without
// fault, and what the parsers produce formats back to a text that parses to the same value.
#include "ColorVector4Text.h"
#include "PaletteColorText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  for (size_t i = 0; i < size; ++i) text.push_back(static_cast<wchar_t>(data[i]));

  const uint32_t color = ParsePaletteColor(text.c_str());
  if (ParsePaletteColor(FormatPaletteColor(color).c_str()) != color) std::abort();

  for (uint32_t options = 0; options < 4; ++options) {
    float value[4];
    ParseColorVector4(text.c_str(), options, value);
    for (float component : value) {
      if (!(component >= 0.0f && component <= 1.0f)) std::abort();
    }
    const std::wstring shown = FormatColorVector4(value[0], value[1], value[2], value[3], options);
    float again[4];
    ParseColorVector4(shown.c_str(), options, again);
    if (options & TXPG_COLOR_SHOWASBYTE) {
      // Bytes survive their own text exactly.
      if (FormatColorVector4(again[0], again[1], again[2], again[3], options) != shown) std::abort();
    }
    FormatColorVector4AsBytes(value);
    ColorVector4SwatchRGB(value);
  }
  return 0;
}
