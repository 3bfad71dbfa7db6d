#include "TXVectorText.h"

#include <cstdio>
#include <cwchar>
#include <vector>

std::wstring TXFormatVectorText(const float* components, int count) {
  std::wstring text;
  for (int i = 0; i < count; ++i) {
    // "%f" of a float can exceed any small fixed buffer (3.4e38 has 39 integer digits).
    const double value = components[i];
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::vector<char> digits(static_cast<size_t>(length > 0 ? length : 0) + 1);
    std::snprintf(digits.data(), digits.size(), "%f", value);
    if (i > 0) text += L", ";
    text.append(digits.begin(), digits.begin() + (length > 0 ? length : 0));
  }
  return text;
}

int TXParseVectorText(const wchar_t* text, float* components, int count) {
  for (int i = 0; i < count; ++i) components[i] = 0.0f;
  if (!text) return 0;
  int read = 0;
  if (count == 3)
    read = std::swscanf(text, L"%f, %f, %f", &components[0], &components[1], &components[2]);
  else if (count == 4)
    read = std::swscanf(text, L"%f, %f, %f, %f", &components[0], &components[1], &components[2], &components[3]);
  // EOF (an empty or all-blank text) means nothing was read.
  return read < 0 ? 0 : read;
}
