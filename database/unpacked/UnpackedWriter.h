// Writes an unpacked database as its text file and its schema file.
#pragma once

#include "UnpackedDatabase.h"

namespace tabulon::unpacked {

// Writes every entry, in insertion order, to both files (created or truncated). False when a file
// cannot be opened, a write or close fails, or an entry's value line is too long for the reader;
// in the last case nothing is opened or written.
bool WriteUnpackedFiles(const UnpackedDatabase& database, const char* textFile, const char* schemaFile);

}  // namespace tabulon::unpacked
