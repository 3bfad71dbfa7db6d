#include "UnpackedImageBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ValueSplitter.h"

namespace tabulon::unpacked {

const char kUnpackedDatabaseName[] = "Unpacked Database";

namespace {

struct Item {
  PathParts parts;
  const SchemaEntry* entry;
  ValueSpace space;
};

inline unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Folded order first; names equal under it by their bytes, so equal names are adjacent.
int CompareNamesThenBytes(std::string_view a, std::string_view b) {
  const int folded = CompareFolded(a, b);
  return folded != 0 ? folded : a.compare(b);
}

bool ItemBefore(const Item& a, const Item& b) {
  if (int c = CompareNamesThenBytes(a.parts.category, b.parts.category)) return c < 0;
  if (int c = CompareNamesThenBytes(a.parts.record, b.parts.record)) return c < 0;
  return CompareNamesThenBytes(a.parts.attribute, b.parts.attribute) < 0;
}

struct Totals {
  size_t categories = 0, records = 0, attributes = 0, values = 0;
  size_t vectorFloats = 0, bytes = 0;
};

// Walks the sorted items and calls newCategory(i) / newRecord(i) where a category or record opens.
template <typename OnCategory, typename OnRecord>
void WalkGroups(const std::vector<Item>& items, OnCategory newCategory, OnRecord newRecord) {
  for (size_t i = 0; i < items.size(); ++i) {
    const bool categoryOpens = i == 0 || items[i].parts.category != items[i - 1].parts.category;
    if (categoryOpens) newCategory(i);
    if (categoryOpens || items[i].parts.record != items[i - 1].parts.record) newRecord(i);
  }
}

// Copies a name or string with its NUL into the data area.
const char* CopyText(std::string_view text, char*& cursor) {
  char* copy = cursor;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  cursor += text.size() + 1;
  return copy;
}

DatabaseNode* BuildEmptyImage() {
  auto* database = static_cast<DatabaseNode*>(std::calloc(1, sizeof(DatabaseNode)));
  if (database == nullptr) return nullptr;
  database->storage = database;  // its own block, freed like any other
  database->name = kUnpackedDatabaseName;
  return database;
}

}  // namespace

int CompareFolded(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
    const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

PathParts SplitPath(std::string_view path) {
  PathParts parts{path, path, path};
  const size_t last = path.rfind('/');
  if (last == std::string_view::npos) return parts;
  parts.attribute = path.substr(last + 1);
  const size_t secondLast = last == 0 ? std::string_view::npos : path.rfind('/', last - 1);
  if (secondLast == std::string_view::npos) {
    parts.record = path.substr(0, last);
    return parts;
  }
  parts.category = path.substr(0, secondLast);
  parts.record = path.substr(secondLast + 1, last - secondLast - 1);
  return parts;
}

DatabaseNode* BuildUnpackedImage(const CSchemaMap& schema) {
  std::vector<Item> items;
  items.reserve(schema.Size());
  schema.ForEach([&](std::string_view path, const SchemaEntry& entry) {
    if (entry.hasValue) items.push_back(Item{SplitPath(path), &entry, {}});
  });
  if (items.empty()) return BuildEmptyImage();
  std::sort(items.begin(), items.end(), ItemBefore);

  // First walk: sizes.
  Totals totals;
  WalkGroups(
      items,
      [&](size_t i) {
        ++totals.categories;
        totals.bytes += items[i].parts.category.size() + 1;
      },
      [&](size_t i) {
        ++totals.records;
        totals.bytes += items[i].parts.record.size() + 1;
      });
  for (Item& item : items) {
    item.space = MeasureValues(item.entry->type, item.entry->valueText);
    ++totals.attributes;
    totals.bytes += item.parts.attribute.size() + 1;
    totals.values += item.space.values;
    const int components = VectorComponents(item.entry->type);
    if (components > 0) {
      totals.vectorFloats += item.space.values * components;
    } else {
      totals.bytes += item.space.dataBytes;
    }
  }

  const size_t blockSize = sizeof(DatabaseNode) + sizeof(CategoryNode) * totals.categories +
                           sizeof(RecordNode) * totals.records + sizeof(AttributeNode) * totals.attributes +
                           sizeof(ValueSlot) * totals.values + sizeof(float) * totals.vectorFloats + totals.bytes +
                           6 * ImageCarver::kSlack;
  void* block = std::malloc(blockSize);
  if (block == nullptr) return nullptr;

  // Second walk: carve and fill.
  ImageCarver carver(block, blockSize);
  DatabaseNode* database = carver.Take<DatabaseNode>(1);
  CategoryNode* categories = carver.Take<CategoryNode>(totals.categories);
  RecordNode* records = carver.Take<RecordNode>(totals.records);
  AttributeNode* attributes = carver.Take<AttributeNode>(totals.attributes);
  ValueSlot* slots = carver.Take<ValueSlot>(totals.values);
  float* floats = carver.Take<float>(totals.vectorFloats);
  char* text = carver.TakeBytes(totals.bytes);

  database->storage = block;
  database->name = kUnpackedDatabaseName;
  database->categoryCount = static_cast<uint32_t>(totals.categories);
  database->categories = categories;
  database->referenceCount = 0;

  CategoryNode* category = nullptr;
  RecordNode* record = nullptr;
  size_t nextCategory = 0, nextRecord = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    const bool categoryOpens = i == 0 || item.parts.category != items[i - 1].parts.category;
    if (categoryOpens) {
      category = &categories[nextCategory++];
      category->name = CopyText(item.parts.category, text);
      category->owner = database;
      category->records = &records[nextRecord];
    }
    if (categoryOpens || item.parts.record != items[i - 1].parts.record) {
      record = &records[nextRecord++];
      record->name = CopyText(item.parts.record, text);
      record->owner = category;
      record->attributes = &attributes[i];
      ++category->recordCount;
    }
    AttributeNode& attribute = attributes[i];
    ++record->attributeCount;
    attribute.name = CopyText(item.parts.attribute, text);
    attribute.owner = record;
    attribute.type = item.entry->type;
    attribute.tag = 0;
    attribute.values = slots;
    attribute.valueCount = static_cast<uint16_t>(item.space.values);
    if (item.space.values == 0) continue;

    const uint8_t type = item.entry->type;
    const int components = VectorComponents(type);
    ForEachPiece(item.entry->valueText, [&](std::string_view piece) {
      switch (type) {
        case eDatabaseValueType_Bool: *slots = ParseBool(piece); break;
        case eDatabaseValueType_Float: *slots = ParseFloatBits(piece); break;
        case eDatabaseValueType_Int32: *slots = ParseInt32(piece); break;
        case eDatabaseValueType_String: *slots = reinterpret_cast<ValueSlot>(CopyText(piece, text)); break;
        default:
          ParseVector(piece, components, floats);
          *slots = reinterpret_cast<ValueSlot>(floats);
          floats += components;
          break;
      }
      ++slots;
    });
  }

  ResolveRecordLinks(database);
  return database;
}

}  // namespace tabulon::unpacked
