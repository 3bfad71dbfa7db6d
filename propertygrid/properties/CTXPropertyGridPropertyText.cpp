/*
 * Implements the Text property type. The bound CString is shown as it is in both the cell and the
 * shared one-line editor. Storing goes through TXStoreStringIfChanged, whose result tells the
 * editor whether the value changed.
 */
#include "properties/CTXPropertyGridPropertyText.h"

#include "properties/TXPropertyTypeRegistry.h"

#include <new>


namespace {

TXPropertyTypeRegistration s_registration(
    eTXPropertyGridType_Text,
    [](CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help, unsigned id,
       const wchar_t* options) -> CTXPropertyGridProperty* {
      return new (std::nothrow) CTXPropertyGridPropertyText(category, name, help, id, options);
    });

CTXPropertyGridPropertyValueDlg* MakeValueDialog() { return new CTXPropertyGridPropertyTextValueDlg; }

}  // namespace

void CTXPropertyGridPropertyTextValueDlg::FormatValue(void* value, CString& text) {
  text = *static_cast<CString*>(value);
}

bool CTXPropertyGridPropertyTextValueDlg::StoreText(const wchar_t* text, void* value) {
  // Returns the helper's result, which the editor takes as whether the bound string changed.
  return TXStoreStringIfChanged(*static_cast<CString*>(value), text);
}

CTXPropertyGridPropertyText::CTXPropertyGridPropertyText(CTXPropertyGridCategory* category,
                                                     const wchar_t* name, const wchar_t* help,
                                                     unsigned id, const wchar_t*)
    : CTXPropertyGridPropertyEditable(category, name, help, id, eTXPropertyGridType_Text),
      m_dialog(GetGridWindow(), kDialogPropertyName, MakeValueDialog) {}

CTXPropertyGridPropertyText::~CTXPropertyGridPropertyText() {
  m_dialog.AbandonEditOf(this);
}

// Copies the string as it is, matching FormatValue, so the cell and the editor agree.
void CTXPropertyGridPropertyText::FormatBoundValue(void* value, CString& text) {
  text = *static_cast<CString*>(value);
}

CTXPropertyGridPropertyValueDlg* CTXPropertyGridPropertyText::GetValueDialog() {
  return m_dialog.Get();
}
