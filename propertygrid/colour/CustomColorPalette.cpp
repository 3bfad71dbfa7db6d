/*
 * Window side of the custom colour palette: it subclasses a dialog's static control, paints the 24
 * cells from the state object, and turns that object's click and key results into messages to the
 * parent. The input handlers pass the mouse point or key and the Ctrl state to
 * CCustomColorPaletteState, then Notify sends each notification in the order produced and repaints
 * when asked. Painting goes to the off-screen surface first and is copied to the window, or goes
 * straight to the window when the surface has no DC. Colours are saved to and loaded from palette
 * files and the application profile through the colour text helpers.
 */
#include "CustomColorPalette.h"

#include "PaletteFile.h"

#include <framework/App.h>

namespace {

const wchar_t kProfileSection[] = L"Custom Colors";

// Colour words keep red in the low byte, as COLORREF does, and alpha is dropped; 0x80FF2010 gives
// red 0x10, green 0x20, blue 0xFF.
COLORREF ToRGB(uint32_t color) { return RGB(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

void Line(HDC dc, HPEN pen, int fromX, int fromY, int toX, int toY) {
  // The pen is selected on every call, so callers can mix pens without tracking which one the DC
  // holds.
  SelectObject(dc, pen);
  MoveToEx(dc, fromX, fromY, nullptr);
  LineTo(dc, toX, toY);  // the end point itself is not drawn
}

}  // namespace

CCustomColorPalette::CCustomColorPalette()
    : m_shadowPen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW))),
      m_darkShadowPen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW))),
      m_highlightPen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT))),
      m_lightPen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT))) {}

CCustomColorPalette::~CCustomColorPalette() {
  // The window goes first (the base unsubclasses it), so no paint can use the pens after this.
  if (m_hWnd) UnsubclassWindow();
  m_surface.Destroy();
  for (HPEN pen : {m_shadowPen, m_darkShadowPen, m_highlightPen, m_lightPen}) {
    if (pen) DeleteObject(pen);
  }
}

bool CCustomColorPalette::AttachToControl(UINT id, HWND dialog) {
  // Without a subclassed window there is no client rectangle to size the surface from, so a
  // failure returns before CreateSurface.
  if (!SubclassDlgItem(id, dialog)) return false;
  CreateSurface();
  return true;
}

void CCustomColorPalette::CreateSurface() {
  RECT client;
  GetClientRect(&client);
  // The surface matches the client size at 32 bits per pixel; OnSize makes it again when the
  // control is resized.
  m_surface.Create(client.right - client.left, client.bottom - client.top, 32);
}

void CCustomColorPalette::SetSelectedColor(uint32_t color) {
  m_state.SetSelectedColor(color);
  Repaint();
}

bool CCustomColorPalette::SetColor(int index, uint32_t color) {
  if (!m_state.SetColor(index, color)) return false;
  Repaint();
  return true;
}

bool CCustomColorPalette::SaveColorsToFile(const wchar_t* path) const {
  uint32_t colors[kPaletteEntryCount];
  // Entries are copied out of the state in index order, so the file writer gets one plain array of
  // 24 colour words.
  for (int i = 0; i < kPaletteEntryCount; ++i) colors[i] = m_state.Color(i);
  return WritePaletteFileColors(path, colors);
}

void CCustomColorPalette::LoadColorsFromFile(const wchar_t* path) {
  uint32_t colors[kPaletteEntryCount];
  // Missing keys or a null path read as opaque white, so every entry is overwritten, not only
  // those present in the file.
  ReadPaletteFileColors(path, colors);
  for (int i = 0; i < kPaletteEntryCount; ++i) m_state.SetColor(i, colors[i]);
  Repaint();
  // The parent gets a pointer into the state's own array, so it sees the newly loaded colour of
  // the selected entry.
  if (m_hWnd) {
    ::SendMessageW(GetParent(), WM_PALETTE_PICKCOLOR, 0,
                   reinterpret_cast<LPARAM>(m_state.ColorPointer(m_state.Selected())));
  }
}

bool CCustomColorPalette::WriteProfileColors() const {
  CWinApp* app = FwGetApp();
  if (!app) return false;
  bool ok = true;
  for (int i = 0; i < kPaletteEntryCount; ++i) {
    // The write is evaluated before `&& ok`, so one failed key does not stop later keys from being
    // written; the result is false if any write failed.
    ok = app->WriteProfileString(kProfileSection, PaletteColorKey(i).c_str(),
                                 FormatPaletteColor(m_state.Color(i)).c_str()) != FALSE && ok;
  }
  return ok;
}

bool CCustomColorPalette::ReadProfileColors() {
  CWinApp* app = FwGetApp();
  if (!app) return false;
  for (int i = 0; i < kPaletteEntryCount; ++i) {
    const CString text = app->GetProfileString(kProfileSection, PaletteColorKey(i).c_str());
    // An empty or unreadable text leaves every component at 255, so such an entry becomes opaque
    // white.
    m_state.SetColor(i, ParsePaletteColor(text));
  }
  Repaint();
  return true;
}

