// A host for grid tests: a top-level framework window (so child notifications are reflected to
// the grid), a grid as its child list box, a log of the notifications the host receives, and
// helpers that pump messages until a condition holds and send mouse and key input to exact
// client coordinates.
#pragma once

#include "grid/CTXPropertyGrid.h"

#include <functional>
#include <vector>

namespace gridtest {

struct Notification {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class HostWindow : public CWnd {
public:
  std::vector<Notification> notifications;

  size_t Count(UINT message) const;
  void Clear() { notifications.clear(); }

  FW_BEGIN_MESSAGE_MAP(CWnd)
    FW_ON_MESSAGE(TXPG_PROPERTYCHANGE, OnChange)
    FW_ON_MESSAGE(TXPG_PROPERTYCHECK, OnCheck)
  FW_END_MESSAGE_MAP()

private:
  LRESULT OnChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnCheck(WPARAM wParam, LPARAM lParam);
};

// Pumps messages (through the framework's pre-translate chain) until `done` holds or the
// timeout passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMilliseconds = 3000);
// Pumps what is pending now, including paints.
void PumpPending();

// The top-level host window, created once for the whole test program: destroying top-level
// windows under an X server without a window manager waits for the unmap, so they are reused.
HostWindow& SharedHost();

class GridHost {
public:
  // A grid of `gridWidth` x `gridHeight` at (x, 10) in the shared 600 x 400 host, initialized
  // with `extendedStyle`. The host's notification log starts empty.
  explicit GridHost(unsigned long extendedStyle = 0, int gridWidth = 400, int gridHeight = 300, int x = 10);
  ~GridHost();

  HostWindow& host;
  CTXPropertyGrid grid;

  HWND GridWindow() const { return grid.GetSafeHwnd(); }

  // Client-coordinate centre of a display column of a row.
  POINT CellCentre(int row, int displayColumn) const;
  // x of the right divider of a display column (client coordinates).
  int DividerX(int displayColumn) const;

  void Click(POINT client);
  void DoubleClick(POINT client);
  void KeyDown(UINT key);
  // Moves the real cursor over the grid point and lets the grid choose its cursor.
  void HoverCursor(POINT client);
  void MoveCursor(POINT client);
  // A divider drag with the real cursor: press at `from`, move to `to`, release.
  void Drag(POINT from, POINT to);
  // The back buffer after a full repaint.
  COLORREF PixelAfterPaint(int x, int y);
};

}  // namespace gridtest
