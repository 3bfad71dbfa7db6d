// The writing member of the file family, used by the database library's writers.
#pragma once

#include <cstdint>

#include "CFileBase.h"

class OutputFileStream : public CFileBase {
 public:
  OutputFileStream() = default;
  virtual ~OutputFileStream();

  // Mode 2 when appending (then positioned at the end; fails if that fails), otherwise mode 1.
  virtual bool Open(const char* name, bool append);
  virtual bool IsOpen(bool& flag) const { return CFileBase::IsOpen(flag); }
  // True only when the call succeeds and wrote every byte.
  virtual bool Write(const void* buffer, uint32_t bytes);
  virtual bool Seek(int64_t position);
  virtual bool SeekToEnd();
  virtual bool Tell(int64_t& position) const;
  virtual bool IsAtEnd(bool& flag) const;
  virtual bool GetSize(int64_t& size) const { return CFileBase::GetLength(size); }
  virtual bool Close() { return CFileBase::Close(); }
};
