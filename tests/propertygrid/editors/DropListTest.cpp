/*
 * Drives the enum drop list as a real topmost popup opened under a cell of a RecordingWindow host,
 * pumping messages until the expected state appears. The list reports to its owner with
 * TXPG_DROPLIST_DONE when a row is chosen (wParam -1 on Esc) and TXPG_DROPLIST_CLOSED once per
 * close, and the host records both. The tests cover the window's size and place, selection by
 * text, keyboard and mouse, the ways it closes, its release of thread hooks, the drop-shadow class
 * style, and reopening while a destroy is still pending.
 */
#include "WindowTestSupport.h"
#include "grid/CTXPropertyGrid.h"
#include "properties/CTXPropertyGridPropertyEnumDroplistDlg.h"
#include "properties/TXEditorMessages.h"
#include "properties/TXThreadHookRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace editors_test;

namespace {

// Returns an all-zero rect when GetWindowRect fails.
RECT WindowRectOf(HWND hwnd) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  return r;
}

// Measures text in the status font from the nonclient metrics, so the expected list width can be
// worked out the same way the list works out its own.
int StatusFontTextWidth(HWND window, const std::wstring& text) {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  const HFONT font = CreateFontIndirectW(&metrics.lfStatusFont);
  const HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE extent = {};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  DeleteObject(font);
  return extent.cx;
}

class DropListTest : public testing::Test {
 protected:
  void SetUp() override {
    // A static local initialised by a lambda, so InitPropertyGridCtrl runs once per process
    // however many tests run.
    static const bool initialised = [] {
      InitPropertyGridCtrl();
      return true;
    }();
    (void)initialised;
    // Pumped messages then go through FwPreTranslateMessage first; TearDown clears the pointer so
    // that later tests do not pass through it.
    PreTranslate = &FwPreTranslateMessage;  // as the host's message loop does

    // Keep the pointer away from the list so that hot tracking selects nothing by itself.
    MoveMouseTo(POINT{1000, 740});
  }

  // Opens below a cell at (100, 100)-(100 + width, 120) of the host, as the Enum editor does.
  void OpenBelowCell(const std::vector<std::wstring>* choices, const wchar_t* text, int width = 120) {
    RECT client;
    GetClientRect(host.hwnd(), &client);
    POINT topLeft = {100, 100};
    ClientToScreen(host.hwnd(), &topLeft);
    // The popup goes one pixel below a 20-pixel-high cell and is width + 1 wide and 100 high: for
    // the default width of 120, that is 121 by 100, starting 21 pixels below the cell's top.
    requested = RECT{topLeft.x, topLeft.y + 21, topLeft.x + width + 1, topLeft.y + 121};
    ASSERT_TRUE(list.Open(host.hwnd(), choices, requested, text));
    // Open may show the window later, so the test waits for it and then drains what the showing
    // posted.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(list.GetSafeHwnd()) != FALSE; }));
    PumpPending();
  }

  void TearDown() override { PreTranslate = nullptr; }

  // LB_GETCURSEL gives -1 when no row is selected.
  int Selection() const { return static_cast<int>(SendMessageW(list.GetListBox(), LB_GETCURSEL, 0, 0)); }

  bool WaitDestroyed() {
    return PumpUntil([&] { return list.GetSafeHwnd() == nullptr; });
  }

  // The wParam of each DONE message in the order received; an empty result means nothing was
  // chosen.
  std::vector<WPARAM> DoneArguments() const {
    std::vector<WPARAM> result;
    for (const RecordedMessage& m : host.messages)
      if (m.message == TXPG_DROPLIST_DONE) result.push_back(m.wParam);
    return result;
  }

  RecordingWindow host{40, 40, 500, 400};
  CTXPropertyGridPropertyEnumDroplistDlg list;
  RECT requested = {};
  const std::vector<std::wstring> abc = {L"Alpha", L"Beta", L"Gamma"};
};

