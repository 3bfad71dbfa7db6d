#pragma once
// Text forms of the colour-vector property: four floats (red, green, blue, alpha, each meant
// to lie in 0..1) shown as floats or as bytes, with or without alpha. Portable, so that the
// host tests check the exact texts and the byte arithmetic on both targets.

#include <cstdint>
#include <string>

// Option bits of the colour-vector property.
constexpr uint32_t TXPG_COLOR_NOALPHA = 0x1;     // "noalpha": alpha hidden and forced to 1
constexpr uint32_t TXPG_COLOR_SHOWASBYTE = 0x2;  // "showasbyte": 0..255 instead of 0..1

// Factor from a byte to a component, the float nearest 1/255 as the stored values used it.
constexpr float kColorByteToUnit = 0.003921569f;

// The option text split at every ';': elements "noalpha" and "showasbyte", compared without
// regard to case and without trimming, set their bits; anything else is ignored.
uint32_t ColorVector4OptionsFromText(const std::wstring& optionText);

// byte(c) = c * 255 truncated toward zero, with the product rounded to float first so that
// both targets (x87 and SSE) give the same byte. No clamping: 1.5 gives 382.
int ColorComponentToByte(float component);

float ClampColorComponent(float component);

// The text of the table of forms; each component clamped to 0..1 first.
std::wstring FormatColorVector4(float red, float green, float blue, float alpha,
                                uint32_t options);

// All four components start at 0; the text is scanned with the form of `options`; bytes are
// scaled by kColorByteToUnit; without alpha the alpha becomes 1; everything is clamped.
// Returns the number of components read.
int ParseColorVector4(const wchar_t* text, uint32_t options, float out[4]);

// "%d, %d, %d" of the unclamped bytes of red, green and blue (alpha and options ignored).
std::wstring FormatColorVector4AsBytes(const float value[4]);

// Colour word (red in bits 0-7 .. alpha in 24-31) of clamped components, and back.
uint32_t ColorVector4ToColorWord(const float value[4]);
void ColorWordToColorVector4(uint32_t color, float out[4]);

// 0x00BBGGRR swatch colour: clamped red, green and blue; alpha is not shown.
uint32_t ColorVector4SwatchRGB(const float value[4]);
