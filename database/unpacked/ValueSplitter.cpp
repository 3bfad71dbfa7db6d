#include "ValueSplitter.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Tabulon.h"

namespace tabulon::unpacked {
namespace {

// Pieces come from lines of at most 1023 characters; this holds one with its NUL.
class CPieceText {
 public:
  explicit CPieceText(std::string_view piece) {
    const size_t n = piece.size() < sizeof m_text - 1 ? piece.size() : sizeof m_text - 1;
    std::memcpy(m_text, piece.data(), n);
    m_text[n] = '\0';
  }
  const char* c_str() const { return m_text; }

 private:
  char m_text[1024];
};

// An integer kept within int32 instead of overflowing.
int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// The integer a C "atoi" would read, kept within int32.
int32_t ReadInteger(std::string_view piece) { return ClampToInt32(ParseInteger(piece, 10)); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// Plain digits with at most 18 of them ("-" allowed in front), as the decimal reading of text
// whose value is then exact in 64 bits; false for anything else (and *value is left alone).
bool ReadShortDecimal(std::string_view text, int64_t* value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  const char* const digits = p;
  int64_t magnitude = 0;
  while (p < end && IsDigit(*p) && p - digits < 18) magnitude = magnitude * 10 + (*p++ - '0');
  if (p == digits || (p < end && IsDigit(*p))) return false;
  *value = negative ? -magnitude : magnitude;
  return true;
}

// "digits.digits" with a short enough mantissa and fraction that the double it names is one exact
// division away (so correctly rounded, as the C library reads it), where doubles are computed in
// double precision; false for anything else (and *value is left alone).
bool ReadSimpleDecimal(const char* begin, const char* end, double* value) {
#if FLT_EVAL_METHOD == 0
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = begin;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  uint64_t mantissa = 0;
  int digits = 0;
  const char* const whole = p;
  for (; p < end && IsDigit(*p) && digits < 15; ++p, ++digits) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  if (p == whole || p == end || *p != '.') return false;  // an exponent, "0x", a long or bare number
  const char* const fraction = ++p;
  for (; p < end && IsDigit(*p) && digits < 15; ++p, ++digits) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  if (p == fraction || (p < end && (IsDigit(*p) || *p == 'e' || *p == 'E'))) return false;
  const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[p - fraction];  // below 10^15 < 2^53, both exact
  *value = negative ? -magnitude : magnitude;
  return true;
#else
  (void)begin;
  (void)end;
  (void)value;
  return false;
#endif
}

// The number a C "strtod" reads at the start of piece. Plain decimal numbers take a fast exact
// path; anything else (blanks, "+", hexadecimal, "inf", "nan") goes through the C library.
double ReadDouble(std::string_view piece) {
  const char* begin = piece.data();
  const char* end = begin + piece.size();
  double simple;
  if (ReadSimpleDecimal(begin, end, &simple)) return simple;
  const char* digits = begin < end && *begin == '-' ? begin + 1 : begin;
  if (digits < end && (IsDigit(*digits) || *digits == '.')) {
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    const bool hexadecimal = result.ptr < end && (*result.ptr == 'x' || *result.ptr == 'X');
    if (result.ec == std::errc() && !hexadecimal) return value;
  }
  const CPieceText text(piece);
  return std::strtod(text.c_str(), nullptr);
}

// A double as a float; magnitudes beyond the float range become infinities rather than undefined.
float NarrowToFloat(double value) {
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return static_cast<float>(value);
}

}  // namespace

uint32_t ParseBool(std::string_view piece) { return ReadInteger(piece) != 0 ? 1u : 0u; }

uint32_t ParseInt32(std::string_view piece, int64_t* asRead) {
  int64_t value;
  if (!ReadShortDecimal(piece, &value)) value = ParseInteger(piece, 10);
  if (asRead != nullptr) *asRead = value;
  return static_cast<uint32_t>(ClampToInt32(value));
}

bool ReadsAsDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  return i >= text.size() || text[i] != '0';
}

int64_t ParseInteger(std::string_view text, int base) {
  // As C "strtoll": leading blanks, a sign, then digits of the base; base 0 picks 16 for "0x",
  // 8 for a leading 0, else 10. Values beyond 64 bits saturate.
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (base == 0 || base == 16) {
    const bool hexPrefix = i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                           DigitValue(text[i + 2]) < 16;
    if (hexPrefix) {
      i += 2;
      base = 16;
    } else if (base == 0) {
      base = i < text.size() && text[i] == '0' ? 8 : 10;
    }
  }
  uint64_t magnitude = 0;
  bool overflow = false;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= base) break;
    // Wraps like the plain arithmetic would; an overflow saturates the result below anyway.
    uint64_t scaled;
    const bool over = __builtin_mul_overflow(magnitude, static_cast<uint64_t>(base), &scaled);
    overflow = __builtin_add_overflow(scaled, static_cast<uint64_t>(digit), &magnitude) || over || overflow;
  }
  if (negative) {
    if (overflow || magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return INT64_MIN;
    return magnitude == static_cast<uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
  }
  if (overflow || magnitude > static_cast<uint64_t>(INT64_MAX)) return INT64_MAX;
  return static_cast<int64_t>(magnitude);
}

uint32_t ParseFloatBits(std::string_view piece, double* asRead) {
  const double read = ReadDouble(piece);
  if (asRead != nullptr) *asRead = read;
  const float value = NarrowToFloat(read);
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void ParseVector(std::string_view piece, int count, float* out) {
  for (int i = 0; i < count; ++i) out[i] = 0.0f;
  const CPieceText text(piece);
  const char* cursor = text.c_str();
  // Each component is a number followed by "," (all but the last); reading stops at the first
  // component that does not parse, leaving it and the rest at 0.
  for (int i = 0; i < count; ++i) {
    const char* next = cursor;
    double value = 0;
    const char* digits = *cursor == '-' ? cursor + 1 : cursor;
    const auto fast = std::from_chars(cursor, cursor + std::strlen(cursor), value);
    if ((IsDigit(*digits) || *digits == '.') && fast.ec == std::errc() && *fast.ptr != 'x' && *fast.ptr != 'X') {
      next = fast.ptr;
    } else {
      char* slow = nullptr;
      value = std::strtod(cursor, &slow);
      next = slow;
    }
    if (next == cursor) return;
    out[i] = NarrowToFloat(value);
    if (i + 1 < count) {
      if (*next != ',') return;
      cursor = next + 1;
    }
  }
}

}  // namespace tabulon::unpacked
