// Loads an unpacked database (text stream + schema stream) into an ordinary database image.
#pragma once

#include <cstddef>

#include "Tabulon.h"

namespace tabulon::unpacked {

// What a load met on the way; for tools and tests.
struct UnpackedLoadReport {
  size_t schemaRecords = 0;
  size_t storedLines = 0;         // lines whose path the schema knows (a later one replaces an earlier)
  size_t unknownLines = 0;        // lines whose path the schema does not know
  size_t attributes = 0;          // paths that received a value
  size_t outOfRangeAttributes = 0;  // of those, numbers outside the schema's range (stored as given)
};

// Bytes of text read and parsed at a time: a piece that stays well within the second-level
// cache next to what the lines are handed to.
constexpr size_t kTextPieceBytes = 1 << 18;

// Reads the schema from its stream's position to its length, then the text, its whole length
// (the text stream must stand at its start), each a piece at a time. Returns the image,
// unreferenced, or null when a read fails, a schema record is cut short, a text line is too long
// or memory runs short. The schema's piece size defaults to CSchemaMap::kReadPieceBytes (0).
DatabaseNode* LoadUnpacked(IDatabaseInStream* text, IDatabaseInStream* schema, UnpackedLoadReport* report = nullptr,
                           size_t textPieceBytes = kTextPieceBytes, size_t schemaPieceBytes = 0);

}  // namespace tabulon::unpacked
