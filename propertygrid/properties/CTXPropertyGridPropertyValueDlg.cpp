/*
 * Manages the in-place value dialogs that the grid's properties share, one per type name per grid
 * window. A property takes a counted share through TXAcquireValueDialog, usually via
 * CTXSharedValueDialog. The first share creates the dialog object and its record, which is stored
 * both as a window property of the grid and in a process-local map keyed by grid and name. The
 * last release destroys the window and frees the dialog and the record. While editing, a concrete
 * dialog stores the value and sets m_changed, then calls CommitValue, which notifies the parent
 * with TXPG_PROPERTYCHANGE; OK and Cancel then send TXPG_PROPERTYDEACTIVATE.
 */
#include "properties/CTXPropertyGridPropertyValueDlg.h"

#include "grid/TXPropertyGridModule.h"

#include <map>
#include <string>

namespace {

// Class of every value dialog: no class cursor (the controls choose theirs) and the window
// colour as background.
constexpr const wchar_t* kDialogClassName = L"TXPropertyGridValueDlg";

// The shared dialog of one type for one grid window, stored as a window property.
struct ValueDialogRecord {
  // Number of live shares. It starts at 0 and is raised by each acquire, and the record is freed
  // only when a release brings it back to 0.
  int refCount = 0;
  CTXPropertyGridPropertyValueDlg* dialog = nullptr;
};

// The records are also kept in a process-local table: reading a window property is a round
// trip to the window server, and every property of a type looks its record up when created.
struct RecordKey {
  HWND grid;
  std::wstring name;
  // Orders by grid handle first, then by name, so the same name under two grids gives two separate
  // records. The name is compared by its characters, not by pointer.
  bool operator<(const RecordKey& other) const {
    return grid != other.grid ? grid < other.grid : name < other.name;
  }
};

std::map<RecordKey, ValueDialogRecord*>& RecordTable() {
  // Function-local static, so it is built on first use, whichever acquire or lookup runs first.
  static std::map<RecordKey, ValueDialogRecord*> table;
  return table;
}

ValueDialogRecord* FindRecord(HWND grid, const wchar_t* name) {
  // A null grid or name gives null without touching the table, so release, find and count are
  // no-ops for them.
  if (!grid || !name) return nullptr;
  auto& table = RecordTable();
  auto it = table.find(RecordKey{grid, name});
  if (it == table.end()) return nullptr;
  return it->second;
}

}  // namespace

CTXPropertyGridPropertyValueDlg::CTXPropertyGridPropertyValueDlg(UINT templateId)
    : CDialog(templateId) {
  // Registers and selects the class before the window exists, so the window created later gets the
  // window-colour background and no class cursor.
  RegisterDialogClass(kDialogClassName, nullptr, ::GetSysColorBrush(COLOR_WINDOW));
  SetDialogClass(kDialogClassName);
}

CTXPropertyGridPropertyValueDlg::~CTXPropertyGridPropertyValueDlg() = default;

bool CTXPropertyGridPropertyValueDlg::CreateForGrid(HWND grid) {
  if (!grid) return false;
  // Scope guard that applies for the duration of Create, so that the template is looked up with
  // this library's module as the resource source.
  CResourceSourceScope scope(TXPropertyGridModule());
  return Create(m_templateId, grid);
}

void CTXPropertyGridPropertyValueDlg::CommitValue() {
  HWND parent = GetParent();
  // Nothing is sent unless a change was stored, the dialog has a parent, and a property is being
  // edited.
  if (!m_changed || !parent || !m_property) return;
  const int column = m_property->GetActiveColumn();
  // The ID goes in the high part and the display column in the low 16 bits. For example, ID 5 in
  // display column 2 gives 0x50002.
  const WPARAM wParam = (static_cast<WPARAM>(m_property->GetID()) << 16) |
                        (static_cast<unsigned>(column) & 0xFFFF);
  // Display column k is value column k - 1, so display column 2 passes the user data of value
  // column 1.
  const LPARAM lParam = reinterpret_cast<LPARAM>(m_property->GetUserData(column - 1));
  ::SendMessageW(parent, TXPG_PROPERTYCHANGE, wParam, lParam);
}

void CTXPropertyGridPropertyValueDlg::EndEdit() {}

bool CTXPropertyGridPropertyValueDlg::HideEditor() {
  CommitValue();
  ShowWindow(SW_HIDE);
  return true;
}

// Unlike HideEditor, this does not commit, so no message names a property that is being destroyed.
// It hides only when a window exists.
void CTXPropertyGridPropertyValueDlg::AbandonEdit() {
  if (GetSafeHwnd()) ShowWindow(SW_HIDE);
  m_property = nullptr;
  m_value = nullptr;
  m_changed = false;
}

HWND CTXPropertyGridPropertyValueDlg::GetEditWindow() const { return nullptr; }

BOOL CTXPropertyGridPropertyValueDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Only the cancel flag and the property are reset here. m_changed and m_value keep their earlier
  // values until a concrete dialog sets them.
  m_cancelled = false;
  m_property = nullptr;
  return TRUE;
}

