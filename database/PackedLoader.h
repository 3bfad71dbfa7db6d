// Loads a packed database file from a caller's stream into one image block.
#pragma once

#include "PackedImage.h"

namespace tabulon {

// Reads the header, the data block and the tree from the stream's current position. Returns the
// unreferenced image (freed with FreeDatabaseImage) or null when a read fails, the header is not
// a version-3 packed header, the image would exceed maxBlockBytes, memory is short or the file
// breaks the format. Nothing stays allocated on failure. The name is copied into the image.
DatabaseNode* LoadPackedImage(const char* name, IDatabaseInStream* stream,
                              uint64_t maxBlockBytes = kDefaultMaxImageBytes);

}  // namespace tabulon
