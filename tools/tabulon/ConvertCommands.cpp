// pack and unpack: converting between the packed file and the unpacked text + schema pair.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "Commands.h"
#include "DatabaseFile.h"
#include "FileStreams.h"
#include "Progress.h"
#include "ValueFormat.h"

namespace tabulon::tool {
namespace {

// Unpack skips any attribute whose value line, as measured by ValueLineLength, is longer than
// this.
constexpr size_t kLongestLine = 1023;

// Owns a creator database.
struct CreatorDatabaseOwner {
  IDatabaseCreatorMgr* creator;
  CreatorDatabase* database;
  // Deletes through the creator only when a database exists. The null-database "out of memory"
  // return frees nothing, and every later return frees the database.
  ~CreatorDatabaseOwner() {
    if (database) creator->DeleteCreatorDatabase(database);
  }
};

// The same ownership for an unpacked database, deleted through the unpacked creator.
struct UnpackedDatabaseOwner {
  IDatabaseCreatorUnpackedMgr* creator;
  UnpackedDatabase* database;
  ~UnpackedDatabaseOwner() {
    if (database) creator->DeleteUnpackedDatabase(database);
  }
};

// Reads value number index of source according to its type and stores it at the same index of
// target. Vectors are unpacked into float arrays because the Put calls take arrays.
bool PutValue(IDatabaseMgr* mgr, IDatabaseCreatorMgr* creator, AttributeNode* source, uint32_t index,
              CreatorAttribute* target, const std::unordered_map<RecordNode*, CreatorRecord*>& records) {
  switch (mgr->AttributeType(source)) {
    case eDatabaseValueType_Bool: return creator->PutBool(target, index, mgr->ValueBool(source, index, false));
    case eDatabaseValueType_Float: return creator->PutFloat(target, index, mgr->ValueFloat(source, index, 0));
    case eDatabaseValueType_Int32: return creator->PutInt32(target, index, mgr->ValueInt32(source, index, 0));
    case eDatabaseValueType_String: return creator->PutString(target, index, mgr->ValueString(source, index, ""));
    case eDatabaseValueType_WideString:
      return creator->PutWideString(target, index, mgr->ValueWideString(source, index, u""));
    case eDatabaseValueType_Vector2: {
      const Vector2 v = mgr->ValueVector2(source, index, Vector2{0, 0});
      const float xy[2] = {v.x, v.y};
      return creator->PutVector2(target, index, xy);
    }
    case eDatabaseValueType_Vector3: {
      const Vector3 v = mgr->ValueVector3(source, index, Vector3{0, 0, 0});
      const float xyz[3] = {v.x, v.y, v.z};
      return creator->PutVector3(target, index, xyz);
    }
    case eDatabaseValueType_Vector4: {
      const Vector4 v = mgr->ValueVector4(source, index, Vector4{0, 0, 0, 0});
      const float xyzw[4] = {v.x, v.y, v.z, v.w};
      return creator->PutVector4(target, index, xyzw);
    }
    case eDatabaseValueType_RecordLink: {
      RecordNode* linked = mgr->ValueRecord(source, index, nullptr);
      // A null link succeeds without a Put call.
      if (linked == nullptr) return true;  // an unset link stays null
      const auto found = records.find(linked);
      // A link to a record missing from the map fails the copy.
      return found != records.end() && creator->PutRecord(target, index, found->second);
    }
    // Types not listed here store nothing and count as success.
    default: return true;  // empty values have no payload
  }
}

// Copies every category, record, attribute and value of a loaded database into a creator
// database. False with a reason when the creator refuses a part.
bool CopyToCreator(IDatabaseMgr* mgr, DatabaseNode* db, IDatabaseCreatorMgr* creator, CreatorDatabase* target,
                   ToolIo& io, std::string& reason) {
  // The first pass creates every category and record and maps each source record to its copy. It
  // also totals the attributes so progress can count them in the second pass.
  std::unordered_map<RecordNode*, CreatorRecord*> records;
  uint64_t attributeTotal = 0;
  for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) {
    CategoryNode* category = mgr->CategoryAt(db, c);
    CreatorCategory* created = creator->AddCategory(target, mgr->CategoryName(category), 0);
    if (created == nullptr) {
      reason = "cannot add category " + std::string(mgr->CategoryName(category));
      return false;
    }
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
      RecordNode* record = mgr->RecordAt(category, r);
      CreatorRecord* createdRecord = creator->AddRecord(created, mgr->RecordName(record));
      if (createdRecord == nullptr) {
        reason = "cannot add record " + RecordPath(mgr, record);
        return false;
      }
      records.emplace(record, createdRecord);
      attributeTotal += mgr->AttributeCount(record);
    }
  }
  // Links need every record in place first.
  CProgress progress(io.err, io.progress, "pack", attributeTotal);
  // Iterates an unordered_map, so attributes are added record by record in hash order, not in
  // source order.
  for (const auto& [record, createdRecord] : records) {
    for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
      AttributeNode* attribute = mgr->AttributeAt(record, a);
      const uint32_t count = mgr->ValueCount(attribute);
      CreatorAttribute* created =
          creator->AddAttribute(createdRecord, mgr->AttributeName(attribute), static_cast<uint8_t>(mgr->AttributeType(attribute)),
                                static_cast<uint8_t>(mgr->AttributeTag(attribute)), count);
      // The path is built before the null check so that the failure reason can name it.
      const std::string path = RecordPath(mgr, record) + "/" + mgr->AttributeName(attribute);
      if (created == nullptr) {
        reason = "cannot add attribute " + path;
        return false;
      }
      for (uint32_t v = 0; v < count; ++v) {
        if (!PutValue(mgr, creator, attribute, v, created, records)) {
          reason = "cannot store value " + std::to_string(v) + " of " + path;
          return false;
        }
      }
      progress.Step();
    }
  }
  return true;
}

