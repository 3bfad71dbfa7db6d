// CTXPropertyGrid: mouse, keyboard, scrolling, tooltips, edit commands and the messages that
// pass between the value dialogs, the grid and the host.
#include "grid/CTXPropertyGrid.h"

#include "grid/TXPropertyGridModule.h"
#include "resources/GridResourceIds.h"

namespace {

// Passed as the TTDT_AUTOPOP delay to each tooltip window that SetToolTipDelay matches.
constexpr int kToolTipAutoPopMilliseconds = 30528;

// Null for a null item and for category rows, so callers can test the result instead of the kind.
ITXPropertyGridProperty* PropertyOf(const CTXPropertyGridItem* item) {
  return item && item->kind == CTXPropertyGridItem::Property
             ? static_cast<ITXPropertyGridProperty*>(item->pointer)
             : nullptr;
}

CTXPropertyGridCategory* CategoryOf(const CTXPropertyGridItem* item) {
  return item && item->kind == CTXPropertyGridItem::Category
             ? static_cast<CTXPropertyGridCategory*>(item->pointer)
             : nullptr;
}

// The windows whose tooltips get the delay: the grid and its top-level parent.
struct ToolTipSearch {
  HWND owner1;
  HWND owner2;
};

// EnumThreadWindows callback. It sets the auto-pop delay on each tooltips-class window of the
// thread that is owned by either window in the search, or by no window, and always returns TRUE so
// every window is visited.
BOOL CALLBACK SetToolTipDelay(HWND window, LPARAM context) {
  const auto* search = reinterpret_cast<const ToolTipSearch*>(context);
  wchar_t name[32] = {};
  ::GetClassNameW(window, name, 32);
  const HWND owner = ::GetWindow(window, GW_OWNER);
  if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0 && (owner == search->owner1 || owner == search->owner2 || !owner))
    ::SendMessageW(window, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kToolTipAutoPopMilliseconds, 0));
  return TRUE;
}

}  // namespace

// Uninitialize runs before the list box's own WM_DESTROY handling.
void CTXPropertyGrid::OnDestroy() {
  Uninitialize();
  Default();
}

// Every row's item data is a heap CTXPropertyGridItem, and the list's delete notification is where
// it is freed; DeleteRow relies on this.
void CTXPropertyGrid::DeleteItem(DELETEITEMSTRUCT* item) {
  if (item) delete reinterpret_cast<CTXPropertyGridItem*>(item->itemData);
}

// A selection of -1, or a row without a record, gives a null item, so the help pane keeps what it
// showed.
void CTXPropertyGrid::OnLbnSelchange() {
  Invalidate(false);
  const CTXPropertyGridItem* item = GetRowItem(GetCurSel());
  if (CTXPropertyGridCategory* category = CategoryOf(item)) SetHelp(category);
  if (ITXPropertyGridProperty* property = PropertyOf(item)) SetHelp(property);
}

// ---- editing ----

void CTXPropertyGrid::DeactivateProperty() {
  // The pointer is cleared before Deactivate runs, so a nested call during Deactivate finds
  // nothing to deactivate.
  if (m_activeProperty) {
    ITXPropertyGridProperty* property = m_activeProperty;
    m_activeProperty = nullptr;
    property->Deactivate();
  }
  // Focus returns to the grid even when nothing was being edited.
  if (GetSafeHwnd()) SetFocus();
}

// Takes a display column. It fails for category rows, the name column, a cell without a rectangle,
// a cell disabled in its flags (indexed by value column, column - 1), or a cell CanActivate
// refuses. Only on success are the active property and the current column recorded.
bool CTXPropertyGrid::ActivateCell(int row, int column) {
  ITXPropertyGridProperty* property = PropertyOf(GetRowItem(row));
  RECT cell = {};
  if (!property || column <= 0 || !ColumnRect(row, column, &cell)) return false;
  // The editor gets the cell without its last pixel column and row.
  cell.right -= 1;
  cell.bottom -= 1;
  if (!property->TestCellFlags(column - 1, TXPG_CELL_ENABLED) || !property->CanActivate(column)) return false;
  property->Activate(column, cell);
  m_activeProperty = property;
  m_currentColumn = column;
  return true;
}

