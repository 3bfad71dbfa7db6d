// Base of the in-place value editors: a modeless child dialog of the grid window that is placed
// exactly over the cell being edited. Enter commits (and notifies the grid of a change), Escape
// cancels; both tell the grid with TXPG_PROPERTYDEACTIVATE and hide the dialog.
//
// One dialog exists per type per grid window, shared by all properties of that type: see
// TXAcquireValueDialog below.
#pragma once

#include "properties/ITXPropertyGridProperty.h"

class TXPG_API CTXPropertyGridPropertyValueDlg : public CDialog {
public:
  explicit CTXPropertyGridPropertyValueDlg(UINT templateId);
  ~CTXPropertyGridPropertyValueDlg() override;

  // 1. Sends TXPG_PROPERTYCHANGE to the parent (the grid) when `changed` is set, with
  //    wParam = (id << 16) | active display column and lParam = that cell's user data.
  //    Concrete dialogs first store the edited value and set `changed`, then call this.
  virtual void CommitValue();
  // 2. Hook run after OK and after Cancel; nothing by default.
  virtual void EndEdit();
  // CommitValue, then hide; true. Every type's dialog offers it (the grid closes editors
  // through it); ShowEditor is declared by each dialog with the arguments its type needs.
  virtual bool HideEditor();
  // The dialog's edit control, target of the clipboard commands (null when it has none).
  virtual HWND GetEditWindow() const;

  // Creates the window from the template as a child of the grid (found through the resource
  // chain with this library's module as the resource source). False when it cannot.
  bool CreateForGrid(HWND grid);

  bool IsCancelled() const { return m_cancelled; }
  bool IsChanged() const { return m_changed; }
  ITXPropertyGridProperty* GetEditedProperty() const { return m_property; }
  void* GetEditedValue() const { return m_value; }
  // Hides the dialog without committing and forgets the edited property (its property is
  // being destroyed).
  void AbandonEdit();

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Moves the dialog over `cell` (top of the z-order) and shows it.
  void PlaceOverCell(const RECT& cell);
  // Puts `text` in `edit` with the caret at its end, scrolled into view, and focuses the edit.
  static void ShowTextInEdit(CEdit& edit, const CString& text);
  // For editors bound to a CString: stores `edit`'s text when it differs (case-sensitive), sets
  // `changed` accordingly, then notifies through this base's CommitValue.
  void CommitEditToBoundString(CEdit& edit);

  bool m_cancelled = false;
  bool m_changed = false;
  ITXPropertyGridProperty* m_property = nullptr;
  void* m_value = nullptr;
};

// Stores `text` into `bound` when it differs (case-sensitive); returns whether it differed.
TXPG_API bool TXStoreStringIfChanged(CString& bound, const wchar_t* text);

// The per-grid shared dialog of one type, kept as a window property of the grid window under
// `propertyName` ("PropertyGridPropertyText", ...) with a reference count.
//
// Acquire: fetch the record (creating it with `create()` and count 0 when missing), count one
// more, and create the dialog window from its template as a child of the grid when it does not
// exist yet. Returns the dialog, or null when the grid window is missing.
// Release: count one less; at 0 the window property is removed, the window destroyed and the
// dialog and record freed.
// Find: the dialog of the grid, or null; does not count.
using TXValueDialogFactory = CTXPropertyGridPropertyValueDlg* (*)();
TXPG_API CTXPropertyGridPropertyValueDlg* TXAcquireValueDialog(HWND grid, const wchar_t* propertyName,
                                                               TXValueDialogFactory create);
TXPG_API void TXReleaseValueDialog(HWND grid, const wchar_t* propertyName);
TXPG_API CTXPropertyGridPropertyValueDlg* TXFindValueDialog(HWND grid, const wchar_t* propertyName);
// Reference count of the grid's record of that name (0 when none); for tests.
TXPG_API int TXValueDialogRefCount(HWND grid, const wchar_t* propertyName);

// A property's counted share of its grid's dialog of one type: acquired on construction,
// released on destruction. Declared as the property's last member, so that the share is taken
// after the property's other members are set up and given back before they go.
class TXPG_API CTXSharedValueDialog {
public:
  CTXSharedValueDialog(HWND grid, const wchar_t* propertyName, TXValueDialogFactory create);
  ~CTXSharedValueDialog();
  CTXSharedValueDialog(const CTXSharedValueDialog&) = delete;
  CTXSharedValueDialog& operator=(const CTXSharedValueDialog&) = delete;

  // The dialog, or null when the grid has none.
  CTXPropertyGridPropertyValueDlg* Get() const;
  // Hides the dialog without committing when it is editing `property`, which is going away.
  void AbandonEditOf(const ITXPropertyGridProperty* property) const;

private:
  HWND m_grid;  // the grid window whose dialog record this share counts in
  const wchar_t* m_propertyName;
};
