/*
 * Tests CFileInStream over real temporary files. Its Read and ReadString return true on error, and
 * once the stream has failed it keeps failing, even after a seek. Strings are stored as a 16-bit
 * little-endian length followed by the bytes, as Stored builds them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CFileInStream.h"
#include "TempDir.h"

using vorn::test::TempDir;

namespace {

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  // The byte pattern changes from one 256-byte page to the next, so a read from the wrong offset
  // shows up: byte 0 is 0 and byte 256 is (3328 + 1) & 0xFF = 1.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 13 + i / 256) & 0xFF);
  return s;
}

std::string Stored(const std::string& text) {
  const size_t n = text.size();
  // Example: "hello" becomes the bytes 5 and 0, then its five characters, seven bytes in all.
  return std::string(1, char(n & 0xFF)) + char(n >> 8) + text;
}

class FileInStreamTest : public ::testing::Test {
 protected:
  void Open(const std::string& content) {
    data = content;
    path = dir.File("stream.bin");
    ASSERT_TRUE(vorn::test::WriteWholeFile(path, data));
    ASSERT_TRUE(stream.Open(path.c_str()));
    ASSERT_FALSE(stream.IsFailed());
  }
  std::string Read(uint32_t n, bool expectError = false) {
    // One extra sentinel byte catches any write beyond n.
    std::vector<char> buffer(n + 1, 'x');
    EXPECT_EQ(expectError, stream.Read(buffer.data(), n));
    EXPECT_EQ('x', buffer[n]) << "wrote past the request";
    return std::string(buffer.data(), n);
  }

  TempDir dir;
  std::string data, path;
  CFileInStream stream;
};

TEST_F(FileInStreamTest, ReadsAcrossBlockAndDirectReadBoundaries) {
  Open(Pattern(20000));
  // Sizes chosen so reads straddle the 4096-byte block and cross the 2048-byte direct-read split.
  const uint32_t sizes[] = {1, 2046, 2047, 2048, 1, 4095, 4096, 3000, 2049};
  // The end offsets run 1, 2047, 4094, 6142, 6143, 10238, 14334, 17334, 19383, so reads straddle
  // 4096, 8192, 12288 and 16384 and stop short of 20000.
  size_t offset = 0;
  for (uint32_t n : sizes) {
    EXPECT_EQ(data.substr(offset, n), Read(n)) << "at " << offset << " size " << n;
    offset += n;
    EXPECT_EQ(int64_t(offset), stream.GetPosition()) << "logical position, not the file pointer";
  }
  EXPECT_EQ(20000, stream.GetLength());
  EXPECT_TRUE(stream.IsReadable());
}

TEST_F(FileInStreamTest, ReadingPastTheEndZeroFillsAndSticks) {
  Open(Pattern(100));
  EXPECT_EQ(data.substr(0, 90), Read(90));
  // Only 10 bytes remain, yet all 20 come back as zero and Read reports an error.
  EXPECT_EQ(std::string(20, '\0'), Read(20, true));
  EXPECT_TRUE(stream.IsFailed());
  EXPECT_EQ(std::string(1, '\0'), Read(1, true)) << "a failed stream fails every later read";
  EXPECT_TRUE(stream.Seek(0)) << "Seek returns the sticky flag";
  EXPECT_EQ(std::string(4, '\0'), Read(4, true));
}

TEST_F(FileInStreamTest, SeekRepositionsAndReportsNoFailure) {
  Open(Pattern(9000));
  Read(10);
  // False here means no failure.
  EXPECT_FALSE(stream.Seek(5000));
  EXPECT_EQ(5000, stream.GetPosition());
  EXPECT_EQ(data.substr(5000, 7), Read(7));
}

TEST_F(FileInStreamTest, ReadStringTruncatesSkipsAndKeepsPosition) {
  Open(Stored("hello") + Stored("truncated text") + Stored("skipped") + Stored("") + Stored("end"));
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_FALSE(stream.ReadString(buffer, sizeof buffer));
  EXPECT_STREQ("hello", buffer);

  // "truncated text" is 14 bytes, stored in 16. Size 6 keeps five characters plus the terminator
  // and skips the rest.
  EXPECT_FALSE(stream.ReadString(buffer, 6));
  EXPECT_STREQ("trunc", buffer);
  EXPECT_EQ(7 + 16, stream.GetPosition()) << "positioned after the whole stored string";

  std::memset(buffer, 'x', sizeof buffer);
  // Size 0 writes nothing, yet "skipped" is still consumed: the next call reads the empty string.
  EXPECT_FALSE(stream.ReadString(buffer, 0));
  EXPECT_EQ('x', buffer[0]) << "size 0 writes nothing";

  EXPECT_FALSE(stream.ReadString(buffer, 1));
  EXPECT_STREQ("", buffer);
  EXPECT_FALSE(stream.ReadString(buffer, 4));
  EXPECT_STREQ("end", buffer);

  EXPECT_TRUE(stream.ReadString(buffer, sizeof buffer)) << "nothing left: an error";
  EXPECT_STREQ("", buffer);
  EXPECT_TRUE(stream.IsFailed());
}

TEST(FileInStream, UnopenedStreamIsFailed) {
  TempDir dir;
  CFileInStream stream;
  EXPECT_TRUE(stream.IsFailed());
  // Opening a missing file fails and leaves the stream failed.
  EXPECT_FALSE(stream.Open(dir.File("absent").c_str()));
  EXPECT_TRUE(stream.IsFailed());
  char byte = 'x';
  EXPECT_TRUE(stream.Read(&byte, 1));
  // Even a failed read zero-fills the destination.
  EXPECT_EQ('\0', byte);
  EXPECT_EQ(0, stream.GetLength());
  EXPECT_EQ(0, stream.GetPosition());
  // Release deletes the object through its virtual destructor.
  (new CFileInStream)->Release();
}

}  // namespace
