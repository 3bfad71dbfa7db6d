#include "UnpackedImageBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "ValueSplitter.h"

namespace tabulon::unpacked {

const char kUnpackedDatabaseName[] = "Unpacked Database";

namespace {

// One schema entry on its way to becoming an attribute.
struct Item {
  uint32_t categoryRank, recordRank, attributeRank;
  uint32_t entryIndex;
};

// One attribute to build: the merged schema entries of one path.
struct Attribute {
  uint32_t typed;   // entry of the path's last record: type and range
  uint32_t valued;  // entry of the path's last line: value text
  uint32_t categoryRank, recordRank;
};

inline unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Folded order first; names equal under it by their bytes, so equal names stay together.
bool NameBefore(std::string_view a, std::string_view b) {
  const int folded = CompareFolded(a, b);
  return folded != 0 ? folded < 0 : a < b;
}

// Gives every distinct name of one level a rank in the sibling order, so that entries sort by
// integers instead of string comparisons.
class CNameRanking {
 public:
  uint32_t Intern(std::string_view name) {
    // Neighbouring entries mostly share their category and record, and cycle through the same
    // few attribute names.
    for (uint32_t id : m_recent) {
      if (id < m_names.size() && m_names[id] == name) return id;
    }
    uint32_t id;
    const auto found = m_ids.find(name);
    if (found != m_ids.end()) {
      id = found->second;
    } else {
      id = static_cast<uint32_t>(m_names.size());
      m_ids.emplace(name, id);
      m_names.push_back(name);
    }
    m_recent[m_next++ % kRecent] = id;
    return id;
  }

  // Rank of every id handed out so far.
  std::vector<uint32_t> Ranks() const {
    std::vector<uint32_t> order(m_names.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return NameBefore(m_names[a], m_names[b]); });
    std::vector<uint32_t> rank(m_names.size());
    for (uint32_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
    return rank;
  }

 private:
  static constexpr uint32_t kRecent = 16;
  std::unordered_map<std::string_view, uint32_t> m_ids;
  std::vector<std::string_view> m_names;
  uint32_t m_recent[kRecent] = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX,
                                UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX,
                                UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
  uint32_t m_next = 0;
};

bool ItemBefore(const Item& a, const Item& b) {
  if (a.categoryRank != b.categoryRank) return a.categoryRank < b.categoryRank;
  if (a.recordRank != b.recordRank) return a.recordRank < b.recordRank;
  if (a.attributeRank != b.attributeRank) return a.attributeRank < b.attributeRank;
  return a.entryIndex < b.entryIndex;
}

bool SamePath(const Item& a, const Item& b) {
  return a.categoryRank == b.categoryRank && a.recordRank == b.recordRank && a.attributeRank == b.attributeRank;
}

// The attributes to build, in sibling order, one per path that received a value.
std::vector<Attribute> SortedAttributes(const CSchemaMap& schema) {
  const std::vector<SchemaEntry>& entries = schema.Entries();
  std::vector<Item> items;
  items.reserve(entries.size());
  CNameRanking categories, records, attributes;
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const PathParts split = SplitPath(entries[i].path);
    items.push_back(Item{categories.Intern(split.category), records.Intern(split.record),
                         attributes.Intern(split.attribute), i});
  }
  const std::vector<uint32_t> categoryRanks = categories.Ranks();
  const std::vector<uint32_t> recordRanks = records.Ranks();
  const std::vector<uint32_t> attributeRanks = attributes.Ranks();
  for (Item& item : items) {
    item.categoryRank = categoryRanks[item.categoryRank];
    item.recordRank = recordRanks[item.recordRank];
    item.attributeRank = attributeRanks[item.attributeRank];
  }
  if (!std::is_sorted(items.begin(), items.end(), ItemBefore)) std::sort(items.begin(), items.end(), ItemBefore);

