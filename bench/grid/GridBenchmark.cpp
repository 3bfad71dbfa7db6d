// Grid benchmark: 10,000 properties in 100 categories (one of them holding 1,000) against a plain
// owner-drawn, variable-height list box that does the same row insertions, deletions and
// repaints. Prints the time of each step and its ratio to the baseline; the target is 3x or less.
//
// Run under Wine from its build folder:  wine bench_grid.exe [repeats]
#include "grid/CTXPropertyGrid.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

constexpr int kCategories = 100;
constexpr int kProperties = 10000;
constexpr int kBigCategory = 1000;  // properties of category 0
constexpr int kRowHeight = 18;
constexpr const wchar_t* kHostClass = L"GridBenchmarkHost";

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

void Pump() {
  for (int i = 0; i < 3; ++i) FwPumpMessages();
}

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
  HFONT font = nullptr;

  FW_BEGIN_MESSAGE_MAP(CWnd)
    FW_ON_WM_MEASUREITEM(OnMeasure)
    FW_ON_WM_DRAWITEM(OnDraw)
  FW_END_MESSAGE_MAP()

private:
  void OnMeasure(int, MEASUREITEMSTRUCT* measure) {
    measure->itemHeight = kRowHeight;
  }
  void OnDraw(int, DRAWITEMSTRUCT* draw) {
    if (draw->itemID == static_cast<UINT>(-1)) return;
    HDC dc = draw->hDC;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::FillRect(dc, &draw->rcItem, brush);
    ::DeleteObject(brush);
    ::MoveToEx(dc, draw->rcItem.left, draw->rcItem.bottom - 1, nullptr);
    ::LineTo(dc, draw->rcItem.right, draw->rcItem.bottom - 1);
    wchar_t text[32];
    std::swprintf(text, 32, L"Row %u", static_cast<unsigned>(draw->itemData));
    HGDIOBJ old = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    RECT r = draw->rcItem;
    r.left += 4;
    ::DrawTextW(dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    ::SelectObject(dc, old);
  }
};

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY |
                             LBS_NOINTEGRALHEIGHT;