// SetCurSel sends no LBN_SELCHANGE, so OnLbnSelchange is called directly to update the help pane.
void CTXPropertyGrid::MoveToCell(int row, int column) {
  m_currentColumn = column;
  SetCurSel(row);
  Invalidate(false);
  OnLbnSelchange();
}

// Only a toggle on a category row does anything; every other event is ignored here.
void CTXPropertyGrid::HandleReturnEvent(eReturnEvent event, CTXPropertyGridItem* item) {
  if (event == eReturnEvent_Toggle) {
    if (CTXPropertyGridCategory* category = CategoryOf(item)) ToggleExpand(category);
  }
}

// Until ReleaseCaptureProperty, the mouse handlers pass every press, release and move to this
// property.
bool CTXPropertyGrid::SetCaptureProperty(ITXPropertyGridProperty* property) {
  m_captureProperty = property;
  if (GetSafeHwnd()) SetCapture();
  return true;
}

bool CTXPropertyGrid::ReleaseCaptureProperty() {
  // Capture is released only while the grid holds it, so capture held by another window is
  // untouched.
  if (GetSafeHwnd() && ::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
  m_captureProperty = nullptr;
  return true;
}

// Display columns. It finds the first stop after (row, column) in reading order: a category row
// stops at column 1, and a property row stops at its first column that CanActivate. For example,
// with three columns on a property row at column 1, column 2 is tried first, then the next row
// from column 1. It returns false for a row without a record or when no later stop exists.
bool CTXPropertyGrid::GetNextEnabledCell(int row, int column, int& outRow, int& outColumn) {
  const int rows = GetRowCount();
  const int columns = GetColumnCount();
  const CTXPropertyGridItem* item = GetRowItem(row);
  if (!item) return false;
  int startRow = row;
  int startColumn = column + 1;
  // From a category row or the last column, the search starts at column 1 of the next row, and
  // there is none after the last row.
  if (item->kind == CTXPropertyGridItem::Category || column + 1 >= columns) {
    if (row == rows - 1) return false;
    startRow = row + 1;
    startColumn = 1;
  }
  // Only the first row searched can start past column 1.
  for (int r = startRow; r < rows; ++r, startColumn = 1) {
    const CTXPropertyGridItem* candidate = GetRowItem(r);
    if (CategoryOf(candidate)) {
      outRow = r;
      outColumn = 1;
      return true;
    }
    ITXPropertyGridProperty* property = PropertyOf(candidate);
    for (int c = startColumn; property && c < columns; ++c) {
      if (property->CanActivate(c)) {
        outRow = r;
        outColumn = c;
        return true;
      }
    }
  }
  return false;
}

// The mirror of GetNextEnabledCell. Category rows stop at the last column, and from a category row
// or a column at or below 1 the search starts at the previous row's last column.
bool CTXPropertyGrid::GetPrevEnabledCell(int row, int column, int& outRow, int& outColumn) {
  const int columns = GetColumnCount();
  const CTXPropertyGridItem* item = GetRowItem(row);
  if (!item) return false;
  int startRow = row;
  int startColumn = column - 1;
  if (item->kind == CTXPropertyGridItem::Category || column <= 1) {
    if (row == 0) return false;
    startRow = row - 1;
    startColumn = columns - 1;
  }
  for (int r = startRow; r >= 0; --r, startColumn = columns - 1) {
    const CTXPropertyGridItem* candidate = GetRowItem(r);
    if (CategoryOf(candidate)) {
      outRow = r;
      outColumn = columns - 1;
      return true;
    }
    ITXPropertyGridProperty* property = PropertyOf(candidate);
    for (int c = startColumn; property && c >= 1; --c) {
      if (property->CanActivate(c)) {
        outRow = r;
        outColumn = c;
        return true;
      }
    }
  }
  return false;
}

// ---- mouse ----

void CTXPropertyGrid::OnLButtonDown(UINT keys, POINT point) {
  // A capturing property gets the press after the list box's default handling, and the grid does
  // nothing more.
  if (m_captureProperty) {
    Default();
    m_captureProperty->OnLButtonDown(keys, point.x, point.y);
    return;
  }
  DeactivateProperty();
  const int row = RowFromPoint(point);
  if (row < 0) {
    Default();
    return;
  }
  // OnSetCursor set m_resizeColumn because the pointer is over a divider, so this press starts a
  // column drag instead of a selection. Default is skipped, so the list box neither selects nor
  // captures.
  if (m_resizeColumn >= 0 && m_resizeColumn < GetColumnCount()) {
    DeactivateProperty();
    SetCapture();
    m_flags |= TXPG_FLAG_RESIZING;
    // For the last column with TXPG_EX_KEEPDRAGGEDWIDTH, its width at the press is saved so the
    // release can restore it.
    if ((m_extendedStyle & TXPG_EX_KEEPDRAGGEDWIDTH) && m_resizeColumn == GetColumnCount() - 1)
      m_savedLastWidth = m_columns[m_resizeColumn].width;
    return;
  }
  Default();
  CTXPropertyGridItem* item = GetRowItem(row);
  if (!item) return;
  eReturnEvent event = eReturnEvent_None;
  if (CTXPropertyGridCategory* category = CategoryOf(item)) {
    // The glyph rectangle is in item coordinates, so the client point is shifted by the origin of
    // the last item drawing.
    const POINT inItem = {point.x + m_drawOrigin.x, point.y + m_drawOrigin.y};
    if (::PtInRect(&category->GlyphRect(), inItem)) event = eReturnEvent_Toggle;
  } else if (ITXPropertyGridProperty* property = PropertyOf(item)) {
    // The property handles the press first; the grid activates a cell only when the property
    // returns no event.
    event = property->OnLButtonDown(keys, point.x, point.y);
    if (event == eReturnEvent_None) {
      const int column = ColumnFromPoint(point);
      if (m_activeProperty) DeactivateProperty();
      if (column > 0) ActivateCell(row, column);
      int nextRow = -1, nextColumn = -1;
      // When the clicked column cannot be activated (the name column, for one), the selection
      // moves to the next enabled cell instead.
      if (!property->CanActivate(column) && GetNextEnabledCell(row, column, nextRow, nextColumn)) {
        MoveToCell(nextRow, nextColumn);
        HandleReturnEvent(event, item);
        return;
      }
    }
  }
  HandleReturnEvent(event, item);
}

void CTXPropertyGrid::OnLButtonUp(UINT keys, POINT point) {
  if (m_captureProperty) {
    Default();
    if (m_captureProperty) m_captureProperty->OnLButtonUp(keys, point.x, point.y);
    return;
  }
  if (m_flags & TXPG_FLAG_RESIZING) {
    UpdateColumnPosition();
    ::ReleaseCapture();
    m_flags &= ~TXPG_FLAG_RESIZING;
    // Either style refits the columns after a drag; the last column's saved width is put back
    // after NormalizeColumns, and the relative widths are then taken from the result.
    const bool refit = (m_extendedStyle & (TXPG_EX_KEEPDRAGGEDWIDTH | TXPG_EX_FITCLIENT)) != 0;
    if (refit) NormalizeColumns();
    if ((m_extendedStyle & TXPG_EX_KEEPDRAGGEDWIDTH) && m_resizeColumn == GetColumnCount() - 1)
      m_columns[m_resizeColumn].width = m_savedLastWidth;
    if (refit) UpdateRelativePosition();
    Default();
    return;
  }
  Default();
  const int row = RowFromPoint(point);
  CTXPropertyGridItem* item = GetRowItem(row);
  if (!item) return;
  eReturnEvent event = eReturnEvent_None;
  if (ITXPropertyGridProperty* property = PropertyOf(item)) event = property->OnLButtonUp(keys, point.x, point.y);
  HandleReturnEvent(event, item);
}

void CTXPropertyGrid::OnMouseMove(UINT keys, POINT point) {
  if (m_captureProperty) {
    Default();
    if (m_captureProperty) m_captureProperty->OnMouseMove(keys, point.x, point.y);
    return;
  }
  // During a drag, each move updates the column position and nothing else.
  if (m_flags & TXPG_FLAG_RESIZING) {
    UpdateColumnPosition();
    Default();
    return;
  }
  Default();
  CTXPropertyGridItem* item = GetRowItem(RowFromPoint(point));
  if (!item) return;
  eReturnEvent event = eReturnEvent_None;
  if (ITXPropertyGridProperty* property = PropertyOf(item)) event = property->OnMouseMove(keys, point.x, point.y);
  HandleReturnEvent(event, item);
}

// A double click anywhere on a category row toggles it, not only on the glyph.
void CTXPropertyGrid::OnLButtonDblClk(UINT keys, POINT point) {
  const CTXPropertyGridItem* item = GetRowItem(RowFromPoint(point));
  if (CTXPropertyGridCategory* category = CategoryOf(item))
    ToggleExpand(category);
  else if (ITXPropertyGridProperty* property = PropertyOf(item))
    property->OnLButtonDblClk(keys, point.x, point.y);
  Default();
}

// The active editor gets the wheel first. Handled consumes it; Deactivate ends editing and lets
// the list scroll. The grid repaints because the rows move.
BOOL CTXPropertyGrid::OnMouseWheel(UINT keys, short delta, POINT screenPoint) {
  if (m_activeProperty) {
    POINT client = screenPoint;
    ScreenToClient(&client);
    const eReturnEvent event = m_activeProperty->OnMouseWheel(keys, delta, client.x, client.y);
    if (event == eReturnEvent_Handled) return TRUE;
    if (event == eReturnEvent_Deactivate) DeactivateProperty();
  }
  const LRESULT result = Default();
  Invalidate(false);
  return static_cast<BOOL>(result);
}

BOOL CTXPropertyGrid::OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage) {
  // This returns TRUE without the default handling, so the cursor is not reset during a drag.
  if (m_flags & TXPG_FLAG_RESIZING) return TRUE;  // the drag keeps its column and cursor
  if (window == GetSafeHwnd() && hitTest == HTCLIENT) {
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (RowFromPoint(cursor) >= 0) {
      const int x = cursor.x + m_scrollOrigin.x;
      // Dividers are measured in scrolled coordinates from m_rowHeight. For example, with a row
      // height of 18 and widths of 100 and 120, the dividers are at 118 and 238, and x from 115 to
      // 119 grabs column 0.
      int divider = m_rowHeight;
      for (int j = 0; j < GetColumnCount(); ++j) {
        divider += m_columns[j].width;
        if (divider - kDividerHitLeft < x && x < divider + kDividerHitRight) {
          HCURSOR resize = nullptr;
          {
            CResourceSourceScope scope(TXPropertyGridModule());
            resize = FwLoadCursor(MAKEINTRESOURCEW(IDC_TXPG_RESIZE_COLUMN));
          }
          ::SetCursor(resize ? resize : ::LoadCursorW(nullptr, IDC_SIZEWE));
          m_resizeColumn = j;
          // The left edge of the grabbed column, in the same scrolled coordinates.
          m_resizeOrigin = divider - m_columns[j].width;
          return TRUE;
        }
      }
    }
  }
  (void)mouseMessage;
  // Away from a divider, the column is forgotten, so the next press selects instead of dragging.
  m_resizeColumn = -1;
  return static_cast<BOOL>(Default());
}