void CCustomColorPalette::Repaint() {
  // RDW_UPDATENOW paints before returning, so the new state is drawn at once; without a window
  // nothing happens.
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CCustomColorPalette::DrawCells(HDC dc) const {
  RECT client;
  GetClientRect(&client);
  // The face colour fills the gaps between cells and the area around them before the cells are
  // drawn over it.
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  // The focus rectangle is drawn only while the control has keyboard focus; OnSetFocus and
  // OnKillFocus repaint to add or remove it.
  const bool focused = ::GetFocus() == m_hWnd;
  for (int i = 0; i < CCustomColorPaletteState::kCount; ++i) {
    const PaletteCellRect c = CCustomColorPaletteState::CellRect(i);
    const int l = c.left, t = c.top, r = c.right, b = c.bottom;
    // Two-pixel sunken bevel.
    Line(dc, m_shadowPen, l, t, r - 1, t);
    Line(dc, m_shadowPen, l, t, l, b - 1);
    Line(dc, m_darkShadowPen, l + 1, t + 1, r - 2, t + 1);
    Line(dc, m_darkShadowPen, l + 1, t + 1, l + 1, b - 2);
    // The highlight lines end at l - 1 and t - 1 because LineTo stops one pixel short, so the
    // pixels at l and t are still drawn.
    Line(dc, m_highlightPen, r - 1, b - 1, l - 1, b - 1);
    Line(dc, m_highlightPen, r - 1, b - 1, r - 1, t - 1);
    Line(dc, m_lightPen, r - 2, b - 2, l + 2, b - 2);
    Line(dc, m_lightPen, r - 2, b - 2, r - 2, t + 2);

    // The swatch sits inside the two-pixel bevel: cell 0 spans 3..23 by 3..20, so its swatch is
    // 5..21 by 5..18.
    const RECT swatch = {l + 2, t + 2, r - 2, b - 2};
    HBRUSH brush = CreateSolidBrush(ToRGB(m_state.Color(i)));
    FillRect(dc, &swatch, brush);
    DeleteObject(brush);

    if (i == m_state.Selected()) {
      SelectObject(dc, GetStockObject(BLACK_PEN));
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
      // With the hollow brush, Rectangle draws only a black outline one pixel outside the cell and
      // leaves the swatch visible.
      Rectangle(dc, l - 1, t - 1, r + 1, b + 1);
      SelectObject(dc, oldBrush);
    }
    if (focused && i == m_state.Focus()) {
      // The focus rectangle sits three pixels outside the cell, clear of the selection outline.
      const RECT focus = {l - 3, t - 3, r + 3, b + 3};
      DrawFocusRect(dc, &focus);
    }
  }
  // Leaves the stock black pen selected so the DC does not keep holding one of the member pens.
  SelectObject(dc, GetStockObject(BLACK_PEN));
}

void CCustomColorPalette::OnPaint(HDC dcOrNull) {
  PAINTSTRUCT paint;
  // A DC passed in is used as given; otherwise the call comes from WM_PAINT and must be framed by
  // BeginPaint and EndPaint.
  HDC target = dcOrNull ? dcOrNull : BeginPaint(m_hWnd, &paint);
  RECT client;
  GetClientRect(&client);
  if (HDC surface = m_surface.GetDC()) {
    DrawCells(surface);
    // The client rectangle starts at 0,0, so its right and bottom are the width and height to
    // copy.
    BitBlt(target, 0, 0, client.right, client.bottom, surface, 0, 0, SRCCOPY);
  } else {
    DrawCells(target);
  }
  if (!dcOrNull) EndPaint(m_hWnd, &paint);
}

BOOL CCustomColorPalette::OnEraseBkgnd(HDC) {
  return TRUE;  // the paint covers every pixel
}

void CCustomColorPalette::OnLButtonDown(UINT, POINT point) {
  // GetKeyState is negative when its high bit is set, meaning Ctrl was down when this message was
  // generated.
  const bool ctrlDown = GetKeyState(VK_CONTROL) < 0;
  PaletteInputResult result = m_state.LeftButtonDown(point.x, point.y, ctrlDown);
  if (result.takeFocus) ::SetFocus(m_hWnd);
  Notify(result);
  Default();
}

void CCustomColorPalette::OnKeyDown(UINT key, UINT, UINT) {
  const bool ctrlDown = GetKeyState(VK_CONTROL) < 0;
  Notify(m_state.KeyDown(key, ctrlDown));
  Default();
}

void CCustomColorPalette::Notify(const PaletteInputResult& result) {
  HWND parent = GetParent();
  // Notifications go out in the state's order: a click on a new cell sends focus change, selection
  // change, then pick.
  for (const PaletteNotification& n : result.notifications) {
    switch (n.kind) {
      // The pick message carries a pointer to the stored colour; an index outside 0..23 gives a
      // null pointer.
      case ePaletteNotification_PickColor:
        ::SendMessageW(parent, WM_PALETTE_PICKCOLOR, 0,
                       reinterpret_cast<LPARAM>(m_state.ColorPointer(n.index)));
        break;
      case ePaletteNotification_SelChange:
        if (parent) ::SendMessageW(parent, WM_PALETTE_SELCHANGE, n.index, 0);
        break;
      case ePaletteNotification_FocusChange:
        if (parent) ::SendMessageW(parent, WM_PALETTE_FOCUSCHANGE, n.index, 0);
        break;
      case ePaletteNotification_ClearColor:
        if (parent) ::SendMessageW(parent, WM_PALETTE_CLEARCOLOR, n.index, 0);
        break;
    }
  }
  // One repaint covers every change the result reports, after all messages are sent.
  if (result.repaint) Repaint();
}

void CCustomColorPalette::OnSetFocus(HWND) {
  Default();
  Repaint();
}

void CCustomColorPalette::OnKillFocus(HWND) {
  Default();
  Repaint();
}

void CCustomColorPalette::OnSize(UINT, int, int) {
  Default();
  // Only a surface that already exists is remade at the new size; before AttachToControl there is
  // none to resize.
  if (m_surface.GetDC()) CreateSurface();
}
