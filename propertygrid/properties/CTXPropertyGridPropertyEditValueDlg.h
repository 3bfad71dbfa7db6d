// The value dialog with one edit control (template 10002, edit id 10000) used by the Text,
// Integer and Float types and by the types that edit a value as one line of text. A type's
// dialog supplies how its value becomes text and how an edited text is stored.
#pragma once

#include "properties/CTXPropertyGridPropertyValueDlg.h"
#include "properties/CTXPropertyGridPropertyTextEdit.h"

class TXPG_API CTXPropertyGridPropertyEditValueDlg : public CTXPropertyGridPropertyValueDlg {
public:
  CTXPropertyGridPropertyEditValueDlg();
  explicit CTXPropertyGridPropertyEditValueDlg(UINT templateId);

  // Reads the edit text, stores it when it differs (StoreText sets `changed`), then the base
  // commit notifies the grid.
  void CommitValue() override;
  // 3. With a null value: true, nothing happens. Otherwise remembers property and value, moves
  //    the dialog over the cell, puts FormatValue in the edit with the caret at its end and
  //    focuses the edit.
  virtual bool ShowEditor(ITXPropertyGridProperty* property, void* value, const RECT& cell);

  CTXPropertyGridPropertyTextEdit& GetEdit() { return m_edit; }
  HWND GetEditWindow() const override;

protected:
  // The text form of a bound value.
  virtual void FormatValue(void* value, CString& text) = 0;
  // Stores `text` into the bound value when it differs; returns whether it differed.
  virtual bool StoreText(const wchar_t* text, void* value) = 0;

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void LayoutEdit();

  CTXPropertyGridPropertyTextEdit m_edit;
};
