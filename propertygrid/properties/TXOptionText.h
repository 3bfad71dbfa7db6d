#pragma once
// Small text helpers of the portable text forms.
//
// Splitting rules for the option texts that property types take at creation.
//
// A text is cut at every character that belongs to the delimiter set. The stretches between
// delimiters become elements in order: an empty stretch between two adjacent delimiters is an
// element, and so is the stretch after the final delimiter (empty when the text ends with one).
// An empty text or an empty delimiter set gives no elements. Nothing is trimmed.
//
// Used by the Enum type ("\n" for lines, "|" for choices) and the colour vector type (";").

#include <string>
#include <vector>

std::vector<std::wstring> TXSplitText(const std::wstring& text, const std::wstring& delimiters);

// Equality with ASCII letters folded to lower case; option keywords are plain ASCII.
bool TXEqualsIgnoreCase(const std::wstring& a, const std::wstring& b);

// Each byte of `text` becomes the wide character of the same value; for the plain ASCII that
// printf-style formatting produces.
std::wstring TXWiden(const char* text);
