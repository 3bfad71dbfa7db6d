#pragma once
// Text form of float vectors: "%f, %f, %f" (three components) or "%f, %f, %f, %f" (four).
//
// Formatting widens each component to double, so every number shows six decimals. Parsing sets
// every component to 0 and then scans with the same form: "%f" skips leading white space, the
// ", " matches one comma followed by any white space (also none), and the scan stops at the
// first mismatch, leaving the components it did not reach at 0.

#include <string>

std::wstring TXFormatVectorText(const float* components, int count);

// Returns the number of components read. `count` is 3 or 4.
int TXParseVectorText(const wchar_t* text, float* components, int count);
