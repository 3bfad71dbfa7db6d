// Per-channel colour arithmetic on COLORREF words (red bits 0-7, green 8-15, blue 16-23).
// The result always has a zero top byte.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <windows.h>

// Moves each channel towards 255: c + (255 - c) * amount / 255, rounded.
TXPG_API COLORREF LightenColor(int amount, COLORREF colour);
// Moves each channel towards 0: c * (255 - amount) / 255, rounded.
TXPG_API COLORREF DarkenColor(int amount, COLORREF colour);
