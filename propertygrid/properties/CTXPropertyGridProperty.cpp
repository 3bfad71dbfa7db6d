/*
 * Implements the shared property base; the per-column vectors (cell words, user data, check-box
 * tooltips) stay the same length and are indexed by value column. A value column is the display
 * column minus one, because display column 0 is the name. Draw paints the lines and the name, and
 * DrawCell paints each value cell; derived types draw their text after the base has moved
 * cell.left past the check box. The mouse handlers step the state number in a cell word through
 * plain, hot and pressed forms, capturing the mouse through the grid, and SetCheckBoxState tells
 * the grid window when checkedness changes.
 */
#include "properties/CTXPropertyGridProperty.h"

#include "grid/CTXPropertyGrid.h"
#include "grid/CTXPropertyGridCategory.h"
#include "grid/TXColorHelpers.h"
#include "grid/TXThemeDrawing.h"
#include "properties/TXPropertyGridDrawContext.h"

namespace {

constexpr int kCheckBoxPart = 3;  // BP_CHECKBOX of the "BUTTON" theme class

// Each search restarts after the inserted text, so a replacement that contains `from` is not
// replaced again; for example "a\nb" with "\n" to "<BR>" gives "a<BR>b".
std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to) {
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// State kinds of the check box: 0 unchecked, 1 checked, 2 mixed; -1 disabled or none.
int CheckKind(unsigned number) {
  // These are the state numbers kept in a cell word; 4, 8 and 12, drawn inactive by DrawCheckBox,
  // give -1.
  switch (number) {
    case 1: case 2: case 3: return 0;
    case 5: case 6: case 7: return 1;
    case 9: case 10: case 11: return 2;
    default: return -1;
  }
}

unsigned StateOf(unsigned number) { return number << TXPG_CHECK_SHIFT; }

}  // namespace

std::wstring TXHelpWithLineBreaks(const wchar_t* help) {
  // CRLF pairs are replaced first, so each becomes one "<BR>" rather than a stray "\r" plus
  // "<BR>"; a null help gives an empty string.
  return ReplaceAll(ReplaceAll(help ? help : L"", L"\r\n", L"<BR>"), L"\n", L"<BR>");
}

CTXPropertyGridProperty::CTXPropertyGridProperty(CTXPropertyGridCategory* category,
                                                 const wchar_t* name, const wchar_t* help,
                                                 unsigned id, eTXPropertyGridType type)
    : m_category(category), m_name(name ? name : L""), m_help(TXHelpWithLineBreaks(help)),
      m_id(id), m_type(type) {}

CTXPropertyGridProperty::~CTXPropertyGridProperty() = default;

void CTXPropertyGridProperty::SetName(const wchar_t* name) { m_name = name ? name : L""; }
const wchar_t* CTXPropertyGridProperty::GetName() { return m_name.c_str(); }
void CTXPropertyGridProperty::SetHelp(const wchar_t* help) { m_help = help ? help : L""; }
const wchar_t* CTXPropertyGridProperty::GetHelp() { return m_help.c_str(); }
unsigned CTXPropertyGridProperty::GetID() { return m_id; }
int CTXPropertyGridProperty::GetActiveColumn() { return m_activeColumn; }

CTXPropertyGrid* CTXPropertyGridProperty::GetGrid() const {
  return m_category ? m_category->GetGrid() : nullptr;
}

HWND CTXPropertyGridProperty::GetGridWindow() const {
  CTXPropertyGrid* grid = GetGrid();
  return grid ? grid->GetSafeHwnd() : nullptr;
}

