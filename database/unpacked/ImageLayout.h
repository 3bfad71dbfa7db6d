// What the image block of an unpacked database must hold, summed attribute by attribute. Inline:
// the line handler adds every value line as it reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PathOrder.h"
#include "ValueSplitter.h"

namespace tabulon::unpacked {

struct ImageLayout {
  size_t attributes = 0, categories = 0, records = 0, values = 0, vectorFloats = 0;
  size_t bytes = 0;  // names and strings with their NULs

  // An attribute and its name, and the category and record it opens (opening a category opens
  // a record too).
  void AddAttribute(const PathParts& parts, bool opensCategory, bool opensRecord) {
    ++attributes;
    bytes += parts.attribute.size() + 1;
    if (opensCategory) {
      ++categories;
      bytes += parts.category.size() + 1;
    }
    if (opensCategory || opensRecord) {
      ++records;
      bytes += parts.record.size() + 1;
    }
  }

  // The values a text gives an attribute of the type, and their data; RemoveValues takes back
  // what AddValues added for the same type and text. onePiece: the text is known to hold no ";".
  void AddValues(uint8_t type, std::string_view text, bool onePiece = false) {
    const ValueSpace space = onePiece ? MeasureOnePiece(type, text.size()) : MeasureValues(type, text);
    values += space.values;
    if (VectorComponents(type) > 0) {
      vectorFloats += space.dataBytes / sizeof(float);
    } else {
      bytes += space.dataBytes;
    }
  }
  void RemoveValues(uint8_t type, std::string_view text) {
    const ValueSpace space = MeasureValues(type, text);
    values -= space.values;
    if (VectorComponents(type) > 0) {
      vectorFloats -= space.dataBytes / sizeof(float);
    } else {
      bytes -= space.dataBytes;
    }
  }
};

}  // namespace tabulon::unpacked
