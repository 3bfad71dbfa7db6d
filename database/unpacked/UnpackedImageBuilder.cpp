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

// One attribute to build: the merged schema entries of one path. Kept small: there is one per
// value line.
struct Attribute {
  uint32_t typed;   // entry of the path's last record: type, range and the path's parts
  uint32_t valued;  // entry of the path's last line: value text
  bool opensCategory, opensRecord;  // the first attribute of its category, of its record
};

// What the block must hold.
struct Layout {
  size_t categories = 0, records = 0, values = 0, vectorFloats = 0, bytes = 0;
  uint32_t lastCategoryRank = 0, lastRecordRank = 0;  // of the attribute added last
};

bool NameBefore(std::string_view a, std::string_view b) { return CompareSiblings(a, b) < 0; }

// Gives every distinct name of one level a rank in the sibling order, so that entries sort by
// integers instead of string comparisons.
class CNameRanking {
 public:
  uint32_t Intern(std::string_view name) {
    // Entries usually come grouped and in order: the name is the previous one, the one first
    // seen after it, or the level's first name again (a new record starting its attributes).
    for (const uint32_t guess : {m_last, m_last + 1, 0u}) {
      if (guess < m_names.size() && m_names[guess] == name) return m_last = guess;
    }
    const auto found = m_ids.find(name);
    if (found != m_ids.end()) return m_last = found->second;
    m_last = static_cast<uint32_t>(m_names.size());
    m_ids.emplace(name, m_last);
    m_names.push_back(name);
    return m_last;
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
  std::unordered_map<std::string_view, uint32_t> m_ids;
  std::vector<std::string_view> m_names;
  uint32_t m_last = 0;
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

// Adds the attribute's names, values and data to the layout and appends it.
void AddAttribute(const CSchemaMap& schema, uint32_t typed, uint32_t valued, bool opensCategory, bool opensRecord,
                  std::vector<Attribute>& result, Layout& layout) {
  const std::vector<SchemaEntry>& entries = schema.Entries();
  result.push_back(Attribute{typed, valued, opensCategory, opensRecord});
  const SchemaEntry& entry = entries[typed];
  if (opensCategory || opensRecord) {
    const PathParts parts = schema.Parts(entry);
    if (opensCategory) {
      ++layout.categories;
      layout.bytes += parts.category.size() + 1;
    }
    ++layout.records;
    layout.bytes += parts.record.size() + 1;
  }
  layout.bytes += entry.pathLength - entry.attributeStart + 1u;
  const uint8_t type = entry.type;
  const ValueSpace space = MeasureValues(type, entries[valued].ValueText());
  layout.values += space.values;
  const int components = VectorComponents(type);
  if (components > 0) {
    layout.vectorFloats += space.values * components;
  } else {
    layout.bytes += space.dataBytes;
  }
}

// When the schema lists every path once, already in sibling order (as a sorted database is
// written), the attributes follow from it without interning or sorting. False otherwise.
bool AttributesInSchemaOrder(const CSchemaMap& schema, std::vector<Attribute>& result, Layout& layout) {
  if (!schema.InSiblingOrder()) return false;
  const std::vector<SchemaEntry>& entries = schema.Entries();
  uint8_t opens = 0;  // what the entries since the last attribute open
  for (uint32_t i = 0; i < entries.size(); ++i) {
    opens |= entries[i].opens;
    if (entries[i].valueLine == 0) continue;
    AddAttribute(schema, i, i, (opens & SchemaEntry::kOpensCategory) != 0, opens != 0, result, layout);
    opens = 0;
  }
  return true;
}

// The attributes to build, in sibling order, one per path that received a value.
std::vector<Attribute> SortedAttributes(const CSchemaMap& schema, Layout& layout) {
  const std::vector<SchemaEntry>& entries = schema.Entries();
  std::vector<Attribute> result;
  result.reserve(entries.size());
  if (AttributesInSchemaOrder(schema, result, layout)) return result;
  result.clear();
  layout = Layout{};

  std::vector<Item> items;
  items.reserve(entries.size());
  CNameRanking categories, records, attributes;
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const PathParts split = schema.Parts(entries[i]);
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
    if (valued != UINT32_MAX) {
      const uint32_t categoryRank = items[first].categoryRank, recordRank = items[first].recordRank;
      const bool opensCategory = result.empty() || categoryRank != layout.lastCategoryRank;
      const bool opensRecord = opensCategory || recordRank != layout.lastRecordRank;
      layout.lastCategoryRank = categoryRank;
      layout.lastRecordRank = recordRank;
      AddAttribute(schema, typed, valued, opensCategory, opensRecord, result, layout);
    }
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
// [minimum, maximum] as signed integers. Other types, and entries whose range was never set,
// have no range. firstInteger is the first value read as a decimal integer, the text's reading
// too unless it starts with "0".
bool IsWithinRange(const SchemaEntry& typed, std::string_view valueText, double firstFloat, int64_t firstInteger) {
  // The initial range (0 to all ones) means none was set; read as numbers it would hold nothing.
  if (typed.rangeMinimum == 0 && typed.rangeMaximum == 0xFFFFFFFFu) return true;
  if (typed.type == eDatabaseValueType_Float) {
    float low, high;
    std::memcpy(&low, &typed.rangeMinimum, sizeof low);
    std::memcpy(&high, &typed.rangeMaximum, sizeof high);
    return firstFloat >= low && firstFloat <= high;
  }
  if (typed.type == eDatabaseValueType_Int32) {
    const int64_t value = ReadsAsDecimal(valueText) ? firstInteger : ParseInteger(valueText, 0);
    return value >= static_cast<int32_t>(typed.rangeMinimum) && value <= static_cast<int32_t>(typed.rangeMaximum);
  }
  return true;
}

DatabaseNode* BuildEmptyImage() {
  auto* database = static_cast<DatabaseNode*>(std::calloc(1, sizeof(DatabaseNode)));
  if (database == nullptr) return nullptr;
  database->storage = database;  // its own block, freed like any other
  return database;                // no name and no categories
}

}  // namespace

DatabaseNode* BuildUnpackedImage(const CSchemaMap& schema, BuildStats* stats) {
  constexpr size_t kWriteAhead = 4096;
  Layout layout;
  const std::vector<Attribute> attributes = SortedAttributes(schema, layout);
  if (stats != nullptr) *stats = BuildStats{static_cast<uint32_t>(attributes.size()), 0};
  if (attributes.empty()) return BuildEmptyImage();
  const std::vector<SchemaEntry>& entries = schema.Entries();
  const size_t categoryCount = layout.categories, recordCount = layout.records;
  const size_t blockSize = sizeof(DatabaseNode) + sizeof(CategoryNode) * categoryCount +
                           sizeof(RecordNode) * recordCount + sizeof(AttributeNode) * attributes.size() +
                           sizeof(ValueSlot) * layout.values + sizeof(float) * layout.vectorFloats + layout.bytes +
                           6 * ImageCarver::kSlack;
  void* block = AllocateImageBlock(blockSize);
  if (block == nullptr) return nullptr;

  // Second walk: carve and fill.
  ImageCarver carver(block, blockSize);
  DatabaseNode* database = carver.Take<DatabaseNode>(1);
  CategoryNode* categories = carver.Take<CategoryNode>(categoryCount);
  RecordNode* records = carver.Take<RecordNode>(recordCount);
  AttributeNode* attributeNodes = carver.Take<AttributeNode>(attributes.size());
  ValueSlot* slots = carver.Take<ValueSlot>(layout.values);
  float* floats = carver.Take<float>(layout.vectorFloats);
  char* text = carver.TakeBytes(layout.bytes);

  database->storage = block;
  database->name = kUnpackedDatabaseName;
  database->categoryCount = static_cast<uint32_t>(categoryCount);
  database->categories = categories;
  database->referenceCount = 0;

  CategoryNode* category = nullptr;
  RecordNode* record = nullptr;
  size_t nextCategory = 0, nextRecord = 0;
  uint32_t outOfRange = 0;
  bool hasLinks = false;
  for (size_t i = 0; i < attributes.size(); ++i) {
    const Attribute& a = attributes[i];
    const SchemaEntry& typed = entries[a.typed];
    const std::string_view valueText = entries[a.valued].ValueText();
    const uint8_t type = typed.type;
    const PathParts parts = schema.Parts(typed);
    if (a.opensCategory) {
      category = &categories[nextCategory++];
      category->name = CopyText(parts.category, text);
      category->owner = database;
      category->recordCount = 0;
      category->records = &records[nextRecord];
    }
    if (a.opensRecord) {
      record = &records[nextRecord++];
      record->name = CopyText(parts.record, text);
      record->owner = category;
      record->attributeCount = 0;
      record->attributes = &attributeNodes[i];
      ++category->recordCount;
    }
#if defined(__GNUC__)
    // The nodes, slots and text are written front to back into lines never read before: asking
    // for them ahead keeps the writes from waiting on each one in turn.
    __builtin_prefetch(&attributeNodes[i] + kWriteAhead / sizeof(AttributeNode), 1);
    __builtin_prefetch(reinterpret_cast<const char*>(slots) + kWriteAhead, 1);
    __builtin_prefetch(text + kWriteAhead, 1);
#endif
    AttributeNode& node = attributeNodes[i];
    ++record->attributeCount;
    node.name = CopyText(parts.attribute, text);
    node.owner = record;
    node.type = type;
    node.tag = 0;
    node.values = slots;

    double firstFloat = 0;
    int64_t firstInteger = 0;
    bool first = true;
    const int components = VectorComponents(type);
    if (HasTextForm(type)) {
      ForEachPiece(valueText, [&](std::string_view piece) {
        switch (type) {
          case eDatabaseValueType_Bool: *slots = ParseBool(piece); break;
          case eDatabaseValueType_Float: {
            double asRead = 0;
            *slots = ParseFloatBits(piece, &asRead);
            if (first) firstFloat = asRead;
            break;
          }
          case eDatabaseValueType_Int32: {
            int64_t asRead = 0;
            *slots = ParseInt32(piece, &asRead);
            if (first) firstInteger = asRead;
            break;
          }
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
    hasLinks = hasLinks || type == eDatabaseValueType_RecordLink;
    if (!IsWithinRange(typed, valueText, firstFloat, firstInteger)) ++outOfRange;
  }
  if (stats != nullptr) stats->outOfRange = outOfRange;

  // Without link attributes there is nothing to resolve; the pass would walk every attribute.
  if (hasLinks) ResolveRecordLinks(database);
  return database;
}

}  // namespace tabulon::unpacked