// "%f" of a float, as the unpacked text holds it.
std::string SixDecimals(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

bool SurvivesSixDecimals(float value) {
  const float back = std::strtof(SixDecimals(value).c_str(), nullptr);
  return std::memcmp(&back, &value, sizeof value) == 0 || (value != value && back != back);
}

// Characters the value line of the attribute takes in the text.
size_t ValueLineLength(IDatabaseMgr* mgr, AttributeNode* attribute, size_t pathLength) {
  // Counts the path plus one character after it, one separator between values, and one between
  // vector components. A Float attribute at a 13-character path holding 1.5 and 2 gives
  // 13+1+8+1+8=31. Types without a case add nothing, but UnpackCommand rejects them earlier
  // through HasTextForm.
  const uint32_t type = mgr->AttributeType(attribute);
  size_t length = pathLength + 1;
  for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v) {
    if (v > 0) ++length;
    switch (type) {
      case eDatabaseValueType_Bool: length += 1; break;
      case eDatabaseValueType_Float: length += SixDecimals(mgr->ValueFloat(attribute, v, 0)).size(); break;
      case eDatabaseValueType_Int32: length += std::to_string(mgr->ValueInt32(attribute, v, 0)).size(); break;
      case eDatabaseValueType_String: length += std::strlen(mgr->ValueString(attribute, v, "")); break;
      case eDatabaseValueType_Vector2: {
        const Vector2 x = mgr->ValueVector2(attribute, v, Vector2{0, 0});
        length += SixDecimals(x.x).size() + SixDecimals(x.y).size() + 1;
        break;
      }
      case eDatabaseValueType_Vector3: {
        const Vector3 x = mgr->ValueVector3(attribute, v, Vector3{0, 0, 0});
        length += SixDecimals(x.x).size() + SixDecimals(x.y).size() + SixDecimals(x.z).size() + 2;
        break;
      }
      case eDatabaseValueType_Vector4: {
        const Vector4 x = mgr->ValueVector4(attribute, v, Vector4{0, 0, 0, 0});
        length += SixDecimals(x.x).size() + SixDecimals(x.y).size() + SixDecimals(x.z).size() +
                  SixDecimals(x.w).size() + 3;
        break;
      }
      default: break;
    }
  }
  // A string list ending in an empty string takes one more ";".
  if (type == eDatabaseValueType_String && mgr->ValueCount(attribute) > 1 &&
      *mgr->ValueString(attribute, mgr->ValueCount(attribute) - 1, "") == '\0') {
    ++length;
  }
  return length;
}

