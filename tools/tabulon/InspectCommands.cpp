// info, dump, get and verify: reading packed databases.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Commands.h"
#include "DatabaseFile.h"
#include "PackedFileCheck.h"
#include "Progress.h"
#include "ValueFormat.h"

namespace tabulon::tool {
namespace {

// Counts gathered by WalkDatabase for verify's summary line.
struct Totals {
  uint64_t categories = 0, records = 0, attributes = 0, values = 0;
};

// Attributes in the database, for progress.
uint64_t CountAttributes(IDatabaseMgr* mgr, DatabaseNode* db) {
  // This is the total that CProgress divides by. DumpRecord and WalkDatabase each call Step once
  // per attribute, so a walk over the whole database reaches 100%.
  uint64_t attributes = 0;
  for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) {
    CategoryNode* category = mgr->CategoryAt(db, c);
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) attributes += mgr->AttributeCount(mgr->RecordAt(category, r));
  }
  return attributes;
}

void DumpAttribute(IDatabaseMgr* mgr, AttributeNode* attribute, const std::string& path, ToolIo& io) {
  const uint32_t count = mgr->ValueCount(attribute);
  // Prints a header line such as "cat/rec/size: <type name>, tag 3, 2 values", then one line per
  // value, indexed from 0.
  io.out << path << ": " << TypeName(mgr->AttributeType(attribute)) << ", tag " << mgr->AttributeTag(attribute) << ", "
         << count << (count == 1 ? " value\n" : " values\n");
  for (uint32_t v = 0; v < count; ++v) {
    io.out << path << "[" << v << "] = " << FormatValue(mgr, attribute, v, true) << "\n";
  }
}

void DumpRecord(IDatabaseMgr* mgr, RecordNode* record, const std::string& path, ToolIo& io, CProgress& progress) {
  io.out << path << "\n";
  for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
    AttributeNode* attribute = mgr->AttributeAt(record, a);
    // Paths join the category, record and attribute names with "/", the same form that get
    // accepts.
    DumpAttribute(mgr, attribute, path + "/" + mgr->AttributeName(attribute), io);
    progress.Step();
  }
}

void DumpCategory(IDatabaseMgr* mgr, CategoryNode* category, ToolIo& io, CProgress& progress) {
  const std::string path = mgr->CategoryName(category);
  io.out << path << "\n";
  for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
    RecordNode* record = mgr->RecordAt(category, r);
    DumpRecord(mgr, record, path + "/" + mgr->RecordName(record), io, progress);
  }
}

// Walks every node and reads every value; "" when all is consistent, else the first problem.
std::string WalkDatabase(IDatabaseMgr* mgr, DatabaseNode* db, Totals& totals, CProgress& progress) {
  // Checks run top-down and the first failing one is returned, so the totals cover only the nodes
  // before it.
  for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) {
    CategoryNode* category = mgr->CategoryAt(db, c);
    const char* categoryName = mgr->CategoryName(category);
    // Each node must have a name, point back to its parent and report the index it was reached at.
    if (categoryName == nullptr || mgr->CategoryOwner(category) != db ||
        mgr->CategoryPosition(category) != static_cast<int32_t>(c)) {
      return "category " + std::to_string(c) + " is inconsistent";
    }
    // Empty names skip the lookup, and a non-empty name that the lookup cannot find is reported as
    // broken name order.
    if (*categoryName && mgr->LookupCategory(db, categoryName) == nullptr) {
      return "categories are out of name order: looking up \"" + std::string(categoryName) + "\" fails";
    }
    ++totals.categories;
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
      RecordNode* record = mgr->RecordAt(category, r);
      const char* recordName = mgr->RecordName(record);
      if (recordName == nullptr || mgr->RecordOwner(record) != category ||
          mgr->RecordPosition(record) != static_cast<int32_t>(r)) {
        return "record " + std::to_string(r) + " of " + categoryName + " is inconsistent";
      }
      // The path is built once per record and extended for the attribute messages and value paths.
      const std::string recordPath = std::string(categoryName) + "/" + recordName;
      if (*recordName && mgr->LookupRecord(category, recordName) == nullptr) {
        return "records are out of name order: looking up \"" + recordPath + "\" fails";
      }
      ++totals.records;
      for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
        AttributeNode* attribute = mgr->AttributeAt(record, a);
        const char* attributeName = mgr->AttributeName(attribute);
        if (attributeName == nullptr || mgr->AttributeOwner(attribute) != record ||
            mgr->AttributePosition(attribute) != static_cast<int32_t>(a)) {
          return "attribute " + std::to_string(a) + " of " + recordPath + " is inconsistent";
        }
        const std::string path = recordPath + "/" + attributeName;
        if (*attributeName && mgr->LookupAttribute(record, attributeName) == nullptr) {
          return "attributes are out of name order: looking up \"" + path + "\" fails";
        }
        const uint32_t type = mgr->AttributeType(attribute);
        for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v) {
          // Links are checked by where the target lives: its category's owner must be this
          // database. A null target passes.
          if (type == eDatabaseValueType_RecordLink) {
            RecordNode* target = mgr->ValueRecord(attribute, v, nullptr);
            if (target != nullptr && mgr->CategoryOwner(mgr->RecordOwner(target)) != db) {
              return "link " + path + "[" + std::to_string(v) + "] leaves the database";
            }
          } else {
            // The formatted text is discarded, since the call is made only so that every non-link
            // value gets read.
            FormatValue(mgr, attribute, v, false);  // reads the value through its pointer
          }
          ++totals.values;
        }
        ++totals.attributes;
        progress.Step();
      }
    }
  }
  return "";
}

}  // namespace

