/*
 * Splits a path into category, record and attribute views of the same bytes, and orders sibling
 * names folded first and by bytes second. SplitPath starts every part as the whole path and
 * narrows only those that the slashes it finds mark out.
 */
#include "PathOrder.h"

#include <algorithm>

namespace tabulon::unpacked {
PathParts SplitPath(std::string_view path) {
  PathParts parts{path, path, path};
  const size_t last = path.rfind('/');
  if (last == std::string_view::npos) return parts;
  parts.attribute = path.substr(last + 1);
  // With the last slash at 0, rfind from last - 1 would wrap to npos and find that same slash
  // again; so "/x" gives record "" and attribute "x".
  const size_t secondLast = last == 0 ? std::string_view::npos : path.rfind('/', last - 1);
  if (secondLast == std::string_view::npos) {
    parts.record = path.substr(0, last);
    return parts;
  }
  parts.category = path.substr(0, secondLast);
  parts.record = path.substr(secondLast + 1, last - secondLast - 1);
  return parts;
}

int CompareFolded(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = FoldLetter(static_cast<unsigned char>(a[i]));
    const unsigned char y = FoldLetter(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareSiblings(std::string_view a, std::string_view b) {
  return CompareSiblingsAt(a, b, CommonPrefix(a.data(), b.data(), std::min(a.size(), b.size())));
}

}  // namespace tabulon::unpacked
