/*
 * Registers the ColorVector4 property type at static initialisation and implements it. The bound
 * value is four floats, formatted and parsed under option flags read from the options text, and
 * drawn as a colour swatch followed by that text. Editing goes through a value dialog whose pick
 * button runs a colour dialog, writes the choice into the edit and commits it. StoreText then
 * writes the bound floats only when one of them differs.
 */
#include "properties/CTXPropertyGridPropertyColorVector4.h"

#include "ColourResourceIds.h"
#include "colour/TXColorDialog.h"
#include "grid/TXPropertyGridModule.h"
#include "properties/ColorVector4Text.h"
#include "properties/TXPropertyGridDrawContext.h"
#include "properties/TXPropertyTypeRegistry.h"

#include <framework/Module.h>

#include <new>

namespace {

TXPropertyTypeRegistration s_registration(
    eTXPropertyGridType_ColorVector4,
    [](CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help, unsigned id,
       const wchar_t* options) -> CTXPropertyGridProperty* {
      // nothrow new makes an allocation failure return null to the registry instead of throwing.
      return new (std::nothrow) CTXPropertyGridPropertyColorVector4(category, name, help, id, options);
    });

CTXPropertyGridPropertyValueDlg* MakeValueDialog() { return new CTXPropertyGridPropertyColorVector4ValueDlg; }

// Colour-dialog flags of the pick button: initial colour, fully open, hook, custom template.
constexpr DWORD kPickDialogFlags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_ENABLETEMPLATE;

}  // namespace

// ---- property ----

CTXPropertyGridPropertyColorVector4::CTXPropertyGridPropertyColorVector4(
    CTXPropertyGridCategory* category, const wchar_t* name, const wchar_t* help, unsigned id,
    const wchar_t* options)
    : CTXPropertyGridPropertyEditable(category, name, help, id, eTXPropertyGridType_ColorVector4),
      m_options(ColorVector4OptionsFromText(options ? options : L"")),
      m_dialog(GetGridWindow(), kDialogPropertyName, MakeValueDialog) {}

CTXPropertyGridPropertyColorVector4::~CTXPropertyGridPropertyColorVector4() {
  // Detaches this property from the value dialog, which otherwise keeps m_property pointing at it.
  m_dialog.AbandonEditOf(this);
}

void CTXPropertyGridPropertyColorVector4::FormatValue(float red, float green, float blue, float alpha,
                                                      CString& text) {
  text = FormatColorVector4(red, green, blue, alpha, m_options).c_str();
}

int CTXPropertyGridPropertyColorVector4::ParseValue(const wchar_t* text, float* out) {
  return out ? ParseColorVector4(text, m_options, out) : 0;
}

void CTXPropertyGridPropertyColorVector4::FormatBoundValue(void* value, CString& text) {
  const float* v = static_cast<const float*>(value);
  FormatValue(v[0], v[1], v[2], v[3], text);
}

// Takes a value column and returns the byte form rather than the option-formatted display text.
bool CTXPropertyGridPropertyColorVector4::GetValueAsString(int column, CString& text) {
  const float* value = static_cast<const float*>(GetBoundValue(column));
  if (!value) return false;
  text = FormatColorVector4AsBytes(value).c_str();
  return true;
}

