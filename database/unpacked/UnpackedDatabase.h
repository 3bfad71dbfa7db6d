// The unpacked database under construction: entries in insertion order, each with its path, type,
// labels, comment, value limit, range and values. Tools fill it through the unpacked creator and
// write it as a commented text file plus a binary schema.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One value of an entry. Scalars (types 1, 2, 3) live in word (a bool in its low byte, a float as
// its bits); strings in text; vectors in the first 2, 3 or 4 components.
struct UnpackedValue {
  uint32_t word = 0;
  float vector[4] = {0, 0, 0, 0};
  std::string text;
};

struct UnpackedEntry {
  std::string path;
  int32_t type = 0;
  std::string firstLabel;
  std::string secondLabel;
  std::string comment;
  uint8_t commented = 0;
  int32_t valueLimit = -1;  // -1: any number of values
  uint32_t rangeMinimum = 0;
  uint32_t rangeMaximum = 0xFFFFFFFFu;
  std::vector<UnpackedValue> values;

  // True when a value of this type may be appended now: matching type and the limit not reached.
  bool Accepts(int32_t valueType) const {
    if (type != valueType) return false;
    return valueLimit < 0 || values.size() < static_cast<size_t>(valueLimit);
  }
};

struct UnpackedDatabase {
  std::vector<std::unique_ptr<UnpackedEntry>> entries;
};

namespace tabulon::unpacked {

// Paths that could never be read back from the text are refused: empty ones, ones holding "=" or
// a line break (the reader splits the line at the first "=" and at line ends), and ones starting
// with ";" (the reader takes such a line for a comment).
bool IsWritablePath(const std::string& path);

// Strings holding ";" or a line break would come back as several values or break the text into
// lines of its own, so they cannot be stored as values. A null string stands for the empty one.
bool IsWritableString(const char* text);

}  // namespace tabulon::unpacked
