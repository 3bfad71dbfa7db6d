// The Enum property type (eTXPropertyGridType_Enum): each cell binds a host CString chosen from
// a list of choices, one list per value column, given by the option text (see TXEnumChoices.h).
// A read-only column changes only through its list. The editor shows an edit field with a drop
// button; the button or the Down key opens the drop-down choice list below the cell.
#pragma once

#include "properties/CTXPropertyGridDropButton.h"
#include "properties/CTXPropertyGridDropEdit.h"
#include "properties/CTXPropertyGridPropertyEditable.h"
#include "properties/CTXPropertyGridPropertyEnumDroplistDlg.h"
#include "properties/CTXPropertyGridPropertyValueDlg.h"
#include "properties/TXEnumChoices.h"

class TXPG_API CTXPropertyGridPropertyEnumValueDlg : public CTXPropertyGridPropertyValueDlg {
 public:
  CTXPropertyGridPropertyEnumValueDlg();

  // With a null value: true, nothing happens. Otherwise places the editor over the cell with
  // the value's text (caret at the end), read-only when bit 0 of `flags` is set, and focuses
  // the edit. `choices` may be null (the list then offers "[none]").
  bool ShowEditor(ITXPropertyGridProperty* property, void* value, const RECT& cell,
                  const std::vector<std::wstring>* choices, unsigned flags);
  // Stores the edit's text when it differs (case-sensitive) and notifies through the base.
  void CommitValue() override;
  // Closes the list, commits and hides.
  bool HideEditor() override;
  // After OK or Cancel: closes the list and gives the focus back to the grid.
  void EndEdit() override;
  // Opens the list below the editor unless it is already open.
  void OpenList();

  bool IsDropped() const { return (m_dropped & 0x1) != 0; }
  HWND GetEditWindow() const override { return m_edit.GetSafeHwnd(); }
  CTXPropertyGridPropertyEnumDroplistDlg& GetDropList() { return m_dropList; }
  HWND GetDropButtonWindow() const { return m_dropButton.GetSafeHwnd(); }

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();
  void OnDropListDone(WPARAM how);
  void OnDropListClosed();

  CTXPropertyGridPropertyEnumDroplistDlg m_dropList;
  CTXPropertyGridDropEdit m_edit;
  CTXPropertyGridDropButton m_dropButton;
  unsigned m_dropped = 0;
  const std::vector<std::wstring>* m_choices = nullptr;
};

class TXPG_API CTXPropertyGridPropertyEnum : public CTXPropertyGridPropertyEditable {
 public:
  static constexpr const wchar_t* kDialogPropertyName = L"PropertyGridPropertyEnum";

  CTXPropertyGridPropertyEnum(CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help, unsigned id,
                              const wchar_t* options);
  ~CTXPropertyGridPropertyEnum() override;

  bool Activate(int column, RECT& cell) override;
  // While the list is open the wheel scrolls it (handled); otherwise the editor closes.
  eReturnEvent OnMouseWheel(unsigned flags, short delta, int x, int y) override;
  // Pasting needs a visible editor on a writable column (cut and copy as the base).
  void UpdatePaste(CCmdUI* cmdUI) override;

  const TXEnumChoices& GetChoices() const { return m_choices; }

 protected:
  void FormatBoundValue(void* value, CString& text) override;
  CTXPropertyGridPropertyValueDlg* GetValueDialog() override;
  bool ShowEditorFor(void* value, const RECT& cell) override;
  UINT ValueTextFormat() const override { return DT_PATH_ELLIPSIS; }

 private:
  TXEnumChoices m_choices;
  int m_activatingColumn = 0;  // value column of the activation in progress
  CTXSharedValueDialog m_dialog;
};
