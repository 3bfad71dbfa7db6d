// Reading the stored settings file into a list of tokens, and taking keys out of that list.
// The file is a sequence of whitespace-separated tokens, usually "key" "value" pairs; quotes
// group, backslashes are kept, and a backslash-escaped quote is dropped.
#pragma once

#include <string>
#include <vector>

// Ordered tokens of the stored file. Keys that a page takes are removed with their values;
// what remains is carried over into every save.
using SettingsTokenList = std::vector<std::string>;

// True for the bytes that separate tokens: space, tab, LF, VT, FF, CR. Bytes of 0x80 and above
// are ordinary characters.
bool IsSettingsWhitespace(char c);

// Scans one token starting at text (which must not be at whitespace or at the end) and appends
// its characters to token. Returns the position right after the token.
const char* ParseToken(const char* text, std::string& token);

// All tokens of a NUL-terminated text, in order.
SettingsTokenList TokenizeSettingsText(const char* text);

// The tokens of a file; empty when the file cannot be opened or read. A zero byte in the file
// ends the text.
SettingsTokenList ReadSettingsTokens(const char* path);

// Each taker finds the first token equal to key (value positions included). A following token is
// the value and both are removed; a key that is the last token is removed alone and the default
// returned; a missing key returns the default and leaves the list unchanged.
std::string TakeString(SettingsTokenList& list, const char* key, const std::string& defaultValue);
// The value converted like atoi: leading whitespace, optional sign, decimal digits; anything else
// gives 0. Values beyond the int range saturate.
int TakeInt(SettingsTokenList& list, const char* key, int defaultValue);
// Whether the value is exactly "1".
bool TakeFlag(SettingsTokenList& list, const char* key, bool defaultValue);

// The integer conversion of TakeInt, for other readers of settings text.
int SettingsTextToInt(const char* text);
