// The File property type (eTXPropertyGridType_File): each cell binds a host CString holding a
// path, shown relative to the grid's base path (the tooltip and GetValueAsString give the full
// path). The editor has an edit field, a "..." button that opens the system's open-file dialog
// with the property's filter, and a "!" button that asks the grid's parent to execute the
// typed path (TXPG_PROPERTYEXECUTE) and, when the parent answers 0, opens it through the shell.
#pragma once

#include "properties/CTXPropertyGridBrowseButton.h"
#include "properties/CTXPropertyGridPropertyEditable.h"
#include "properties/CTXPropertyGridPropertyTextEdit.h"
#include "properties/CTXPropertyGridPropertyValueDlg.h"

class TXPG_API CTXPropertyGridPropertyFileValueDlg : public CTXPropertyGridPropertyValueDlg {
 public:
  CTXPropertyGridPropertyFileValueDlg();

  // With a null value: true, nothing happens. Otherwise places the editor over the cell with the
  // path (caret at the end), remembers a copy of the filter and focuses the edit.
  bool ShowEditor(ITXPropertyGridProperty* property, void* value, const RECT& cell, const wchar_t* filter);
  // Stores the edit's text when it differs (case-sensitive) and notifies through the base.
  void CommitValue() override;
  HWND GetEditWindow() const override { return m_edit.GetSafeHwnd(); }

  // The buttons' actions.
  void Browse();
  void Execute();

  HWND GetBrowseButton() const { return m_browseButton.GetSafeHwnd(); }
  HWND GetExecuteButton() const { return m_executeButton.GetSafeHwnd(); }
  CToolTipCtrl& GetToolTip() { return m_toolTip; }
  const CString& GetFilter() const { return m_filter; }

  bool PreTranslateMessage(MSG* message) override;

  // Flags of the open-file dialog: hide read-only, file must exist, explorer style, resizable.
  static constexpr DWORD kOpenFileFlags = 0x00881004;

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Layout();

  CString m_filter;
  CTXPropertyGridPropertyTextEdit m_edit;
  CTXPropertyGridBrowseButton m_browseButton;
  CTXPropertyGridBrowseButton m_executeButton;
  CToolTipCtrl m_toolTip;
};

class TXPG_API CTXPropertyGridPropertyFile : public CTXPropertyGridPropertyEditable {
 public:
  static constexpr const wchar_t* kDialogPropertyName = L"PropertyGridPropertyFile";
  static constexpr const wchar_t* kDefaultFilter = L"All Files (*.*)|*.*|";

  // `options` is the open-file dialog's filter ("description|patterns|..."); none (or empty)
  // gives kDefaultFilter.
  CTXPropertyGridPropertyFile(CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help, unsigned id,
                              const wchar_t* options);
  ~CTXPropertyGridPropertyFile() override;

  // Background and check box, then the path relative to the grid's base path.
  void DrawCell(TXPropertyGridDrawContext& ctx, int column, RECT& cell) override;

  const CString& GetFilter() const { return m_filter; }

 protected:
  void FormatBoundValue(void* value, CString& text) override;
  CTXPropertyGridPropertyValueDlg* GetValueDialog() override;
  bool ShowEditorFor(void* value, const RECT& cell) override;
  UINT ValueTextFormat() const override { return DT_PATH_ELLIPSIS; }

 private:
  CString m_filter;
  CTXSharedValueDialog m_dialog;
};
