#include "LineHandler.h"

#include <cstring>
#include <new>
#include <string_view>

#include "ByteScan.h"
#include "LineParser.h"

namespace tabulon::unpacked {

static_assert(kLineBufferSize <= 0x10000, "a value text must fit SchemaEntry's 16-bit length");

std::string_view CValueArena::Keep(std::string_view text) {
  if (text.empty()) return std::string_view("", 0);  // never a null pointer, even before any block
  if (text.size() > m_left) {
    std::unique_ptr<char[]> block(new (std::nothrow) char[kBlockBytes]);
    m_blocks.push_back(std::move(block));  // may throw; the block is freed then
    m_cursor = m_blocks.back().get();
    m_left = m_cursor != nullptr ? kBlockBytes : 0;
    if (text.size() > m_left) {
      m_failed = true;
      return std::string_view();
    }
  }
  char* copy = m_cursor;
  CopyBytes(copy, text.data(), text.size());
  m_cursor += text.size();
  m_left -= text.size();
  return std::string_view(copy, text.size());
}

namespace {

// Adds the value text the entry is about to be given to the layout.
void AddToLayout(LineHandlerState& state, const SchemaEntry& entry, std::string_view text, bool onePiece) {
  ImageLayout& layout = state.layout;
  if (entry.valueLine != 0) {
    layout.RemoveValues(entry.type, entry.ValueText());
  } else if (state.lastNew == nullptr || &entry > state.lastNew) {
    // What the entries since the last new attribute open; the first attribute opens both.
    uint8_t opens = SchemaEntry::kOpensCategory | SchemaEntry::kOpensRecord;
    if (state.lastNew != nullptr) {
      opens = 0;
      for (const SchemaEntry* e = state.lastNew + 1; e <= &entry; ++e) opens |= e->opens;
    }
    layout.AddAttribute(state.schema->Parts(entry), (opens & SchemaEntry::kOpensCategory) != 0, opens != 0);
    state.lastNew = &entry;
  } else {
    state.layoutHolds = false;
    return;
  }
  layout.AddValues(entry.type, text, onePiece);
}

}  // namespace

void HandleLine(const char* line, size_t length, void* user) {
  auto& state = *static_cast<LineHandlerState*>(user);
  const std::string_view text(line, length);
  const char* at = FindByte(line, line + length, '=');
  const size_t equals = at == line + length ? std::string_view::npos : static_cast<size_t>(at - line);
  // Without "=", the whole line is both the name and the value text.
  const std::string_view name = equals == std::string_view::npos ? text : text.substr(0, equals);
  const std::string_view values = equals == std::string_view::npos ? text : text.substr(equals + 1);

  SchemaEntry* entry = state.schema->Find(name, state.previous);
  if (entry == nullptr) {
    ++state.unknownLines;
    return;
  }
  // Measured in the line itself: the fresh copy's bytes may still be on their way to memory.
  const char* const valuesEnd = values.data() + values.size();
  const bool onePiece = FindByte(values.data(), valuesEnd, ';') == valuesEnd;
  if (state.layoutHolds) AddToLayout(state, *entry, values, onePiece);
  entry->valueIsOnePiece = onePiece;
  entry->SetValueText(state.values->Keep(values));
  entry->valueLine = ++state.storedLines;
  state.previous = entry;
}

}  // namespace tabulon::unpacked
