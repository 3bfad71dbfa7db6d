// Tabulon: read-only game databases of categories, records, attributes and typed values.
//
// A game or tool includes this header and reaches the library through three exported functions
// without arguments, each returning a process-wide object that lives until process exit:
//   GetIDatabaseMgr()                  loading, looking up and reading databases
//   GetIDatabaseCreatorMgr()           building databases and writing them as packed files
//   GetIDatabaseCreatorUnpackedMgr()   building the editable text + schema form
//
// Every interface is a table of virtual operations whose order is fixed: callers on both sides of
// the library boundary rely on it, so never reorder or insert. No operation throws; failures come
// back as null, 0, -1, false or the caller's own default. Every operation accepts null handles.
// Nothing is locked: callers use the library from one thread or serialise their calls.
//
// Ownership and lifetimes:
//   - DatabaseNode, CategoryNode, RecordNode and AttributeNode are addresses inside one loaded
//     database's storage block. They, and every name and string value read through them, stay
//     valid until the database's last reference is dropped with UnloadDatabase.
//   - Creator and unpacked databases are owned by the caller from New... to Delete...; the
//     handles of their parts stay valid until that Delete.
//   - Streams (IDatabaseInStream, IDatabaseOutStream) belong to the caller; the library calls the
//     operations named below and never creates, releases or deletes a stream.
//
// Packed file format (all integers u32 little-endian, floats IEEE-754 single little-endian):
//   header, 28 bytes:  magic "TULN" | version 3 | data block size | category total |
//                      record total | attribute total | value total
//   data block:        strings (bytes + NUL), wide strings (u16 units + 0 unit) and vectors
//                      (2, 3 or 4 floats), each starting at a multiple of 4, zero padded
//   tree, pre-order:   category count; per category: name offset, record count, its records;
//                      per record: name offset, attribute count, its attributes;
//                      per attribute: name offset, type (1..10), tag (0..255), value count
//                      (0..65535), then that many value words
//   Siblings are sorted by name in the case-insensitive order (ASCII letters folded to lower
//   case, then unsigned bytes). Value words of types 4..8 are data block offsets; a link word is
//   (category index << 16) | record index.
#pragma once

#include <cstdint>
#include <string>

#if defined(TABULON_BUILD)
#  if defined(_WIN32)
#    define TABULON_API __declspec(dllexport)
#  else
#    define TABULON_API __attribute__((visibility("default")))
#  endif
#else
#  define TABULON_API
#endif

// Handles; their layout is private to the library.
struct DatabaseNode;
struct CategoryNode;
struct RecordNode;
struct AttributeNode;
struct CreatorDatabase;
struct CreatorCategory;
struct CreatorRecord;
struct CreatorAttribute;
struct UnpackedDatabase;
struct UnpackedEntry;

struct Vector2 {
  float x, y;
};
struct Vector3 {
  float x, y, z;
};
struct Vector4 {
  float x, y, z, w;
};

// The type of every value of an attribute.
enum eDatabaseValueType {
  eDatabaseValueType_Bool = 1,        // one byte, 0 or non-zero
  eDatabaseValueType_Float = 2,       // IEEE-754 single
  eDatabaseValueType_Int32 = 3,       // signed 32-bit
  eDatabaseValueType_String = 4,      // 8-bit characters, NUL-terminated
  eDatabaseValueType_WideString = 5,  // 16-bit units (char16_t), 0-terminated
  eDatabaseValueType_Vector2 = 6,
  eDatabaseValueType_Vector3 = 7,
  eDatabaseValueType_Vector4 = 8,
  eDatabaseValueType_RecordLink = 9,  // a record of the same database, or null
  eDatabaseValueType_Empty = 10       // no payload
};

// The caller's input stream. The library calls only Read, GetPosition and GetLength.
class IDatabaseInStream {
 public:
  virtual void Release() = 0;
  // Reads exactly `bytes` bytes into dst. 0 on success; non-zero on any failure, a short read too.
  virtual uint32_t Read(void* dst, uint32_t bytes) = 0;
  virtual uint32_t ReadString(char* buf, uint32_t size) = 0;
  virtual bool IsFailed() = 0;
  virtual bool IsReadable() = 0;
  virtual bool Seek(int64_t position) = 0;
  // Current absolute position and total length in bytes.
  virtual int64_t GetPosition() = 0;
  virtual int64_t GetLength() = 0;
};

// The caller's output stream, 24 operations. The library calls only the named ones; the
// Reserved operations hold their places in the table and are never called.
class IDatabaseOutStream {
 public:
  virtual void Reserved0() {}
  virtual void Reserved1() {}
  // False means nothing may be written; the library then makes no other call.
  virtual bool IsGood() = 0;
  virtual bool Seek(int64_t position) = 0;  // absolute
  virtual int64_t GetPosition() = 0;
  virtual void Reserved5() {}
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual void Reserved9() {}
  // Little-endian writes; their results are not examined by the library.
  virtual bool WriteVector4(const float* xyzw) = 0;
  virtual bool WriteVector3(const float* xyz) = 0;
  virtual bool WriteVector2(const float* xy) = 0;
  virtual void Reserved13() {}
  virtual void Reserved14() {}
  virtual void Reserved15() {}
  virtual void Reserved16() {}
  virtual void Reserved17() {}
  virtual bool WriteU32(uint32_t value) = 0;
  virtual void Reserved19() {}
  virtual bool WriteU16(uint16_t value) = 0;
  virtual void Reserved21() {}
  virtual void Reserved22() {}
  virtual bool WriteU8(uint8_t value) = 0;
};

