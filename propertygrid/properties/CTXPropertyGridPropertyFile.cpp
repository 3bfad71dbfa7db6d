/*
 * Implements the File property and its editor. The property draws its bound CString path relative
 * to the draw context's base path, and passes the value and filter to the grid's shared editor,
 * which MakeValueDialog creates. The editor subclasses its edit and two buttons from the template,
 * lays them out after each size change, and routes their clicks to Browse and Execute. Browse
 * commits the picked path at once. Execute uses the uncommitted text and falls back to the shell
 * only when the grid's parent answers 0.
 */
#include "properties/CTXPropertyGridPropertyFile.h"

#include "EditorsResourceIds.h"
#include "grid/CTXPropertyGrid.h"
#include "properties/TXFilePathText.h"
#include "properties/TXPropertyGridDrawContext.h"
#include "properties/TXPropertyTypeRegistry.h"
#include "properties/TXShellCalls.h"

#include <new>

namespace {

// Registers at static initialisation so the type registry can build File properties; nothrow new
// yields null rather than throwing when memory runs out.
TXPropertyTypeRegistration s_registration(eTXPropertyGridType_File,
                                          [](CTXPropertyGridCategory* category, const wchar_t* name,
                                             const wchar_t* help, unsigned id,
                                             const wchar_t* options) -> CTXPropertyGridProperty* {
                                            return new (std::nothrow)
                                                CTXPropertyGridPropertyFile(category, name, help, id, options);
                                          });

CTXPropertyGridPropertyValueDlg* MakeValueDialog() {
  return new CTXPropertyGridPropertyFileValueDlg;
}

}  // namespace

// ---- the editor ----

CTXPropertyGridPropertyFileValueDlg::CTXPropertyGridPropertyFileValueDlg()
    : CTXPropertyGridPropertyValueDlg(IDD_TXPG_FILE_EDITOR) {}

BOOL CTXPropertyGridPropertyFileValueDlg::OnInitDialog() {
  CTXPropertyGridPropertyValueDlg::OnInitDialog();
  // The handle checks stop a repeated initialisation from subclassing the controls or creating the
  // tooltip twice.
  if (!m_edit.GetSafeHwnd()) m_edit.SubclassDlgItem(IDC_TXPG_EDITOR_EDIT, GetSafeHwnd());
  if (!m_browseButton.GetSafeHwnd()) m_browseButton.SubclassDlgItem(IDC_TXPG_FILE_BROWSE, GetSafeHwnd());
  if (!m_executeButton.GetSafeHwnd()) m_executeButton.SubclassDlgItem(IDC_TXPG_FILE_EXECUTE, GetSafeHwnd());
  // Tools are added only when Create succeeds; otherwise the buttons have no tips.
  if (!m_toolTip.GetSafeHwnd() && m_toolTip.Create(GetSafeHwnd())) {
    m_toolTip.Activate(true);
    m_toolTip.AddTool(m_browseButton.GetSafeHwnd(), L"Browse");
    m_toolTip.AddTool(m_executeButton.GetSafeHwnd(), L"Execute");
  }
  Layout();
  return TRUE;
}

bool CTXPropertyGridPropertyFileValueDlg::PreTranslateMessage(MSG* message) {
  // The tooltip sees mouse messages only when they are relayed here, before the base handles them.
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(message);
  return CTXPropertyGridPropertyValueDlg::PreTranslateMessage(message);
}

void CTXPropertyGridPropertyFileValueDlg::Layout() {
  if (!m_edit.GetSafeHwnd() || !m_browseButton.GetSafeHwnd() || !m_executeButton.GetSafeHwnd()) return;
  RECT client = {};
  GetClientRect(&client);
  // For example, with w=200 and h=20, Execute sits at x=181 and Browse at x=162, each 18 by 18.
  // The edit sits at x=-1 with width 160, so its left border lies outside the client area.
  const int w = client.right, h = client.bottom;
  m_executeButton.MoveWindow(w - h + 1, 1, h - 2, h - 2);
  m_browseButton.MoveWindow(w - 2 * h + 2, 1, h - 2, h - 2);
  m_edit.MoveWindow(-1, 2, w - 2 * h, h - 2);
}

bool CTXPropertyGridPropertyFileValueDlg::ShowEditor(ITXPropertyGridProperty* property, void* value, const RECT& cell,
                                                     const wchar_t* filter) {
  // A null value changes nothing: the previous property, value and filter stay in place, and
  // success is still reported.
  if (!value) return true;
  m_property = property;
  m_value = value;
  m_filter = filter;
  PlaceOverCell(cell);
  ShowTextInEdit(m_edit, *static_cast<CString*>(value));
  return true;
}

void CTXPropertyGridPropertyFileValueDlg::CommitValue() {
  CommitEditToBoundString(m_edit);
}