int InfoCommand(const Args& args, ToolIo& io) {
  if (args.size() != 1) return Usage(io, "info", "FILE");
  CDatabaseFile file;
  std::string reason;
  const bool loads = file.LoadPacked(args[0], reason);
  // Only an unreadable file stops here. A file that reads but does not load still gets its header
  // printed before the failure is reported.
  if (!loads && file.ReadFailed()) return Fail(io, reason);

  const std::string& bytes = file.Bytes();
  io.out << "file: " << args[0] << "\n" << "size: " << bytes.size() << " bytes\n";
  PackedHeaderFields header;
  if (ReadPackedHeader(bytes, header)) {
    // The magic word's four bytes are shown lowest first, with unprintable ones as '?', so
    // 0x41424344 prints "DCBA".
    char magic[5] = {0};
    for (int i = 0; i < 4; ++i) {
      const char c = static_cast<char>((header.magic >> (8 * i)) & 0xFF);
      magic[i] = (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    io.out << "magic: " << magic << "\n"
           << "version: " << header.version << "\n"
           << "data block: " << header.dataBlockSize << " bytes\n"
           << "categories: " << header.categories << "\n"
           << "records: " << header.records << "\n"
           << "attributes: " << header.attributes << "\n"
           << "values: " << header.values << "\n";
    // The tree is whatever follows the header and the data block, and it is printed only for a
    // file that loaded.
    if (loads) io.out << "tree: " << bytes.size() - kPackedHeaderSize - header.dataBlockSize << " bytes\n";
  }
  if (!loads) {
    io.out << "loads: no\n";
    return Fail(io, args[0] + ": " + reason);
  }
  io.out << "loads: yes\n";
  return eExit_Ok;
}

int DumpCommand(const Args& args, ToolIo& io) {
  if (args.empty() || args.size() > 2) return Usage(io, "dump", "FILE [CATEGORY | CATEGORY/RECORD]");
  CDatabaseFile file;
  if (!LoadPackedOrReport(file, args[0], io)) return eExit_Failed;
  IDatabaseMgr* mgr = file.Mgr();
  DatabaseNode* db = file.Database();
  // Counting attributes takes a full walk, so it is done only when progress display is requested,
  // and CProgress stays silent below its threshold anyway.
  CProgress progress(io.err, io.progress, "dump", io.progress ? CountAttributes(mgr, db) : 0);

  if (args.size() == 1) {
    for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) DumpCategory(mgr, mgr->CategoryAt(db, c), io, progress);
    return eExit_Ok;
  }
  // A category first (its name may hold "/"), then CATEGORY/RECORD.
  const std::string& path = args[1];
  // The whole argument is tried as a category name first, since category names may contain "/".
  if (CategoryNode* category = mgr->LookupCategory(db, path.c_str())) {
    DumpCategory(mgr, category, io, progress);
    return eExit_Ok;
  }
  // Otherwise the argument splits at the last "/", so "a/b/c" looks for record "c" in category
  // "a/b", and a record name containing "/" cannot be reached this way.
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    const std::string categoryName = path.substr(0, slash);
    // The category and the record name are passed separately, with the record part starting just
    // after the slash.
    if (RecordNode* record = mgr->LookupRecordByPath(db, categoryName.c_str(), path.c_str() + slash + 1)) {
      DumpRecord(mgr, record, RecordPath(mgr, record), io, progress);
      return eExit_Ok;
    }
  }
  return Fail(io, "no category or record \"" + path + "\" in " + args[0]);
}

