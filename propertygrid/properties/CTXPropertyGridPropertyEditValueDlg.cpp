/*
 * Implements the single-edit value dialog. OnInitDialog binds the template's edit control and
 * sizes it, and WindowProc sizes it again after each WM_SIZE. ShowEditor fills the edit from the
 * bound value through the type's FormatValue, and CommitValue reads it back through StoreText
 * before the base commit runs. ShowEditor has to come first, since it sets the value pointer that
 * the commit stores into.
 */
#include "properties/CTXPropertyGridPropertyEditValueDlg.h"

#include "GridResourceIds.h"

CTXPropertyGridPropertyEditValueDlg::CTXPropertyGridPropertyEditValueDlg()
    : CTXPropertyGridPropertyValueDlg(IDD_TXPG_VALUE_EDIT) {}

CTXPropertyGridPropertyEditValueDlg::CTXPropertyGridPropertyEditValueDlg(UINT templateId)
    : CTXPropertyGridPropertyValueDlg(templateId) {}

HWND CTXPropertyGridPropertyEditValueDlg::GetEditWindow() const { return m_edit.GetSafeHwnd(); }

BOOL CTXPropertyGridPropertyEditValueDlg::OnInitDialog() {
  CTXPropertyGridPropertyValueDlg::OnInitDialog();
  // The guard keeps an edit that is already attached from being subclassed a second time.
  if (!m_edit.GetSafeHwnd()) m_edit.SubclassDlgItem(IDC_TXPG_VALUE_EDIT, GetSafeHwnd());
  LayoutEdit();
  return TRUE;
}

LRESULT CTXPropertyGridPropertyEditValueDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CTXPropertyGridPropertyValueDlg::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) LayoutEdit();
  return result;
}

void CTXPropertyGridPropertyEditValueDlg::LayoutEdit() {
  if (!m_edit.GetSafeHwnd()) return;
  RECT client = {};
  GetClientRect(&client);
  // The edit starts one pixel left of and two pixels below the client origin and ends at the
  // client's right and bottom edges; for example, a 200 by 20 client gives an edit at (-1, 2)
  // sized 199 by 18.
  m_edit.MoveWindow(-1, 2, client.right - 1, client.bottom - 2);
}

bool CTXPropertyGridPropertyEditValueDlg::ShowEditor(ITXPropertyGridProperty* property, void* value,
                                                     const RECT& cell) {
  if (!value) return true;
  m_property = property;
  m_value = value;
  PlaceOverCell(cell);
  CString text;
  FormatValue(value, text);
  ShowTextInEdit(m_edit, text);
  return true;
}

void CTXPropertyGridPropertyEditValueDlg::CommitValue() {
  if (m_value && m_edit.GetSafeHwnd()) {
    const CString text = m_edit.GetWindowText();
    // m_changed takes StoreText's result, so an unchanged text counts as no change; with no bound
    // value or no edit window it is false.
    m_changed = StoreText(text, m_value);
  } else {
    m_changed = false;
  }
  CTXPropertyGridPropertyValueDlg::CommitValue();
}