void CTXPropertyGridPropertyColorVector4::DrawCell(TXPropertyGridDrawContext& ctx, int column, RECT& cell) {
  const int leftBefore = cell.left;
  CTXPropertyGridProperty::DrawCell(ctx, column, cell);
  const float* value = static_cast<const float*>(GetBoundValue(column - 1));
  if (!value || !ctx.dc) return;
  RECT text = {};
  ctx.GetVisibleColumnRect(column, text);
  text.right -= 1;
  // The base moved cell.left past any check box; that shift is added to the text indent so the
  // swatch and text follow the box.
  text.left += ctx.textIndent + (cell.left - leftBefore);
  const int height = text.bottom - text.top;

  // Swatch: a square as wide as the row is high, two thirds of it tall, centred vertically.
  const int swatchHeight = 2 * height / 3;
  // Example: a visible row 18 high gives a swatch 12 tall, starting 3 below the top and 18 wide.
  const int swatchTop = text.top + (height - swatchHeight) / 2;
  const uint32_t rgb = ColorVector4SwatchRGB(value);
  // The swatch word keeps red in the low byte, green in the next byte and blue in the third.
  HBRUSH brush = ::CreateSolidBrush(RGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  HGDIOBJ oldBrush = ::SelectObject(ctx.dc, brush);
  HGDIOBJ oldPen = ::SelectObject(ctx.dc, ::GetStockObject(BLACK_PEN));
  ::Rectangle(ctx.dc, text.left, swatchTop, text.left + height, swatchTop + swatchHeight);
  ::SelectObject(ctx.dc, oldPen);
  ::SelectObject(ctx.dc, oldBrush);
  ::DeleteObject(brush);

  // The text starts 4 pixels right of the swatch and is cut with an ellipsis when too long.
  text.left += height + 4;
  CString formatted;
  FormatBoundValue(const_cast<float*>(value), formatted);
  ::SetBkMode(ctx.dc, TRANSPARENT);
  ctx.DrawText(formatted, text, DT_END_ELLIPSIS);
}

CTXPropertyGridPropertyValueDlg* CTXPropertyGridPropertyColorVector4::GetValueDialog() {
  return m_dialog.Get();
}

bool CTXPropertyGridPropertyColorVector4::ShowEditorFor(void* value, const RECT& cell) {
  RECT editor = cell;
  // The shift keeps the editor off the start of the cell, where DrawCell puts the swatch.
  editor.left += kSwatchEditorOffset;
  return CTXPropertyGridPropertyEditable::ShowEditorFor(value, editor);
}

// ---- value dialog ----

CTXPropertyGridPropertyColorVector4ValueDlg::CTXPropertyGridPropertyColorVector4ValueDlg()
    : CTXPropertyGridPropertyEditValueDlg(IDD_TXCOLORVECTOR4_EDITOR) {}

CTXPropertyGridPropertyColorVector4* CTXPropertyGridPropertyColorVector4ValueDlg::ColorProperty() const {
  // Null when the dialog is not editing a ColorVector4 property; FormatValue and StoreText then
  // fall back to option flags 0.
  return dynamic_cast<CTXPropertyGridPropertyColorVector4*>(m_property);
}

void CTXPropertyGridPropertyColorVector4ValueDlg::FormatValue(void* value, CString& text) {
  const float* v = static_cast<const float*>(value);
  if (CTXPropertyGridPropertyColorVector4* property = ColorProperty())
    property->FormatValue(v[0], v[1], v[2], v[3], text);
  else
    text = FormatColorVector4(v[0], v[1], v[2], v[3], 0).c_str();
}

bool CTXPropertyGridPropertyColorVector4ValueDlg::StoreText(const wchar_t* text, void* value) {
  CTXPropertyGridPropertyColorVector4* property = ColorProperty();
  float edited[4] = {0, 0, 0, 0};
  // The picked values are used once and the flag is cleared, so later typed text is parsed again.
  if (m_hasPicked) {
    // A picked colour is stored as picked: its six-decimal text could lose a byte.
    for (int i = 0; i < 4; ++i) edited[i] = m_picked[i];
    m_hasPicked = false;
  } else if (property) {
    property->ParseValue(text, edited);
  } else {
    ParseColorVector4(text, 0, edited);
  }
  float* bound = static_cast<float*>(value);
  bool differs = false;
  // Any unequal component makes the whole value change; the bound floats are written only then,
  // and the result tells the caller whether anything changed.
  for (int i = 0; i < 4; ++i) differs = differs || bound[i] != edited[i];
  if (differs) {
    for (int i = 0; i < 4; ++i) bound[i] = edited[i];
  }
  // The swatch of the cell under the editor shows the new colour.
  if (HWND grid = GetParent()) ::InvalidateRect(grid, nullptr, FALSE);
  return differs;
}

BOOL CTXPropertyGridPropertyColorVector4ValueDlg::OnInitDialog() {
  CTXPropertyGridPropertyEditValueDlg::OnInitDialog();
  // The guards keep a second OnInitDialog from subclassing the button again or creating a second
  // tooltip.
  if (!m_pickButton.GetSafeHwnd()) m_pickButton.SubclassDlgItem(kPickButtonId, GetSafeHwnd());
  if (!m_toolTip.GetSafeHwnd() && m_toolTip.Create(GetSafeHwnd())) {
    m_toolTip.Activate(true);
    m_toolTip.AddTool(m_pickButton.GetSafeHwnd(), L"Pick");
  }
  Layout();
  return TRUE;
}

LRESULT CTXPropertyGridPropertyColorVector4ValueDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base handles WM_SIZE first, so Layout reads the new client size.
  const LRESULT result = CTXPropertyGridPropertyEditValueDlg::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) Layout();
  return result;
}

