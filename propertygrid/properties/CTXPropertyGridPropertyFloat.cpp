/*
 * Implements the Float property type. Both the cell and the shared one-line editor format the
 * bound float with TXFormatFloat, so they show the same text. The editor parses typed text with
 * TXParseFloat and writes it back only when it differs from the stored value.
 */
#include "properties/CTXPropertyGridPropertyFloat.h"

#include "properties/TXPropertyTypeRegistry.h"

#include <new>

#include <cwchar>

// 1.5f gives "1.500000"; "%f" always prints six decimals.
void TXFormatFloat(float value, CString& text) { text.Format(L"%f", static_cast<double>(value)); }

// A null text and a text that starts with no number both give 0.0.
double TXParseFloat(const wchar_t* text) { return text ? std::wcstod(text, nullptr) : 0.0; }

namespace {

TXPropertyTypeRegistration s_registration(
    eTXPropertyGridType_Float,
    [](CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help, unsigned id,
       const wchar_t* options) -> CTXPropertyGridProperty* {
      return new (std::nothrow) CTXPropertyGridPropertyFloat(category, name, help, id, options);
    });

CTXPropertyGridPropertyValueDlg* MakeValueDialog() { return new CTXPropertyGridPropertyFloatValueDlg; }

}  // namespace

void CTXPropertyGridPropertyFloatValueDlg::FormatValue(void* value, CString& text) {
  TXFormatFloat(*static_cast<float*>(value), text);
}

bool CTXPropertyGridPropertyFloatValueDlg::StoreText(const wchar_t* text, void* value) {
  float& bound = *static_cast<float*>(value);
  // Compared in double precision: a text that only rounds to the stored float is a change.
  const double parsed = TXParseFloat(text);
  // "0.1" parses to 0.1, while 0.1f widens to 0.100000001490116, so storing it reports a change
  // again.
  if (parsed == static_cast<double>(bound)) return false;
  bound = static_cast<float>(parsed);
  return true;
}

CTXPropertyGridPropertyFloat::CTXPropertyGridPropertyFloat(CTXPropertyGridCategory* category,
                                                     const wchar_t* name, const wchar_t* help,
                                                     unsigned id, const wchar_t*)
    : CTXPropertyGridPropertyEditable(category, name, help, id, eTXPropertyGridType_Float),
      m_dialog(GetGridWindow(), kDialogPropertyName, MakeValueDialog) {}

CTXPropertyGridPropertyFloat::~CTXPropertyGridPropertyFloat() {
  m_dialog.AbandonEditOf(this);
}

void CTXPropertyGridPropertyFloat::FormatBoundValue(void* value, CString& text) {
  TXFormatFloat(*static_cast<float*>(value), text);
}

CTXPropertyGridPropertyValueDlg* CTXPropertyGridPropertyFloat::GetValueDialog() {
  return m_dialog.Get();
}