int GetCommand(const Args& args, ToolIo& io) {
  if (args.size() < 2 || args.size() > 3) return Usage(io, "get", "FILE CATEGORY/RECORD/ATTRIBUTE [INDEX]");
  uint32_t index = 0;
  if (args.size() == 3) {
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(args[2].c_str(), &end, 10);
    // strtoull accepts leading whitespace and a minus sign, wrapping "-1" to a huge value, so a
    // leading '-' is refused. " -1" passes that test but parses to ULLONG_MAX and fails the range
    // check, and any trailing text fails the *end test.
    if (args[2].empty() || *end != '\0' || args[2][0] == '-' || parsed > UINT32_MAX) {
      return Usage(io, "get", "FILE CATEGORY/RECORD/ATTRIBUTE [INDEX]   (INDEX: a number from 0)");
    }
    index = static_cast<uint32_t>(parsed);
  }
  std::string category, record, attributeName;
  // Arguments are validated before the file is loaded, so usage errors never cost a load.
  if (!SplitAttributePath(args[1], category, record, attributeName)) {
    return Usage(io, "get", "FILE CATEGORY/RECORD/ATTRIBUTE [INDEX]   (the path needs two \"/\")");
  }
  CDatabaseFile file;
  if (!LoadPackedOrReport(file, args[0], io)) return eExit_Failed;
  IDatabaseMgr* mgr = file.Mgr();
  AttributeNode* attribute =
      mgr->LookupAttributeByPath(file.Database(), category.c_str(), record.c_str(), attributeName.c_str());
  if (attribute == nullptr) return Fail(io, "no attribute \"" + args[1] + "\" in " + args[0]);
  const uint32_t count = mgr->ValueCount(attribute);
  // Indexes are 0-based: an attribute with 2 values accepts 0 and 1, and index 2 reports "has 2
  // values, no index 2".
  if (index >= count) {
    return Fail(io, args[1] + " has " + std::to_string(count) + (count == 1 ? " value" : " values") + ", no index " +
                        std::to_string(index));
  }
  io.out << FormatValue(mgr, attribute, index, false) << "\n";
  return eExit_Ok;
}

int VerifyCommand(const Args& args, ToolIo& io) {
  if (args.size() != 1) return Usage(io, "verify", "FILE");
  CDatabaseFile file;
  if (!LoadPackedOrReport(file, args[0], io)) return eExit_Failed;
  IDatabaseMgr* mgr = file.Mgr();
  Totals totals;
  CProgress progress(io.err, io.progress, "verify", io.progress ? CountAttributes(mgr, file.Database()) : 0);
  // WalkDatabase returns "" for a consistent database, and any other text is the first problem it
  // found.
  const std::string problem = WalkDatabase(mgr, file.Database(), totals, progress);
  if (!problem.empty()) return Fail(io, args[0] + ": " + problem);
  // The totals are complete here, because WalkDatabase returned only after visiting every node.
  io.out << args[0] << ": OK, " << totals.categories << " categories, " << totals.records << " records, "
         << totals.attributes << " attributes, " << totals.values << " values\n";
  return eExit_Ok;
}

}  // namespace tabulon::tool
