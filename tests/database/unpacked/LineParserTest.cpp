// Line splitting of the unpacked text: line ends, comments, empty lines, NULs and the length limit.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "unpacked/LineParser.h"

namespace {

using tabulon::unpacked::ParseLineChunk;
using tabulon::unpacked::ParseLines;

struct Parsed {
  bool ok;
  std::vector<std::string> lines;
};

Parsed Parse(const std::string& text) {
  Parsed parsed;
  parsed.ok = ParseLines(
      text.data(), text.size(),
      [](const char* line, size_t length, void* user) {
        static_cast<std::vector<std::string>*>(user)->emplace_back(line, length);
      },
      &parsed.lines);
  return parsed;
}

TEST(LineParser, SplitsLinesAsTheTextFormatDefines) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a=1", {"a=1"}},
      {"a=1\r\nb=2\r\n", {"a=1", "b=2"}},
      {"a\nb\n\nc", {"a", "b", "c"}},
      {"\r\n\r\n\n", {}},
      {"; comment\r\nx=1\r\n;x=2\r\n", {"x=1"}},
      {";;;\r\n;\nx", {"x"}},
      {"  ;not a comment", {"  ;not a comment"}},
      {"a\rb\r\nc\r", {"a\rb", "c"}},  // a lone CR is ordinary unless it is the last byte
      {"a\r\r\nb", {"a\r", "b"}},
      {std::string("a\0b\0\0c", 6), {"a", "b", "c"}},
      {std::string(";comment\0x=1", 12), {"x=1"}},
  };
  for (const auto& c : cases) {
    const Parsed parsed = Parse(c.text);
    EXPECT_TRUE(parsed.ok) << c.text;
    EXPECT_EQ(parsed.lines, c.lines) << c.text;
  }
}

TEST(LineParser, LinesHoldAtMost1023Characters) {
  const std::string longest(1023, 'x');
  EXPECT_TRUE(Parse("a\r\n" + longest + "\r\nb").ok);
  EXPECT_EQ(Parse(longest).lines, std::vector<std::string>{longest});
  EXPECT_TRUE(Parse(";" + longest + "\r\n").ok);  // a comment's leading ";" is not counted

  const Parsed tooLong = Parse("a\r\n" + longest + "x\r\nb");
  EXPECT_FALSE(tooLong.ok);
  EXPECT_EQ(tooLong.lines, std::vector<std::string>{"a"});
  EXPECT_FALSE(Parse(";" + longest + "x").ok);
  EXPECT_FALSE(Parse(std::string(5000, 'y')).ok);
}

// The line rules applied one byte at a time, to check the parser's block-wise scan against.
bool ReferenceParse(const std::string& text, bool final, std::vector<std::string>& lines, size_t& rest) {
  size_t start = 0;
  for (;;) {
    size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\0') ++end;
    size_t stop = end;
    const bool ended = end < text.size();
    if ((ended ? text[end] == '\n' : final) && stop > start && text[stop - 1] == '\r') --stop;
    size_t first = start;
    while (first < stop && text[first] == ';') ++first;
    size_t count = stop - first;
    if (!ended && !final) {
      if (count > 0 && text.back() == '\r') --count;
      rest = start;
      return count < 1024;
    }
    if (count >= 1024) return false;
    if (first == start && count > 0) lines.push_back(text.substr(first, count));
    if (!ended) return true;
    start = end + 1;
  }
}

TEST(LineParser, AgreesWithTheRulesAppliedByteByByte) {
  // Short lines of the characters that matter, at every offset against the scan's blocks, and a
  // few near the length limit; parsed whole and as an unfinished piece.
  std::mt19937 random(7);
  const char alphabet[] = {'a', 'b', ';', '=', '\r', '\n', '\0', '\n', ';', 'x'};
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    const size_t size = random() % (round % 50 == 0 ? 3000 : 200);
    const bool longLines = round % 50 == 0;
    while (text.size() < size) {
      if (longLines && random() % 3 == 0) text.append(1020 + random() % 6, 'y');
      text += alphabet[random() % sizeof alphabet];
    }
    for (const bool final : {true, false}) {
      std::vector<std::string> expected, parsed;
      size_t expectedRest = 0, rest = 0;
      const bool expectedOk = ReferenceParse(text, final, expected, expectedRest);
      const bool ok = ParseLineChunk(
          text.data(), text.size(), final, &rest,
          [](const char* line, size_t length, void* user) {
            static_cast<std::vector<std::string>*>(user)->emplace_back(line, length);
          },
          &parsed);
      ASSERT_EQ(ok, expectedOk) << round;
      ASSERT_EQ(parsed, expected) << round;
      if (ok && !final) {
        ASSERT_EQ(rest, expectedRest) << round;
      }
    }
  }
}

}  // namespace
