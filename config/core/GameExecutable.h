// Finding the game executables that the launcher offers as renderers.
#pragma once

#include <string>

// The number of files matching VORN.exe in directory (empty: the current directory). An overlong
// directory gives 0 rather than a truncated pattern.
int CountGameExecutables(const std::wstring& directory);
