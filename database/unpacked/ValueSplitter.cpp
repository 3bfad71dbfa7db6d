#include "ValueSplitter.h"

#include <cerrno>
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

// The integer a C "atoi" would read, kept within int32 instead of overflowing.
int32_t ReadInteger(std::string_view piece) {
  const int64_t value = ParseInteger(piece, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// A double as a float; magnitudes beyond the float range become infinities rather than undefined.
float NarrowToFloat(double value) {
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return static_cast<float>(value);
}

}  // namespace

int VectorComponents(uint8_t type) {
  switch (type) {
    case eDatabaseValueType_Vector2: return 2;
    case eDatabaseValueType_Vector3: return 3;
    case eDatabaseValueType_Vector4: return 4;
    default: return 0;
  }
}

ValueSpace MeasureValues(uint8_t type, std::string_view text) {
  ValueSpace space;
  switch (type) {
    case eDatabaseValueType_Bool:
    case eDatabaseValueType_Float:
    case eDatabaseValueType_Int32:
    case eDatabaseValueType_String:
    case eDatabaseValueType_Vector2:
    case eDatabaseValueType_Vector3:
    case eDatabaseValueType_Vector4:
      break;
    default:
      return space;  // no text form
  }
  ForEachPiece(text, [&](std::string_view piece) {
    ++space.values;
    if (type == eDatabaseValueType_String) {
      space.dataBytes += piece.size() + 1;
    } else {
      space.dataBytes += sizeof(float) * VectorComponents(type);
    }
  });
  return space;
}

uint32_t ParseBool(std::string_view piece) { return ReadInteger(piece) != 0 ? 1u : 0u; }

uint32_t ParseInt32(std::string_view piece) { return static_cast<uint32_t>(ReadInteger(piece)); }

int64_t ParseInteger(std::string_view text, int base) {
  const CPieceText terminated(text);
  return std::strtoll(terminated.c_str(), nullptr, base);
}

uint32_t ParseFloatBits(std::string_view piece, double* asRead) {
  const CPieceText text(piece);
  const double read = std::strtod(text.c_str(), nullptr);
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
    char* next = nullptr;
    const double value = std::strtod(cursor, &next);
    if (next == cursor) return;
    out[i] = NarrowToFloat(value);
    if (i + 1 < count) {
      if (*next != ',') return;
      cursor = next + 1;
    }
  }
}

}  // namespace tabulon::unpacked
