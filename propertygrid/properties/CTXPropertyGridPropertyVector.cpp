/*
 * Defines the Vector3 and Vector4 property types, registers their constructors with the type
 * registry during static initialisation, and gives each property a counted share of its grid's
 * dialog of that type. A property formats its bound float array through its virtual FormatValue.
 * The value dialogs reach back to the edited property through dynamic_cast and call that
 * property's FormatValue and ParseValue, so a type derived from Vector4 converts with its own
 * forms. On commit, a dialog parses the text into a local array and copies it into the bound
 * floats only when some component differs.
 */
#include "properties/CTXPropertyGridPropertyVector.h"

#include "properties/TXPropertyTypeRegistry.h"
#include "properties/TXVectorText.h"

#include <new>

namespace {

// A namespace-scope object, so the registration runs during this file's static initialisation,
// before any property of the type can be created through the registry.
TXPropertyTypeRegistration s_vector3Registration(eTXPropertyGridType_Vector3,
                                                 [](CTXPropertyGridCategory* category, const wchar_t* name,
                                                    const wchar_t* help, unsigned id,
                                                    const wchar_t* options) -> CTXPropertyGridProperty* {
                                                   // nothrow new returns null instead of throwing when
                                                   // allocation fails.
                                                   return new (std::nothrow) CTXPropertyGridPropertyVector3(
                                                       category, name, help, id, options);
                                                 });

TXPropertyTypeRegistration s_vector4Registration(eTXPropertyGridType_Vector4,
                                                 [](CTXPropertyGridCategory* category, const wchar_t* name,
                                                    const wchar_t* help, unsigned id,
                                                    const wchar_t* options) -> CTXPropertyGridProperty* {
                                                   return new (std::nothrow) CTXPropertyGridPropertyVector4(
                                                       category, name, help, id, options);
                                                 });

// Passed as the factory to the shared-dialog record. It is called only when the grid has no record
// of this name yet.
CTXPropertyGridPropertyValueDlg* MakeVector3Dialog() {
  return new CTXPropertyGridPropertyVector3ValueDlg;
}
CTXPropertyGridPropertyValueDlg* MakeVector4Dialog() {
  return new CTXPropertyGridPropertyVector4ValueDlg;
}

// Stores `parsed` into `bound` when any component differs exactly; returns whether it did.
bool StoreComponents(const float* parsed, float* bound, int count) {
  bool differs = false;
  // The comparison is exact. For example, bound {1, 2, 3.0001} against parsed {1, 2, 3} differs,
  // and all three components are copied. A NaN never compares equal, so a parsed NaN always counts
  // as a change.
  for (int i = 0; i < count; ++i) differs = differs || parsed[i] != bound[i];
  if (!differs) return false;
  for (int i = 0; i < count; ++i) bound[i] = parsed[i];
  return true;
}

}  // namespace

// ---- Vector3 ----

CTXPropertyGridPropertyVector3::CTXPropertyGridPropertyVector3(CTXPropertyGridCategory* category, const wchar_t* name,
                                                               const wchar_t* help, unsigned id, const wchar_t*)
    : CTXPropertyGridPropertyEditable(category, name, help, id, eTXPropertyGridType_Vector3),
      m_dialog(GetGridWindow(), kDialogPropertyName, MakeVector3Dialog) {}

CTXPropertyGridPropertyVector3::~CTXPropertyGridPropertyVector3() {
  // Runs before m_dialog's destructor releases the share, so the dialog stops editing this
  // property while it still exists.
  m_dialog.AbandonEditOf(this);
}

void CTXPropertyGridPropertyVector3::FormatValue(float x, float y, float z, CString& text) {
  const float v[3] = {x, y, z};
  text = TXFormatVectorText(v, 3).c_str();
}

int CTXPropertyGridPropertyVector3::ParseValue(const wchar_t* text, float* out) {
  // A null output gives 0 without scanning the text.
  return out ? TXParseVectorText(text, out, 3) : 0;
}

void CTXPropertyGridPropertyVector3::FormatBoundValue(void* value, CString& text) {
  // Precondition: value points to at least three floats.
  const float* v = static_cast<const float*>(value);
  FormatValue(v[0], v[1], v[2], text);
}

