// The Text property type (eTXPropertyGridType_Text): each cell binds a host CString, shown and edited as one
// line of text in this grid's shared Text value dialog.
#pragma once

#include "properties/CTXPropertyGridPropertyEditable.h"
#include "properties/CTXPropertyGridPropertyEditValueDlg.h"

class TXPG_API CTXPropertyGridPropertyTextValueDlg : public CTXPropertyGridPropertyEditValueDlg {
protected:
  void FormatValue(void* value, CString& text) override;
  bool StoreText(const wchar_t* text, void* value) override;
};

class TXPG_API CTXPropertyGridPropertyText : public CTXPropertyGridPropertyEditable {
public:
  // The name of the grid window property that holds the shared dialog record.
  static constexpr const wchar_t* kDialogPropertyName = L"PropertyGridPropertyText";

  CTXPropertyGridPropertyText(CTXPropertyGridCategory* category, const wchar_t* name,
                              const wchar_t* help, unsigned id, const wchar_t* options);
  ~CTXPropertyGridPropertyText() override;

protected:
  void FormatBoundValue(void* value, CString& text) override;
  CTXPropertyGridPropertyValueDlg* GetValueDialog() override;

private:
  CTXSharedValueDialog m_dialog;
};
