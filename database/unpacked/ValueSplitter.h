// Turns an unpacked value text into values of an attribute's type.
//
// The text is cut into ";"-terminated pieces (a missing final ";" is supplied, so an empty text is
// one empty piece and a trailing ";" adds no empty value). Each piece is one value:
//   bool: an integer, true when non-zero       float, int32: the number (unparsable reads as 0)
//   string: the piece itself                   vectors: "x,y[,z[,w]]"; components that do not parse are 0
// Wide strings, links and empty values have no text form: their pieces are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ByteScan.h"
#include "Tabulon.h"

namespace tabulon::unpacked {

// Values the text gives an attribute of the type, and the data bytes they need (strings with
// their NUL, vectors' floats).
struct ValueSpace {
  size_t values = 0;
  size_t dataBytes = 0;
};
inline ValueSpace MeasureValues(uint8_t type, std::string_view text);

// Calls f(piece) for every piece.
template <typename F>
void ForEachPiece(std::string_view text, F&& f) {
  const char* start = text.data();
  const char* const end = start + text.size();
  while (start < end) {
    const char* semicolon = FindByte(start, end, ';');
    f(std::string_view(start, static_cast<size_t>(semicolon - start)));
    if (semicolon == end) return;
    start = semicolon + 1;
  }
  if (text.empty()) f(text);
}

// Scalars as value words (bool 0 or 1, float bits, int32).
uint32_t ParseBool(std::string_view piece);
// asRead (optional) receives the number before it is narrowed to a float.
uint32_t ParseFloatBits(std::string_view piece, double* asRead = nullptr);
// asRead (optional) receives the decimal number before it is kept within int32.
uint32_t ParseInt32(std::string_view piece, int64_t* asRead = nullptr);
// The integer at the start of text in the base (0: decimal, 0x hexadecimal or leading-0 octal),
// 0 when none; kept within 64 bits.
int64_t ParseInteger(std::string_view text, int base);
// True when ParseInteger(text, 0) reads text as base 10 does: its digits do not start with "0".
bool ReadsAsDecimal(std::string_view text);
// Fills count floats from "a,b,..."; what does not parse stays 0.
void ParseVector(std::string_view piece, int count, float* out);

// Types whose values the text can hold (all but wide strings, links and empty values).
inline bool HasTextForm(uint8_t type) {
  return type >= eDatabaseValueType_Bool && type <= eDatabaseValueType_Vector4 && type != eDatabaseValueType_WideString;
}

// Components of a vector type (6, 7, 8), else 0.
inline int VectorComponents(uint8_t type) {
  return type >= eDatabaseValueType_Vector2 && type <= eDatabaseValueType_Vector4
             ? type - eDatabaseValueType_Vector2 + 2
             : 0;
}

// MeasureValues for a text of the length known to hold no ";".
inline ValueSpace MeasureOnePiece(uint8_t type, size_t length) {
  ValueSpace space;
  if (!HasTextForm(type)) return space;
  space.values = 1;
  space.dataBytes =
      type == eDatabaseValueType_String ? length + 1 : sizeof(float) * static_cast<size_t>(VectorComponents(type));
  return space;
}

// Inline: it is asked of every value line as it is read.
inline ValueSpace MeasureValues(uint8_t type, std::string_view text) {
  ValueSpace space;
  if (!HasTextForm(type)) return space;
  // Every ";" ends a piece, and text after the last one (or none at all) is one more; the data
  // are the pieces' characters with a NUL each, or their vectors' floats.
  const char* const end = text.data() + text.size();
  size_t semicolons = 0;
  for (const char* p = FindByte(text.data(), end, ';'); p != end; p = FindByte(p + 1, end, ';')) ++semicolons;
  space.values = semicolons + (text.empty() || end[-1] != ';' ? 1 : 0);
  if (type == eDatabaseValueType_String) {
    space.dataBytes = text.size() - semicolons + space.values;
  } else {
    space.dataBytes = sizeof(float) * static_cast<size_t>(VectorComponents(type)) * space.values;
  }
  return space;
}

}  // namespace tabulon::unpacked
