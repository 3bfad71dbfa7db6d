// Grid benchmark: 10,000 properties in 100 categories (one of them holding 1,000) against a plain
// owner-drawn, variable-height list box that does the same row insertions, deletions and
// repaints. Prints the time of each step and its ratio to the baseline; the target is 3x or less.
//
// Run under Wine from its build folder:  wine bench_grid.exe [repeats]
#include "grid/CTXPropertyGrid.h"

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

constexpr int kCategories = 100;
// Property rows only; the plain list also has one row per category, 10,100 rows in all, and the
// grid prints its own count.
constexpr int kProperties = 10000;
constexpr int kBigCategory = 1000;  // properties of category 0
// Height that OnMeasure gives every item it is asked about, whatever control asks.
constexpr int kRowHeight = 18;
constexpr const wchar_t* kHostClass = L"GridBenchmarkHost";

// Seconds from the performance counter; the frequency is read once, by the static's initialiser on
// the first call.
double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Three passes of FwPumpMessages; both populate steps run this inside their timed span.
void Pump() {
  for (int i = 0; i < 3; ++i) FwPumpMessages();
}

// Category 0 gets 1,000; the other 99 get 90 each plus one for the first 9,000 % 99 = 90 of them,
// so category 5 gets 91, category 95 gets 90, and 90 × 91 + 9 × 90 = 9,000.
int PropertiesOf(int category) {
  if (category == 0) return kBigCategory;
  const int rest = kProperties - kBigCategory;          // 9,000 over 99 categories
  const int base = rest / (kCategories - 1);            // 90
  return base + (category - 1 < rest % (kCategories - 1) ? 1 : 0);
}

// The host of both lists: reflects owner-draw messages to the grid, and measures and draws the
// plain list's rows itself (a rectangle, a grid line and one text per row).
class Host : public CWnd {
public:
  HWND plain = nullptr;
  // Status font from the system metrics, made in wmain and deleted there; OnDraw selects it for
  // each row's text.
  HFONT font = nullptr;

