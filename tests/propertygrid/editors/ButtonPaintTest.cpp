/*
 * Paints the drop and browse buttons through their static Paint functions into a memory bitmap and
 * checks single pixels against system colours and the colour helpers. Canvas starts all magenta,
 * so each pixel that has another colour was painted by the button, and PixelsOf collects every
 * pixel of the ink colour to compare shapes exactly. Each Paint call is checked in its normal
 * state and then in its hot state.
 */
#include "grid/TXColorHelpers.h"
#include "properties/CTXPropertyGridBrowseButton.h"
#include "properties/CTXPropertyGridDropButton.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// A 32-bit memory bitmap to paint into and read back.
class Canvas {
 public:
  // The bitmap is made compatible with the screen, not with the memory DC, because a fresh memory
  // DC holds only a one-bit bitmap.
  Canvas(int width, int height) : width(width), height(height) {
    HDC screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
    ::FillRect(dc, &all, magenta);
    ::DeleteObject(magenta);
  }
  // The old bitmap is selected back first, because a bitmap still selected into a DC cannot be
  // deleted.
  ~Canvas() {
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
  }
  COLORREF At(int x, int y) const { return ::GetPixel(dc, x, y); }
  std::set<std::pair<int, int>> PixelsOf(COLORREF colour) const {
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y) == colour) found.insert({x, y});
    return found;
  }
  const int width, height;
  HDC dc = nullptr;

 private:
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};

// Read once when the test program starts; the checks assume the system colours do not change
// during the run.
const COLORREF kInk = ::GetSysColor(COLOR_WINDOWTEXT);

TEST(DropButtonPaint, ArrowOfNinePixelsAroundTheCentreOnTheRightBackground) {
  Canvas canvas(14, 16);
  const RECT r = {0, 0, 14, 16};
  CTXPropertyGridDropButton::Paint(canvas.dc, r, false);
  // A triangle with rows of 5, 3 and 1 pixels, from row 7 to row 9, centred on column 7 of the
  // 14-pixel width.
  const std::set<std::pair<int, int>> arrow = {{7, 9}, {6, 8}, {7, 8}, {8, 8}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}};
  EXPECT_EQ(canvas.PixelsOf(kInk), arrow);
  EXPECT_EQ(canvas.At(0, 0), ::GetSysColor(COLOR_BTNFACE));

  CTXPropertyGridDropButton::Paint(canvas.dc, r, true);
  // The hot background is the highlight colour lightened twice: first by 150, then by 10.
  EXPECT_EQ(canvas.At(0, 0), LightenColor(10, LightenColor(150, ::GetSysColor(COLOR_HIGHLIGHT))));
  EXPECT_EQ(canvas.PixelsOf(kInk), arrow);
}

TEST(BrowseButtonPaint, DotsSitBelowTheCentreInsideAFrame) {
  Canvas canvas(16, 16);
  const RECT r = {0, 0, 16, 16};
  CTXPropertyGridBrowseButton::Paint(canvas.dc, r, L"...", false, nullptr);
  // The "..." caption is drawn as three single pixels two apart on row 11, below the vertical
  // centre of 8.
  EXPECT_EQ(canvas.PixelsOf(kInk), (std::set<std::pair<int, int>>{{6, 11}, {8, 11}, {10, 11}}));
  const COLORREF frame = DarkenColor(100, ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(canvas.At(0, 0), frame);
  EXPECT_EQ(canvas.At(15, 15), frame);
  EXPECT_EQ(canvas.At(1, 1), ::GetSysColor(COLOR_BTNFACE));

  CTXPropertyGridBrowseButton::Paint(canvas.dc, r, L"...", true, nullptr);
  EXPECT_EQ(canvas.At(1, 1), CTXPropertyGridBrowseButton::TintColour());
}

TEST(BrowseButtonPaint, OtherCaptionsAreCentredText) {
  Canvas canvas(16, 16);
  CTXPropertyGridBrowseButton::Paint(canvas.dc, RECT{0, 0, 16, 16}, L"!", false, nullptr);
  const auto ink = canvas.PixelsOf(kInk);
  ASSERT_FALSE(ink.empty());
  int minX = 16, maxX = 0;
  for (const auto& p : ink) {
    minX = std::min(minX, p.first);
    maxX = std::max(maxX, p.first);
  }
  // Averages the leftmost and rightmost ink columns and allows two pixels of drift from the centre
  // at 8.
  EXPECT_NEAR((minX + maxX) / 2.0, 8.0, 2.0) << "centred (inset by one pixel on the left)";
}

}  // namespace