void CTXPropertyGridPropertyFileValueDlg::Browse() {
  const CString current = m_edit.GetWindowText();
  // The edit's current text becomes the initial file name, and the editor owns the dialog.
  CFileDialog dialog(TRUE, nullptr, current, kOpenFileFlags, m_filter, GetSafeHwnd());
  if (dialog.DoModal() != IDOK) return;
  m_edit.SetWindowText(dialog.GetPathName());
  // Commits right away, so a picked path reaches the bound value without a separate commit.
  CommitValue();
}

void CTXPropertyGridPropertyFileValueDlg::Execute() {
  // The typed text counts, committed or not.
  const CString path = m_edit.GetWindowText();
  LRESULT handled = 0;
  auto* property = dynamic_cast<CTXPropertyGridProperty*>(m_property);
  // Without a category there is no grid to ask, so the path goes straight to the shell.
  HWND grid = property && property->GetCategory() ? property->GetGridWindow() : nullptr;
  HWND gridParent = grid ? ::GetParent(grid) : nullptr;
  if (gridParent) {
    // The property ID goes above bit 16 and the active column into the low 16 bits; ID 7 in column
    // 2 gives 0x00070002. lParam points at the text only for the duration of the send.
    const WPARAM wParam =
        (static_cast<WPARAM>(property->GetID()) << 16) | (static_cast<unsigned>(property->GetActiveColumn()) & 0xFFFF);
    handled = ::SendMessageW(gridParent, TXPG_PROPERTYEXECUTE, wParam, reinterpret_cast<LPARAM>(path.GetString()));
  }
  if (handled) return;
  CWinApp* app = FwGetApp();
  HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
  const TXShellCalls& shell = TXGetShellCalls();
  // A result of 32 or less counts as failure and only sounds the error beep.
  if (reinterpret_cast<INT_PTR>(shell.openWithShell(owner, path)) <= 32) shell.messageBeep(MB_ICONHAND);
}

LRESULT CTXPropertyGridPropertyFileValueDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TXPG_FILE_BROWSE) {
        Browse();
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TXPG_FILE_EXECUTE) {
        Execute();
        return 0;
      }
      break;
    case WM_CTLCOLORBTN:
      // Gives the buttons the window-colour background of the edit beside them.
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    default:
      break;
  }
  const LRESULT result = CTXPropertyGridPropertyValueDlg::WindowProc(message, wParam, lParam);
  // Runs after the base handles WM_SIZE, so Layout reads the new client size.
  if (message == WM_SIZE) Layout();
  return result;
}

// ---- the property ----

CTXPropertyGridPropertyFile::CTXPropertyGridPropertyFile(CTXPropertyGridCategory* category, const wchar_t* name,
                                                         const wchar_t* help, unsigned id, const wchar_t* options)
    : CTXPropertyGridPropertyEditable(category, name, help, id, eTXPropertyGridType_File),
      m_filter(options && *options ? options : kDefaultFilter),
      m_dialog(GetGridWindow(), kDialogPropertyName, MakeValueDialog) {}

// Runs while the property is still whole, so the shared editor can drop any edit that refers to
// it.
CTXPropertyGridPropertyFile::~CTXPropertyGridPropertyFile() {
  m_dialog.AbandonEditOf(this);
}

void CTXPropertyGridPropertyFile::FormatBoundValue(void* value, CString& text) {
  text = *static_cast<CString*>(value);
}

CTXPropertyGridPropertyValueDlg* CTXPropertyGridPropertyFile::GetValueDialog() {
  return m_dialog.Get();
}

bool CTXPropertyGridPropertyFile::ShowEditorFor(void* value, const RECT& cell) {
  auto* dialog = dynamic_cast<CTXPropertyGridPropertyFileValueDlg*>(GetValueDialog());
  return dialog && dialog->ShowEditor(this, value, cell, m_filter);
}

void CTXPropertyGridPropertyFile::DrawCell(TXPropertyGridDrawContext& ctx, int column, RECT& cell) {
  const int leftBefore = cell.left;
  CTXPropertyGridProperty::DrawCell(ctx, column, cell);
  // Column 0 is the name column, so value column 1 reads bound value 0. A column without a binding
  // shows only what the base drew.
  const CString* value = static_cast<const CString*>(GetBoundValue(column - 1));
  if (!value) return;
  RECT text = {};
  ctx.GetVisibleColumnRect(column, text);
  text.right -= 1;
  // Shifts the text past the indent and past however far the base moved cell.left, so the path
  // clears what the base drew there.
  text.left += ctx.textIndent + (cell.left - leftBefore);
  const std::wstring shown = TXRelativeFilePath(ctx.basePath ? ctx.basePath : L"", value->Str());
  ::SetBkMode(ctx.dc, TRANSPARENT);
  // When the path is too wide, DT_PATH_ELLIPSIS elides its middle and keeps the file name visible.
  ctx.DrawText(shown.c_str(), text, DT_PATH_ELLIPSIS);
}
