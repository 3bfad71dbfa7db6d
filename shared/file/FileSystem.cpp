/*
 * Builds one table of six file calls, Win32 or POSIX depending on the build, and sends every file
 * object's calls through g_active, which starts at that table. ReplaceFileSystem only swaps the
 * pointer; a null argument puts the platform table back. On POSIX a handle carries the file
 * descriptor cast through intptr_t, so a descriptor of -1 matches kInvalidFileHandle. The read and
 * write wrappers store the count of bytes moved in *done even when they fail.
 */
#include "FileSystem.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vorn {

namespace {

#ifdef _WIN32

FileHandle Win32Create(const char* name, eFileAccess access, eFileDisposition disposition) {
  DWORD desired = access == eFileAccess_Read ? GENERIC_READ : GENERIC_WRITE;
  DWORD how = disposition == eFileDisposition_OpenExisting   ? OPEN_EXISTING
              : disposition == eFileDisposition_CreateAlways ? CREATE_ALWAYS
                                                             : OPEN_ALWAYS;
  // Sharing for read lets other handles read the file while it is open; the sequential-scan flag
  // is only an access-pattern hint.
  return CreateFileA(name, desired, FILE_SHARE_READ, nullptr, how,
                     FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool Win32Read(FileHandle handle, void* buffer, uint32_t n, uint32_t* done) {
  DWORD got = 0;
  // ReadFile succeeds with got = 0 at the end of the file, which callers see as a short read.
  BOOL ok = ReadFile(handle, buffer, n, &got, nullptr);
  *done = got;
  return ok != FALSE;
}

bool Win32Write(FileHandle handle, const void* buffer, uint32_t n, uint32_t* done) {
  DWORD put = 0;
  BOOL ok = WriteFile(handle, buffer, n, &put, nullptr);
  *done = put;
  return ok != FALSE;
}

bool Win32SetPointer(FileHandle handle, int64_t distance, eFileSeekOrigin origin, int64_t* position) {
  LARGE_INTEGER move, now;
  move.QuadPart = distance;
  DWORD method = origin == eFileSeek_Begin ? FILE_BEGIN : origin == eFileSeek_Current ? FILE_CURRENT : FILE_END;
  if (!SetFilePointerEx(handle, move, &now, method)) return false;
  if (position) *position = now.QuadPart;
  return true;
}

bool Win32GetSize(FileHandle handle, int64_t* size) {
  LARGE_INTEGER length;
  if (!GetFileSizeEx(handle, &length)) return false;
  *size = length.QuadPart;
  return true;
}

bool Win32Close(FileHandle handle) { return CloseHandle(handle) != FALSE; }

const FileSystemCalls kPlatform = {Win32Create, Win32Read, Win32Write, Win32SetPointer, Win32GetSize, Win32Close};

#else

// This is the reverse of the cast at the end of PosixCreate, so kInvalidFileHandle becomes fd -1.
int ToFd(FileHandle handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle)); }

FileHandle PosixCreate(const char* name, eFileAccess access, eFileDisposition disposition) {
  if (!name) return kInvalidFileHandle;
  // O_CLOEXEC keeps the descriptor out of any program started through exec.
  int flags = (access == eFileAccess_Read ? O_RDONLY : O_WRONLY) | O_CLOEXEC;
  if (disposition == eFileDisposition_CreateAlways) flags |= O_CREAT | O_TRUNC;
  if (disposition == eFileDisposition_OpenAlways) flags |= O_CREAT;
  // The 0644 permissions only take effect when O_CREAT makes a new file.
  int fd = open(name, flags, 0644);
  if (fd < 0) return kInvalidFileHandle;
  struct stat info;
  // A read-only open of a directory can succeed on POSIX; the descriptor is closed before failing
  // so it is not kept.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {  // Windows does not open folders as files
    close(fd);
    return kInvalidFileHandle;
  }
  return reinterpret_cast<FileHandle>(static_cast<intptr_t>(fd));
}

bool PosixRead(FileHandle handle, void* buffer, uint32_t n, uint32_t* done) {
  uint32_t total = 0;
  // Reading continues until n bytes or the end of the file, and retries calls cut short by a
  // signal. On an error, the bytes already read still reach the caller through *done.
  while (total < n) {  // one call delivers everything available, like ReadFile on a disk file
    ssize_t got = read(ToFd(handle), static_cast<char*>(buffer) + total, n - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *done = total;
      return false;
    }
    if (got == 0) break;
    total += static_cast<uint32_t>(got);
  }
  *done = total;
  return true;
}

bool PosixWrite(FileHandle handle, const void* buffer, uint32_t n, uint32_t* done) {
  uint32_t total = 0;
  while (total < n) {
    ssize_t put = write(ToFd(handle), static_cast<const char*>(buffer) + total, n - total);
    if (put < 0 && errno == EINTR) continue;
    // A zero-byte write counts as failure, since retrying it could loop without end.
    if (put <= 0) {
      *done = total;
      return false;
    }
    total += static_cast<uint32_t>(put);
  }
  *done = total;
  return true;
}

bool PosixSetPointer(FileHandle handle, int64_t distance, eFileSeekOrigin origin, int64_t* position) {
  int whence = origin == eFileSeek_Begin ? SEEK_SET : origin == eFileSeek_Current ? SEEK_CUR : SEEK_END;
  off_t now = lseek(ToFd(handle), static_cast<off_t>(distance), whence);
  // lseek returns -1 on failure and the new absolute offset otherwise.
  if (now < 0) return false;
  if (position) *position = now;
  return true;
}

bool PosixGetSize(FileHandle handle, int64_t* size) {
  struct stat info;
  if (fstat(ToFd(handle), &info) != 0) return false;
  *size = info.st_size;
  return true;
}

bool PosixClose(FileHandle handle) { return close(ToFd(handle)) == 0; }

const FileSystemCalls kPlatform = {PosixCreate, PosixRead, PosixWrite, PosixSetPointer, PosixGetSize, PosixClose};

#endif

const FileSystemCalls* g_active = &kPlatform;

}  // namespace

const FileSystemCalls& PlatformFileSystem() { return kPlatform; }

const FileSystemCalls& ActiveFileSystem() { return *g_active; }

const FileSystemCalls* ReplaceFileSystem(const FileSystemCalls* calls) {
  const FileSystemCalls* previous = g_active;
  // A null argument restores the platform table instead of leaving g_active null.
  g_active = calls ? calls : &kPlatform;
  return previous;
}

}  // namespace vorn
