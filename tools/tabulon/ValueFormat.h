// Readable text of database values, types and paths, as the tool prints them.
#pragma once

#include <cstdint>
#include <string>

#include "Tabulon.h"

namespace tabulon::tool {

// "Bool", "Float", ... "Empty"; "Type<n>" for a code outside 1..10.
std::string TypeName(uint32_t type);

// Value number index of the attribute, by its type:
//   bool true/false, float shortest exact text (%.9g), int32 decimal, strings as they are
//   (quoted and escaped when quoteStrings), wide strings as UTF-8, vectors "x, y[, z[, w]]",
//   links "Category/Record" or "null", empty values "(empty)".
std::string FormatValue(IDatabaseMgr* mgr, AttributeNode* attribute, uint32_t index, bool quoteStrings);

// "Category/Record" of a record.
std::string RecordPath(IDatabaseMgr* mgr, RecordNode* record);

// Splits "category/record/attribute" at its last two "/" (the category may hold "/").
// False when there are fewer than two.
bool SplitAttributePath(const std::string& path, std::string& category, std::string& record, std::string& attribute);

}  // namespace tabulon::tool
