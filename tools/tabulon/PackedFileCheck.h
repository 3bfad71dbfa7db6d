// Reads a packed file's structure on its own, to say why a file does not load.
#pragma once

#include <cstdint>
#include <string>

namespace tabulon::tool {

constexpr size_t kPackedHeaderSize = 28;

struct PackedHeaderFields {
  uint32_t magic = 0, version = 0, dataBlockSize = 0;
  uint32_t categories = 0, records = 0, attributes = 0, values = 0;
};

// False when the bytes are shorter than the header.
bool ReadPackedHeader(const std::string& bytes, PackedHeaderFields& header);

// "" for a well-formed packed file; otherwise one line saying what is wrong first.
std::string DiagnosePackedFile(const std::string& bytes);

}  // namespace tabulon::tool
