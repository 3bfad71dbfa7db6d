/*
 * Implements the Integer property type with its own decimal parser. The cell and the shared editor
 * both format with "%d". StoreText writes a parsed value back only when it differs from the bound
 * int and returns whether it did.
 */
#include "properties/CTXPropertyGridPropertyInteger.h"

#include "properties/TXPropertyTypeRegistry.h"

#include <new>

#include <cwctype>

void TXFormatInteger(int value, CString& text) { text.Format(L"%d", value); }

int TXParseInteger(const wchar_t* text) {
  if (!text) return 0;
  while (std::iswspace(*text)) ++text;
  bool negative = false;
  // Only one sign is taken: "+-5" stops at the '-' and gives 0.
  if (*text == L'+' || *text == L'-') negative = *text++ == L'-';
  // Digits accumulate without a range check; unsigned arithmetic wraps instead of overflowing.
  unsigned magnitude = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) magnitude = magnitude * 10u + static_cast<unsigned>(*text - L'0');
  // "  -12x" skips the spaces, takes the minus sign, reads 12, stops at 'x' and returns -12.
  // Negation is done in unsigned arithmetic, so a magnitude above INT_MAX wraps instead of
  // overflowing.
  return static_cast<int>(negative ? 0u - magnitude : magnitude);
}

namespace {

TXPropertyTypeRegistration s_registration(
    eTXPropertyGridType_Integer,
    [](CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help, unsigned id,
       const wchar_t* options) -> CTXPropertyGridProperty* {
      return new (std::nothrow) CTXPropertyGridPropertyInteger(category, name, help, id, options);
    });

CTXPropertyGridPropertyValueDlg* MakeValueDialog() { return new CTXPropertyGridPropertyIntegerValueDlg; }

}  // namespace

void CTXPropertyGridPropertyIntegerValueDlg::FormatValue(void* value, CString& text) {
  TXFormatInteger(*static_cast<int*>(value), text);
}

bool CTXPropertyGridPropertyIntegerValueDlg::StoreText(const wchar_t* text, void* value) {
  int& bound = *static_cast<int*>(value);
  const int parsed = TXParseInteger(text);
  // An unchanged number returns false, so the editor reports no change.
  if (parsed == bound) return false;
  bound = parsed;
  return true;
}

CTXPropertyGridPropertyInteger::CTXPropertyGridPropertyInteger(CTXPropertyGridCategory* category,
                                                     const wchar_t* name, const wchar_t* help,
                                                     unsigned id, const wchar_t*)
    : CTXPropertyGridPropertyEditable(category, name, help, id, eTXPropertyGridType_Integer),
      m_dialog(GetGridWindow(), kDialogPropertyName, MakeValueDialog) {}

CTXPropertyGridPropertyInteger::~CTXPropertyGridPropertyInteger() {
  m_dialog.AbandonEditOf(this);
}

// Formats the same way as the editor, so the cell and the edit show identical text.
void CTXPropertyGridPropertyInteger::FormatBoundValue(void* value, CString& text) {
  TXFormatInteger(*static_cast<int*>(value), text);
}

CTXPropertyGridPropertyValueDlg* CTXPropertyGridPropertyInteger::GetValueDialog() {
  return m_dialog.Get();
}
