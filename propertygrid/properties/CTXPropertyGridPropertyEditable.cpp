/*
 * Implements the shared behaviour of the bound-value property types. One void pointer is kept per
 * value column, in step with the base's columns. Cell drawing and tooltips format the bound value
 * through the type's FormatBoundValue, activation opens the type's dialog over the cell, and the
 * clipboard commands go to the dialog's edit window. Grid column c shows value column c - 1, so
 * grid column 0 carries no bound value.
 */
#include "properties/CTXPropertyGridPropertyEditable.h"

#include "grid/CTXPropertyGrid.h"
#include "properties/CTXPropertyGridPropertyEditValueDlg.h"
#include "properties/TXPropertyGridDrawContext.h"

bool CTXPropertyGridPropertyEditable::SetValue(int column, void* value) {
  if (!IsValidColumn(column)) return false;
  // Only the pointer is kept; cells read the host variable through it each time they draw or
  // format.
  m_values[column] = value;
  return true;
}

bool CTXPropertyGridPropertyEditable::GetValue(int column, void** value) {
  if (!IsValidColumn(column) || !value) return false;
  *value = m_values[column];
  return true;
}

void* CTXPropertyGridPropertyEditable::GetBoundValue(int valueColumn) const {
  return IsValidColumn(valueColumn) ? m_values[valueColumn] : nullptr;
}

bool CTXPropertyGridPropertyEditable::GetValueAsString(int column, CString& text) {
  void* value = GetBoundValue(column);
  if (!value) return false;
  FormatBoundValue(value, text);
  return true;
}

int CTXPropertyGridPropertyEditable::AddColumn() {
  const int index = CTXPropertyGridProperty::AddColumn();
  // Appends a null slot, so a new column starts unbound.
  m_values.push_back(nullptr);
  return index;
}

bool CTXPropertyGridPropertyEditable::RemoveColumn(int column) {
  if (!CTXPropertyGridProperty::RemoveColumn(column)) return false;
  // Erases only after the base has accepted the removal, so the later pointers shift down in step;
  // for example, removing column 1 of 3 moves column 2's pointer to index 1.
  m_values.erase(m_values.begin() + column);
  return true;
}

void CTXPropertyGridPropertyEditable::Draw(TXPropertyGridDrawContext& ctx) {
  CTXPropertyGridProperty::Draw(ctx);
  if (!ctx.dc) return;
  HGDIOBJ oldFont = ::SelectObject(ctx.dc, ctx.normalFont);
  // Starts at grid column 1 because column 0 has no bound value; the base Draw above has already
  // run.
  for (int column = 1; column < ctx.ColumnCount(); ++column) {
    RECT cell = {};
    if (!ctx.GetColumnRect(column, cell)) continue;
    cell.right -= 1;
    cell.bottom -= 1;
    DrawCell(ctx, column, cell);
  }
  ::SelectObject(ctx.dc, oldFont);
}

void CTXPropertyGridPropertyEditable::DrawCell(TXPropertyGridDrawContext& ctx, int column, RECT& cell) {
  // The base DrawCell may move cell.left; that shift is added to the text indent so the value text
  // starts after whatever the base drew. For example, a shift of 16 with textIndent 3 starts the
  // text 19 pixels into the visible column.
  const int leftBefore = cell.left;
  CTXPropertyGridProperty::DrawCell(ctx, column, cell);
  void* value = GetBoundValue(column - 1);
  if (!value) return;
  RECT text = {};
  ctx.GetVisibleColumnRect(column, text);
  text.right -= 1;
  text.left += ctx.textIndent + (cell.left - leftBefore);
  CString formatted;
  FormatBoundValue(value, formatted);
  ::SetBkMode(ctx.dc, TRANSPARENT);
  ctx.DrawText(formatted, text, ValueTextFormat());
}

bool CTXPropertyGridPropertyEditable::GetToolTipText(int column, const RECT& cell, POINT pt,
                                                     unsigned& toolId, CString& text) {
  // The base's tooltip takes priority, and a column below 1 gets no value text. The result is true
  // even when nothing is bound, in which case text is left untouched.
  if (CTXPropertyGridProperty::GetToolTipText(column, cell, pt, toolId, text) || column < 1)
    return true;
  if (void* value = GetBoundValue(column - 1)) FormatBoundValue(value, text);
  return true;
}

