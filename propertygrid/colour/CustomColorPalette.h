#pragma once
// CCustomColorPalette: the 24-entry custom colour control of the colour dialog. It is bound to
// an existing static control of the dialog, draws its cells on an off-screen surface, and
// tells its parent about picks, selection, focus and cleared entries with the messages below.

#include "CustomColorPaletteState.h"
#include "grid/CTXOffscreenSurface.h"
#include "grid/TXPropertyGridApi.h"

#include <framework/Controls.h>

#include <cstdint>

// Sent to the parent window; see CCustomColorPalette.
#define WM_PALETTE_PICKCOLOR (WM_USER + 100)    // lParam: const uint32_t* colour with alpha
#define WM_PALETTE_SELCHANGE (WM_USER + 101)    // wParam: new selected index
#define WM_PALETTE_FOCUSCHANGE (WM_USER + 102)  // wParam: new focus index
#define WM_PALETTE_CLEARCOLOR (WM_USER + 103)   // wParam: cleared index

class TXPG_API CCustomColorPalette : public CStatic {
 public:
  CCustomColorPalette();
  ~CCustomColorPalette() override;

  // Subclasses the dialog's control `id` and creates the drawing surface at its client size.
  bool AttachToControl(UINT id, HWND dialog);

  // The selected entry takes `color`; repaints.
  void SetSelectedColor(uint32_t color);
  uint32_t GetColor(int index) const { return m_state.Color(index); }
  bool SetColor(int index, uint32_t color);
  int GetSelected() const { return m_state.Selected(); }
  int GetFocusEntry() const { return m_state.Focus(); }

  // Palette file section "Colors". Loading repaints and offers the selected colour to the
  // parent (WM_PALETTE_PICKCOLOR).
  bool SaveColorsToFile(const wchar_t* path) const;
  void LoadColorsFromFile(const wchar_t* path);

  // Profile section "Custom Colors", keys "Color00".."Color23"; nothing without an
  // application object.
  bool WriteProfileColors() const;
  bool ReadProfileColors();

  FW_BEGIN_MESSAGE_MAP(CStatic)
    FW_ON_WM_PAINT(OnPaint)
    FW_ON_WM_ERASEBKGND(OnEraseBkgnd)
    FW_ON_WM_LBUTTONDOWN(OnLButtonDown)
    FW_ON_WM_KEYDOWN(OnKeyDown)
    FW_ON_WM_SETFOCUS(OnSetFocus)
    FW_ON_WM_KILLFOCUS(OnKillFocus)
    FW_ON_WM_SIZE(OnSize)
  FW_END_MESSAGE_MAP()

 private:
  void OnPaint(HDC dcOrNull);
  BOOL OnEraseBkgnd(HDC dc);
  void OnLButtonDown(UINT keys, POINT point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSetFocus(HWND lostFocus);
  void OnKillFocus(HWND gainsFocus);
  void OnSize(UINT type, int cx, int cy);

  void Repaint();
  void DrawCells(HDC dc) const;
  void Notify(const PaletteInputResult& result);
  void CreateSurface();

  HPEN m_shadowPen;      // COLOR_BTNSHADOW
  HPEN m_darkShadowPen;  // COLOR_3DDKSHADOW
  HPEN m_highlightPen;   // COLOR_BTNHIGHLIGHT
  HPEN m_lightPen;       // COLOR_3DLIGHT
  CTXOffscreenSurface m_surface;
  CCustomColorPaletteState m_state;
};
