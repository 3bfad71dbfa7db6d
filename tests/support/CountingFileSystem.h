// Wraps the platform's file calls, counts them and can make them fail, so tests see how many
// system calls an operation made and how fault paths behave.
#pragma once

#include <cstdint>

#include "FileSystem.h"

namespace vorn::test {

class CountingFileSystem {
 public:
  CountingFileSystem();   // installs itself as the active file system
  ~CountingFileSystem();  // restores the previous one

  int reads = 0, writes = 0, creates = 0, closes = 0;
  uint32_t lastReadRequest = 0;
  // When >= 0: the write call with this index (0-based) writes half and fails.
  int failWriteAt = -1;
  // When >= 0: the read call with this index fails.
  int failReadAt = -1;

 private:
  static CountingFileSystem* s_current;
  static FileHandle Create(const char*, eFileAccess, eFileDisposition);
  static bool Read(FileHandle, void*, uint32_t, uint32_t*);
  static bool Write(FileHandle, const void*, uint32_t, uint32_t*);
  static bool SetPointer(FileHandle, int64_t, eFileSeekOrigin, int64_t*);
  static bool GetSize(FileHandle, int64_t*);
  static bool Close(FileHandle);

  FileSystemCalls m_calls;
  const FileSystemCalls* m_previous;
};

}  // namespace vorn::test
