#include "UnpackedLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "LineHandler.h"
#include "LineParser.h"
#include "SchemaMap.h"
#include "UnpackedImageBuilder.h"

namespace tabulon::unpacked {
namespace {

// Room in front of each piece for the unfinished line carried over from the previous one: at
// most one ";" (further leading ones are dropped, they are not counted), the longest line and a CR.
constexpr size_t kCarryBytes = 1 + kLineBufferSize + 1;

// Reads the text's whole length a piece at a time and hands its lines to the handler. False on a
// failed read, an over-long line or a length that cannot be had.
bool ParseText(IDatabaseInStream* text, size_t pieceBytes, LineHandlerState& state) {
  const int64_t total = text->GetLength();
  if (total < 0 || static_cast<uint64_t>(total) > UINT32_MAX) return false;
  uint64_t left = static_cast<uint64_t>(total);
  const size_t piece = static_cast<size_t>(std::min<uint64_t>(left, std::max<size_t>(pieceBytes, 1)));
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCarryBytes + piece]);
  if (!buffer) return false;

  size_t carried = 0;
  for (;;) {
    const size_t now = static_cast<size_t>(std::min<uint64_t>(left, piece));
    if (now > 0 && text->Read(buffer.get() + carried, static_cast<uint32_t>(now)) != 0) return false;
    left -= now;
    const bool final = left == 0;
    const size_t filled = carried + now;
    size_t rest = 0;
    if (!ParseLineChunk(buffer.get(), filled, final, &rest, HandleLine, &state)) return false;
    if (final) return true;

    // Carry the unfinished line to the front; of its leading semicolons one is enough.
    const char* line = buffer.get() + rest;
    size_t length = filled - rest;
    while (length > 1 && line[0] == ';' && line[1] == ';') {
      ++line;
      --length;
    }
    std::memmove(buffer.get(), line, length);
    carried = length;
  }
}

}  // namespace

DatabaseNode* LoadUnpacked(IDatabaseInStream* text, IDatabaseInStream* schema, UnpackedLoadReport* report,
                           size_t textPieceBytes, size_t schemaPieceBytes) {
  if (text == nullptr || schema == nullptr) return nullptr;
  CSchemaMap schemaMap;
  if (!schemaMap.Read(schema, schemaPieceBytes != 0 ? schemaPieceBytes : CSchemaMap::kReadPieceBytes)) return nullptr;

  CValueArena values;
  LineHandlerState state(&schemaMap, &values);
  if (!ParseText(text, textPieceBytes, state) || values.Failed()) return nullptr;

  // The schema's value texts live in the arena, which lives until here.
  BuildStats stats;
  DatabaseNode* database = BuildUnpackedImage(schemaMap, state.layoutHolds ? &state.layout : nullptr, &stats);
  if (report != nullptr) {
    report->schemaRecords = schemaMap.Size();
    report->storedLines = state.storedLines;
    report->unknownLines = state.unknownLines;
    report->attributes = stats.attributes;
    report->outOfRangeAttributes = stats.outOfRange;
  }
  return database;
}

}  // namespace tabulon::unpacked
