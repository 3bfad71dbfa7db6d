// The Float property type (eTXPropertyGridType_Float): each cell binds a host float, shown and edited as one
// line of text in this grid's shared Float value dialog.
#pragma once

#include "properties/CTXPropertyGridPropertyEditable.h"
#include "properties/CTXPropertyGridPropertyEditValueDlg.h"

class TXPG_API CTXPropertyGridPropertyFloatValueDlg : public CTXPropertyGridPropertyEditValueDlg {
protected:
  void FormatValue(void* value, CString& text) override;
  bool StoreText(const wchar_t* text, void* value) override;
};

class TXPG_API CTXPropertyGridPropertyFloat : public CTXPropertyGridPropertyEditable {
public:
  // The name of the grid window property that holds the shared dialog record.
  static constexpr const wchar_t* kDialogPropertyName = L"PropertyGridPropertyFloat";

  CTXPropertyGridPropertyFloat(CTXPropertyGridCategory* category, const wchar_t* name,
                              const wchar_t* help, unsigned id, const wchar_t* options);
  ~CTXPropertyGridPropertyFloat() override;

protected:
  void FormatBoundValue(void* value, CString& text) override;
  CTXPropertyGridPropertyValueDlg* GetValueDialog() override;

private:
  CTXSharedValueDialog m_dialog;
};

// Float text forms: "%f" of the value widened to double; parsing is the standard text-to-double
// conversion (0 when nothing converts).
TXPG_API void TXFormatFloat(float value, CString& text);
TXPG_API double TXParseFloat(const wchar_t* text);