void FullRepaint(HWND window) {
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The baseline: a plain owner-drawn list box with the same rows.
class PlainList {
public:
  explicit PlainList(Host& host) : m_host(host) {}
  ~PlainList() { Destroy(); }

  // Both lists are filled with redrawing switched off, as a host filling a large list does.
  void Populate() {
    Destroy();
    m_window = ::CreateWindowExW(0, L"LISTBOX", L"", kListStyle, 420, 10, 400, 500, m_host.GetSafeHwnd(), nullptr,
                                 nullptr, nullptr);
    m_host.plain = m_window;
    int rows = 0;
    ::SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
    for (int c = 0; c < kCategories; ++c) {
      ::SendMessageW(m_window, LB_INSERTSTRING, rows, rows);
      ++rows;
      for (int p = 0; p < PropertiesOf(c); ++p, ++rows) ::SendMessageW(m_window, LB_INSERTSTRING, rows, rows);
    }
    ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    FullRepaint(m_window);
    Pump();
  }

  // Deletes the rows of the big category and inserts them again, repainting after each.
  void CollapseAndExpand() {
    ::SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
    for (int r = kBigCategory; r >= 1; --r) ::SendMessageW(m_window, LB_DELETESTRING, r, 0);
    ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(m_window, nullptr, FALSE);
    ::UpdateWindow(m_window);
    ::SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
    for (int r = 1; r <= kBigCategory; ++r) ::SendMessageW(m_window, LB_INSERTSTRING, r, r);
    ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(m_window, nullptr, FALSE);
    ::UpdateWindow(m_window);
  }

  void Repaint() { FullRepaint(m_window); }

private:
  void Destroy() {
    if (m_window) ::DestroyWindow(m_window);
    m_window = nullptr;
  }
  Host& m_host;
  HWND m_window = nullptr;
};

class Grid {
public:
  Grid(Host& host, std::vector<int>& values) : m_host(host), m_values(values) {}
  ~Grid() { Destroy(); }

  void Populate() {
    Destroy();
    m_grid = new CTXPropertyGrid;
    m_grid->CreateEx(0, L"LISTBOX", L"", kListStyle, RECT{10, 10, 410, 510}, &m_host, 100);
    m_grid->Initialize(0x2);
    m_grid->AddColumn(150, L"Value");
    CTXPropertyGridCategory* root = m_grid->AddCategory(nullptr, L"root", L"");
    m_grid->SendMessage(WM_SETREDRAW, FALSE, 0);
    int id = 0;
    for (int c = 0; c < kCategories; ++c) {
      CTXPropertyGridCategory* category = m_grid->AddCategory(root, L"Category", L"");
      if (c == 0) m_big = category;
      for (int p = 0; p < PropertiesOf(c); ++p, ++id) {
        ITXPropertyGridProperty* property = m_grid->AddProperty(category, L"Property", L"", static_cast<unsigned>(id),
                                                                eTXPropertyGridType_Integer, nullptr);
        m_grid->SetPropertyValue(category, property, 0, &m_values[id]);
      }
    }
    m_grid->SendMessage(WM_SETREDRAW, TRUE, 0);
    FullRepaint(m_grid->GetSafeHwnd());
    Pump();
  }

  void CollapseAndExpand() {
    m_grid->ToggleExpand(m_big);
    m_grid->UpdateWindow();
    m_grid->ToggleExpand(m_big);
    m_grid->UpdateWindow();
  }

  void Repaint() { FullRepaint(m_grid->GetSafeHwnd()); }
  int Rows() const { return m_grid->GetRowCount(); }

private:
  void Destroy() {
    if (m_grid) m_grid->DestroyWindow();
    delete m_grid;
    m_grid = nullptr;
  }
  Host& m_host;
  std::vector<int>& m_values;
  CTXPropertyGrid* m_grid = nullptr;
  CTXPropertyGridCategory* m_big = nullptr;
};

// Best of `rounds` for each side, the two sides interleaved so that load from other processes
// on the machine falls on both alike.
template <typename A, typename B>
void BestOf(int rounds, A grid, B plain, double& gridBest, double& plainBest) {
  gridBest = plainBest = 1e30;
  for (int i = 0; i < rounds; ++i) {
    double start = Now();
    plain();
    plainBest = std::min(plainBest, Now() - start);
    start = Now();
    grid();
    gridBest = std::min(gridBest, Now() - start);
  }
}

void Report(const char* step, double grid, double plain) {
  const double ratio = plain > 0 ? grid / plain : 0;
  std::printf("%-26s grid %9.3f ms   list box %9.3f ms   ratio %5.2fx  %s\n", step, grid * 1000, plain * 1000, ratio,
              ratio <= 3.0 ? "(within 3x)" : "(over 3x)");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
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
  std::printf("%d properties in %d categories, category of %d rows toggled; best of %d interleaved rounds\n",
              kProperties, kCategories, kBigCategory, repeats);
  PlainList plain(host);
  Grid grid(host, values);
  double gridTime = 0, plainTime = 0;
  BestOf(std::max(1, repeats / 3), [&] { grid.Populate(); }, [&] { plain.Populate(); }, gridTime, plainTime);
  std::printf("grid rows: %d\n", grid.Rows());
  Report("populate", gridTime, plainTime);
  BestOf(repeats, [&] { grid.CollapseAndExpand(); }, [&] { plain.CollapseAndExpand(); }, gridTime, plainTime);
  Report("collapse + expand 1,000", gridTime, plainTime);
  BestOf(repeats * 3, [&] { grid.Repaint(); }, [&] { plain.Repaint(); }, gridTime, plainTime);
  Report("full repaint", gridTime, plainTime);
  ::DeleteObject(host.font);
  host.DestroyWindow();
  return 0;
}