CTXPropertyGridPropertyValueDlg* CTXPropertyGridPropertyVector3::GetValueDialog() {
  // Null when the grid has no dialog record, for example when the grid window was missing at
  // construction.
  return m_dialog.Get();
}

// ---- Vector4 ----

CTXPropertyGridPropertyVector4::CTXPropertyGridPropertyVector4(CTXPropertyGridCategory* category, const wchar_t* name,
                                                               const wchar_t* help, unsigned id, const wchar_t*)
    : CTXPropertyGridPropertyVector4(category, name, help, id, eTXPropertyGridType_Vector4, kDialogPropertyName,
                                     MakeVector4Dialog) {}

// Lets derived types supply their own type value, dialog record name and factory. The public
// constructor forwards Vector4's own values.
CTXPropertyGridPropertyVector4::CTXPropertyGridPropertyVector4(CTXPropertyGridCategory* category, const wchar_t* name,
                                                               const wchar_t* help, unsigned id,
                                                               eTXPropertyGridType type,
                                                               const wchar_t* dialogPropertyName,
                                                               TXValueDialogFactory createDialog)
    : CTXPropertyGridPropertyEditable(category, name, help, id, type),
      m_dialog(GetGridWindow(), dialogPropertyName, createDialog) {}

CTXPropertyGridPropertyVector4::~CTXPropertyGridPropertyVector4() {
  m_dialog.AbandonEditOf(this);
}

void CTXPropertyGridPropertyVector4::FormatValue(float x, float y, float z, float w, CString& text) {
  const float v[4] = {x, y, z, w};
  text = TXFormatVectorText(v, 4).c_str();
}

int CTXPropertyGridPropertyVector4::ParseValue(const wchar_t* text, float* out) {
  return out ? TXParseVectorText(text, out, 4) : 0;
}

void CTXPropertyGridPropertyVector4::FormatBoundValue(void* value, CString& text) {
  // Precondition: value points to at least four floats.
  const float* v = static_cast<const float*>(value);
  FormatValue(v[0], v[1], v[2], v[3], text);
}

CTXPropertyGridPropertyValueDlg* CTXPropertyGridPropertyVector4::GetValueDialog() {
  return m_dialog.Get();
}

// ---- dialogs ----

void CTXPropertyGridPropertyVector3ValueDlg::FormatValue(void* value, CString& text) {
  // When the edited property is not a Vector3 (or derived from one), text is left unchanged.
  auto* property = dynamic_cast<CTXPropertyGridPropertyVector3*>(m_property);
  const float* v = static_cast<const float*>(value);
  if (property) property->FormatValue(v[0], v[1], v[2], text);
}

bool CTXPropertyGridPropertyVector3ValueDlg::StoreText(const wchar_t* text, void* value) {
  auto* property = dynamic_cast<CTXPropertyGridPropertyVector3*>(m_property);
  if (!property) return false;
  float parsed[3];
  // The count of components read is not used; all three entries of parsed are compared as
  // ParseValue left them.
  property->ParseValue(text, parsed);
  return StoreComponents(parsed, static_cast<float*>(value), 3);
}

void CTXPropertyGridPropertyVector4ValueDlg::FormatValue(void* value, CString& text) {
  // The cast also accepts types derived from Vector4, so their overriding FormatValue produces the
  // text.
  auto* property = dynamic_cast<CTXPropertyGridPropertyVector4*>(m_property);
  const float* v = static_cast<const float*>(value);
  if (property) property->FormatValue(v[0], v[1], v[2], v[3], text);
}

bool CTXPropertyGridPropertyVector4ValueDlg::StoreText(const wchar_t* text, void* value) {
  auto* property = dynamic_cast<CTXPropertyGridPropertyVector4*>(m_property);
  if (!property) return false;
  float parsed[4];
  // Virtual call, so a derived type's parsing rules (such as byte input) decide what is stored.
  property->ParseValue(text, parsed);
  return StoreComponents(parsed, static_cast<float*>(value), 4);
}
