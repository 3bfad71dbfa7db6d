#include "LineHandler.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace tabulon::unpacked {

bool IsWithinRange(uint8_t type, std::string_view text, uint32_t minimum, uint32_t maximum) {
  if (type != eDatabaseValueType_Float && type != eDatabaseValueType_Int32) return true;
  const std::string terminated(text);
  if (type == eDatabaseValueType_Float) {
    float low, high;
    std::memcpy(&low, &minimum, sizeof low);
    std::memcpy(&high, &maximum, sizeof high);
    const double value = std::strtod(terminated.c_str(), nullptr);
    return value >= low && value <= high;
  }
  const long long value = std::strtoll(terminated.c_str(), nullptr, 0);
  return value >= static_cast<int32_t>(minimum) && value <= static_cast<int32_t>(maximum);
}

void HandleLine(const char* line, size_t length, void* user) {
  auto& state = *static_cast<LineHandlerState*>(user);
  const std::string_view text(line, length);
  const size_t equals = text.find('=');
  // Without "=", the whole line is both the name and the value text.
  const std::string_view name = equals == std::string_view::npos ? text : text.substr(0, equals);
  const std::string_view values = equals == std::string_view::npos ? text : text.substr(equals + 1);

  SchemaEntry* entry = state.schema->Find(name);
  if (entry == nullptr) {
    ++state.unknownLines;
    return;
  }
  if (!IsWithinRange(entry->type, values, entry->rangeMinimum, entry->rangeMaximum)) ++state.outOfRangeLines;
  entry->valueText.assign(values.data(), values.size());
  entry->hasValue = true;
  ++state.storedLines;
}

}  // namespace tabulon::unpacked