// Loaded databases and their contents. Names are compared case-insensitively (ASCII).
class IDatabaseMgr {
 public:
  // Finds a loaded database by name and adds a reference to it. Null or empty name, or unknown: null.
  virtual DatabaseNode* LookupDatabase(const char* name) = 0;
  // Returns the database already loaded under `name` (adding a reference, stream untouched), or
  // loads a packed file from the stream's current position and registers it with one reference.
  // Null on a null or empty name, or on a stream or file that is not a valid packed database.
  virtual DatabaseNode* LoadDatabase(const char* name, IDatabaseInStream* stream) = 0;
  // Loads the unpacked text + schema form with one reference; never registered by name, so
  // LookupDatabase does not find it. Null on a failed read or an over-long text line.
  virtual DatabaseNode* LoadUnpackedDatabase(IDatabaseInStream* text, IDatabaseInStream* schema) = 0;
  // Returns the database already loaded under `name`, or builds one in memory from a creator
  // database (sorting it) and registers it with one reference. Null creator or failure: null.
  virtual DatabaseNode* BuildDatabase(CreatorDatabase* creator, const char* name) = 0;
  // Swaps the value words of every attribute of `first` with the same-named attribute of
  // `second`. False when a counterpart is missing or value counts differ; swaps made before the
  // failure stay. Both databases must stay loaded while either is read.
  virtual bool ExchangeValues(DatabaseNode* first, DatabaseNode* second) = 0;
  virtual const char* DatabaseName(DatabaseNode* database) = 0;
  // Drops one reference; the last one frees the database and every handle into it. A handle that
  // is not a live database is ignored.
  virtual void UnloadDatabase(DatabaseNode* database) = 0;

  virtual CategoryNode* LookupCategory(DatabaseNode* database, const char* name) = 0;
  virtual uint32_t CategoryCount(DatabaseNode* database) = 0;
  virtual CategoryNode* CategoryAt(DatabaseNode* database, uint32_t index) = 0;
  virtual DatabaseNode* CategoryOwner(CategoryNode* category) = 0;
  virtual int32_t CategoryPosition(CategoryNode* category) = 0;  // -1 for null
  virtual const char* CategoryName(CategoryNode* category) = 0;

  virtual RecordNode* LookupRecordByPath(DatabaseNode* database, const char* category, const char* record) = 0;
  virtual RecordNode* LookupRecord(CategoryNode* category, const char* name) = 0;
  virtual uint32_t RecordCount(CategoryNode* category) = 0;
  virtual RecordNode* RecordAt(CategoryNode* category, uint32_t index) = 0;
  virtual CategoryNode* RecordOwner(RecordNode* record) = 0;
  virtual int32_t RecordPosition(RecordNode* record) = 0;
  virtual const char* RecordName(RecordNode* record) = 0;

  virtual AttributeNode* LookupAttributeInCategory(CategoryNode* category, const char* record,
                                                   const char* attribute) = 0;
  virtual AttributeNode* LookupAttributeByPath(DatabaseNode* database, const char* category, const char* record,
                                               const char* attribute) = 0;
  virtual AttributeNode* LookupAttribute(RecordNode* record, const char* name) = 0;
  virtual uint32_t AttributeCount(RecordNode* record) = 0;
  virtual AttributeNode* AttributeAt(RecordNode* record, uint32_t index) = 0;
  virtual RecordNode* AttributeOwner(AttributeNode* attribute) = 0;
  virtual int32_t AttributePosition(AttributeNode* attribute) = 0;
  virtual const char* AttributeName(AttributeNode* attribute) = 0;

  virtual uint32_t ValueCount(AttributeNode* attribute) = 0;
  virtual uint32_t AttributeType(AttributeNode* attribute) = 0;  // an eDatabaseValueType, 0 for null
  virtual uint32_t AttributeTag(AttributeNode* attribute) = 0;

  // Typed getters: value number `index` when the attribute exists, has exactly this type and
  // index < ValueCount; otherwise the caller's fallback, unchanged. Types are never converted.
  virtual int32_t ValueInt32(AttributeNode* attribute, uint32_t index, int32_t fallback) = 0;
  virtual float ValueFloat(AttributeNode* attribute, uint32_t index, float fallback) = 0;
  virtual const char* ValueString(AttributeNode* attribute, uint32_t index, const char* fallback) = 0;
  virtual const char16_t* ValueWideString(AttributeNode* attribute, uint32_t index, const char16_t* fallback) = 0;
  virtual Vector2 ValueVector2(AttributeNode* attribute, uint32_t index, const Vector2& fallback) = 0;
  virtual Vector3 ValueVector3(AttributeNode* attribute, uint32_t index, const Vector3& fallback) = 0;
  virtual Vector4 ValueVector4(AttributeNode* attribute, uint32_t index, const Vector4& fallback) = 0;
  virtual bool ValueBool(AttributeNode* attribute, uint32_t index, bool fallback) = 0;
  // A link that named no record reads as null, not as the fallback.
  virtual RecordNode* ValueRecord(AttributeNode* attribute, uint32_t index, RecordNode* fallback) = 0;
};