bool CTXPropertyGridProperty::SetCheckBoxState(int column, unsigned state) {
  if (!IsValidColumn(column)) return false;
  unsigned& word = m_cells[column];
  const bool wasChecked = TXIsCheckedState(word);
  word = (word & TXPG_CELL_FLAGS_MASK) | (state & TXPG_CHECK_MASK);
  // The grid is told only when checkedness changes, so moving between hot, pressed and plain forms
  // sends nothing. wParam packs the id in the high 16 bits and the value column in the low 16 (id
  // 5, column 2 gives 0x50002), and lParam carries that column's user data.
  if (wasChecked != TXIsCheckedState(word)) {
    if (HWND grid = GetGridWindow()) {
      const WPARAM wParam = (static_cast<WPARAM>(m_id) << 16) | (static_cast<unsigned>(column) & 0xFFFF);
      ::SendMessageW(grid, TXPG_PROPERTYCHECK, wParam, reinterpret_cast<LPARAM>(m_userData[column]));
    }
  }
  return true;
}

bool CTXPropertyGridProperty::GetCheckBoxState(int column, unsigned& state) {
  if (!IsValidColumn(column)) return false;
  state = m_cells[column] & TXPG_CHECK_MASK;
  return true;
}

bool CTXPropertyGridProperty::SetCheckBoxTooltip(int column, const wchar_t* text) {
  if (!IsValidColumn(column)) return false;
  m_checkBoxTooltips[column] = text ? text : L"";
  return true;
}

bool CTXPropertyGridProperty::IsCheckBoxChecked(int column) {
  return IsValidColumn(column) && TXIsCheckedState(m_cells[column]);
}

bool CTXPropertyGridProperty::SetUserData(int column, void* data) {
  if (!IsValidColumn(column)) return false;
  m_userData[column] = data;
  return true;
}

void* CTXPropertyGridProperty::GetUserData(int column) {
  return IsValidColumn(column) ? m_userData[column] : nullptr;
}

void CTXPropertyGridProperty::SetCellFlags(int column, unsigned bits) {
  if (IsValidColumn(column)) m_cells[column] |= bits;
}

void CTXPropertyGridProperty::ClearCellFlags(int column, unsigned bits) {
  if (IsValidColumn(column)) m_cells[column] &= ~bits;
}

unsigned CTXPropertyGridProperty::TestCellFlags(int column, unsigned mask) {
  return IsValidColumn(column) ? (m_cells[column] & mask) : 0;
}

// All three per-column vectors grow together, so one index addresses each of them; a new column is
// enabled, with no user data and an empty tooltip.
int CTXPropertyGridProperty::AddColumn() {
  m_userData.push_back(nullptr);
  m_cells.push_back(TXPG_CELL_ENABLED);
  m_checkBoxTooltips.emplace_back();
  return GetColumnCount() - 1;
}

// Later columns shift down by one, so any value column index held above the removed one now names
// a different column.
bool CTXPropertyGridProperty::RemoveColumn(int column) {
  if (!IsValidColumn(column)) return false;
  m_cells.erase(m_cells.begin() + column);
  m_userData.erase(m_userData.begin() + column);
  m_checkBoxTooltips.erase(m_checkBoxTooltips.begin() + column);
  return true;
}

// ---- drawing ----

void CTXPropertyGridProperty::Draw(TXPropertyGridDrawContext& ctx) {
  DrawGridLines(ctx);
  DrawNameCell(ctx);
}

void CTXPropertyGridProperty::DrawGridLines(TXPropertyGridDrawContext& ctx) {
  if (!ctx.dc) return;
  const RECT& item = ctx.item.rcItem;
  // The lines use a pale highlight tint, and the horizontal line starts one row height in from the
  // item's left edge.
  HPEN pen = ::CreatePen(PS_SOLID, 1, LightenColor(150, ::GetSysColor(COLOR_HIGHLIGHT)));
  HGDIOBJ oldPen = ::SelectObject(ctx.dc, pen);
  const int left = item.left + ctx.rowHeight;
  ::MoveToEx(ctx.dc, left, item.bottom - 1, nullptr);
  ::LineTo(ctx.dc, item.right, item.bottom - 1);
  int x = left;
  // Each vertical line sits on the last pixel of its column; e.g. item.left 0, row height 18 and
  // widths 100 and 80 give lines at x 117 and 197.
  for (int c = 0; c < ctx.ColumnCount(); ++c) {
    x += (*ctx.columns)[c].width;
    ::MoveToEx(ctx.dc, x - 1, item.top, nullptr);
    ::LineTo(ctx.dc, x - 1, item.bottom - 1);
  }
  ::SelectObject(ctx.dc, oldPen);
  ::DeleteObject(pen);
}