// Any edit ends before the list scrolls, and the grid then repaints.
void CTXPropertyGrid::OnScroll() {
  DeactivateProperty();
  Default();
  Invalidate(false);
}

void CTXPropertyGrid::OnHScroll(UINT, UINT, HWND) { OnScroll(); }
void CTXPropertyGrid::OnVScroll(UINT, UINT, HWND) { OnScroll(); }

// ---- keyboard ----

UINT CTXPropertyGrid::OnGetDlgCode(MSG*) { return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS; }

// While a cell is being edited, keys are left to the editor. Return toggles a category or
// activates the current column of a property row; Space toggles a category or sets a property's
// check box.
void CTXPropertyGrid::OnKeyDown(UINT key, UINT, UINT) {
  if (m_activeProperty) return;
  const int row = GetCurSel();
  CTXPropertyGridItem* item = GetRowItem(row);
  CTXPropertyGridCategory* category = CategoryOf(item);
  ITXPropertyGridProperty* property = PropertyOf(item);
  int toRow = -1, toColumn = -1;
  switch (key) {
    case VK_RETURN:
      if (category) ToggleExpand(category);
      else if (property) ActivateCell(row, m_currentColumn);
      Default();
      return;
    case VK_SPACE:
      if (category) {
        ToggleExpand(category);
      } else if (property) {
        unsigned state = 0;
        // Check boxes are indexed by value column. State numbers 1 to 3 and 9 to 11 become
        // checked, 5 to 7 become unchecked, and any other number leaves the state and the painting
        // unchanged.
        property->GetCheckBoxState(m_currentColumn - 1, state);
        const unsigned number = TXCheckStateNumber(state);
        unsigned next = 0;
        if (number == 1 || number == 2 || number == 3 || number == 9 || number == 10 || number == 11)
          next = TXPG_CHECK_CHECKED;
        else if (number == 5 || number == 6 || number == 7)
          next = TXPG_CHECK_UNCHECKED;
        if (next) {
          property->SetCheckBoxState(m_currentColumn - 1, next);
          Invalidate(false);
        }
      }
      Default();
      return;
    case VK_UP: {
      ITXPropertyGridProperty* above = PropertyOf(GetRowItem(row - 1));
      // At the top row, next to a category or missing row, or where the row above accepts the
      // current column, the list box moves the selection itself. Otherwise the search for the
      // previous enabled cell skips ahead.
      if (row <= 0 || !above || above->CanActivate(m_currentColumn)) {
        Default();
        return;
      }
      [[fallthrough]];
    }
    case VK_LEFT:
      if (GetPrevEnabledCell(row, m_currentColumn, toRow, toColumn)) MoveToCell(toRow, toColumn);
      return;
    case VK_DOWN: {
      ITXPropertyGridProperty* below = PropertyOf(GetRowItem(row + 1));
      // Likewise downwards: default movement at the last row or where the next row is not a
      // property or accepts the current column, otherwise a search for the next enabled cell.
      if (row < 0 || row >= GetRowCount() - 1 || !below || below->CanActivate(m_currentColumn)) {
        Default();
        return;
      }
      [[fallthrough]];
    }
    case VK_RIGHT:
      if (GetNextEnabledCell(row, m_currentColumn, toRow, toColumn)) MoveToCell(toRow, toColumn);
      return;
    default:
      Default();
  }
}

