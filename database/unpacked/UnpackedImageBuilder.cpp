#include "UnpackedImageBuilder.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "ByteScan.h"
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

// Adds the attribute, its name and values and what it opens to the layout.
void AddToLayout(const CSchemaMap& schema, const Attribute& attribute, ImageLayout& layout) {
  const SchemaEntry& typed = schema.Entries()[attribute.typed];
  const SchemaEntry& valued = schema.Entries()[attribute.valued];
  layout.AddAttribute(schema.Parts(typed), attribute.opensCategory, attribute.opensRecord);
  layout.AddValues(typed.type, valued.ValueText(), valued.valueIsOnePiece);
}

// Calls add(entry index, opensCategory, opensRecord) for every entry with a value, in order: the
// attributes of a schema that lists every path once, in sibling order.
template <class Add>
void ForEachValuedEntry(const std::vector<SchemaEntry>& entries, Add&& add) {
  uint8_t opens = 0;  // what the entries since the last attribute open
  for (uint32_t i = 0; i < entries.size(); ++i) {
    opens |= entries[i].opens;
    if (entries[i].valueLine == 0) continue;
    add(i, (opens & SchemaEntry::kOpensCategory) != 0, opens != 0);
    opens = 0;
  }
}

// The attributes to build from a schema out of sibling order, one per path that received a
// value, merged and sorted.
std::vector<Attribute> MergedAttributes(const CSchemaMap& schema, ImageLayout& layout) {
  const std::vector<SchemaEntry>& entries = schema.Entries();
  std::vector<Attribute> result;
  result.reserve(entries.size());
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

  uint32_t lastCategoryRank = 0, lastRecordRank = 0;  // of the attribute added last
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
      const bool opensCategory = result.empty() || categoryRank != lastCategoryRank;
      const bool opensRecord = opensCategory || recordRank != lastRecordRank;
      lastCategoryRank = categoryRank;
      lastRecordRank = recordRank;
      result.push_back(Attribute{typed, valued, opensCategory, opensRecord});
      AddToLayout(schema, result.back(), layout);
    }
    first = end;
  }
  return result;
}