void CTXPropertyGridProperty::DrawNameCell(TXPropertyGridDrawContext& ctx) {
  RECT cell = {};
  if (!ctx.dc || !ctx.GetColumnRect(0, cell)) return;
  // Trimming one pixel off the right and bottom keeps the fill off the grid lines drawn before it.
  cell.right -= 1;
  cell.bottom -= 1;
  if (ctx.IsSelected()) {
    ctx.FillRect(cell, ::GetSysColor(COLOR_HIGHLIGHT));
    ::SetTextColor(ctx.dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    ctx.FillRect(cell, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(ctx.dc, ::GetSysColor(COLOR_WINDOWTEXT));
  }
  RECT text = {};
  // The text uses the visible part of the column, while the fill covers the whole column
  // rectangle.
  ctx.GetVisibleColumnRect(0, text);
  text.left += ctx.textIndent;
  HGDIOBJ oldFont = ::SelectObject(ctx.dc, ctx.normalFont);
  ::SetBkMode(ctx.dc, TRANSPARENT);
  ctx.DrawText(m_name.c_str(), text);
  ::SelectObject(ctx.dc, oldFont);
  ::SetTextColor(ctx.dc, ::GetSysColor(COLOR_WINDOWTEXT));
}

void CTXPropertyGridProperty::DrawCell(TXPropertyGridDrawContext& ctx, int column, RECT& cell) {
  // column is a display column, so value column c is drawn for display column c + 1.
  const int valueColumn = column - 1;
  if (!ctx.dc || !IsValidColumn(valueColumn)) return;
  const bool enabled = (m_cells[valueColumn] & TXPG_CELL_ENABLED) != 0;
  ::SetTextColor(ctx.dc, ::GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  // Cells that cannot be activated get a darker background, which wins over the current-cell
  // highlight.
  if (!CanActivate(column)) {
    ctx.FillRect(cell, DarkenColor(20, ::GetSysColor(COLOR_WINDOW)));
  } else if ((ctx.extendedStyle & TXPG_EX_HIGHLIGHTCELL) && ctx.IsSelected() &&
             column == ctx.currentColumn) {
    ctx.FillRect(cell, ::GetSysColor(COLOR_HIGHLIGHT));
    if (enabled) ::SetTextColor(ctx.dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    ctx.FillRect(cell, ::GetSysColor(COLOR_WINDOW));
  }
  // State number 0 means no check box; otherwise cell.left moves past the box plus a 4-pixel gap,
  // e.g. by 16 + 4 = 20 for a 20-pixel-high cell.
  const unsigned stateNumber = TXCheckStateNumber(m_cells[valueColumn]);
  if (stateNumber != 0) {
    const RECT box = CheckBoxRect(cell);
    DrawCheckBox(ctx.item.hwndItem, ctx.dc, box, stateNumber);
    cell.left += (box.right - box.left) + 4;
  }
}

RECT CTXPropertyGridProperty::CheckBoxRect(const RECT& cell) {
  // Example: cell {10, 0, 110, 20} gives side 16 and box {12, 2, 28, 18}.
  const int side = (cell.bottom - cell.top) - 4;
  return {cell.left + 2, cell.top + 2, cell.left + 2 + side, cell.top + 2 + side};
}

void CTXPropertyGridProperty::DrawCheckBox(HWND window, HDC dc, const RECT& box, unsigned number) {
  // The state number doubles as the theme state id; when themed drawing returns false, the classic
  // frame control below is drawn.
  if (TXDrawThemedPart(window, L"BUTTON", kCheckBoxPart, static_cast<int>(number), dc, box)) return;
  static const UINT kFlags[13] = {
      0, 0, DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE,
      DFCS_CHECKED, DFCS_CHECKED | DFCS_HOT, DFCS_CHECKED | DFCS_PUSHED, DFCS_CHECKED | DFCS_INACTIVE,
      DFCS_CHECKED, DFCS_CHECKED | DFCS_HOT, DFCS_CHECKED | DFCS_PUSHED, DFCS_CHECKED | DFCS_INACTIVE};
  // Numbers outside 1 to 12 draw nothing; in the classic style the mixed states 9 to 12 are drawn
  // like the checked ones.
  if (number == 0 || number > 12) return;
  RECT r = box;
  ::DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | kFlags[number]);
}

void CTXPropertyGridProperty::MeasureItem(MEASUREITEMSTRUCT*) {}

bool CTXPropertyGridProperty::GetToolTipText(int column, const RECT& cell, POINT pt,
                                             unsigned& toolId, CString& text) {
  if (column == 0) {
    text = m_name.c_str();
    return true;
  }
  const int valueColumn = column - 1;
  if (!IsValidColumn(valueColumn) || TXCheckStateNumber(m_cells[valueColumn]) == 0) return false;
  const RECT box = CheckBoxRect(cell);
  if (!::PtInRect(&box, pt)) return false;
  text = m_checkBoxTooltips[valueColumn].c_str();
  // Gives the box a tool id different from the one passed in for the cell.
  toolId += 1;
  return true;
}

// ---- check-box mouse handling ----

bool CTXPropertyGridProperty::FindMouseCell(int x, int y, int& row, int& column, RECT& cell) {
  CTXPropertyGrid* grid = GetGrid();
  if (!grid) return false;
  // While the box is pressed or hot, the captured cell is used, so a drag off the cell still
  // reaches the same check box.
  if (m_pressed || m_hot) {
    row = m_capturedRow;
    column = m_capturedColumn;
  } else {
    const POINT pt = {x, y};
    row = grid->RowFromPoint(pt);
    column = grid->ColumnFromPoint(pt);
  }
  if (column <= 0 || !grid->ColumnRect(row, column, &cell)) return false;
  cell.right -= 1;
  cell.bottom -= 1;
  return IsValidColumn(column - 1) && TXCheckStateNumber(m_cells[column - 1]) != 0;
}

void CTXPropertyGridProperty::RepaintCheckBox(const RECT& cell) {
  if (HWND grid = GetGridWindow()) {
    const RECT box = CheckBoxRect(cell);
    ::InvalidateRect(grid, &box, FALSE);
  }
}

eReturnEvent CTXPropertyGridProperty::OnLButtonDown(unsigned, int x, int y) {
  int row = -1, column = -1;
  RECT cell = {};
  if (!FindMouseCell(x, y, row, column, cell)) return eReturnEvent_None;
  const RECT box = CheckBoxRect(cell);
  const POINT pt = {x, y};
  if (!::PtInRect(&box, pt)) return eReturnEvent_None;
  CTXPropertyGrid* grid = GetGrid();
  // Any active editor is closed before the box is pressed.
  grid->DeactivateProperty();
  const unsigned number = TXCheckStateNumber(m_cells[column - 1]);
  static const unsigned kPressed[3] = {3, 7, 11};
  const int kind = CheckKind(number);
  // Only the kinds unchecked, checked and mixed can be pressed; a box already pressed keeps its
  // state, but the click still counts as handled. Example: hot unchecked 2 becomes pressed 3.
  if (kind >= 0 && number != kPressed[kind]) {
    SetCheckBoxState(column - 1, StateOf(kPressed[kind]));
    m_pressed = true;
    m_capturedRow = row;
    m_capturedColumn = column;
    grid->SetCaptureProperty(this);
    RepaintCheckBox(cell);
  }
  return eReturnEvent_Handled;
}

eReturnEvent CTXPropertyGridProperty::OnLButtonUp(unsigned, int x, int y) {
  int row = -1, column = -1;
  RECT cell = {};
  if (!FindMouseCell(x, y, row, column, cell)) return eReturnEvent_None;
  const RECT box = CheckBoxRect(cell);
  const POINT pt = {x, y};
  const bool inside = ::PtInRect(&box, pt) != FALSE;
  // A release outside the box counts only when the press started here.
  if (!inside && !m_pressed) return eReturnEvent_None;
  const unsigned number = TXCheckStateNumber(m_cells[column - 1]);
  const int kind = CheckKind(number);
  if (kind >= 0) {
    // Inside the box, unchecked and mixed become hot checked (6) and checked becomes hot unchecked
    // (2); outside, each returns to its plain form (1, 5, 9).
    static const unsigned kReleasedInside[3] = {6, 2, 6};
    static const unsigned kReleasedOutside[3] = {1, 5, 9};
    SetCheckBoxState(column - 1, StateOf(inside ? kReleasedInside[kind] : kReleasedOutside[kind]));
  }
  m_pressed = false;
  // Capture stays while the box is hot, so a later move can still clear the hover state.
  if (!m_hot) GetGrid()->ReleaseCaptureProperty();
  RepaintCheckBox(cell);
  return eReturnEvent_Handled;
}

eReturnEvent CTXPropertyGridProperty::OnMouseMove(unsigned, int x, int y) {
  int row = -1, column = -1;
  RECT cell = {};
  if (!FindMouseCell(x, y, row, column, cell)) return eReturnEvent_None;
  const RECT box = CheckBoxRect(cell);
  const POINT pt = {x, y};
  const unsigned number = TXCheckStateNumber(m_cells[column - 1]);
  if (::PtInRect(&box, pt)) {
    unsigned hotNumber = 0;
    // Only the plain states turn hot; a pressed or already hot box stays as it is.
    if (number == 1) hotNumber = 2;
    else if (number == 5) hotNumber = 6;
    else if (number == 9) hotNumber = 10;
    if (hotNumber != 0) {
      SetCheckBoxState(column - 1, StateOf(hotNumber));
      m_capturedRow = row;
      m_capturedColumn = column;
      m_hot = true;
      GetGrid()->SetCaptureProperty(this);
      RepaintCheckBox(cell);
    }
    return eReturnEvent_Handled;
  }
  // Leaving the box turns a hot state back to its plain form, one number lower (2 to 1, 6 to 5, 10
  // to 9).
  const bool wasHotState = number == 2 || number == 6 || number == 10;
  if (wasHotState) SetCheckBoxState(column - 1, StateOf(number - 1));
  if (!wasHotState && !m_hot) return eReturnEvent_Handled;
  m_hot = false;
  // Capture is kept while the button is down, because OnLButtonUp releases it in that case.
  if (!m_pressed) GetGrid()->ReleaseCaptureProperty();
  RepaintCheckBox(cell);
  return eReturnEvent_Handled;
}

eReturnEvent CTXPropertyGridProperty::OnLButtonDblClk(unsigned, int, int) {
  return eReturnEvent_Toggle;
}

eReturnEvent CTXPropertyGridProperty::OnMouseWheel(unsigned, short, int, int) {
  return eReturnEvent_Deactivate;
}

// The base type has no clipboard support: the actions do nothing and the update handlers disable
// their commands.
void CTXPropertyGridProperty::Cut() {}
void CTXPropertyGridProperty::Copy() {}
void CTXPropertyGridProperty::Paste() {}
void CTXPropertyGridProperty::UpdateCut(CCmdUI* cmdUI) { if (cmdUI) cmdUI->Enable(FALSE); }
void CTXPropertyGridProperty::UpdateCopy(CCmdUI* cmdUI) { if (cmdUI) cmdUI->Enable(FALSE); }
void CTXPropertyGridProperty::UpdatePaste(CCmdUI* cmdUI) { if (cmdUI) cmdUI->Enable(FALSE); }
