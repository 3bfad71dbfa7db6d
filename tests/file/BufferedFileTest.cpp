/*
 * Exercises a read-buffered file over a patterned 20000-byte file, with a counting file system
 * observing the system reads behind each request. Small reads are served from a 4096-byte block. A
 * remainder of 2048 bytes or more bypasses the block with one direct read. Seeks drop the buffer,
 * and the position reported is the logical offset rather than how far the system has read. Failed
 * reads and reads past the end zero-fill the caller's buffer and return false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CBufferedFile.h"
#include "CountingFileSystem.h"
#include "TempDir.h"

using vorn::test::CountingFileSystem;
using vorn::test::TempDir;

namespace {

// Bytes whose value tells their offset, so a misplaced copy shows.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  // The i/251 term shifts the sequence every 251 bytes, so bytes 256 apart differ by 1 or 2 and
  // even a copy displaced by a multiple of 256 shows.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

class BufferedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content = Pattern(20000);
    path = dir.File("data.bin");
    ASSERT_TRUE(vorn::test::WriteWholeFile(path, content));
    ASSERT_TRUE(file.Open(path.c_str()));
  }
  std::string ReadBytes(uint32_t n, bool expectOk = true) {
    // The extra slot holds a sentinel 'x' that must survive the read, catching writes beyond n
    // bytes.
    std::vector<char> buffer(n + 1, 'x');
    EXPECT_EQ(expectOk, file.Read(buffer.data(), n));
    EXPECT_EQ('x', buffer[n]) << "wrote past the request";
    return std::string(buffer.data(), n);
  }
  int64_t Position() {
    int64_t p = -1;
    EXPECT_TRUE(file.GetPosition(p));
    return p;
  }

  TempDir dir;
  std::string content, path;
  CBufferedFile file;
};

TEST_F(BufferedFileTest, SmallReadsAreServedFromOneRefill) {
  // The counts here start after setup, so this first 10-byte read shows exactly one refill of 4096
  // bytes.
  CountingFileSystem calls;
  EXPECT_EQ(content.substr(0, 10), ReadBytes(10));
  EXPECT_EQ(1, calls.reads);
  EXPECT_EQ(4096u, calls.lastReadRequest);
  EXPECT_EQ(content.substr(10, 1000), ReadBytes(1000));
  EXPECT_EQ(content.substr(1010, 3086), ReadBytes(3086));  // exactly empties the block
  EXPECT_EQ(1, calls.reads);
  EXPECT_EQ(0u, file.BufferedBytes());
}

TEST_F(BufferedFileTest, CrossingTheBlockEndBelowTheThresholdRefillsOnce) {
  ReadBytes(10);  // fills the block
  // 10 plus 3990 consumes 4000 of the 4096-byte block, leaving 96.
  ReadBytes(3990);  // 96 bytes stay buffered
  CountingFileSystem calls;
  // 96 buffered + 2047 more: below the 2048 threshold, so one 4096-byte refill.
  EXPECT_EQ(content.substr(4000, 96 + 2047), ReadBytes(96 + 2047));
  EXPECT_EQ(1, calls.reads);
  EXPECT_EQ(4096u, calls.lastReadRequest);
  // The refill gave 4096 bytes and 2047 were taken, so 2049 stay buffered and the logical position
  // is 4000 + 96 + 2047 = 6143.
  EXPECT_EQ(4096u - 2047u, file.BufferedBytes());
  EXPECT_EQ(4000 + 96 + 2047, Position());
}

TEST_F(BufferedFileTest, LargeRemainderIsReadDirectly) {
  ReadBytes(10);
  ReadBytes(3990);
  CountingFileSystem calls;
  // 96 buffered bytes plus 2048 reaches the threshold, so the rest goes straight into the caller's
  // memory with one 2048-byte request and nothing is left buffered.
  EXPECT_EQ(content.substr(4000, 96 + 2048), ReadBytes(96 + 2048));
  EXPECT_EQ(1, calls.reads);
  EXPECT_EQ(2048u, calls.lastReadRequest);
  EXPECT_EQ(0u, file.BufferedBytes());
  // The next small read then starts a fresh block at offset 6144.
  EXPECT_EQ(content.substr(4000 + 96 + 2048, 5), ReadBytes(5));
}

TEST_F(BufferedFileTest, PositionIsLogicalAfterPartlyConsumedBlock) {
  ReadBytes(100);
  // Position is 100 even though the system has already read 4096 bytes ahead.
  EXPECT_EQ(100, Position());
  EXPECT_EQ(4096u - 100u, file.BufferedBytes());
  bool atEnd = true;
  EXPECT_TRUE(file.IsAtEnd(atEnd));
  EXPECT_FALSE(atEnd);
}

TEST_F(BufferedFileTest, SeekDropsTheBuffer) {
  ReadBytes(100);
  EXPECT_TRUE(file.Seek(12345));
  EXPECT_EQ(0u, file.BufferedBytes());
  EXPECT_EQ(12345, Position());
  EXPECT_EQ(content.substr(12345, 50), ReadBytes(50));
  EXPECT_TRUE(file.SeekToEnd());
  bool atEnd = false;
  EXPECT_TRUE(file.IsAtEnd(atEnd));
  EXPECT_TRUE(atEnd);
}

TEST_F(BufferedFileTest, ReadingPastTheEndZeroFills) {
  ASSERT_TRUE(file.Seek(content.size() - 10));
  // Only 10 bytes remain, yet the whole 30-byte result is zeros: a short read clears the entire
  // request, not just the missing tail.
  EXPECT_EQ(std::string(30, '\0'), ReadBytes(30, false));
  ASSERT_TRUE(file.Seek(content.size() - 10));
  EXPECT_EQ(std::string(3000, '\0'), ReadBytes(3000, false));  // direct-read path
  EXPECT_EQ(std::string(), ReadBytes(0));                      // nothing asked, nothing wrong
}

TEST_F(BufferedFileTest, FailedSystemReadZeroFills) {
  CountingFileSystem calls;
  // Setting failReadAt to 0 makes the first system read fail, which here is the block refill.
  calls.failReadAt = 0;
  EXPECT_EQ(std::string(10, '\0'), ReadBytes(10, false));
}

TEST(BufferedFile, LengthAndClosedState) {
  TempDir dir;
  std::string path = dir.File("five");
  ASSERT_TRUE(vorn::test::WriteWholeFile(path, "12345"));
  CBufferedFile file;
  bool open = true;
  EXPECT_TRUE(file.IsOpen(open));
  EXPECT_FALSE(open);
  int64_t length = 0;
  // A file that was never opened fails GetLength and Read, while IsOpen succeeds and reports
  // false.
  EXPECT_FALSE(file.GetLength(length));
  char c;
  EXPECT_FALSE(file.Read(&c, 1));
  EXPECT_FALSE(file.Open(dir.File("missing").c_str()));
  ASSERT_TRUE(file.Open(path.c_str()));
  EXPECT_TRUE(file.IsOpen(open));
  EXPECT_TRUE(open);
  EXPECT_TRUE(file.GetLength(length));
  EXPECT_EQ(5, length);
  EXPECT_TRUE(file.Close());
  EXPECT_TRUE(file.Close());  // closing a closed file succeeds
  EXPECT_TRUE(file.IsOpen(open));
  EXPECT_FALSE(open);
}

}  // namespace
