// Builds the database image of an unpacked database from its schema entries that received values.
//
// Layout of the one block: the DatabaseNode, the category array, the record array (each
// category's records a contiguous run), the attribute array, the value slots, then the data area:
// vector floats first (so they stay aligned), then names and strings with their NULs.
//
// Paths split, and siblings are ordered, as PathOrder.h describes.
//
// Schema records of one path merge into one attribute: the last record's type and range, the
// value text of the last line. Numbers outside the range are counted and stored as given.
#pragma once

#include <string_view>

#include "DatabaseImage.h"
#include "ImageLayout.h"
#include "PathOrder.h"
#include "SchemaMap.h"

namespace tabulon::unpacked {

// The name every unpacked database carries; not copied into the block.
extern const char kUnpackedDatabaseName[];

struct BuildStats {
  uint32_t attributes = 0;
  uint32_t outOfRange = 0;  // attributes whose number lies outside the schema's range
};

// The image, unreferenced, or null when memory runs short. linesLayout (optional) is the layout
// the stored lines gave, used when the schema is in sibling order instead of working it out again.
DatabaseNode* BuildUnpackedImage(const CSchemaMap& schema, const ImageLayout* linesLayout = nullptr,
                                 BuildStats* stats = nullptr);

}  // namespace tabulon::unpacked
