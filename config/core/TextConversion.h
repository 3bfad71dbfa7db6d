// Conversions between the model's wide text and the 8-bit text of settings files and adapter
// names. Windows uses the system ANSI code page; the native build uses UTF-8, which also has
// characters needing more than one byte.
#pragma once

#include <string>

// The whole text, however many bytes each character needs.
std::string WideToAnsi(const std::wstring& text);
std::wstring AnsiToWide(const std::string& text);
