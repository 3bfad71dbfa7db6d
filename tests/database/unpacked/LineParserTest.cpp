// Line splitting of the unpacked text: line ends, comments, empty lines, NULs and the length limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unpacked/LineParser.h"

namespace {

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

}  // namespace
