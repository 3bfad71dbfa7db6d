// The process-wide object behind GetIDatabaseCreatorUnpackedMgr: builds unpacked databases entry
// by entry and writes them as their text and schema files.
#pragma once

#include "Tabulon.h"

namespace tabulon::unpacked {

// The value limit follows UnpackedEntry: -1 means any number of values, and an entry's Accepts
// refuses a value of another type or one past the limit.
class CUnpackedCreatorMgr final : public IDatabaseCreatorUnpackedMgr {
 public:
  UnpackedDatabase* NewUnpackedDatabase() override;
  void DeleteUnpackedDatabase(UnpackedDatabase* database) override;
  bool WriteUnpackedDatabase(UnpackedDatabase* database, const char* textFile, const char* schemaFile) override;
  UnpackedEntry* AddEntry(UnpackedDatabase* database, const std::string& path, int32_t type,
                          const std::string& firstLabel, const std::string& secondLabel, const std::string& comment,
                          uint8_t commented, int32_t valueLimit) override;
  // Bounds live as 32-bit words, and the image builder reads 0 to 0xFFFFFFFF as no range set.
  bool SetIntRange(UnpackedEntry* entry, int32_t minimum, int32_t maximum) override;
  // Float bounds are held as their bits in those same words.
  bool SetFloatRange(UnpackedEntry* entry, float minimum, float maximum) override;
  bool SetRawRange(UnpackedEntry* entry, uint32_t minimum, uint32_t maximum) override;
  bool AppendInt32(UnpackedEntry* entry, int32_t value) override;
  bool AppendFloat(UnpackedEntry* entry, float value) override;
  bool AppendString(UnpackedEntry* entry, const char* value) override;
  // Bool entries are written to the text from the low byte of the stored word.
  bool AppendBool(UnpackedEntry* entry, int32_t value) override;
  // The vector appends cover types 6, 7 and 8, which take 2, 3 and 4 float components.
  bool AppendVector2(UnpackedEntry* entry, const float* xy) override;
  bool AppendVector3(UnpackedEntry* entry, const float* xyz) override;
  bool AppendVector4(UnpackedEntry* entry, const float* xyzw) override;
};

}  // namespace tabulon::unpacked
