/*
 * Writes go straight to the handle with no buffering, so Tell reports the exact file pointer.
 * Opening for append keeps the contents and then moves to the end; the other mode truncates the
 * file.
 */
#include "OutputFileStream.h"

using namespace vorn;

OutputFileStream::~OutputFileStream() { CFileBase::Close(); }

bool OutputFileStream::Open(const char* name, bool append) {
  if (!OpenByMode(name, append ? eOpenMode_WriteKeep : eOpenMode_WriteTruncate)) return false;
  // Without append the result is that of the open alone. With append, a failed seek makes Open
  // return false even though the handle stays held.
  return !append || SeekToEnd();
}

bool OutputFileStream::Write(const void* buffer, uint32_t bytes) {
  if (m_handle == kInvalidFileHandle) return false;
  uint32_t done = 0;
  // A short write counts as failure even when the call itself succeeds.
  return ActiveFileSystem().Write(m_handle, buffer, bytes, &done) && done == bytes;
}

bool OutputFileStream::Seek(int64_t position) {
  if (m_handle == kInvalidFileHandle) return false;
  return ActiveFileSystem().SetPointer(m_handle, position, eFileSeek_Begin, nullptr);
}

bool OutputFileStream::SeekToEnd() {
  if (m_handle == kInvalidFileHandle) return false;
  return ActiveFileSystem().SetPointer(m_handle, 0, eFileSeek_End, nullptr);
}

bool OutputFileStream::Tell(int64_t& position) const {
  if (m_handle == kInvalidFileHandle) return false;
  return ActiveFileSystem().SetPointer(m_handle, 0, eFileSeek_Current, &position);
}

bool OutputFileStream::IsAtEnd(bool& flag) const {
  int64_t position = 0, size = 0;
  if (!Tell(position) || !GetSize(size)) return false;
  // Example: right after SeekToEnd the position equals the size, so flag becomes true.
  flag = position == size;
  return true;
}
