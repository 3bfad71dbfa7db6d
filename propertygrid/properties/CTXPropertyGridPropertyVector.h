// The Vector3 and Vector4 property types (eTXPropertyGridType_Vector3 and _Vector4): each cell
// binds a host array of three or four floats, shown and edited as one line of comma-separated
// numbers ("%f, %f, %f" and "%f, %f, %f, %f") in this grid's shared dialog of the type.
//
// Both types append two operations to the property interface, in this order:
//   FormatValue(components..., text)  the text form of a vector;
//   ParseValue(text, out)             sets every component of `out` to 0, then scans the text
//                                     with the same form; returns the number of components read.
// The value dialogs convert through them, so a type derived from Vector4 with other text forms
// (the colour vector) edits with its own rules.
#pragma once

#include "properties/CTXPropertyGridPropertyEditValueDlg.h"
#include "properties/CTXPropertyGridPropertyEditable.h"

class TXPG_API CTXPropertyGridPropertyVector3 : public CTXPropertyGridPropertyEditable {
 public:
  static constexpr const wchar_t* kDialogPropertyName = L"PropertyGridPropertyVector3";

  CTXPropertyGridPropertyVector3(CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help,
                                 unsigned id, const wchar_t* options);
  ~CTXPropertyGridPropertyVector3() override;

  virtual void FormatValue(float x, float y, float z, CString& text);
  virtual int ParseValue(const wchar_t* text, float* out);

 protected:
  void FormatBoundValue(void* value, CString& text) override;
  CTXPropertyGridPropertyValueDlg* GetValueDialog() override;

 private:
  CTXSharedValueDialog m_dialog;
};

class TXPG_API CTXPropertyGridPropertyVector4 : public CTXPropertyGridPropertyEditable {
 public:
  static constexpr const wchar_t* kDialogPropertyName = L"PropertyGridPropertyVector4";

  CTXPropertyGridPropertyVector4(CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help,
                                 unsigned id, const wchar_t* options);
  ~CTXPropertyGridPropertyVector4() override;

  virtual void FormatValue(float x, float y, float z, float w, CString& text);
  virtual int ParseValue(const wchar_t* text, float* out);

 protected:
  // For derived types with a dialog of their own: the type value and the dialog record name.
  CTXPropertyGridPropertyVector4(CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help,
                                 unsigned id, eTXPropertyGridType type, const wchar_t* dialogPropertyName,
                                 TXValueDialogFactory createDialog);

  void FormatBoundValue(void* value, CString& text) override;
  CTXPropertyGridPropertyValueDlg* GetValueDialog() override;

 private:
  CTXSharedValueDialog m_dialog;
};

// The shared value dialogs (template 10002). Commit parses the edit text through the edited
// property's ParseValue and stores all components when any differs exactly from the bound one.
class TXPG_API CTXPropertyGridPropertyVector3ValueDlg : public CTXPropertyGridPropertyEditValueDlg {
 protected:
  void FormatValue(void* value, CString& text) override;
  bool StoreText(const wchar_t* text, void* value) override;
};

class TXPG_API CTXPropertyGridPropertyVector4ValueDlg : public CTXPropertyGridPropertyEditValueDlg {
 public:
  CTXPropertyGridPropertyVector4ValueDlg() = default;
  explicit CTXPropertyGridPropertyVector4ValueDlg(UINT templateId) : CTXPropertyGridPropertyEditValueDlg(templateId) {}

 protected:
  void FormatValue(void* value, CString& text) override;
  bool StoreText(const wchar_t* text, void* value) override;
};
