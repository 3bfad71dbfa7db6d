// The operating-system seam of the file classes: the six file calls they make, behind one table
// of function pointers. Windows uses the Win32 calls; the native build uses POSIX. Tests swap the
// table to inject failures (a read that stops short, a write that fails half way).
#pragma once

#include <cstdint>

namespace vorn {

using FileHandle = void*;
// The closed handle; the same value as INVALID_HANDLE_VALUE.
inline FileHandle const kInvalidFileHandle = reinterpret_cast<FileHandle>(static_cast<intptr_t>(-1));

enum eFileSeekOrigin { eFileSeek_Begin = 0, eFileSeek_Current = 1, eFileSeek_End = 2 };

// Desired access and disposition of an open, as the open-by-mode table gives them.
enum eFileAccess { eFileAccess_Read, eFileAccess_Write };
enum eFileDisposition { eFileDisposition_OpenExisting, eFileDisposition_CreateAlways, eFileDisposition_OpenAlways };

struct FileSystemCalls {
  // Returns kInvalidFileHandle on failure. Others may read the file while it is open.
  FileHandle (*Create)(const char* name, eFileAccess access, eFileDisposition disposition);
  // Reads up to n bytes; *done receives the number read (0 at the end of the file).
  bool (*Read)(FileHandle handle, void* buffer, uint32_t n, uint32_t* done);
  bool (*Write)(FileHandle handle, const void* buffer, uint32_t n, uint32_t* done);
  // Moves the file pointer; *position (may be null) receives the new absolute position.
  bool (*SetPointer)(FileHandle handle, int64_t distance, eFileSeekOrigin origin, int64_t* position);
  bool (*GetSize)(FileHandle handle, int64_t* size);
  bool (*Close)(FileHandle handle);
};

// The platform's own calls.
const FileSystemCalls& PlatformFileSystem();

// The calls every file object uses: the platform's unless a test has replaced them.
const FileSystemCalls& ActiveFileSystem();

// Replaces the active calls (null restores the platform's). Returns the previous table.
// Tests only; not thread-safe against file objects in use.
const FileSystemCalls* ReplaceFileSystem(const FileSystemCalls* calls);

}  // namespace vorn
