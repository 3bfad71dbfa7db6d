/*
 * Builds the gallery's main window and routes grid notifications into a log. CreateMain creates
 * the window, a font, the grid with three value columns and a log list box. It then fills the
 * shared sample context and runs every registered sample on it. Only after that does it lay out,
 * because a sample may have supplied a help pane. OnSize splits the client area between the grid,
 * the optional help pane under it and the log on the right. Each notification handler formats
 * wParam and lParam, looks the property up by id through the category tree, and appends one line
 * to the log.
 */
#include "GalleryWindow.h"

namespace {
constexpr const wchar_t* kClassName = L"VelmoraGalleryWindow";
constexpr int kMargin = 8;
}  // namespace

bool CGalleryWindow::CreateMain() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  ::RegisterClassW(&wc);
  // Creates a 960 by 640 top-level window at (20, 20); on failure nothing else is built.
  if (!CreateEx(0, kClassName, L"Velmora Property Grid Gallery", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                RECT{20, 20, 20 + 960, 20 + 640}, static_cast<HWND>(nullptr), 0))
    return false;

  // The log uses the system's message font; the handle is owned here and deleted in OnDestroy.
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  m_font = ::CreateFontIndirectW(&metrics.lfMessageFont);

  const DWORD gridStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_OWNERDRAWVARIABLE |
                          LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  // Grid and log start at placeholder rectangles; OnSize moves them to their real places once the
  // samples have run.
  m_grid.CreateEx(WS_EX_CLIENTEDGE, L"LISTBOX", L"", gridStyle, RECT{0, 0, 560, 400}, this, kGridId);
  m_grid.Initialize(0x2);
  m_grid.AddColumn(150, L"Default");
  m_grid.AddColumn(150, L"Override");
  m_grid.AddColumn(150, L"Local");
  m_log.CreateEx(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL,
                 RECT{570, 0, 900, 400}, this, kLogId);
  m_log.SetFont(m_font);
  // A 600-pixel horizontal extent lets the log scroll sideways to reach long notification lines.
  m_log.SetHorizontalExtent(600);

  Log(L"Notifications the host receives:");
  // The context must be complete before any sample runs: samples add their categories under root
  // and may set helpPane.
  m_context.grid = &m_grid;
  m_context.root = m_grid.AddCategory(nullptr, L"Gallery", L"");
  m_context.mainWindow = GetSafeHwnd();
  int count = 0;
  const GallerySample* samples = GallerySamples(count);
  for (int i = 0; i < count; ++i) samples[i].add(m_context);

  RECT client = {};
  GetClientRect(&client);
  // Lays out by hand because the help pane exists only after the samples; a WM_SIZE that arrived
  // before the grid existed returned early at the guard below.
  OnSize(SIZE_RESTORED, client.right, client.bottom);
  return true;
}

void CGalleryWindow::OnSize(UINT, int cx, int cy) {
  if (!m_grid.GetSafeHwnd()) return;
  // For a 1000 by 600 client: the log is 300 wide, the grid is 1000-300-24=676 wide and 584 high.
  // A help pane cuts the grid to 466 and sits at y=482, ending at 592. The log starts at x=692 and
  // ends at 992.
  const int logWidth = cx * 3 / 10;
  const int gridWidth = cx - logWidth - 3 * kMargin;
  int gridHeight = cy - 2 * kMargin;
  if (m_context.helpPane) {
    gridHeight -= kHelpPaneHeight + kMargin;
    ::MoveWindow(m_context.helpPane, kMargin, kMargin + gridHeight + kMargin, gridWidth, kHelpPaneHeight, TRUE);
  }
  m_grid.MoveWindow(kMargin, kMargin, gridWidth, gridHeight);
  m_log.MoveWindow(2 * kMargin + gridWidth, kMargin, logWidth, cy - 2 * kMargin);
}

void CGalleryWindow::OnDestroy() {
  // Nulling the handle after deleting it keeps a second call from deleting it again; the quit
  // message ends the message loop.
  if (m_font) ::DeleteObject(m_font);
  m_font = nullptr;
  ::PostQuitMessage(0);
}

void CGalleryWindow::Log(const CString& line) {
  const int at = m_log.AddString(line);
  // Scrolls the list so the line just added stays in view.
  m_log.SetTopIndex(at);
}

// Searches depth-first, checking a category's own properties before recursing into its children,
// and returns the first match. Only the low 16 bits of each id are compared, because the id
// arrives in HIWORD of wParam. owner is written only on a match.
ITXPropertyGridProperty* CGalleryWindow::FindProperty(CTXPropertyGridCategory* category, unsigned id,
                                                      CTXPropertyGridCategory*& owner) {
  if (!category) return nullptr;
  for (ITXPropertyGridProperty* property : category->GetProperties()) {
    if ((property->GetID() & 0xFFFF) == id) {
      owner = category;
      return property;
    }
  }
  for (CTXPropertyGridCategory* child : category->GetChildren())
    if (ITXPropertyGridProperty* found = FindProperty(child, id, owner)) return found;
  return nullptr;
}

LRESULT CGalleryWindow::OnPropertyChange(WPARAM wParam, LPARAM lParam) {
  // The notification packs the property id into the high word and the column into the low word of
  // wParam.
  const unsigned id = HIWORD(wParam);
  const int column = LOWORD(wParam);
  CTXPropertyGridCategory* owner = nullptr;
  CString line;
  line.Format(L"PROPERTYCHANGE id %u column %d user data %p", id, column, reinterpret_cast<void*>(lParam));
  // The value is appended only when the property is found and the grid can render that column's
  // value as a string.
  if (ITXPropertyGridProperty* property = FindProperty(m_grid.GetRootCategory(), id, owner)) {
    CString value;
    if (m_grid.GetPropertyValueAsString(owner, property, column, value))
      line.AppendFormat(L": %s = \"%s\"", property->GetName(), value.GetString());
  }
  Log(line);
  return 0;
}

LRESULT CGalleryWindow::OnPropertyCheck(WPARAM wParam, LPARAM lParam) {
  const unsigned id = HIWORD(wParam);
  const int column = LOWORD(wParam);
  CTXPropertyGridCategory* owner = nullptr;
  CString line;
  line.Format(L"PROPERTYCHECK id %u column %d user data %p", id, column, reinterpret_cast<void*>(lParam));
  if (ITXPropertyGridProperty* property = FindProperty(m_grid.GetRootCategory(), id, owner))
    line.AppendFormat(L": %s %s", property->GetName(), property->IsCheckBoxChecked(column) ? L"checked" : L"cleared");
  Log(line);
  return 0;
}

LRESULT CGalleryWindow::OnPropertyExecute(WPARAM wParam, LPARAM lParam) {
  CString line;
  line.Format(L"PROPERTYEXECUTE wParam 0x%08lX lParam 0x%08lX", static_cast<unsigned long>(wParam),
              static_cast<unsigned long>(lParam));
  Log(line);
  return 1;  // handled: the host executes the file itself
}