  std::vector<Attribute> result;
  result.reserve(items.size());
  for (size_t first = 0; first < items.size();) {
    size_t end = first + 1;
    while (end < items.size() && SamePath(items[first], items[end])) ++end;
    // The last record of the path gives the type and range; the last line its value.
    const uint32_t typed = items[end - 1].entryIndex;
    uint32_t valued = UINT32_MAX;
    for (size_t i = first; i < end; ++i) {
      const uint32_t candidate = items[i].entryIndex;
      if (entries[candidate].valueLine != 0 &&
          (valued == UINT32_MAX || entries[candidate].valueLine > entries[valued].valueLine)) {
        valued = candidate;
      }
    }
    if (valued != UINT32_MAX) result.push_back(Attribute{typed, valued, items[first].categoryRank, items[first].recordRank});
    first = end;
  }
  return result;
}

// Copies a name or string with its NUL into the data area.
const char* CopyText(std::string_view text, char*& cursor) {
  char* copy = cursor;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  cursor += text.size() + 1;
  return copy;
}

// Float entries: the text read as a number (the first value) within [minimum, maximum] as floats.
// Int32 entries: the text read as an integer (decimal, 0x hexadecimal, leading-0 octal) within
// [minimum, maximum] as signed integers. Other types have no range.
bool IsWithinRange(const SchemaEntry& typed, std::string_view valueText, double firstFloat) {
  if (typed.type == eDatabaseValueType_Float) {
    float low, high;
    std::memcpy(&low, &typed.rangeMinimum, sizeof low);
    std::memcpy(&high, &typed.rangeMaximum, sizeof high);
    return firstFloat >= low && firstFloat <= high;
  }
  if (typed.type == eDatabaseValueType_Int32) {
    const int64_t value = ParseInteger(valueText, 0);
    return value >= static_cast<int32_t>(typed.rangeMinimum) && value <= static_cast<int32_t>(typed.rangeMaximum);
  }
  return true;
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

DatabaseNode* BuildUnpackedImage(const CSchemaMap& schema, BuildStats* stats) {
  const std::vector<Attribute> attributes = SortedAttributes(schema);
  if (stats != nullptr) *stats = BuildStats{static_cast<uint32_t>(attributes.size()), 0};
  if (attributes.empty()) return BuildEmptyImage();

  // First walk: sizes.
  size_t categoryCount = 0, recordCount = 0, valueCount = 0, vectorFloats = 0, bytes = 0;
  const std::vector<SchemaEntry>& entries = schema.Entries();
  for (size_t i = 0; i < attributes.size(); ++i) {
    const Attribute& a = attributes[i];
    const PathParts parts = SplitPath(entries[a.typed].path);
    const bool categoryOpens = i == 0 || a.categoryRank != attributes[i - 1].categoryRank;
    if (categoryOpens) {
      ++categoryCount;
      bytes += parts.category.size() + 1;
    }
    if (categoryOpens || a.recordRank != attributes[i - 1].recordRank) {
      ++recordCount;
      bytes += parts.record.size() + 1;
    }
    bytes += parts.attribute.size() + 1;
    const uint8_t type = entries[a.typed].type;
    const ValueSpace space = MeasureValues(type, entries[a.valued].valueText);
    valueCount += space.values;
    const int components = VectorComponents(type);
    if (components > 0) {
      vectorFloats += space.values * components;
    } else {
      bytes += space.dataBytes;
    }
  }

  const size_t blockSize = sizeof(DatabaseNode) + sizeof(CategoryNode) * categoryCount +
                           sizeof(RecordNode) * recordCount + sizeof(AttributeNode) * attributes.size() +
                           sizeof(ValueSlot) * valueCount + sizeof(float) * vectorFloats + bytes +
                           6 * ImageCarver::kSlack;
  void* block = std::malloc(blockSize);
  if (block == nullptr) return nullptr;

  // Second walk: carve and fill.
  ImageCarver carver(block, blockSize);
  DatabaseNode* database = carver.Take<DatabaseNode>(1);
  CategoryNode* categories = carver.Take<CategoryNode>(categoryCount);
  RecordNode* records = carver.Take<RecordNode>(recordCount);
  AttributeNode* attributeNodes = carver.Take<AttributeNode>(attributes.size());
  ValueSlot* slots = carver.Take<ValueSlot>(valueCount);
  float* floats = carver.Take<float>(vectorFloats);
  char* text = carver.TakeBytes(bytes);

  database->storage = block;
  database->name = kUnpackedDatabaseName;
  database->categoryCount = static_cast<uint32_t>(categoryCount);
  database->categories = categories;
  database->referenceCount = 0;

  CategoryNode* category = nullptr;
  RecordNode* record = nullptr;
  size_t nextCategory = 0, nextRecord = 0;
  uint32_t outOfRange = 0;
  for (size_t i = 0; i < attributes.size(); ++i) {
    const Attribute& a = attributes[i];
    const SchemaEntry& typed = entries[a.typed];
    const std::string_view valueText = entries[a.valued].valueText;
    const uint8_t type = typed.type;
    const PathParts parts = SplitPath(typed.path);
    const bool categoryOpens = i == 0 || a.categoryRank != attributes[i - 1].categoryRank;
    if (categoryOpens) {
      category = &categories[nextCategory++];
      category->name = CopyText(parts.category, text);
      category->owner = database;
      category->records = &records[nextRecord];
    }
    if (categoryOpens || a.recordRank != attributes[i - 1].recordRank) {
      record = &records[nextRecord++];
      record->name = CopyText(parts.record, text);
      record->owner = category;
      record->attributes = &attributeNodes[i];
      ++category->recordCount;
    }
    AttributeNode& node = attributeNodes[i];
    ++record->attributeCount;
    node.name = CopyText(parts.attribute, text);
    node.owner = record;
    node.type = type;
    node.tag = 0;
    node.values = slots;

    double firstFloat = 0;
    bool first = true;
    const int components = VectorComponents(type);
    if (MeasureValues(type, std::string_view()).values > 0) {  // a type with a text form
      ForEachPiece(valueText, [&](std::string_view piece) {
        switch (type) {
          case eDatabaseValueType_Bool: *slots = ParseBool(piece); break;
          case eDatabaseValueType_Float: {
            double asRead = 0;
            *slots = ParseFloatBits(piece, &asRead);
            if (first) firstFloat = asRead;
            break;
          }
          case eDatabaseValueType_Int32: *slots = ParseInt32(piece); break;
          case eDatabaseValueType_String: *slots = reinterpret_cast<ValueSlot>(CopyText(piece, text)); break;
          default:
            ParseVector(piece, components, floats);
            *slots = reinterpret_cast<ValueSlot>(floats);
            floats += components;
            break;
        }
        first = false;
        ++slots;
      });
    }
    node.valueCount = static_cast<uint16_t>(slots - node.values);
    if (!IsWithinRange(typed, valueText, firstFloat)) ++outOfRange;
  }
  if (stats != nullptr) stats->outOfRange = outOfRange;

  ResolveRecordLinks(database);
  return database;
}

}  // namespace tabulon::unpacked