// ---- tooltips ----

INT_PTR CTXPropertyGrid::OnToolHitTest(POINT point, TOOLINFOW* info) const {
  // The tool covers the whole client area, and its id differs per cell, so moving to another cell
  // shows a new tip.
  const int row = RowFromPoint(point);
  const int column = ColumnFromPoint(point);
  INT_PTR result = -1;
  const CTXPropertyGridItem* item = GetRowItem(row);
  if (item && column != -1 && info) {
    // For example, row 2 and column 1 in a grid of three columns give (1 + 2 * 3) * 2 = 14; a
    // property may change the id.
    unsigned toolId = static_cast<unsigned>((column + row * GetColumnCount()) * 2);
    CString text;
    if (CTXPropertyGridCategory* category = CategoryOf(item)) {
      const auto& titles = category->GetColumnTitles();
      // A category shows its name in the name column and its title for a value column; a column
      // beyond its titles gets empty text.
      if (column == 0)
        text = category->GetName();
      else if (column - 1 < static_cast<int>(titles.size()))
        text = titles[column - 1].c_str();
    } else if (ITXPropertyGridProperty* property = PropertyOf(item)) {
      RECT cell = {};
      ColumnRect(row, column, &cell);
      property->GetToolTipText(column, cell, point, toolId, text);
    }
    info->hwnd = GetSafeHwnd();
    info->uId = toolId;
    GetClientRect(&info->rect);
    info->lpszText = FwAllocToolText(text);
    result = static_cast<INT_PTR>(toolId);
  }
  // The delay is set on every hit test, whether or not a cell was hit.
  ToolTipSearch search = {GetSafeHwnd(), GetTopLevelParent()};
  ::EnumThreadWindows(::GetCurrentThreadId(), SetToolTipDelay, reinterpret_cast<LPARAM>(&search));
  return result;
}

