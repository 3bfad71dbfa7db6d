/*
 * Builds the grid test fixture. SharedHost creates one visible top-level window for the whole run,
 * and each GridHost creates a fresh list-box grid inside it, clears the shared notification log
 * and pumps until creation settles. The input helpers send mouse and key messages straight to the
 * grid with SendMessage and then pump whatever those produce. MoveCursor and HoverCursor also move
 * the real cursor and wait until the system reports it in place. PixelAfterPaint forces a
 * synchronous repaint and reads the grid's back buffer rather than the screen.
 */
#include "GridTestHost.h"

namespace gridtest {

namespace {
constexpr const wchar_t* kHostClass = L"GridTestHostWindow";

void RegisterHostClass() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kHostClass;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  ::RegisterClassW(&wc);
}

}  // namespace

size_t HostWindow::Count(UINT message) const {
  size_t n = 0;
  for (const Notification& note : notifications) n += note.message == message;
  return n;
}

LRESULT HostWindow::OnChange(WPARAM wParam, LPARAM lParam) {
  notifications.push_back({TXPG_PROPERTYCHANGE, wParam, lParam});
  return 0;
}

LRESULT HostWindow::OnCheck(WPARAM wParam, LPARAM lParam) {
  notifications.push_back({TXPG_PROPERTYCHECK, wParam, lParam});
  return 0;
}

// The tick difference is taken in unsigned DWORD before the cast, so a counter wrap still gives
// the right elapsed time. Between passes the thread waits up to 10 ms or until any message
// arrives. After the timeout done() is asked once more, so a condition met on the last pass still
// counts.
bool PumpUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
  const DWORD start = ::GetTickCount();
  while (!done()) {
    if (static_cast<int>(::GetTickCount() - start) > timeoutMilliseconds) return done();
    FwPumpMessages();
    if (!done()) ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

// Five passes also run what dispatching in the earlier passes posted; anything produced after the
// fifth pass stays queued.
void PumpPending() {
  for (int i = 0; i < 5; ++i) FwPumpMessages();
}

HostWindow& SharedHost() {
  static HostWindow* host = [] {
    InitPropertyGridCtrl();
    RegisterHostClass();
    auto* window = new HostWindow;
    window->CreateEx(0, kHostClass, L"Grid test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                     RECT{0, 0, 600, 400}, static_cast<HWND>(nullptr), 0);
    return window;
  }();
  return *host;
}

GridHost::GridHost(unsigned long extendedStyle, int gridWidth, int gridHeight, int x) : host(SharedHost()) {
  // The host is shared, so its log still holds the previous test's notifications until it is
  // cleared here.
  host.Clear();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_OWNERDRAWVARIABLE |
                      LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  grid.CreateEx(WS_EX_CLIENTEDGE, L"LISTBOX", L"", style, RECT{x, 10, x + gridWidth, 10 + gridHeight},
                &host, 100);
  grid.Initialize(extendedStyle);
  ::SetForegroundWindow(host.GetSafeHwnd());
  PumpPending();
}

GridHost::~GridHost() {
  grid.DestroyWindow();
  PumpPending();
}

POINT GridHost::CellCentre(int row, int displayColumn) const {
  RECT cell = {};
  grid.ColumnRect(row, displayColumn, &cell);
  return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// The layout begins at the row height, shifted left by the horizontal scroll origin, and each
// column up to and including displayColumn adds its width. For example, row height 20, no scroll
// and a 100-pixel name column give 120 for display column 0.
int GridHost::DividerX(int displayColumn) const {
  int x = grid.GetRowHeight() - grid.GetScrollOrigin().x;
  for (int i = 0; i <= displayColumn; ++i) x += grid.GetColumns()[i].width;
  return x;
}

void GridHost::Click(POINT client) {
  const LPARAM at = MAKELPARAM(client.x, client.y);
  grid.SendMessage(WM_MOUSEMOVE, 0, at);
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  grid.SendMessage(WM_LBUTTONUP, 0, at);
  PumpPending();
}

void GridHost::DoubleClick(POINT client) {
  const LPARAM at = MAKELPARAM(client.x, client.y);
  grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  grid.SendMessage(WM_LBUTTONUP, 0, at);
  PumpPending();
}

void GridHost::KeyDown(UINT key) {
  // lParam 1 is a repeat count of one; the key-up value also sets the previous-state and
  // transition bits, as Windows does for a release.
  grid.SendMessage(WM_KEYDOWN, key, 1);
  grid.SendMessage(WM_KEYUP, key, 0xC0000001);
  PumpPending();
}

void GridHost::HoverCursor(POINT client) {
  MoveCursor(client);
  grid.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(grid.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void GridHost::MoveCursor(POINT client) {
  POINT screen = client;
  grid.ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  PumpUntil([&] {
    POINT now = {};
    ::GetCursorPos(&now);
    return now.x == screen.x && now.y == screen.y;
  });
}

void GridHost::Drag(POINT from, POINT to) {
  HoverCursor(from);
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  MoveCursor(to);  // the grid holds the capture: no cursor requests while dragging
  grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  PumpPending();
}

COLORREF GridHost::PixelAfterPaint(int x, int y) {
  grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpPending();
  return grid.GetBackBuffer().GetPixel(x, y);
}

}  // namespace gridtest
