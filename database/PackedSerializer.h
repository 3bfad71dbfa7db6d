// Turns a creator database into the packed form: a file on a caller's stream, or an image in memory.
#pragma once

#include "Tabulon.h"

namespace tabulon {

// Sorts the database and writes it as a packed file. False when the stream is not good (nothing
// written) or an attribute has an unknown type (the stream keeps what was written).
bool WritePackedDatabase(CreatorDatabase* database, IDatabaseOutStream* stream);

// Sorts the database and builds the image that writing and loading it under `name` would give;
// unreferenced. Null for an unknown attribute type or when memory is short.
DatabaseNode* BuildPackedImage(CreatorDatabase* database, const char* name);

}  // namespace tabulon
