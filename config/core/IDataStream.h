// The input stream the launcher hands to the string runtime. The slot order of the virtual table
// is a binary contract with runtimes built elsewhere: never reorder, insert or remove operations.
#pragma once

#include <cstdint>

class IDataStream {
 public:
  // Destroys the stream (deletes it).
  virtual void Release() = 0;
  // Reads exactly n bytes. Returns false when there was no error; on an error the buffer is
  // zero-filled and true is returned.
  virtual bool Read(void* buffer, uint32_t n) = 0;
  // Reads a string stored as a 16-bit little-endian length and its bytes, terminated in buffer.
  virtual bool ReadString(char* buffer, uint32_t size) = 0;
  virtual bool IsFailed() = 0;
  virtual bool IsReadable() = 0;
  // Moves to an absolute position; returns the failed flag.
  virtual bool Seek(int64_t position) = 0;
  virtual int64_t GetPosition() = 0;
  virtual int64_t GetLength() = 0;
  virtual ~IDataStream() {}
};
