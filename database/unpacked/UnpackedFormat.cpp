#include "UnpackedFormat.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace tabulon::unpacked {
namespace {

// Longest piece a line of the writer may take, its CR LF included.
constexpr size_t kLongestPiece = 1023;

void AppendInt(int32_t value, std::string& out) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// "%f": six decimals, correctly rounded, as the C library prints a float promoted to double.
void AppendFloat(float value, std::string& out) {
  char digits[64];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 6);
  out.append(digits, result.ptr);
}

void AppendFloats(const float* values, int count, std::string& out) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    AppendFloat(values[i], out);
  }
}

int VectorSize(int32_t type) {
  switch (type) {
    case 6: return 2;
    case 7: return 3;
    case 8: return 4;
    default: return 0;
  }
}

// Ends a comment line that began at start, cut to the longest piece, always keeping its CR LF.
// (Comments and labels hold no line breaks: they became blanks when the entry was added.)
void EndCommentLine(size_t start, std::string& out) {
  if (out.size() - start > kLongestPiece - 2) out.resize(start + kLongestPiece - 2);
  out += "\r\n";
}

void AppendLimitText(int32_t limit, std::string& out) {
  if (limit == -1) {
    out += "Unlimited number of values";
  } else if (limit == 1) {
    out += "Single value";
  } else {
    AppendInt(limit, out);
    out += " values maximum";
  }
}

void AppendU32(uint32_t value, std::string& out) {
  const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                         static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
  out.append(bytes, 4);
}

// Most characters a value of the type can take, without formatting it.
size_t LongestValueText(int32_t type, const UnpackedValue& value) {
  constexpr size_t kLongestFloat = 48;  // "-340282346638528859811704183484516925440.000000"
  switch (type) {
    case 1: return 3;
    case 2: return kLongestFloat;
    case 3: return 11;
    case 4: return value.text.size();
    default: return VectorSize(type) * (kLongestFloat + 1);
  }
}

bool EndsWithEmptyText(const UnpackedEntry& entry) {
  return entry.type == 4 && entry.values.size() > 1 && entry.values.back().text.empty();
}

}  // namespace

std::string CommentText(const std::string& text) {
  std::string line = text;
  for (size_t at = line.find_first_of("\r\n"); at != std::string::npos; at = line.find_first_of("\r\n", at + 1)) {
    line[at] = ' ';
  }
  return line;
}

void AppendValueText(int32_t type, const UnpackedValue& value, std::string& out) {
  switch (type) {
    case 1: AppendInt(static_cast<int32_t>(value.word & 0xFF), out); break;
    case 2: {
      float f;
      std::memcpy(&f, &value.word, sizeof f);
      AppendFloat(f, out);
      break;
    }
    case 3: AppendInt(static_cast<int32_t>(value.word), out); break;
    case 4: out += value.text; break;
    default: AppendFloats(value.vector, VectorSize(type), out); break;
  }
}

bool ValueLineFits(const UnpackedEntry& entry) {
  const size_t separators = (entry.values.empty() ? 0 : entry.values.size() - 1) + (EndsWithEmptyText(entry) ? 1 : 0);
  size_t bound = entry.path.size() + 1 + separators;
  for (const UnpackedValue& value : entry.values) bound += LongestValueText(entry.type, value);
  if (bound <= kLongestLine) return true;
  // The cheap bound is exceeded; measure the real text.
  std::string line;
  line.reserve(bound);
  line += entry.path;
  line += '=';
  for (size_t i = 0; i < entry.values.size(); ++i) {
    if (i > 0) line += ';';
    AppendValueText(entry.type, entry.values[i], line);
  }
  if (EndsWithEmptyText(entry)) line += ';';
  return line.size() <= kLongestLine;
}

void AppendTextBlock(const UnpackedEntry& entry, std::string& out) {
  size_t start = out.size();
  out += "; ";
  out += entry.comment;
  EndCommentLine(start, out);

  start = out.size();
  out += "; ";
  out += entry.firstLabel;
  out += ' ';
  out += entry.secondLabel;
  out += " (";
  AppendLimitText(entry.valueLimit, out);
  out += ')';
  EndCommentLine(start, out);

  if (entry.commented) out += ';';
  out += entry.path;
  out += '=';
  for (size_t i = 0; i < entry.values.size(); ++i) {
    if (i > 0) out += ';';
    AppendValueText(entry.type, entry.values[i], out);
  }
  // A final ";" is read as a terminator, not as a separator before an empty value, so a list
  // ending in an empty string gets one more to keep that value.
  if (EndsWithEmptyText(entry)) out += ';';
  // Ended even when there are no values, so the next entry's comment never joins this line.
  out += "\r\n\r\n";
}

void AppendSchemaRecord(const UnpackedEntry& entry, std::string& out) {
  AppendU32(static_cast<uint32_t>(entry.path.size()), out);
  out += entry.path;
  out += static_cast<char>(entry.type & 0xFF);
  AppendU32(static_cast<uint32_t>(entry.valueLimit), out);
  AppendU32(entry.rangeMinimum, out);
  AppendU32(entry.rangeMaximum, out);
}

}  // namespace tabulon::unpacked
