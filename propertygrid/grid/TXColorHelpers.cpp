/*
 * Lightens or darkens each channel of a COLORREF with a 64-bit rounding multiply-divide.
 */
#include "grid/TXColorHelpers.h"

namespace {

// Rounding a * b / c in 64 bits, as the platform's MulDiv does for non-negative operands.
int RoundedMulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  // Adding c / 2 rounds halves up for non-negative values: 100 * 150 / 255 = 58.8 gives 59.
  return static_cast<int>((product + c / 2) / c);
}

// Amount 150 on channel 100 gives 100 + round(155 * 150 / 255) = 100 + 91 = 191.
int Lighten(int amount, int channel) { return channel + RoundedMulDiv(255 - channel, amount, 255); }
// Amount 100 on channel 200 gives round(200 * 155 / 255) = 122.
int Darken(int amount, int channel) { return RoundedMulDiv(channel, 255 - amount, 255); }

}  // namespace

COLORREF LightenColor(int amount, COLORREF colour) {
  return RGB(Lighten(amount, GetRValue(colour)), Lighten(amount, GetGValue(colour)),
             Lighten(amount, GetBValue(colour)));
}

COLORREF DarkenColor(int amount, COLORREF colour) {
  return RGB(Darken(amount, GetRValue(colour)), Darken(amount, GetGValue(colour)),
             Darken(amount, GetBValue(colour)));
}
