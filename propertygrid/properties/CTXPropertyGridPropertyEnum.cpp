/*
 * Implements the Enum property type and its editor. A static registration creates the property for
 * eTXPropertyGridType_Enum. Each property parses its options into per-column choice lists and
 * holds a shared editor dialog made by MakeValueDialog. Activate records the value column, so
 * ShowEditorFor can hand that column's list and flags to the editor. The editor opens the drop
 * list from its button or the Down key and stores the list's pick into the bound CString. The
 * destructor closes the list if it still shows this property's choices.
 */
#include "properties/CTXPropertyGridPropertyEnum.h"

#include "EditorsResourceIds.h"
#include "properties/TXEditorMessages.h"
#include "properties/TXPropertyTypeRegistry.h"

#include <new>

namespace {

// Constructed during this file's static initialisation; nothrow new gives null instead of throwing
// when allocation fails.
TXPropertyTypeRegistration s_registration(eTXPropertyGridType_Enum,
                                          [](CTXPropertyGridCategory* category, const wchar_t* name,
                                             const wchar_t* help, unsigned id,
                                             const wchar_t* options) -> CTXPropertyGridProperty* {
                                            return new (std::nothrow)
                                                CTXPropertyGridPropertyEnum(category, name, help, id, options);
                                          });

CTXPropertyGridPropertyValueDlg* MakeValueDialog() {
  return new CTXPropertyGridPropertyEnumValueDlg;
}

bool IsEditorDropped(HWND editor) {
  // The drop button asks through this whether its editor's list is open; a handle that is not an
  // Enum editor counts as closed.
  auto* dialog = dynamic_cast<CTXPropertyGridPropertyEnumValueDlg*>(CWnd::FromHandle(editor));
  return dialog && dialog->IsDropped();
}

}  // namespace

// ---- the editor ----

CTXPropertyGridPropertyEnumValueDlg::CTXPropertyGridPropertyEnumValueDlg()
    : CTXPropertyGridPropertyValueDlg(IDD_TXPG_ENUM_EDITOR) {
  m_dropButton.SetDroppedQuery(&IsEditorDropped);
}

BOOL CTXPropertyGridPropertyEnumValueDlg::OnInitDialog() {
  CTXPropertyGridPropertyValueDlg::OnInitDialog();
  if (!m_edit.GetSafeHwnd()) m_edit.SubclassDlgItem(IDC_TXPG_EDITOR_EDIT, GetSafeHwnd());
  if (!m_dropButton.GetSafeHwnd()) m_dropButton.SubclassDlgItem(IDC_TXPG_ENUM_DROP, GetSafeHwnd());
  Layout();
  return TRUE;
}

void CTXPropertyGridPropertyEnumValueDlg::Layout() {
  if (!m_edit.GetSafeHwnd() || !m_dropButton.GetSafeHwnd()) return;
  RECT client = {};
  GetClientRect(&client);
  const int w = client.right, h = client.bottom;
  // The drop button fills a square of the client height at the right edge. For example, a 100 by
  // 20 client puts the button at x 83, sized 16 by 18, and makes the edit 81 wide starting at x
  // -1.
  m_dropButton.MoveWindow(w - h + 3, 1, h - 4, h - 2);
  m_edit.MoveWindow(-1, 2, w - h + 1, h - 2);
}

bool CTXPropertyGridPropertyEnumValueDlg::ShowEditor(ITXPropertyGridProperty* property, void* value, const RECT& cell,
                                                     const std::vector<std::wstring>* choices, unsigned flags) {
  if (!value) return true;
  m_property = property;
  m_value = value;
  m_choices = choices;
  PlaceOverCell(cell);
  // A read-only column still keeps its edit enabled, so the choice can only change through the
  // list.
  m_edit.SetReadOnly((flags & TXENUM_CHOICES_READONLY) != 0);
  m_edit.EnableWindow(true);
  // The bound value is read as a CString, the type that every Enum cell binds.
  ShowTextInEdit(m_edit, *static_cast<CString*>(value));
  return true;
}

void CTXPropertyGridPropertyEnumValueDlg::CommitValue() {
  CommitEditToBoundString(m_edit);
}

bool CTXPropertyGridPropertyEnumValueDlg::HideEditor() {
  // The list is closed before the commit, so it no longer shows choices for an editor that is
  // being hidden.
  m_dropped = 0;
  m_dropList.Close();
  CommitValue();
  ShowWindow(SW_HIDE);
  return true;
}

void CTXPropertyGridPropertyEnumValueDlg::EndEdit() {
  m_dropped = 0;
  m_dropList.Close();
  if (HWND grid = GetParent()) ::SetFocus(grid);
}