TEST_F(DropListTest, ShortListFitsItsRowsAndTakesTheRequestedWidth) {
  OpenBelowCell(&abc, L"beta");
  const RECT window = WindowRectOf(list.GetSafeHwnd());
  RECT last = {};
  SendMessageW(list.GetListBox(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last));
  // Three rows need less than the requested 100 pixels, so the window ends four pixels below the
  // last row. The window is one pixel wider than requested and sits one pixel left of and above
  // the requested rect.
  EXPECT_EQ(window.bottom - window.top, last.bottom + 4);
  EXPECT_LT(window.bottom - window.top, 100);
  EXPECT_EQ(window.right - window.left, (requested.right - requested.left) + 1);
  EXPECT_EQ(window.left, requested.left - 1);
  EXPECT_EQ(window.top, requested.top - 1);
  EXPECT_EQ(Selection(), 1) << "the current text selects its entry ignoring case";
  EXPECT_TRUE(GetWindowLongW(list.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetAncestor(list.GetSafeHwnd(), GA_PARENT), GetDesktopWindow()) << "detached from the owner's window tree";
  EXPECT_EQ(GetFocus(), list.GetListBox());
  EXPECT_TRUE(list.IsOpen());
}

TEST_F(DropListTest, WideTextsWidenTheWindowAndLongListsKeepTheRequestedHeight) {
  std::vector<std::wstring> wide;
  for (int i = 0; i < 20; ++i) wide.push_back(L"entry " + std::to_wstring(i));
  wide.push_back(L"a rather long choice text that is much wider than the cell it drops from");
  OpenBelowCell(&wide, L"", 60);
  const RECT window = WindowRectOf(list.GetSafeHwnd());
  const int textWidth = StatusFontTextWidth(list.GetListBox(), wide.back());
  // The widest text wins over the requested 61 pixels: its width plus a vertical scroll bar plus 7
  // pixels.
  EXPECT_EQ(window.right - window.left, textWidth + GetSystemMetrics(SM_CXVSCROLL) + 7);
  // Taller than 100 pixels is never asked for; whole rows plus the frame are kept.
  const int itemHeight = static_cast<int>(SendMessageW(list.GetListBox(), LB_GETITEMHEIGHT, 0, 0));
  const int height = window.bottom - window.top;
  // The 100 requested pixels plus 3 are an upper bound; the height is cut to whole rows, so it
  // loses less than one row.
  EXPECT_LE(height, 103);
  EXPECT_GT(height, 103 - itemHeight);
  EXPECT_EQ(Selection(), -1);
}

TEST_F(DropListTest, NoChoicesShowsNone) {
  OpenBelowCell(nullptr, L"");
  // With no choice vector the list still has one row, "[none]".
  ASSERT_EQ(SendMessageW(list.GetListBox(), LB_GETCOUNT, 0, 0), 1);
  wchar_t item[16] = {};
  SendMessageW(list.GetListBox(), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
  EXPECT_STREQ(item, L"[none]");
}

TEST_F(DropListTest, EscCancelsAndEnterWithoutSelectionChoosesNothing) {
  OpenBelowCell(&abc, L"Beta");
  PressKey(VK_ESCAPE);
  // Esc sends DONE with -1 and then CLOSED; Enter with no row selected sends CLOSED alone.
  EXPECT_EQ(DoneArguments(), std::vector<WPARAM>{static_cast<WPARAM>(-1)});
  EXPECT_EQ(host.Count(TXPG_DROPLIST_CLOSED), 1);
  EXPECT_FALSE(list.IsOpen());
  EXPECT_TRUE(WaitDestroyed());

  host.messages.clear();
  OpenBelowCell(&abc, L"no such entry");
  PressKey(VK_RETURN);
  EXPECT_TRUE(DoneArguments().empty());
  EXPECT_EQ(host.Count(TXPG_DROPLIST_CLOSED), 1);
  EXPECT_TRUE(WaitDestroyed());
  // After the list is destroyed, no mouse, call-window-procedure or get-message hook remains in
  // the registry.
  EXPECT_EQ(TXThreadHookRegistry::Instance().SystemHook(eTXHookKind_Mouse), nullptr);
  EXPECT_EQ(TXThreadHookRegistry::Instance().SystemHook(eTXHookKind_CallWndProc), nullptr);
  EXPECT_EQ(TXThreadHookRegistry::Instance().SystemHook(eTXHookKind_GetMessage), nullptr);
}

TEST_F(DropListTest, OneKeyPressMovesOneRowAndEnterChoosesIt) {
  OpenBelowCell(&abc, L"Alpha");
  ASSERT_EQ(Selection(), 0);
  PressKey(VK_DOWN);
  EXPECT_EQ(Selection(), 1);
  PressKey(VK_DOWN);
  EXPECT_EQ(Selection(), 2);
  PressKey(VK_UP);
  EXPECT_EQ(Selection(), 1);
  PressKey(VK_RETURN);
  // DONE carries 0 for a chosen row; the chosen text is read back with GetText.
  EXPECT_EQ(DoneArguments(), std::vector<WPARAM>{0});
  EXPECT_EQ(list.GetText(), L"Beta");
}

// The key posted to the host is forwarded to the list box. The one posted straight to the list box
// moves the selection only once more: 1 to 2, not to 3.
TEST_F(DropListTest, KeysReachTheListOnceWhileAnotherWindowHasTheFocus) {
  OpenBelowCell(&abc, L"Alpha");
  // A key retrieved for another window of the thread is forwarded to the list box.
  PostMessageW(host.hwnd(), WM_KEYDOWN, VK_DOWN, 1);
  PumpPending();
  EXPECT_EQ(Selection(), 1);
  // One sent to the list box itself is not forwarded a second time.
  PostMessageW(list.GetListBox(), WM_KEYDOWN, VK_DOWN, 1);
  PumpPending();
  EXPECT_EQ(Selection(), 2);
}

TEST_F(DropListTest, ClickOnARowChoosesIt) {
  OpenBelowCell(&abc, L"");
  RECT item = {};
  SendMessageW(list.GetListBox(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(list.GetListBox(), &centre);
  // Moving the pointer over a row selects it before any click.
  MoveMouseTo(centre);
  EXPECT_EQ(Selection(), 2) << "hot tracking follows the pointer";
  ClickAt(centre);
  EXPECT_EQ(DoneArguments(), std::vector<WPARAM>{0});
  EXPECT_EQ(list.GetText(), L"Gamma");
  EXPECT_TRUE(WaitDestroyed());
}

// A click outside the list closes it without a DONE. Activating another window closes it as well,
// and CLOSED is counted once for each list.
TEST_F(DropListTest, OutsideClickAndActivationClose) {
  OpenBelowCell(&abc, L"Alpha");
  POINT outside = {20, 20};
  ClientToScreen(host.hwnd(), &outside);
  ClickAt(outside);
  EXPECT_TRUE(PumpUntil([&] { return host.Count(TXPG_DROPLIST_CLOSED) == 1; }));
  EXPECT_TRUE(DoneArguments().empty());
  EXPECT_TRUE(WaitDestroyed());

  OpenBelowCell(&abc, L"Alpha");
  RecordingWindow other(600, 400, 200, 150);  // activating another window closes the list
  EXPECT_TRUE(PumpUntil([&] { return host.Count(TXPG_DROPLIST_CLOSED) == 2; }));
  EXPECT_TRUE(WaitDestroyed());
  EXPECT_EQ(host.Count(TXPG_DROPLIST_CLOSED), 2) << "closing twice is not reported twice";
}

TEST_F(DropListTest, ShadowClassStyleLastsWhileOpenAndUserSizingKeepsLimits) {
  // Any dialog of the system class shows the class style in effect.
  const HWND probe = CreateWindowExW(0, L"#32770", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const ULONG_PTR before = GetClassLongPtrW(probe, GCL_STYLE);
  OpenBelowCell(&abc, L"Alpha");
  EXPECT_EQ(GetClassLongPtrW(probe, GCL_STYLE), before | CS_DROPSHADOW);

  RECT small = {100, 100, 150, 120};
  SendMessageW(list.GetSafeHwnd(), WM_SIZING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&small));
  // Sizing keeps at least 200 by 40 by moving the dragged edges: a 50 by 20 rect dragged at the
  // top left becomes left 150 - 200 and top 120 - 40, and one dragged at the bottom right grows to
  // the right and down.
  EXPECT_EQ(small.left, 150 - 200);
  EXPECT_EQ(small.top, 120 - 40);
  RECT other = {100, 100, 150, 120};
  SendMessageW(list.GetSafeHwnd(), WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(other.right, 100 + 200);
  EXPECT_EQ(other.bottom, 100 + 40);

  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitDestroyed());
  // Destroying the list takes CS_DROPSHADOW off the class again.
  EXPECT_EQ(GetClassLongPtrW(probe, GCL_STYLE), before);
  DestroyWindow(probe);
}

TEST_F(DropListTest, APointerThatHasNotMovedSelectsNothingAndTheFrameIsDrawn) {
  // The list appears under a resting pointer: only the current text's entry is selected.
  POINT resting = {0, 0};
  ClientToScreen(host.hwnd(), &resting);
  // Host point (140, 150) falls inside the list's rows, which start at (100, 121), so the list
  // opens under a pointer that never moved; only the row matching "Alpha" may be selected.
  MoveMouseTo(POINT{resting.x + 140, resting.y + 150});
  OpenBelowCell(&abc, L"Alpha");
  PumpPending();
  EXPECT_EQ(Selection(), 0);

  const HDC dc = GetWindowDC(list.GetSafeHwnd());
  // GetWindowDC covers the nonclient area, so (0, 0) is the outer frame.
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_HIGHLIGHT)) << "outer frame in the highlight colour";
  ReleaseDC(list.GetSafeHwnd(), dc);
}

TEST_F(DropListTest, ReopeningBeforeTheDeferredDestroyWorks) {
  OpenBelowCell(&abc, L"Alpha");
  // Close defers the destroy, so the second Open runs while the first window may still exist; it
  // must still select "Gamma", row 2.
  list.Close();
  OpenBelowCell(&abc, L"Gamma");
  PumpPending();
  EXPECT_TRUE(list.IsOpen());
  EXPECT_EQ(Selection(), 2);
}

}  // namespace