// Accepts only types from 1 to 10, excluding WideString, RecordLink and Empty.
bool HasTextForm(uint32_t type) {
  return type != eDatabaseValueType_WideString && type != eDatabaseValueType_RecordLink &&
         type != eDatabaseValueType_Empty && type >= 1 && type <= 10;
}

// Non-string attributes always pass; a string holding ";", CR or LF fails the whole attribute.
bool StringsFitText(IDatabaseMgr* mgr, AttributeNode* attribute) {
  if (mgr->AttributeType(attribute) != eDatabaseValueType_String) return true;
  for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v) {
    if (std::strpbrk(mgr->ValueString(attribute, v, ""), ";\r\n") != nullptr) return false;
  }
  return true;
}

// Appends value v to the entry by type. Any other type returns false, which UnpackCommand treats
// as a fatal failure.
bool AppendValue(IDatabaseMgr* mgr, IDatabaseCreatorUnpackedMgr* creator, AttributeNode* attribute, uint32_t v,
                 UnpackedEntry* entry) {
  switch (mgr->AttributeType(attribute)) {
    case eDatabaseValueType_Bool: return creator->AppendBool(entry, mgr->ValueBool(attribute, v, false));
    case eDatabaseValueType_Float: return creator->AppendFloat(entry, mgr->ValueFloat(attribute, v, 0));
    case eDatabaseValueType_Int32: return creator->AppendInt32(entry, mgr->ValueInt32(attribute, v, 0));
    case eDatabaseValueType_String: return creator->AppendString(entry, mgr->ValueString(attribute, v, ""));
    case eDatabaseValueType_Vector2: {
      const Vector2 x = mgr->ValueVector2(attribute, v, Vector2{0, 0});
      const float xy[2] = {x.x, x.y};
      return creator->AppendVector2(entry, xy);
    }
    case eDatabaseValueType_Vector3: {
      const Vector3 x = mgr->ValueVector3(attribute, v, Vector3{0, 0, 0});
      const float xyz[3] = {x.x, x.y, x.z};
      return creator->AppendVector3(entry, xyz);
    }
    case eDatabaseValueType_Vector4: {
      const Vector4 x = mgr->ValueVector4(attribute, v, Vector4{0, 0, 0, 0});
      const float xyzw[4] = {x.x, x.y, x.z, x.w};
      return creator->AppendVector4(entry, xyzw);
    }
    default: return false;
  }
}

// Non-float types always pass because ok stays true. The result only feeds a note; the values are
// written either way.
bool FloatsSurvive(IDatabaseMgr* mgr, AttributeNode* attribute) {
  const uint32_t type = mgr->AttributeType(attribute);
  for (uint32_t v = 0; v < mgr->ValueCount(attribute); ++v) {
    bool ok = true;
    if (type == eDatabaseValueType_Float) ok = SurvivesSixDecimals(mgr->ValueFloat(attribute, v, 0));
    if (type == eDatabaseValueType_Vector2) {
      const Vector2 x = mgr->ValueVector2(attribute, v, Vector2{0, 0});
      ok = SurvivesSixDecimals(x.x) && SurvivesSixDecimals(x.y);
    }
    if (type == eDatabaseValueType_Vector3) {
      const Vector3 x = mgr->ValueVector3(attribute, v, Vector3{0, 0, 0});
      ok = SurvivesSixDecimals(x.x) && SurvivesSixDecimals(x.y) && SurvivesSixDecimals(x.z);
    }
    if (type == eDatabaseValueType_Vector4) {
      const Vector4 x = mgr->ValueVector4(attribute, v, Vector4{0, 0, 0, 0});
      ok = SurvivesSixDecimals(x.x) && SurvivesSixDecimals(x.y) && SurvivesSixDecimals(x.z) && SurvivesSixDecimals(x.w);
    }
    if (!ok) return false;
  }
  return true;
}

