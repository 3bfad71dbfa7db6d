// Loads a packed database file from a caller's stream into one image block.
#pragma once

#include "PackedImage.h"

namespace tabulon {

// Reads the header, the data block and the tree from the stream's current position. Returns the
// unreferenced image (freed with FreeDatabaseImage) or null when a read fails, the header is not
// a version-3 packed header, the image would exceed maxBlockBytes, memory is short or the file
// breaks the format. Nothing stays allocated on failure. The name is copied into the image.
// The tree is read in pieces of at most readChunkBytes (64 to kMaxReadChunkBytes; tests use
// small pieces so that records and attributes are cut at many places).
constexpr uint32_t kMaxReadChunkBytes = 16384;
DatabaseNode* LoadPackedImage(const char* name, IDatabaseInStream* stream,
                              uint64_t maxBlockBytes = kDefaultMaxImageBytes,
                              uint32_t readChunkBytes = kMaxReadChunkBytes);

}  // namespace tabulon
