// Builds the database image of an unpacked database from its schema entries that received values.
//
// Layout of the one block: the DatabaseNode, the category array, the record array (each
// category's records a contiguous run), the attribute array, the value slots, then the data area:
// vector floats first (so they stay aligned), then names and strings with their NULs.
//
// A path splits at its last two "/": the attribute is the text after the last one, the record the
// text between the two, the category everything before (it may hold "/" itself). Missing parts are
// the whole path: "a/b" is category "a/b", record "a", attribute "b"; "a" is "a", "a", "a".
//
// Siblings are ordered by the case-insensitive name order lookups use (names equal under it by
// their bytes, so each name's entries stay together), so every lookup finds every name.
//
// Schema records of one path merge into one attribute: the last record's type and range, the
// value text of the last line. Numbers outside the range are counted and stored as given.
#pragma once

#include <string_view>

#include "DatabaseImage.h"
#include "SchemaMap.h"

namespace tabulon::unpacked {

// The name every unpacked database carries; not copied into the block.
extern const char kUnpackedDatabaseName[];

struct PathParts {
  std::string_view category;
  std::string_view record;
  std::string_view attribute;
};
PathParts SplitPath(std::string_view path);

// Case-insensitive name order on views (ASCII letters folded, then unsigned bytes, a prefix first).
int CompareFolded(std::string_view a, std::string_view b);

struct BuildStats {
  uint32_t attributes = 0;
  uint32_t outOfRange = 0;  // attributes whose number lies outside the schema's range
};

// The image, unreferenced, or null when memory runs short.
DatabaseNode* BuildUnpackedImage(const CSchemaMap& schema, BuildStats* stats = nullptr);

}  // namespace tabulon::unpacked