bool CTXPropertyGridPropertyColorVector4ValueDlg::PreTranslateMessage(MSG* message) {
  // The tooltip needs the dialog's mouse messages relayed to show the pick button's tip.
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(message);
  return CTXPropertyGridPropertyEditValueDlg::PreTranslateMessage(message);
}

void CTXPropertyGridPropertyColorVector4ValueDlg::Layout() {
  RECT client = {};
  GetClientRect(&client);
  const int w = client.right, h = client.bottom;
  // Example: a 200 by 20 client puts an 18 by 18 button at (181, 1) and an edit at (-1, 2), 179
  // wide and 18 high.
  if (m_pickButton.GetSafeHwnd()) m_pickButton.MoveWindow(w - h + 1, 1, h - 2, h - 2);
  if (GetEdit().GetSafeHwnd()) GetEdit().MoveWindow(-1, 2, w - h - 1, h - 2);
}

INT_PTR CTXPropertyGridPropertyColorVector4ValueDlg::RunColorDialog(uint32_t initial, DWORD flags,
                                                                 uint32_t& picked) {
  CTXColorDialog dialog(initial, flags, nullptr);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) picked = dialog.GetColorWithAlpha();
  return result;
}

void CTXPropertyGridPropertyColorVector4ValueDlg::OnPick() {
  CTXPropertyGridPropertyColorVector4* property = ColorProperty();
  if (!property || !m_value) return;
  float current[4];
  // The initial colour comes from the edit's current text, so typed but uncommitted changes are
  // the starting point.
  property->ParseValue(GetEdit().GetWindowText(), current);

  // Makes the grid module the resource source while this scope lives, which the custom template
  // flag of the colour dialog relies on.
  CResourceSourceScope resources(TXPropertyGridModule());
  const bool noAlpha = (property->GetOptions() & TXPG_COLOR_NOALPHA) != 0;
  uint32_t picked = 0;
  // Alpha is preset in the dialog only when the property keeps an alpha component.
  if (RunColorDialog(ColorVector4ToColorWord(current), kPickDialogFlags | (noAlpha ? 0 : TXCC_ALPHAINIT),
                     picked) != IDOK)
    return;
  // The grid stays usable while the dialog is open; its property may have gone meanwhile.
  if (m_property != property || !m_value) return;

  float components[4];
  ColorWordToColorVector4(picked, components);
  CString text;
  property->FormatValue(components[0], components[1], components[2], components[3], text);
  GetEdit().SetWindowText(text);
  // What the text means, kept at full precision: clamped, and opaque without alpha.
  for (int i = 0; i < 4; ++i) m_picked[i] = ClampColorComponent(components[i]);
  if (noAlpha) m_picked[3] = 1.0f;
  // m_hasPicked makes the next StoreText use these floats rather than reparse the edit text.
  m_hasPicked = true;
  CommitValue();
}
