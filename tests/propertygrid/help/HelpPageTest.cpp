// Filling the help page template: placeholders, the status font style and the resource text.
#include "HelpPage.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

// The second case checks that inserted text is never rescanned: each of the two marks becomes two
// marks, giving four, and the call still ends. An empty search string leaves the text as it is,
// and a null replacement removes the mark just as an empty one does.
TEST(HelpPage, ReplacesEveryPlaceholderOnceAndNeverRescansWhatItInserted) {
  struct Case {
    const wchar_t* text;
    const wchar_t* from;
    const wchar_t* to;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"a<%X%>b<%X%>c", L"<%X%>", L"1", L"a1b1c"},
      {L"<%X%><%X%>", L"<%X%>", L"<%X%><%X%>", L"<%X%><%X%><%X%><%X%>"},
      {L"<%X%>", L"<%X%>", L"", L""},
      {L"<%X%>", L"<%X%>", nullptr, L""},
      {L"no marks", L"<%X%>", L"1", L"no marks"},
      {L"unchanged", L"", L"1", L"unchanged"},
  };
  for (const Case& c : cases) {
    std::wstring text = c.text;
    // The text is changed in place, so each case starts from a fresh copy of its input.
    ReplaceAllInText(text, c.from, c.to);
    EXPECT_EQ(c.expected, text) << c.text;
  }
}

// Name and help go in exactly as given, with entities, tags and `<BR>` left unescaped. Every
// `<%PROPERTYNAME%>` is filled, but `<%STATUSFONT%>` is left for another step. Null name and help
// give empty fields.
TEST(HelpPage, PutsNameAndHelpInVerbatimIncludingMarkup) {
  const std::wstring pageTemplate = L"<b><%PROPERTYNAME%></b>|<%PROPERTYHELP%>|<%PROPERTYNAME%>|<%STATUSFONT%>";

  EXPECT_EQ(L"<b>A &amp; <i>B</i></b>|line<BR>next <a href=\"x\">link</a>|A &amp; <i>B</i>|<%STATUSFONT%>",
            MakeHelpPage(pageTemplate, L"A &amp; <i>B</i>", L"line<BR>next <a href=\"x\">link</a>"));
  EXPECT_EQ(L"<b></b>|||<%STATUSFONT%>", MakeHelpPage(pageTemplate, nullptr, nullptr));
}

// The cases follow |height| * 72 / pixelsPerInch with truncation. For example, -11 at 96 is 792/96
// = 8.25, which gives 8, and -16 at 120 is 1152/120 = 9.6, which gives 9. A positive 12 gives the
// same 9 as -12, and a zero resolution is expected to give 8 rather than fail.
TEST(HelpPage, ConvertsFontHeightsToPointsOnTheScreensResolution) {
  struct Case {
    LONG height;
    int pixelsPerInch;
    int points;
  };
  const Case cases[] = {
      {-12, 96, 9}, {-11, 96, 8}, {-16, 120, 9}, {-13, 96, 9}, {-24, 192, 9}, {12, 96, 9}, {-12, 0, 8}, {0, 96, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.points, FontPointsForHeight(c.height, c.pixelsPerInch)) << c.height << " at " << c.pixelsPerInch;
  }
}

TEST(HelpPage, FormatsTheFontStyleWithPointsAndFace) {
  LOGFONTW font{};
  font.lfHeight = -12;
  wcscpy(font.lfFaceName, L"Tahoma");
  // -12 at 96 dpi is 12*72/96 = 9 points.
  EXPECT_EQ(L"font:9pt Tahoma;", FontStyleText(font, 96));
  EXPECT_EQ(L"font:8pt Tahoma;", FontStyleText(font, 0));

  // A face name that fills the whole field without a terminator stays inside it.
  for (wchar_t& c : font.lfFaceName) c = L'F';
  // The expected face is exactly LF_FACESIZE characters long, so reading must stop at the end of
  // the array.
  EXPECT_EQ(L"font:9pt " + std::wstring(LF_FACESIZE, L'F') + L";", FontStyleText(font, 96));
}

TEST(HelpPage, StatusFontStyleUsesTheSystemsStatusFontOnThisScreen) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  ASSERT_GT(pixelsPerInch, 0);
  // The expected text is worked out independently with the same truncating formula on the absolute
  // height, at the real screen resolution.
  const LONG height = metrics.lfStatusFont.lfHeight < 0 ? -metrics.lfStatusFont.lfHeight : metrics.lfStatusFont.lfHeight;

  const std::wstring expected =
      L"font:" + std::to_wstring(height * 72 / pixelsPerInch) + L"pt " + metrics.lfStatusFont.lfFaceName + L";";
  EXPECT_EQ(expected, StatusFontStyleText());
}

TEST(HelpPage, MissingHtmlResourceLeavesTheTextAlone) {
  std::wstring text = L"kept";
  // The test executable's own module is expected to lack resource 10003, so the lookup fails and
  // must not touch the output string.
  EXPECT_FALSE(LoadHtmlResourceText(GetModuleHandleW(nullptr), 10003, text));
  EXPECT_EQ(L"kept", text);
}

}  // namespace
}  // namespace vorn::test