// written and values count what was kept. Each skip counter holds attributes dropped for its first
// failing check. badNames also counts entries the unpacked creator refused.
struct UnpackCounts {
  uint64_t written = 0, values = 0;
  uint64_t noTextForm = 0, noValues = 0, badNames = 0, badStrings = 0, longLines = 0;
  uint64_t lossyFloats = 0, tagsDropped = 0;
};

// Prints nothing for a zero count and chooses singular or plural wording.
void ReportSkipped(ToolIo& io, uint64_t count, const char* why) {
  if (count > 0) io.err << "tabulon: skipped " << count << (count == 1 ? " attribute " : " attributes ") << why << "\n";
}

}  // namespace

// Loads the text and schema pair, copies it into a creator database, serialises that to memory and
// only then writes OUT. A failed serialisation therefore writes no file.
int PackCommand(const Args& args, ToolIo& io) {
  if (args.size() != 3) return Usage(io, "pack", "TEXT SCHEMA OUT");
  CDatabaseFile source;
  std::string reason;
  if (!source.LoadUnpacked(args[0], args[1], reason)) return Fail(io, args[0] + ": " + reason);

  IDatabaseCreatorMgr* creator = GetIDatabaseCreatorMgr();
  if (creator == nullptr) return Fail(io, "the database library has no creator");
  // Owning the database from here on frees it on every return below.
  CreatorDatabaseOwner target{creator, creator->NewCreatorDatabase()};
  if (target.database == nullptr) return Fail(io, "out of memory");
  if (!CopyToCreator(source.Mgr(), source.Database(), creator, target.database, io, reason)) return Fail(io, reason);

  MemoryOutStream stream;
  if (!creator->WriteCreatorDatabase(target.database, &stream)) return Fail(io, "the database could not be serialised");
  if (!WriteFileBytes(args[2], stream.Bytes())) return Fail(io, "cannot write " + args[2]);
  io.out << "packed " << args[0] << " and " << args[1] << " into " << args[2] << " (" << stream.Bytes().size()
         << " bytes)\n";
  return eExit_Ok;
}

