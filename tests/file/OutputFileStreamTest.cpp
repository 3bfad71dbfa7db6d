/*
 * Tests a writable file stream in its two open modes. Mode 1 truncates the file. Mode 2 keeps the
 * existing bytes and either appends or writes from the start at explicit seeks. Invalid modes and
 * missing folders fail and leave the stream closed, and a short write counts as a failure.
 * Reopening or destroying the stream closes the handle it held, as the counting file system
 * records.
 */
#include <gtest/gtest.h>

#include <string>

#include "CBufferedFile.h"
#include "CountingFileSystem.h"
#include "OutputFileStream.h"
#include "TempDir.h"

using vorn::test::ReadWholeFile;
using vorn::test::TempDir;
using vorn::test::WriteWholeFile;

namespace {

std::string Contents(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes));
  return bytes;
}

TEST(OutputFileStream, OpenModesTruncateOrKeep) {
  TempDir dir;
  std::string path = dir.File("out.txt");
  ASSERT_TRUE(WriteWholeFile(path, "old contents"));
  {
    OutputFileStream out;
    ASSERT_TRUE(out.Open(path.c_str(), false));  // mode 1 truncates
    EXPECT_TRUE(out.Write("new", 3));
  }
  EXPECT_EQ("new", Contents(path));
  {
    OutputFileStream out;
    ASSERT_TRUE(out.Open(path.c_str(), true));  // mode 2 keeps, append writes at the end
    int64_t position = -1;
    EXPECT_TRUE(out.Tell(position));
    // In append mode the position starts at the end of the 3 kept bytes.
    EXPECT_EQ(3, position);
    EXPECT_TRUE(out.Write("+more", 5));
    bool atEnd = false;
    EXPECT_TRUE(out.IsAtEnd(atEnd));
    EXPECT_TRUE(atEnd);
    int64_t size = 0;
    EXPECT_TRUE(out.GetSize(size));
    EXPECT_EQ(8, size);
  }
  EXPECT_EQ("new+more", Contents(path));
  {
    OutputFileStream out;  // mode 2 without append: keeps the bytes, writes from the start
    ASSERT_TRUE(out.OpenByMode(path.c_str(), 2));
    EXPECT_TRUE(out.Write("N", 1));
    EXPECT_TRUE(out.Seek(7));
    EXPECT_TRUE(out.Write("E", 1));
  }
  // "N" overwrites the first byte and "E", written after seeking to 7, replaces the last, so
  // "new+more" becomes "New+morE" without growing.
  EXPECT_EQ("New+morE", Contents(path));
}

TEST(OutputFileStream, InvalidModeAndMissingFolderFail) {
  TempDir dir;
  std::string path = dir.File("x");
  // Modes -1, 3 and 7 are refused, and each refusal must leave the stream closed.
  for (int mode : {-1, 3, 7}) {
    OutputFileStream out;
    EXPECT_FALSE(out.OpenByMode(path.c_str(), mode)) << mode;
    bool open = true;
    out.IsOpen(open);
    EXPECT_FALSE(open);
  }
  OutputFileStream out;
  EXPECT_FALSE(out.Open(dir.File("no-such-folder/x").c_str(), false));
  // A failed open leaves nothing to write to, yet Close still succeeds, even twice.
  EXPECT_FALSE(out.Write("a", 1));
  EXPECT_TRUE(out.Close());
  EXPECT_TRUE(out.Close());
  CBufferedFile in;
  // The buffered input file refuses an unknown mode as well.
  EXPECT_FALSE(in.OpenByMode(path.c_str(), 9));
}

TEST(OutputFileStream, ShortWriteIsFailure) {
  TempDir dir;
  OutputFileStream out;
  ASSERT_TRUE(out.Open(dir.File("short").c_str(), false));
  vorn::test::CountingFileSystem calls;
  calls.failWriteAt = 0;
  // failWriteAt 0 makes the first write come up short, which Write reports as false; the next
  // write goes through, so one failure does not leave the stream unusable.
  EXPECT_FALSE(out.Write("abcdef", 6));
  EXPECT_TRUE(out.Write("gh", 2));
}

TEST(OutputFileStream, ReopenClosesThePreviousHandle) {
  TempDir dir;
  vorn::test::CountingFileSystem calls;
  {
    OutputFileStream out;
    ASSERT_TRUE(out.Open(dir.File("a").c_str(), false));
    ASSERT_TRUE(out.Open(dir.File("b").c_str(), false));
    // Opening "b" closes the handle for "a" first.
    EXPECT_EQ(1, calls.closes);
  }
  EXPECT_EQ(2, calls.closes);  // the destructor closes the second
}

}  // namespace