void CTXPropertyGridPropertyEnumValueDlg::OpenList() {
  if (IsDropped()) return;
  // The current text is passed to the list, which preselects an entry that matches it exactly.
  const CString text = m_edit.GetWindowText();
  RECT client = {};
  GetClientRect(&client);
  ClientToScreen(&client);
  // The list rectangle starts one pixel below the editor in screen coordinates and is one pixel
  // wider and 100 pixels tall. For example, an editor at (50,200)-(150,220) asks for
  // (50,221)-(151,320).
  const RECT below = {client.left, client.bottom + 1, client.right + 1, client.bottom + 101};
  // The bit is set before Open and cleared again when Open fails.
  m_dropped |= 0x1;
  if (!m_dropList.Open(GetSafeHwnd(), m_choices, below, text)) m_dropped = 0;
  m_dropButton.Invalidate();
}

void CTXPropertyGridPropertyEnumValueDlg::OnDropListDone(WPARAM how) {
  // A how of 0 means a choice was accepted: its text replaces the edit and is committed at once.
  // Any other value only returns the focus to the edit.
  if (how == 0) {
    m_edit.SetWindowText(m_dropList.GetText().c_str());
    CommitValue();
  }
  m_edit.SetFocus();
}

void CTXPropertyGridPropertyEnumValueDlg::OnDropListClosed() {
  m_dropped = 0;
  m_dropButton.Invalidate();
  m_edit.SetFocus();
}

LRESULT CTXPropertyGridPropertyEnumValueDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TXPG_DROPLIST_DONE:
      OnDropListDone(wParam);
      return 0;
    case TXPG_DROPEDIT_KEY:
      // Only Down opens the list; the other keys and the wheel turns forwarded by the edit are
      // swallowed here.
      if (wParam == VK_DOWN) OpenList();
      return 0;
    case TXPG_DROPEDIT_WHEEL:
      return 0;
    case TXPG_DROPLIST_CLOSED:
      OnDropListClosed();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_TXPG_ENUM_DROP && HIWORD(wParam) == BN_CLICKED) {
        OpenList();
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      // A read-only edit asks as a static: both look like a writable value.
      ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    default:
      break;
  }
  // Layout runs after the base has handled WM_SIZE, so it reads the new client size.
  const LRESULT result = CTXPropertyGridPropertyValueDlg::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) Layout();
  return result;
}

// ---- the property ----

CTXPropertyGridPropertyEnum::CTXPropertyGridPropertyEnum(CTXPropertyGridCategory* category, const wchar_t* name,
                                                         const wchar_t* help, unsigned id, const wchar_t* options)
    : CTXPropertyGridPropertyEditable(category, name, help, id, eTXPropertyGridType_Enum),
      m_choices(TXEnumChoices::Parse(options)),
      m_dialog(GetGridWindow(), kDialogPropertyName, MakeValueDialog) {}

CTXPropertyGridPropertyEnum::~CTXPropertyGridPropertyEnum() {
  if (auto* dialog = dynamic_cast<CTXPropertyGridPropertyEnumValueDlg*>(GetValueDialog())) {
    // The list shows this property's choices: it must not outlive them.
    if (dialog->GetEditedProperty() == this) {
      dialog->GetDropList().Close();
      dialog->AbandonEdit();
    }
  }
}

void CTXPropertyGridPropertyEnum::FormatBoundValue(void* value, CString& text) {
  text = *static_cast<CString*>(value);
}

CTXPropertyGridPropertyValueDlg* CTXPropertyGridPropertyEnum::GetValueDialog() {
  return m_dialog.Get();
}

bool CTXPropertyGridPropertyEnum::Activate(int column, RECT& cell) {
  // Converts the grid column to a value column; ShowEditorFor, which the base Activate calls,
  // reads it.
  m_activatingColumn = column - 1;
  return CTXPropertyGridPropertyEditable::Activate(column, cell);
}

bool CTXPropertyGridPropertyEnum::ShowEditorFor(void* value, const RECT& cell) {
  auto* dialog = dynamic_cast<CTXPropertyGridPropertyEnumValueDlg*>(GetValueDialog());
  return dialog && dialog->ShowEditor(this, value, cell, m_choices.ListForColumn(m_activatingColumn),
                                      m_choices.FlagsForColumn(m_activatingColumn));
}

eReturnEvent CTXPropertyGridPropertyEnum::OnMouseWheel(unsigned flags, short delta, int x, int y) {
  auto* dialog = dynamic_cast<CTXPropertyGridPropertyEnumValueDlg*>(GetValueDialog());
  const HWND listBox = dialog ? dialog->GetDropList().GetListBox() : nullptr;
  if (listBox && ::IsWindowVisible(listBox)) {
    ::SendMessageW(listBox, WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)), MAKELPARAM(x, y));
    return eReturnEvent_Handled;
  }
  return eReturnEvent_Deactivate;
}

void CTXPropertyGridPropertyEnum::UpdatePaste(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  CTXPropertyGridPropertyValueDlg* dialog = GetValueDialog();
  const HWND edit =
      dialog && dialog->GetSafeHwnd() && ::IsWindowVisible(dialog->GetSafeHwnd()) ? dialog->GetEditWindow() : nullptr;
  // Unlike the base, a read-only edit disables paste.
  cmdUI->Enable(edit && !(::GetWindowLongW(edit, GWL_STYLE) & ES_READONLY));
}
