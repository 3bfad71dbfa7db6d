// What the reading and the writing file classes share: one handle, open by mode, IsOpen,
// GetLength and Close. Both members of the family are built from this one piece of code.
#pragma once

#include <cstdint>

#include "FileSystem.h"

class CFileBase {
 public:
  // Open modes.
  enum eOpenMode : int {
    eOpenMode_Read = 0,          // read an existing file
    eOpenMode_WriteTruncate = 1, // write, creating or truncating
    eOpenMode_WriteKeep = 2,     // write, creating if missing and keeping the contents otherwise
  };

  CFileBase() = default;
  CFileBase(const CFileBase&) = delete;
  CFileBase& operator=(const CFileBase&) = delete;

  // Closes any held handle, then opens name in the given mode. Any other mode fails without opening.
  bool OpenByMode(const char* name, int mode);
  // flag = a handle is held; always returns true.
  bool IsOpen(bool& flag) const;
  bool GetLength(int64_t& length) const;
  // True when no handle is held; otherwise the result of closing. The handle becomes invalid.
  bool Close();

  vorn::FileHandle Handle() const { return m_handle; }

 protected:
  ~CFileBase();

  vorn::FileHandle m_handle = vorn::kInvalidFileHandle;
};