// Databases under construction, written as packed files or built straight into memory.
class IDatabaseCreatorMgr {
 public:
  virtual ~IDatabaseCreatorMgr() {}
  // Null when memory runs out.
  virtual CreatorDatabase* NewCreatorDatabase() = 0;
  // Frees the database with everything in it.
  virtual void DeleteCreatorDatabase(CreatorDatabase* database) = 0;
  // Sorts the database and writes it as a packed file. False for a null database, a stream that
  // is not good (nothing is written then) or an attribute of an unknown type.
  virtual bool WriteCreatorDatabase(CreatorDatabase* database, IDatabaseOutStream* stream) = 0;
  // Appends a part with a copy of its name; no duplicate check. Null for a null parent.
  virtual CreatorCategory* AddCategory(CreatorDatabase* database, const char* name, uint32_t unused) = 0;
  virtual CreatorRecord* AddRecord(CreatorCategory* category, const char* name) = 0;
  // valueCount zero-filled values of `type`; null for a null record or more than 65535 values.
  virtual CreatorAttribute* AddAttribute(CreatorRecord* record, const char* name, uint8_t type, uint8_t tag,
                                         uint32_t valueCount) = 0;
  // Typed setters: false, with nothing changed, for a null attribute, another type or an index
  // at or past the value count.
  virtual bool PutInt32(CreatorAttribute* attribute, uint32_t index, int32_t value) = 0;
  virtual bool PutFloat(CreatorAttribute* attribute, uint32_t index, float value) = 0;
  virtual bool PutString(CreatorAttribute* attribute, uint32_t index, const char* value) = 0;  // copied
  virtual bool PutWideString(CreatorAttribute* attribute, uint32_t index, const char16_t* value) = 0;
  virtual bool PutVector2(CreatorAttribute* attribute, uint32_t index, const float* xy) = 0;
  virtual bool PutVector3(CreatorAttribute* attribute, uint32_t index, const float* xyz) = 0;
  virtual bool PutVector4(CreatorAttribute* attribute, uint32_t index, const float* xyzw) = 0;
  virtual bool PutBool(CreatorAttribute* attribute, uint32_t index, int32_t value) = 0;  // low byte kept
  // The record may belong to any creator database; false for a null record.
  virtual bool PutRecord(CreatorAttribute* attribute, uint32_t index, CreatorRecord* record) = 0;
};

// The editable form: a commented text file of "path=values" lines plus a binary schema.
class IDatabaseCreatorUnpackedMgr {
 public:
  virtual ~IDatabaseCreatorUnpackedMgr() {}
  virtual UnpackedDatabase* NewUnpackedDatabase() = 0;
  virtual void DeleteUnpackedDatabase(UnpackedDatabase* database) = 0;
  virtual bool WriteUnpackedDatabase(UnpackedDatabase* database, const char* textFile, const char* schemaFile) = 0;
  // path is "category/record/attribute"; valueLimit -1 means any number of values.
  virtual UnpackedEntry* AddEntry(UnpackedDatabase* database, const std::string& path, int32_t type,
                                  const std::string& firstLabel, const std::string& secondLabel,
                                  const std::string& comment, uint8_t commented, int32_t valueLimit) = 0;
  virtual bool SetIntRange(UnpackedEntry* entry, int32_t minimum, int32_t maximum) = 0;
  virtual bool SetFloatRange(UnpackedEntry* entry, float minimum, float maximum) = 0;
  virtual bool SetRawRange(UnpackedEntry* entry, uint32_t minimum, uint32_t maximum) = 0;
  // Typed appends: false for a null entry, another type, or an entry already at its limit.
  virtual bool AppendInt32(UnpackedEntry* entry, int32_t value) = 0;
  virtual bool AppendFloat(UnpackedEntry* entry, float value) = 0;
  virtual bool AppendString(UnpackedEntry* entry, const char* value) = 0;
  virtual bool AppendBool(UnpackedEntry* entry, int32_t value) = 0;  // low byte kept
  virtual bool AppendVector2(UnpackedEntry* entry, const float* xy) = 0;
  virtual bool AppendVector3(UnpackedEntry* entry, const float* xyz) = 0;
  virtual bool AppendVector4(UnpackedEntry* entry, const float* xyzw) = 0;
};

extern "C" {
TABULON_API IDatabaseMgr* GetIDatabaseMgr();
TABULON_API IDatabaseCreatorMgr* GetIDatabaseCreatorMgr();
TABULON_API IDatabaseCreatorUnpackedMgr* GetIDatabaseCreatorUnpackedMgr();
}