void CTXPropertyGridPropertyValueDlg::OnOK() {
  // Enter on a hidden dialog is ignored, so a stray key cannot commit or deactivate twice.
  if (!IsWindowVisible()) return;
  m_cancelled = false;
  CommitValue();
  EndEdit();
  // The change is sent before the deactivation, so the grid sees the new value before the editor
  // closes.
  if (HWND parent = GetParent()) ::SendMessageW(parent, TXPG_PROPERTYDEACTIVATE, 0, 0);
  EndDialog(IDOK);
}

void CTXPropertyGridPropertyValueDlg::OnCancel() {
  if (!IsWindowVisible()) return;
  m_cancelled = true;
  EndEdit();
  if (HWND parent = GetParent()) ::SendMessageW(parent, TXPG_PROPERTYDEACTIVATE, 0, 0);
  EndDialog(IDCANCEL);
}

LRESULT CTXPropertyGridPropertyValueDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORDLG)
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
  return CDialog::WindowProc(message, wParam, lParam);
}

void CTXPropertyGridPropertyValueDlg::PlaceOverCell(const RECT& cell) {
  SetWindowPos(HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
               SWP_SHOWWINDOW);
}

void CTXPropertyGridPropertyValueDlg::ShowTextInEdit(CEdit& edit, const CString& text) {
  edit.SetWindowText(text);
  // A selection of equal start and end puts the caret after the last character with nothing
  // selected.
  edit.SetSel(text.GetLength(), text.GetLength());
  edit.ScrollCaret();
  edit.SetFocus();
}

void CTXPropertyGridPropertyValueDlg::CommitEditToBoundString(CEdit& edit) {
  // Short-circuits: with no bound value or no edit window, the bound string is left untouched and
  // m_changed becomes false, so the CommitValue call below sends nothing.
  m_changed = m_value && edit.GetSafeHwnd() &&
              TXStoreStringIfChanged(*static_cast<CString*>(m_value), edit.GetWindowText());
  // Qualified call, so the base notification runs even when a derived class overrides CommitValue.
  CTXPropertyGridPropertyValueDlg::CommitValue();
}

bool TXStoreStringIfChanged(CString& bound, const wchar_t* text) {
  // Case-sensitive, so "abc" against "ABC" counts as a change.
  if (bound.Compare(text) == 0) return false;
  bound = text;
  return true;
}

CTXPropertyGridPropertyValueDlg* TXAcquireValueDialog(HWND grid, const wchar_t* name,
                                                      TXValueDialogFactory create) {
  if (!grid || !::IsWindow(grid) || !name || !create) return nullptr;
  ValueDialogRecord* record = FindRecord(grid, name);
  if (!record) {
    record = new ValueDialogRecord;
    // The record is kept even when create() returns null. Acquire then counts the share and
    // returns null.
    record->dialog = create();
    ::SetPropW(grid, name, record);
    RecordTable()[RecordKey{grid, name}] = record;
  }
  ++record->refCount;
  // The window is created lazily. If CreateForGrid fails, the next acquire tries again.
  if (record->dialog && !record->dialog->GetSafeHwnd()) record->dialog->CreateForGrid(grid);
  return record->dialog;
}

void TXReleaseValueDialog(HWND grid, const wchar_t* name) {
  ValueDialogRecord* record = FindRecord(grid, name);
  if (!record) return;
  // Every release except the last only lowers the count.
  if (--record->refCount > 0) return;
  // With a window, the property is removed from the dialog's actual parent as well as from the
  // grid; without one, only from the grid.
  HWND parent = record->dialog && record->dialog->GetSafeHwnd()
                    ? ::GetParent(record->dialog->GetSafeHwnd())
                    : grid;
  RecordTable().erase(RecordKey{grid, name});
  ::RemovePropW(parent ? parent : grid, name);
  if (parent != grid) ::RemovePropW(grid, name);
  if (record->dialog) {
    // The window is destroyed before the C++ object is deleted.
    record->dialog->DestroyWindow();
    delete record->dialog;
  }
  delete record;
}

CTXPropertyGridPropertyValueDlg* TXFindValueDialog(HWND grid, const wchar_t* name) {
  ValueDialogRecord* record = FindRecord(grid, name);
  return record ? record->dialog : nullptr;
}

int TXValueDialogRefCount(HWND grid, const wchar_t* name) {
  ValueDialogRecord* record = FindRecord(grid, name);
  return record ? record->refCount : 0;
}

CTXSharedValueDialog::CTXSharedValueDialog(HWND grid, const wchar_t* propertyName, TXValueDialogFactory create)
    : m_grid(grid), m_propertyName(propertyName) {
  // The returned dialog is not kept. Get looks it up each time, so it sees the record as it is at
  // that moment.
  TXAcquireValueDialog(m_grid, m_propertyName, create);
}

CTXSharedValueDialog::~CTXSharedValueDialog() { TXReleaseValueDialog(m_grid, m_propertyName); }

CTXPropertyGridPropertyValueDlg* CTXSharedValueDialog::Get() const {
  return TXFindValueDialog(m_grid, m_propertyName);
}

void CTXSharedValueDialog::AbandonEditOf(const ITXPropertyGridProperty* property) const {
  CTXPropertyGridPropertyValueDlg* dialog = Get();
  // Matches by pointer identity. A dialog that is editing another property is left alone.
  if (dialog && dialog->GetEditedProperty() == property) dialog->AbandonEdit();
}