// Copies a name or string with its NUL into the data area.
const char* CopyText(std::string_view text, char*& cursor) {
  char* copy = cursor;
  CopyBytes(copy, text.data(), text.size());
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

// Carves the block for a layout and fills it an attribute at a time, in sibling order.
class CImageFiller {
 public:
  CImageFiller(const CSchemaMap& schema, const ImageLayout& layout);
  // False when memory ran short.
  bool Ready() const { return m_database != nullptr; }
  void Add(const Attribute& a);
  // The filled image; counts out-of-range attributes into stats.
  DatabaseNode* Finish(BuildStats* stats);

 private:
  static constexpr size_t kWriteAhead = 4096;

  const std::vector<SchemaEntry>& m_entries;
  const CSchemaMap& m_schema;
  const ImageLayout m_layout;
  DatabaseNode* m_database = nullptr;
  CategoryNode* m_categories = nullptr;
  RecordNode* m_records = nullptr;
  AttributeNode* m_attributes = nullptr;
  ValueSlot* m_slots = nullptr;
  float* m_floats = nullptr;
  char* m_text = nullptr;
  const char* m_textEnd = nullptr;
  const ValueSlot* m_slotsEnd = nullptr;
  const float* m_floatsEnd = nullptr;
  CategoryNode* m_category = nullptr;
  RecordNode* m_record = nullptr;
  size_t m_nextCategory = 0, m_nextRecord = 0, m_nextAttribute = 0;
  uint32_t m_outOfRange = 0;
  bool m_hasLinks = false;
};

CImageFiller::CImageFiller(const CSchemaMap& schema, const ImageLayout& layout)
    : m_entries(schema.Entries()), m_schema(schema), m_layout(layout) {
  const size_t blockSize = sizeof(DatabaseNode) + sizeof(CategoryNode) * layout.categories +
                           sizeof(RecordNode) * layout.records + sizeof(AttributeNode) * layout.attributes +
                           sizeof(ValueSlot) * layout.values + sizeof(float) * layout.vectorFloats + layout.bytes +
                           6 * ImageCarver::kSlack;
  void* block = AllocateImageBlock(blockSize);
  if (block == nullptr) return;
  ImageCarver carver(block, blockSize);
  m_database = carver.Take<DatabaseNode>(1);
  m_categories = carver.Take<CategoryNode>(layout.categories);
  m_records = carver.Take<RecordNode>(layout.records);
  m_attributes = carver.Take<AttributeNode>(layout.attributes);
  m_slots = carver.Take<ValueSlot>(layout.values);
  m_floats = carver.Take<float>(layout.vectorFloats);
  m_text = carver.TakeBytes(layout.bytes);
  m_textEnd = m_text + layout.bytes;
  m_slotsEnd = m_slots + layout.values;
  m_floatsEnd = m_floats + layout.vectorFloats;

  m_database->storage = block;
  m_database->name = kUnpackedDatabaseName;
  m_database->categoryCount = static_cast<uint32_t>(layout.categories);
  m_database->categories = m_categories;
  m_database->referenceCount = 0;
}

void CImageFiller::Add(const Attribute& a) {
  const SchemaEntry& typed = m_entries[a.typed];
  const std::string_view valueText = m_entries[a.valued].ValueText();
  const uint8_t type = typed.type;
  const PathParts parts = m_schema.Parts(typed);
  if (a.opensCategory) {
    m_category = &m_categories[m_nextCategory++];
    m_category->name = CopyText(parts.category, m_text);
    m_category->owner = m_database;
    m_category->recordCount = 0;
    m_category->records = &m_records[m_nextRecord];
  }
  if (a.opensRecord) {
    m_record = &m_records[m_nextRecord++];
    m_record->name = CopyText(parts.record, m_text);
    m_record->owner = m_category;
    m_record->attributeCount = 0;
    m_record->attributes = &m_attributes[m_nextAttribute];
    ++m_category->recordCount;
  }
  AttributeNode& node = m_attributes[m_nextAttribute++];
#if defined(__GNUC__)
  // The nodes, slots and text are written front to back into lines never read before: asking
  // for them ahead keeps the writes from waiting on each one in turn.
  __builtin_prefetch(&node + kWriteAhead / sizeof(AttributeNode), 1);
  __builtin_prefetch(reinterpret_cast<const char*>(m_slots) + kWriteAhead, 1);
  __builtin_prefetch(m_text + kWriteAhead, 1);
#endif
  ++m_record->attributeCount;
  node.name = CopyText(parts.attribute, m_text);
  node.owner = m_record;
  node.type = type;
  node.tag = 0;
  node.values = m_slots;

  ValueSlot* slots = m_slots;
  float* floats = m_floats;
  char* text = m_text;
  double firstFloat = 0;
  int64_t firstInteger = 0;
  bool first = true;
  const int components = VectorComponents(type);
  if (HasTextForm(type)) {
    const auto addPiece = [&](std::string_view piece) {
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
    };
    // Most texts hold one value; the line handler has seen whether there is a ";" to cut at.
    if (m_entries[a.valued].valueIsOnePiece) {
      addPiece(valueText);
    } else {
      ForEachPiece(valueText, addPiece);
    }
  }
  node.valueCount = static_cast<uint16_t>(slots - node.values);
  m_slots = slots;
  m_floats = floats;
  m_text = text;
  m_hasLinks = m_hasLinks || type == eDatabaseValueType_RecordLink;
  if (!IsWithinRange(typed, valueText, firstFloat, firstInteger)) ++m_outOfRange;
}

DatabaseNode* CImageFiller::Finish(BuildStats* stats) {
  // The layout was summed apart from the filling (partly while the lines were read): every node,
  // slot and byte it counted is filled, no more and no fewer.
  assert(m_nextCategory == m_layout.categories && m_nextRecord == m_layout.records &&
         m_nextAttribute == m_layout.attributes && m_slots == m_slotsEnd && m_floats == m_floatsEnd &&
         m_text == m_textEnd);
  if (stats != nullptr) stats->outOfRange = m_outOfRange;
  // Without link attributes there is nothing to resolve; the pass would walk every attribute.
  if (m_hasLinks) ResolveRecordLinks(m_database);
  return m_database;
}

}  // namespace

namespace {

// The image of a layout, filled by forEach(add), which calls add(attribute) for every attribute
// the layout counted, in sibling order.
template <class ForEachAttribute>
DatabaseNode* FillImage(const CSchemaMap& schema, const ImageLayout& layout, BuildStats* stats,
                        ForEachAttribute&& forEach) {
  if (stats != nullptr) *stats = BuildStats{static_cast<uint32_t>(layout.attributes), 0};
  if (layout.attributes == 0) return BuildEmptyImage();
  CImageFiller filler(schema, layout);
  if (!filler.Ready()) return nullptr;
  forEach([&](const Attribute& a) { filler.Add(a); });
  return filler.Finish(stats);
}

}  // namespace

DatabaseNode* BuildUnpackedImage(const CSchemaMap& schema, const ImageLayout* linesLayout, BuildStats* stats) {
  const std::vector<SchemaEntry>& entries = schema.Entries();
  if (schema.InSiblingOrder()) {
    // Every path once and in order: the attributes are the entries with a value, as they stand.
    const auto forEachAttribute = [&](auto&& add) {
      ForEachValuedEntry(entries, [&](uint32_t i, bool opensCategory, bool opensRecord) {
        add(Attribute{i, i, opensCategory, opensRecord});
      });
    };
    ImageLayout layout;
    if (linesLayout != nullptr) {
      layout = *linesLayout;
    } else {
      forEachAttribute([&](const Attribute& a) { AddToLayout(schema, a, layout); });
    }
    return FillImage(schema, layout, stats, forEachAttribute);
  }

  ImageLayout layout;
  const std::vector<Attribute> attributes = MergedAttributes(schema, layout);
  return FillImage(schema, layout, stats, [&](auto&& add) {
    for (const Attribute& a : attributes) add(a);
  });
}

}  // namespace tabulon::unpacked
