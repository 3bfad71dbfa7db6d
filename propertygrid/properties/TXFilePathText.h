#pragma once
// How a File cell shows its path: relative to the grid's base path when the path lies inside it.
//
// The base path with "/" turned into "\" and a "\" appended (unless it ends with one) is the
// prefix; when the path, upper-cased and with "/" turned into "\", starts with the upper-cased
// prefix, the path is shown without those first characters (keeping its own letter case and
// separators). An empty base path or an empty path shows the path unchanged.

#include <string>

std::wstring TXRelativeFilePath(const std::wstring& basePath, const std::wstring& path);
