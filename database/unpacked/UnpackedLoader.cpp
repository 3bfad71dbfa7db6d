#include "UnpackedLoader.h"

#include <cstdint>
#include <memory>
#include <new>

#include "LineHandler.h"
#include "LineParser.h"
#include "SchemaMap.h"
#include "UnpackedImageBuilder.h"

namespace tabulon::unpacked {
namespace {

// The whole text stream in one read; false on a failed read or a length that cannot be had.
bool ReadWholeText(IDatabaseInStream* text, std::unique_ptr<char[]>& buffer, size_t& length) {
  const int64_t total = text->GetLength();
  if (total < 0 || static_cast<uint64_t>(total) > UINT32_MAX) return false;
  length = static_cast<size_t>(total);
  if (length == 0) return true;
  buffer.reset(new (std::nothrow) char[length]);
  if (!buffer) return false;
  return text->Read(buffer.get(), static_cast<uint32_t>(length)) == 0;
}

}  // namespace

DatabaseNode* LoadUnpacked(IDatabaseInStream* text, IDatabaseInStream* schema, UnpackedLoadReport* report) {
  if (text == nullptr || schema == nullptr) return nullptr;
  CSchemaMap schemaMap;
  if (!schemaMap.Read(schema)) return nullptr;

  std::unique_ptr<char[]> buffer;
  size_t length = 0;
  if (!ReadWholeText(text, buffer, length)) return nullptr;

  LineHandlerState state;
  state.schema = &schemaMap;
  if (!ParseLines(buffer.get(), length, HandleLine, &state)) return nullptr;

  // The schema's value texts point into the text buffer, which lives until here.
  BuildStats stats;
  DatabaseNode* database = BuildUnpackedImage(schemaMap, &stats);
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
