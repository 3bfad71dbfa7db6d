/*
 * Builds the GridHost fixture shared by the editor tests and drives the grid with direct messages.
 * The constructor initialises the control library once per process, routes pumped messages through
 * FwPreTranslateMessage and turns a listbox inside the recording window into the grid; the
 * destructor undoes this in reverse. Add binds values, ClickCell presses the mouse at a cell's
 * centre, and Changes filters the host's recorded notifications.
 */
#include "GridTestSupport.h"

namespace editors_test {

GridHost::GridHost() {
  // A function-local static, so the library initialisation runs only for the first GridHost.
  static const bool initialised = [] {
    InitPropertyGridCtrl();
    return true;
  }();
  (void)initialised;
  PreTranslate = &FwPreTranslateMessage;
  // An owner-drawn, variable-height listbox as control 100 of the host window; the grid subclasses
  // it below.
  const HWND list = ::CreateWindowExW(
      0, L"LISTBOX", L"",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 10,
      10, 600, 300, host.hwnd(), reinterpret_cast<HMENU>(100), ::GetModuleHandleW(nullptr), nullptr);
  grid.SubclassWindow(list);
  grid.Initialize(0x2);
  grid.AddColumn(150, L"First");
  grid.AddColumn(150, L"Second");
  grid.AddColumn(150, L"Third");
  root = grid.AddCategory(nullptr, L"Root", L"");
  category = grid.AddCategory(root, L"Editors", L"");
  // Lets messages posted during setup run before a test starts.
  PumpPending();
}

GridHost::~GridHost() {
  grid.DestroyWindow();
  // Messages caused by destroying the grid are pumped while PreTranslate is still set, and only
  // then is it detached.
  PumpPending();
  PreTranslate = nullptr;
}

ITXPropertyGridProperty* GridHost::Add(eTXPropertyGridType type, unsigned id, const wchar_t* options,
                                       std::initializer_list<void*> values) {
  ITXPropertyGridProperty* property = grid.AddProperty(category, L"Property", L"", id, type, options);
  int column = 0;
  // Bindings go to value columns 0, 1, 2 in list order; Invalidate and the pump let the new row
  // paint.
  for (void* value : values) grid.SetPropertyValue(category, property, column++, value);
  grid.Invalidate();
  PumpPending();
  return property;
}

RECT GridHost::CellRect(ITXPropertyGridProperty* property, int displayColumn) {
  RECT cell = {};
  grid.ColumnRect(grid.ComputeListIndex(property), displayColumn, &cell);
  return cell;
}

void GridHost::ClickCell(ITXPropertyGridProperty* property, int displayColumn) {
  const RECT cell = CellRect(property, displayColumn);
  // Centre of the cell; a cell {150, 40, 300, 58} is clicked at (225, 49).
  const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  // Sent directly, so the cursor does not move and no system input is involved.
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  grid.SendMessage(WM_LBUTTONUP, 0, at);
  PumpPending();
}

std::vector<RecordedMessage> GridHost::Changes() const {
  std::vector<RecordedMessage> changes;
  for (const RecordedMessage& m : host.messages)
    if (m.message == TXPG_PROPERTYCHANGE) changes.push_back(m);
  return changes;
}

}  // namespace editors_test
