// The colour-vector property type (eTXPropertyGridType_ColorVector4): each cell binds four host
// floats (red, green, blue, alpha, meant to lie in 0..1), drawn as a colour swatch followed by
// the colour as text, and edited as text or picked with the colour dialog.
//
// Options (";"-separated, case-insensitive, untrimmed): "noalpha" hides alpha (and keeps it at
// 1 when edited), "showasbyte" shows 0..255 bytes instead of 0..1 floats.
#pragma once

#include "properties/CTXPropertyGridPropertyEditable.h"
#include "properties/CTXPropertyGridBrowseButton.h"
#include "properties/CTXPropertyGridPropertyEditValueDlg.h"

#include <cstdint>

class CTXPropertyGridPropertyColorVector4;

// The shared in-place editor: the colour text and a "..." button that opens the colour dialog.
class TXPG_API CTXPropertyGridPropertyColorVector4ValueDlg : public CTXPropertyGridPropertyEditValueDlg {
public:
  CTXPropertyGridPropertyColorVector4ValueDlg();

  // Opens the colour dialog on the edited colour; on OK the picked colour is shown and committed.
  void OnPick();
  // The pick button's colour dialog, shown modally; tests replace it. Returns the dialog's
  // result and, on IDOK, the picked colour with alpha.
  virtual INT_PTR RunColorDialog(uint32_t initial, DWORD flags, uint32_t& picked);

  HWND GetPickButtonWindow() const { return m_pickButton.GetSafeHwnd(); }
  HWND GetToolTipWindow() const { return m_toolTip.GetSafeHwnd(); }

  FW_BEGIN_MESSAGE_MAP(CTXPropertyGridPropertyEditValueDlg)
    FW_ON_BN_CLICKED(kPickButtonId, OnPick)
  FW_END_MESSAGE_MAP()

protected:
  void FormatValue(void* value, CString& text) override;
  bool StoreText(const wchar_t* text, void* value) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool PreTranslateMessage(MSG* message) override;

private:
  static constexpr UINT kPickButtonId = 10002;
  CTXPropertyGridPropertyColorVector4* ColorProperty() const;
  void Layout();

  CTXPropertyGridBrowseButton m_pickButton;
  CToolTipCtrl m_toolTip;
  bool m_hasPicked = false;  // the next store takes m_picked instead of parsing the text
  float m_picked[4] = {};
};

class TXPG_API CTXPropertyGridPropertyColorVector4 : public CTXPropertyGridPropertyEditable {
public:
  static constexpr const wchar_t* kDialogPropertyName = L"PropertyGridPropertyColorVector4";
  // Width taken by the swatch in front of an open editor.
  static constexpr int kSwatchEditorOffset = 22;

  CTXPropertyGridPropertyColorVector4(CTXPropertyGridCategory* category, const wchar_t* name,
                                      const wchar_t* help, unsigned id, const wchar_t* options);
  ~CTXPropertyGridPropertyColorVector4() override;

  // "%d, %d, %d" of the bytes of red, green and blue, unclamped and whatever the options.
  bool GetValueAsString(int column, CString& text) override;
  void DrawCell(TXPropertyGridDrawContext& ctx, int column, RECT& cell) override;

  // The two operations the vector types add, with this type's rules: the text form of the
  // options with every component clamped to 0..1; and parsing into four clamped components
  // (bytes scaled by 1/255, alpha 1 without alpha), returning the number of numbers read.
  virtual void FormatValue(float red, float green, float blue, float alpha, CString& text);
  virtual int ParseValue(const wchar_t* text, float* out);

  uint32_t GetOptions() const { return m_options; }

protected:
  void FormatBoundValue(void* value, CString& text) override;
  CTXPropertyGridPropertyValueDlg* GetValueDialog() override;
  // The editor starts right of the swatch.
  bool ShowEditorFor(void* value, const RECT& cell) override;

private:
  uint32_t m_options = 0;
  CTXSharedValueDialog m_dialog;
};
