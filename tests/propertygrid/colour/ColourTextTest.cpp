// Text forms of palette colours and of the colour-vector property: exact texts, the byte
// arithmetic and its round trips, on both targets.
#include "PaletteColorText.h"
#include "ColorVector4Text.h"

#include <gtest/gtest.h>

namespace {

// Both options set at once.
const uint32_t kBoth = TXPG_COLOR_NOALPHA | TXPG_COLOR_SHOWASBYTE;

TEST(PaletteColorText, FormatsEachByteInAFieldOfThree) {
  EXPECT_EQ(FormatPaletteColor(kPaletteOpaqueWhite), L"255, 255, 255, 255");
  // Each component is right-aligned in a field of three, with the lowest byte of the word printed
  // first. 0x00C80A00 reads as 0, 10, 200, 0.
  EXPECT_EQ(FormatPaletteColor(0x00C80A00u), L"  0,  10, 200,   0");
}

TEST(PaletteColorText, ComponentsNotReadStayAt255) {
  // The first number fills the lowest byte. A missing alpha stays 255, and text that is not a
  // number leaves everything at 255. Only "7" is read from "7; 8". The last case expects each
  // number's low eight bits: 256 gives 0x00, while -1 and 511 give 0xFF.
  struct Case { const wchar_t* text; uint32_t color; } cases[] = {
      {L"10, 20, 30", 0xFF1E140Au},
      {L"10, 20, 30, 40", 0x281E140Au},
      {L"  1,   2,   3,   0", 0x00030201u},
      {L"1,2,3,4", 0x04030201u},
      {L"", kPaletteOpaqueWhite},
      {L"red", kPaletteOpaqueWhite},
      {L"7; 8", 0xFFFFFF07u},
      {L"256, -1, 511, 255", 0xFFFFFF00u},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePaletteColor(c.text), c.color) << c.text;
  EXPECT_EQ(ParsePaletteColor(nullptr), kPaletteOpaqueWhite);
}

TEST(PaletteColorText, KeysAreNumberedWithTwoDigits) {
  // Indices are zero-padded to two digits after "Color".
  EXPECT_EQ(PaletteColorKey(0), L"Color00");
  EXPECT_EQ(PaletteColorKey(5), L"Color05");
  EXPECT_EQ(PaletteColorKey(23), L"Color23");
}

TEST(ColorVector4Text, FormsFollowTheOptions) {
  struct Case { uint32_t options; const wchar_t* text; } cases[] = {
      {0, L"1.000000, 0.500000, 0.000000, 1.000000"},
      {TXPG_COLOR_SHOWASBYTE, L"255, 127, 0, 255"},
      {TXPG_COLOR_NOALPHA, L"1.000000, 0.500000, 0.000000"},
      {kBoth, L"255, 127, 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatColorVector4(1.0f, 0.5f, 0.0f, 1.0f, c.options), c.text) << c.options;
  }
}

TEST(ColorVector4Text, FormattingClampsButTheBytesOfTheValueDoNot) {
  // Formatting clamps to [0, 1]. The byte text truncates unclamped products: 1.5*255 = 382.5 gives
  // 382, -0.25*255 = -63.75 gives -63, and 0.5*255 gives 127. The swatch clamps to red 255, green
  // 0, blue 127 in 0x00BBGGRR order.
  const float value[4] = {1.5f, -0.25f, 0.5f, 2.0f};
  EXPECT_EQ(FormatColorVector4(value[0], value[1], value[2], value[3], 0),
            L"1.000000, 0.000000, 0.500000, 1.000000");
  EXPECT_EQ(FormatColorVector4AsBytes(value), L"382, -63, 127");
  EXPECT_EQ(ColorVector4SwatchRGB(value), 0x007F00FFu);
}

// Every byte from 0 to 255 must survive parsing and formatting unchanged, with and without alpha.
// Green runs opposite to the others, so mixed values are covered.
TEST(ColorVector4Text, EveryByteTypedIsShownAgainAsTheSameByte) {
  for (uint32_t options : {TXPG_COLOR_SHOWASBYTE, kBoth}) {
    for (int b = 0; b <= 255; ++b) {
      std::wstring typed = std::to_wstring(b) + L", " + std::to_wstring(255 - b) + L", " +
                           std::to_wstring(b) + L", " + std::to_wstring(b);
      float parsed[4];
      ParseColorVector4(typed.c_str(), options, parsed);
      std::wstring shown = FormatColorVector4(parsed[0], parsed[1], parsed[2], parsed[3], options);
      std::wstring expected = std::to_wstring(b) + L", " + std::to_wstring(255 - b) + L", " +
                              std::to_wstring(b);
      if (!(options & TXPG_COLOR_NOALPHA)) expected += L", " + std::to_wstring(b);
      ASSERT_EQ(shown, expected) << "byte " << b;
    }
  }
}

// Missing components become 0. A missing alpha becomes 1.0 only under noalpha, and other alphas
// stay as parsed. NaN maps to 0, inf to 1 and -inf to 0.
TEST(ColorVector4Text, ParsingScalesClampsAndFillsAlpha) {
  struct Case {
    const wchar_t* text;
    uint32_t options;
    float red, green, blue, alpha;
  } cases[] = {
      {L"300, -5, 0, 255", TXPG_COLOR_SHOWASBYTE, 1.0f, 0.0f, 0.0f, 1.0f},
      {L"10, 20, 30", kBoth, 10 * kColorByteToUnit, 20 * kColorByteToUnit, 30 * kColorByteToUnit, 1.0f},
      {L"0.25, 0.5", 0, 0.25f, 0.5f, 0.0f, 0.0f},
      {L"0.25, 0.5", TXPG_COLOR_NOALPHA, 0.25f, 0.5f, 0.0f, 1.0f},
      {L"1.5,-2,0.125,0.75", 0, 1.0f, 0.0f, 0.125f, 0.75f},
      {L"nothing", 0, 0.0f, 0.0f, 0.0f, 0.0f},
      {L"nan, inf, -inf, 0.5", 0, 0.0f, 1.0f, 0.0f, 0.5f},
      {L"", kBoth, 0.0f, 0.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    // The output is pre-filled with 9, so each case also proves that all four components are
    // written.
    float out[4] = {9, 9, 9, 9};
    ParseColorVector4(c.text, c.options, out);
    EXPECT_EQ(out[0], c.red) << c.text;
    EXPECT_EQ(out[1], c.green) << c.text;
    EXPECT_EQ(out[2], c.blue) << c.text;
    EXPECT_EQ(out[3], c.alpha) << c.text;
  }
}

TEST(ColorVector4Text, OptionsAreWholeElementsWithoutRegardToCase) {
  // Options are split only on ';' and compared case-insensitively. Surrounding spaces or a comma
  // make an element unrecognised.
  struct Case { const wchar_t* text; uint32_t options; } cases[] = {
      {L"noalpha;showasbyte", kBoth},
      {L"NoAlpha", TXPG_COLOR_NOALPHA},
      {L";SHOWASBYTE;", TXPG_COLOR_SHOWASBYTE},
      {L"noalpha ; showasbyte", 0},
      {L"noalpha,showasbyte", 0},
      {L"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorVector4OptionsFromText(c.text), c.options) << c.text;
}

TEST(ColorVector4Text, ColorWordRoundTripsThroughTheComponents) {
  for (uint32_t b = 0; b <= 255; ++b) {
    // Alpha and red follow b and green is its complement. The third byte is derived differently so
    // the four bytes are not all equal.
    const uint32_t color = b | (255 - b) << 8 | (b ^ 0x5A) << 16 | b << 24;
    float v[4];
    ColorWordToColorVector4(color, v);
    ASSERT_EQ(ColorVector4ToColorWord(v), color) << std::hex << color;
  }
}

}  // namespace
