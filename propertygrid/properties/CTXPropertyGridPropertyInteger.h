// The Integer property type (eTXPropertyGridType_Integer): each cell binds a host int, shown and edited as one
// line of text in this grid's shared Integer value dialog.
#pragma once

#include "properties/CTXPropertyGridPropertyEditable.h"
#include "properties/CTXPropertyGridPropertyEditValueDlg.h"

class TXPG_API CTXPropertyGridPropertyIntegerValueDlg : public CTXPropertyGridPropertyEditValueDlg {
protected:
  void FormatValue(void* value, CString& text) override;
  bool StoreText(const wchar_t* text, void* value) override;
};

class TXPG_API CTXPropertyGridPropertyInteger : public CTXPropertyGridPropertyEditable {
public:
  // The name of the grid window property that holds the shared dialog record.
  static constexpr const wchar_t* kDialogPropertyName = L"PropertyGridPropertyInteger";

  CTXPropertyGridPropertyInteger(CTXPropertyGridCategory* category, const wchar_t* name,
                              const wchar_t* help, unsigned id, const wchar_t* options);
  ~CTXPropertyGridPropertyInteger() override;

protected:
  void FormatBoundValue(void* value, CString& text) override;
  CTXPropertyGridPropertyValueDlg* GetValueDialog() override;

private:
  CTXSharedValueDialog m_dialog;
};

// Integer text forms: "%d"; parsing takes leading white space, an optional sign and digits,
// stops at anything else, and gives 0 without digits (no range check).
TXPG_API void TXFormatInteger(int value, CString& text);
TXPG_API int TXParseInteger(const wchar_t* text);