// ---- edit commands ----

void CTXPropertyGrid::OnCut() { if (m_activeProperty) m_activeProperty->Cut(); }
void CTXPropertyGrid::OnCopy() { if (m_activeProperty) m_activeProperty->Copy(); }
void CTXPropertyGrid::OnPaste() { if (m_activeProperty) m_activeProperty->Paste(); }

// With no active editor, the command is disabled.
void CTXPropertyGrid::OnUpdateCut(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  if (m_activeProperty) m_activeProperty->UpdateCut(cmdUI); else cmdUI->Enable(FALSE);
}

void CTXPropertyGrid::OnUpdateCopy(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  if (m_activeProperty) m_activeProperty->UpdateCopy(cmdUI); else cmdUI->Enable(FALSE);
}

void CTXPropertyGrid::OnUpdatePaste(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  if (m_activeProperty) m_activeProperty->UpdatePaste(cmdUI); else cmdUI->Enable(FALSE);
}

// Lets a host pass on its own command ids for the grid's edit commands; any other id is ignored.
void CTXPropertyGrid::ForwardCommandMessage(unsigned id) {
  switch (id) {
    case TXPG_ID_EDIT_COPY: OnCopy(); break;
    case TXPG_ID_EDIT_CUT: OnCut(); break;
    case TXPG_ID_EDIT_PASTE: OnPaste(); break;
    default: break;
  }
}

