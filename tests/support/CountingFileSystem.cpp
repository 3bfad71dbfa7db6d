/*
 * Counts file calls and injects failures for tests by installing a table of its own static
 * functions through `ReplaceFileSystem`, keeping the table that was active before. The static
 * functions cannot see an instance, so they reach the counters through `s_current`, the instance
 * constructed most recently. Each call is counted and then forwarded to `PlatformFileSystem()`,
 * except a read or write whose 0-based index matches `failReadAt` or `failWriteAt`. The destructor
 * puts the earlier table back and clears `s_current`, so instances must not overlap.
 */
#include "CountingFileSystem.h"

namespace vorn::test {

CountingFileSystem* CountingFileSystem::s_current = nullptr;

CountingFileSystem::CountingFileSystem()
    : m_calls{Create, Read, Write, SetPointer, GetSize, Close}, m_previous(nullptr) {
  // `s_current` is set before the table is installed, so the first call through it already finds
  // this object.
  s_current = this;
  m_previous = ReplaceFileSystem(&m_calls);
}

CountingFileSystem::~CountingFileSystem() {
  ReplaceFileSystem(m_previous);
  s_current = nullptr;
}

FileHandle CountingFileSystem::Create(const char* name, eFileAccess access, eFileDisposition disposition) {
  ++s_current->creates;
  return PlatformFileSystem().Create(name, access, disposition);
}

bool CountingFileSystem::Read(FileHandle handle, void* buffer, uint32_t n, uint32_t* done) {
  // The post-increment gives this call's 0-based index. With `failReadAt` = 0, the first read
  // fails and reports 0 bytes.
  int index = s_current->reads++;
  // The requested size is recorded even for a read that is made to fail.
  s_current->lastReadRequest = n;
  if (index == s_current->failReadAt) {
    *done = 0;
    return false;
  }
  return PlatformFileSystem().Read(handle, buffer, n, done);
}

bool CountingFileSystem::Write(FileHandle handle, const void* buffer, uint32_t n, uint32_t* done) {
  int index = s_current->writes++;
  if (index == s_current->failWriteAt) {
    // Half the bytes really reach the file (n = 10 writes 5), and `done` reports that amount,
    // while the call still returns false. This simulates a short write.
    PlatformFileSystem().Write(handle, buffer, n / 2, done);
    return false;
  }
  return PlatformFileSystem().Write(handle, buffer, n, done);
}

bool CountingFileSystem::SetPointer(FileHandle handle, int64_t distance, eFileSeekOrigin origin, int64_t* position) {
  return PlatformFileSystem().SetPointer(handle, distance, origin, position);
}

bool CountingFileSystem::GetSize(FileHandle handle, int64_t* size) { return PlatformFileSystem().GetSize(handle, size); }

bool CountingFileSystem::Close(FileHandle handle) {
  ++s_current->closes;
  return PlatformFileSystem().Close(handle);
}

}  // namespace vorn::test