bool CTXPropertyGridPropertyEditable::CanActivate(int column) {
  return column >= 1 && GetBoundValue(column - 1) != nullptr;
}

bool CTXPropertyGridPropertyEditable::Activate(int column, RECT& cell) {
  if (column < 1) return true;
  // A disabled or out-of-range cell refuses activation with false, while column 0 returns true
  // without opening anything.
  if (!IsValidColumn(column - 1) || !TestCellFlags(column - 1, TXPG_CELL_ENABLED)) return false;
  unsigned state = 0;
  GetCheckBoxState(column - 1, state);
  // With a check box the editor starts past it: the box is the cell height minus 4 wide, plus a
  // 4-pixel gap, so a 20-pixel-high cell moves its left edge by 20.
  if (state != 0) cell.left += (cell.bottom - cell.top - 4) + 4;
  if (void* value = GetBoundValue(column - 1)) ShowEditorFor(value, cell);
  // The column becomes active even when no value is bound and so no editor opened.
  SetActiveColumn(column);
  return true;
}

bool ITXPropertyGridValueHooks::ShowEditorFor(void* value, const RECT& cell) {
  // The hooks are a base of CTXPropertyGridPropertyEditable, and this downcast gives the owning
  // property passed to the dialog.
  auto* property = static_cast<CTXPropertyGridPropertyEditable*>(this);
  // dynamic_cast gives null for a dialog that is not a single-edit dialog, and this default then
  // returns false.
  auto* dialog = dynamic_cast<CTXPropertyGridPropertyEditValueDlg*>(GetValueDialog());
  return dialog && dialog->ShowEditor(property, value, cell);
}

bool CTXPropertyGridPropertyEditable::Deactivate() {
  CTXPropertyGridPropertyValueDlg* dialog = GetValueDialog();
  // An absent or hidden editor has nothing to commit, so false is returned without calling
  // HideEditor.
  if (!dialog || !dialog->GetSafeHwnd() || !::IsWindowVisible(dialog->GetSafeHwnd())) return false;
  return dialog->HideEditor();
}

namespace {

bool IsVisibleDialog(CTXPropertyGridPropertyValueDlg* dialog) {
  return dialog && dialog->GetSafeHwnd() && ::IsWindowVisible(dialog->GetSafeHwnd());
}

// EM_GETSEL fills start and end; equal positions mean a caret with no selection.
bool HasSelection(HWND edit) {
  DWORD start = 0, end = 0;
  ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

}  // namespace

void CTXPropertyGridPropertyEditable::Cut() {
  if (CTXPropertyGridPropertyValueDlg* dialog = GetValueDialog())
    if (HWND edit = dialog->GetEditWindow()) ::SendMessageW(edit, WM_CUT, 0, 0);
}

void CTXPropertyGridPropertyEditable::Copy() {
  if (CTXPropertyGridPropertyValueDlg* dialog = GetValueDialog())
    if (HWND edit = dialog->GetEditWindow()) ::SendMessageW(edit, WM_COPY, 0, 0);
}

void CTXPropertyGridPropertyEditable::Paste() {
  if (CTXPropertyGridPropertyValueDlg* dialog = GetValueDialog())
    if (HWND edit = dialog->GetEditWindow()) ::SendMessageW(edit, WM_PASTE, 0, 0);
}

void CTXPropertyGridPropertyEditable::UpdateCut(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  CTXPropertyGridPropertyValueDlg* dialog = GetValueDialog();
  HWND edit = IsVisibleDialog(dialog) ? dialog->GetEditWindow() : nullptr;
  // Cut also needs a writable edit, while Copy below needs only a selection.
  const bool readOnly = edit && (::GetWindowLongW(edit, GWL_STYLE) & ES_READONLY);
  cmdUI->Enable(edit && !readOnly && HasSelection(edit));
}

void CTXPropertyGridPropertyEditable::UpdateCopy(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  CTXPropertyGridPropertyValueDlg* dialog = GetValueDialog();
  HWND edit = IsVisibleDialog(dialog) ? dialog->GetEditWindow() : nullptr;
  cmdUI->Enable(edit && HasSelection(edit));
}

void CTXPropertyGridPropertyEditable::UpdatePaste(CCmdUI* cmdUI) {
  // Paste needs only a visible dialog; the clipboard contents are not checked.
  if (cmdUI) cmdUI->Enable(IsVisibleDialog(GetValueDialog()));
}