void CTXPropertyGrid::ForwardUpdateMessage(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  switch (cmdUI->m_nID) {
    case TXPG_ID_EDIT_COPY: OnUpdateCopy(cmdUI); break;
    case TXPG_ID_EDIT_CUT: OnUpdateCut(cmdUI); break;
    case TXPG_ID_EDIT_PASTE: OnUpdatePaste(cmdUI); break;
    default: break;
  }
}

// ---- messages from the properties ----

HWND CTXPropertyGrid::MessageTarget() const {
  // Uses the message window while it has a window, otherwise the parent, and null when the grid
  // itself has no window.
  if (m_messageWindow && m_messageWindow->GetSafeHwnd()) return m_messageWindow->GetSafeHwnd();
  return GetSafeHwnd() ? GetParent() : nullptr;
}

LRESULT CTXPropertyGrid::OnPropertyChange(WPARAM wParam, LPARAM lParam) {
  HWND target = MessageTarget();
  if (!target) return 0;
  // The low word arrives as a display column and leaves as a value column, with the id kept in the
  // high word. For example, 0x00070002 becomes 0x00070001.
  const WPARAM valueColumn = MAKEWPARAM(static_cast<WORD>(LOWORD(wParam) - 1), HIWORD(wParam));
  return ::SendMessageW(target, TXPG_PROPERTYCHANGE, valueColumn, lParam);
}

LRESULT CTXPropertyGrid::OnPropertyCheck(WPARAM wParam, LPARAM lParam) {
  HWND target = MessageTarget();
  // A check change is passed on unchanged.
  return target ? ::SendMessageW(target, TXPG_PROPERTYCHECK, wParam, lParam) : 0;
}

// A property that ended its own edit is forgotten without Deactivate being called again, and focus
// returns to the grid.
LRESULT CTXPropertyGrid::OnPropertyDeactivate(WPARAM, LPARAM) {
  m_activeProperty = nullptr;
  SetFocus();
  return 0;
}