  FW_BEGIN_MESSAGE_MAP(CWnd)
    FW_ON_WM_MEASUREITEM(OnMeasure)
    FW_ON_WM_DRAWITEM(OnDraw)
  FW_END_MESSAGE_MAP()

private:
  // The control id is ignored, so every WM_MEASUREITEM reaching the host gets kRowHeight.
  void OnMeasure(int, MEASUREITEMSTRUCT* measure) {
    measure->itemHeight = kRowHeight;
  }
  void OnDraw(int, DRAWITEMSTRUCT* draw) {
    // An itemID of -1 names no item, so nothing is drawn.
    if (draw->itemID == static_cast<UINT>(-1)) return;
    HDC dc = draw->hDC;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::FillRect(dc, &draw->rcItem, brush);
    ::DeleteObject(brush);
    ::MoveToEx(dc, draw->rcItem.left, draw->rcItem.bottom - 1, nullptr);
    ::LineTo(dc, draw->rcItem.right, draw->rcItem.bottom - 1);
    wchar_t text[32];
    // Item data is the row number given as lParam on insertion, so row 42 reads Row 42.
    std::swprintf(text, 32, L"Row %u", static_cast<unsigned>(draw->itemData));
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    RECT r = draw->rcItem;
    r.left += 4;
    ::DrawTextW(dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    ::SelectObject(dc, old);
  }
};

struct Times {
  double populate = 0;
  double toggle = 0;
  double repaint = 0;
};

// With variable-height owner draw and no LBS_HASSTRINGS, each insertion sends WM_MEASUREITEM and
// keeps lParam as the item's data.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY |
                             LBS_NOINTEGRALHEIGHT;

// Invalidates and erases the whole window and paints it before returning, so the paint falls
// inside the timed span.
void FullRepaint(HWND window) {
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

Times RunPlain(Host& host, int repeats) {
  Times t;
  host.plain = ::CreateWindowExW(0, L"LISTBOX", L"", kListStyle, 420, 10, 400, 500, host.GetSafeHwnd(), nullptr,
                                 nullptr, nullptr);
  double start = Now();
  int rows = 0;
  ::SendMessageW(host.plain, WM_SETREDRAW, FALSE, 0);
  for (int c = 0; c < kCategories; ++c) {
    ::SendMessageW(host.plain, LB_INSERTSTRING, rows, rows);
    ++rows;
    // rows is always the current count, so each insert appends and item data equals the item's
    // index.
    for (int p = 0; p < PropertiesOf(c); ++p, ++rows) ::SendMessageW(host.plain, LB_INSERTSTRING, rows, rows);
  }
  ::SendMessageW(host.plain, WM_SETREDRAW, TRUE, 0);
  FullRepaint(host.plain);
  Pump();
  t.populate = Now() - start;

  start = Now();
  for (int i = 0; i < repeats; ++i) {
    ::SendMessageW(host.plain, WM_SETREDRAW, FALSE, 0);
    // Removes the 1,000 rows under category 0's header (row 0) from the last one down, so no
    // deletion shifts a row still to go.
    for (int r = kBigCategory; r >= 1; --r) ::SendMessageW(host.plain, LB_DELETESTRING, r, 0);
    ::SendMessageW(host.plain, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(host.plain, nullptr, FALSE);
    ::UpdateWindow(host.plain);
    ::SendMessageW(host.plain, WM_SETREDRAW, FALSE, 0);
    // Reinserts them at indices 1 to 1,000 with item data r, restoring the populate numbering.
    for (int r = 1; r <= kBigCategory; ++r) ::SendMessageW(host.plain, LB_INSERTSTRING, r, r);
    ::SendMessageW(host.plain, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(host.plain, nullptr, FALSE);
    ::UpdateWindow(host.plain);
  }
  t.toggle = (Now() - start) / repeats;

  start = Now();
  for (int i = 0; i < repeats; ++i) FullRepaint(host.plain);
  t.repaint = (Now() - start) / repeats;
  ::DestroyWindow(host.plain);
  return t;
}

Times RunGrid(Host& host, int repeats, std::vector<int>& values) {
  Times t;
  CTXPropertyGrid grid;
  // The grid takes the same LISTBOX class and style as the baseline, at the left, with control id
  // 100.
  grid.CreateEx(0, L"LISTBOX", L"", kListStyle, RECT{10, 10, 410, 510}, &host, 100);
  grid.Initialize(0x2);
  grid.AddColumn(150, L"Value");
  CTXPropertyGridCategory* root = grid.AddCategory(nullptr, L"root", L"");
  std::vector<CTXPropertyGridCategory*> categories;

  // Both lists are filled with redrawing switched off, as a host filling a large list does.
  double start = Now();
  grid.SendMessage(WM_SETREDRAW, FALSE, 0);
  int id = 0;
  for (int c = 0; c < kCategories; ++c) {
    CTXPropertyGridCategory* category = grid.AddCategory(root, L"Category", L"");
    categories.push_back(category);
    for (int p = 0; p < PropertiesOf(c); ++p, ++id) {
      ITXPropertyGridProperty* property =
          grid.AddProperty(category, L"Property", L"", static_cast<unsigned>(id), eTXPropertyGridType_Integer, nullptr);
      grid.SetPropertyValue(category, property, 0, &values[id]);
    }
  }
  grid.SendMessage(WM_SETREDRAW, TRUE, 0);
  FullRepaint(grid.GetSafeHwnd());
  Pump();
  t.populate = Now() - start;

  start = Now();
  for (int i = 0; i < repeats; ++i) {
    // Category 0, the 1,000-property one, is toggled twice with a paint after each, as the
    // baseline deletes, paints, inserts and paints.
    grid.ToggleExpand(categories[0]);
    grid.UpdateWindow();
    grid.ToggleExpand(categories[0]);
    grid.UpdateWindow();
  }
  t.toggle = (Now() - start) / repeats;

  start = Now();
  for (int i = 0; i < repeats; ++i) FullRepaint(grid.GetSafeHwnd());
  t.repaint = (Now() - start) / repeats;
  std::printf("grid rows: %d\n", grid.GetRowCount());
  grid.DestroyWindow();
  return t;
}

void Report(const char* step, double grid, double plain) {
  // A zero baseline gives ratio 0 instead of a division by zero, and that prints as within 3x.
  const double ratio = plain > 0 ? grid / plain : 0;
  std::printf("%-26s grid %9.3f ms   list box %9.3f ms   ratio %5.2fx  %s\n", step, grid * 1000, plain * 1000, ratio,
              ratio <= 3.0 ? "(within 3x)" : "(over 3x)");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // At least 1, so the per-repeat divisions never divide by zero; 10 without an argument.
  const int repeats = argc > 1 ? std::max(1, _wtoi(argv[1])) : 10;
  InitPropertyGridCtrl();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kHostClass;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  ::RegisterClassW(&wc);
  Host host;
  host.CreateEx(0, kHostClass, L"Grid benchmark", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 840, 560},
                static_cast<HWND>(nullptr), 0);
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  host.font = ::CreateFontIndirectW(&metrics.lfStatusFont);
  Pump();

  std::vector<int> values(kProperties, 7);
  std::printf("%d properties in %d categories, category of %d rows toggled, %d repeats\n", kProperties, kCategories,
              kBigCategory, repeats);
  // The plain list is destroyed before the grid is made, so the two never share the host.
  const Times plain = RunPlain(host, repeats);
  const Times grid = RunGrid(host, repeats, values);
  Report("populate", grid.populate, plain.populate);
  Report("collapse + expand 1,000", grid.toggle, plain.toggle);
  Report("full repaint", grid.repaint, plain.repaint);
  ::DeleteObject(host.font);
  host.DestroyWindow();
  return 0;
}