// Walks every category, record and attribute, skipping any attribute the text form cannot hold and
// counting the reason. Both output files are written only after all entries are collected, so a
// failure before the write produces no files.
int UnpackCommand(const Args& args, ToolIo& io) {
  if (args.size() != 3) return Usage(io, "unpack", "FILE TEXT SCHEMA");
  CDatabaseFile source;
  if (!LoadPackedOrReport(source, args[0], io)) return eExit_Failed;
  IDatabaseMgr* mgr = source.Mgr();
  DatabaseNode* db = source.Database();
  IDatabaseCreatorUnpackedMgr* creator = GetIDatabaseCreatorUnpackedMgr();
  if (creator == nullptr) return Fail(io, "the database library has no unpacked creator");
  UnpackedDatabaseOwner target{creator, creator->NewUnpackedDatabase()};
  if (target.database == nullptr) return Fail(io, "out of memory");

  UnpackCounts counts;
  for (uint32_t c = 0; c < mgr->CategoryCount(db); ++c) {
    CategoryNode* category = mgr->CategoryAt(db, c);
    for (uint32_t r = 0; r < mgr->RecordCount(category); ++r) {
      RecordNode* record = mgr->RecordAt(category, r);
      const std::string recordName = mgr->RecordName(record);
      for (uint32_t a = 0; a < mgr->AttributeCount(record); ++a) {
        AttributeNode* attribute = mgr->AttributeAt(record, a);
        const std::string attributeName = mgr->AttributeName(attribute);
        const uint32_t type = mgr->AttributeType(attribute);
        const uint32_t count = mgr->ValueCount(attribute);
        // Only the record and attribute names are checked for "/". A category name holding "/"
        // stays in the path, because the split uses only the last two slashes.
        const std::string path = std::string(mgr->CategoryName(category)) + "/" + recordName + "/" + attributeName;
        // The checks run in a fixed order; an attribute failing several is counted under the first
        // one only.
        if (!HasTextForm(type)) {
          ++counts.noTextForm;
          continue;
        }
        // An empty value line reads back as one value, so an attribute without values cannot be kept.
        if (count == 0) {
          ++counts.noValues;
          continue;
        }
        // The text splits paths at their last two "/".
        if (recordName.find('/') != std::string::npos || attributeName.find('/') != std::string::npos) {
          ++counts.badNames;
          continue;
        }
        if (!StringsFitText(mgr, attribute)) {
          ++counts.badStrings;
          continue;
        }
        if (ValueLineLength(mgr, attribute, path.size()) > kLongestLine) {
          ++counts.longLines;
          continue;
        }
        const uint32_t tag = mgr->AttributeTag(attribute);
        // A nonzero tag becomes a comment on the entry, e.g. "tag 5 (not kept by the text form)";
        // a zero tag gives none.
        const std::string comment = tag != 0 ? "tag " + std::to_string(tag) + " (not kept by the text form)" : "";
        UnpackedEntry* entry = creator->AddEntry(target.database, path, static_cast<int32_t>(type), TypeName(type),
                                                 attributeName, comment, 0, -1);
        if (entry == nullptr) {
          ++counts.badNames;
          continue;
        }
        for (uint32_t v = 0; v < count; ++v) {
          // One failed append aborts the whole command before anything is written.
          if (!AppendValue(mgr, creator, attribute, v, entry)) return Fail(io, "cannot store a value of " + path);
        }
        // Lossy floats are still written and counted here only for the note below.
        if (!FloatsSurvive(mgr, attribute)) ++counts.lossyFloats;
        if (tag != 0) ++counts.tagsDropped;
        ++counts.written;
        counts.values += count;
      }
    }
  }
  if (!creator->WriteUnpackedDatabase(target.database, args[1].c_str(), args[2].c_str())) {
    return Fail(io, "cannot write " + args[1] + " and " + args[2]);
  }
  // Skip reports and notes go to io.err after a successful write; the summary goes to io.out.
  ReportSkipped(io, counts.noTextForm, "of types without a text form (WideString, RecordLink, Empty)");
  ReportSkipped(io, counts.noValues, "without values (the text would give them one)");
  ReportSkipped(io, counts.badNames, "whose names the text cannot hold (\"/\", \"=\", line breaks or a leading \";\")");
  ReportSkipped(io, counts.badStrings, "with strings holding \";\" or line breaks");
  ReportSkipped(io, counts.longLines, "whose values exceed the text's line length");
  if (counts.lossyFloats > 0) {
    io.err << "tabulon: note: " << counts.lossyFloats
           << " attributes hold floats that six decimals do not reproduce exactly\n";
  }
  if (counts.tagsDropped > 0) {
    io.err << "tabulon: note: " << counts.tagsDropped << " attributes lose their tags (the text form has none)\n";
  }
  io.out << "unpacked " << counts.written << " attributes (" << counts.values << " values) into " << args[1]
         << " and " << args[2] << "\n";
  return eExit_Ok;
}

}  // namespace tabulon::tool
