/*
 * Converts colour vectors of four floats between their text forms, byte values and packed colour
 * words. The option text from the property sets two bits, alpha hidden and byte display, which
 * select one of four printf and scanf patterns. Every float-to-byte step goes through
 * ColorComponentToByte, and most paths clamp to 0..1 first.
 */
#include "ColorVector4Text.h"

#include "TXOptionText.h"

#include <cstdio>
#include <cwchar>

uint32_t ColorVector4OptionsFromText(const std::wstring& optionText) {
  uint32_t options = 0;
  for (const std::wstring& element : TXSplitText(optionText, L";")) {
    // For example, "noalpha;SHOWASBYTE" sets both bits and gives 3. An element repeated, or an
    // element that is not recognised, adds nothing.
    if (TXEqualsIgnoreCase(element, L"noalpha")) options |= TXPG_COLOR_NOALPHA;
    if (TXEqualsIgnoreCase(element, L"showasbyte")) options |= TXPG_COLOR_SHOWASBYTE;
  }
  return options;
}

int ColorComponentToByte(float component) {
  // A volatile store forces the product to float precision even where the compiler would
  // keep it in an 80-bit register.
  volatile float scaled = component * 255.0f;
  float product = scaled;
  // Out-of-range products (NaN, huge values) would make the conversion undefined.
  if (!(product > -2147483520.0f && product < 2147483520.0f)) return product > 0 ? 2147483647 : -2147483647 - 1;
  // Truncates toward zero. For example, 0.5 becomes 127.5 and then 127.
  return static_cast<int>(product);
}

float ClampColorComponent(float component) {
  // For example, 1.2 becomes 1 and -0.3 becomes 0.
  if (component > 1.0f) return 1.0f;
  // Also catches NaN (a typed "nan"), which would otherwise pass every comparison.
  if (!(component >= 0.0f)) return 0.0f;
  return component;
}

std::wstring FormatColorVector4(float red, float green, float blue, float alpha,
                                uint32_t options) {
  const float c[4] = {ClampColorComponent(red), ClampColorComponent(green),
                      ClampColorComponent(blue), ClampColorComponent(alpha)};
  const bool noAlpha = (options & TXPG_COLOR_NOALPHA) != 0;
  char buffer[256];
  if (options & TXPG_COLOR_SHOWASBYTE) {
    // The components are already clamped, so each byte lies in 0..255. For example, 1.0 gives 255.
    const int b[4] = {ColorComponentToByte(c[0]), ColorComponentToByte(c[1]),
                      ColorComponentToByte(c[2]), ColorComponentToByte(c[3])};
    if (noAlpha)
      std::snprintf(buffer, sizeof buffer, "%d, %d, %d", b[0], b[1], b[2]);
    else
      std::snprintf(buffer, sizeof buffer, "%d, %d, %d, %d", b[0], b[1], b[2], b[3]);
  } else if (noAlpha) {
    std::snprintf(buffer, sizeof buffer, "%f, %f, %f", double(c[0]), double(c[1]), double(c[2]));
  } else {
    std::snprintf(buffer, sizeof buffer, "%f, %f, %f, %f", double(c[0]), double(c[1]),
                  double(c[2]), double(c[3]));
  }
  return TXWiden(buffer);
}

int ParseColorVector4(const wchar_t* text, uint32_t options, float out[4]) {
  // Zeroed first, so components the scan does not reach stay 0.
  for (int i = 0; i < 4; ++i) out[i] = 0.0f;
  const bool noAlpha = (options & TXPG_COLOR_NOALPHA) != 0;
  int read = 0;
  if (text) {
    if (options & TXPG_COLOR_SHOWASBYTE) {
      int b[4] = {0, 0, 0, 0};
      read = noAlpha ? std::swscanf(text, L"%d, %d, %d", &b[0], &b[1], &b[2])
                     : std::swscanf(text, L"%d, %d, %d, %d", &b[0], &b[1], &b[2], &b[3]);
      // swscanf returns EOF, a negative value, when input ends before any conversion, as with
      // empty text.
      if (read < 0) read = 0;
      // Only the components actually read are scaled. For example, "255, 128, 0" gives 255 * k, a
      // little over 1, then about 0.50196, then 0. The clamp below brings the first back to 1.
      for (int i = 0; i < read; ++i) out[i] = static_cast<float>(b[i]) * kColorByteToUnit;
    } else {
      read = noAlpha ? std::swscanf(text, L"%f, %f, %f", &out[0], &out[1], &out[2])
                     : std::swscanf(text, L"%f, %f, %f, %f", &out[0], &out[1], &out[2], &out[3]);
      if (read < 0) read = 0;
    }
  }
  // In the three-component pattern, any fourth number in the text is not read. Alpha is always 1
  // here.
  if (noAlpha) out[3] = 1.0f;
  // Clamping also covers out-of-range bytes. For example, 300 scales to about 1.18 and becomes 1,
  // and -5 becomes 0.
  for (int i = 0; i < 4; ++i) out[i] = ClampColorComponent(out[i]);
  return read;
}

std::wstring FormatColorVector4AsBytes(const float value[4]) {
  char buffer[64];
  // Unclamped, so a component of 1.5 prints as 382.
  std::snprintf(buffer, sizeof buffer, "%d, %d, %d", ColorComponentToByte(value[0]),
                ColorComponentToByte(value[1]), ColorComponentToByte(value[2]));
  return TXWiden(buffer);
}

uint32_t ColorVector4ToColorWord(const float value[4]) {
  uint32_t word = 0;
  for (int i = 0; i < 4; ++i) {
    // Red lands in bits 0-7 and alpha in bits 24-31. For example, {1, 0, 0, 1} gives 0xFF0000FF.
    word |= static_cast<uint32_t>(ColorComponentToByte(ClampColorComponent(value[i]))) << (8 * i);
  }
  return word;
}

void ColorWordToColorVector4(uint32_t color, float out[4]) {
  for (int i = 0; i < 4; ++i) {
    // Each byte is scaled by kColorByteToUnit. For example, 0x80 gives about 0.50196.
    out[i] = static_cast<float>((color >> (8 * i)) & 0xFF) * kColorByteToUnit;
  }
}

uint32_t ColorVector4SwatchRGB(const float value[4]) {
  uint32_t rgb = 0;
  for (int i = 0; i < 3; ++i) {
    // Only red, green and blue are packed, with red lowest. For example, {1, 0.5, 0, any} gives
    // 0x00007FFF, since 0.5 * 255 truncates to 127 (0x7F).
    rgb |= static_cast<uint32_t>(ColorComponentToByte(ClampColorComponent(value[i]))) << (8 * i);
  }
  return rgb;
}
