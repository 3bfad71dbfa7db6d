#pragma once
// CTXColorDialog: the system colour dialog on the library's own template, extended by an alpha
// edit, a 24-entry custom palette with descriptions, palette files and profile persistence.
//
// Only one colour dialog can be open in a process at a time (its hook state is process-wide):
// DoModal of a second dialog while one is open returns -1 and shows nothing.

#include "CustomColorPalette.h"

#include <framework/CommonDialogs.h>
#include <framework/String.h>

#include <cstdint>

// Set in dwFlags when clrInit carries the initial alpha in its top byte; otherwise the
// dialog starts opaque.
constexpr DWORD TXCC_ALPHAINIT = 0x80000000u;

class TXPG_API CTXColorDialog : public CColorDialog {
 public:
  CTXColorDialog(uint32_t clrInit = 0, DWORD dwFlags = 0, CWnd* parent = nullptr);
  ~CTXColorDialog() override;

  // Palette and descriptions from/to the profile section "Custom Colors". True.
  virtual BOOL LoadCustomColors();
  virtual BOOL SaveCustomColors();
  // The Load and Save buttons: a file dialog, then the palette file.
  virtual void LoadPaletteFile();
  virtual void SavePaletteFile();

  INT_PTR DoModal() override;

  // The accepted colour: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
  uint32_t GetColorWithAlpha() const { return m_colorWithAlpha; }

  CCustomColorPalette& GetPalette() { return m_palette; }
  const CString& GetDescription(int index) const;
  int GetSelectedIndex() const { return m_selectedIndex; }

  // The open dialog's window, or null when no colour dialog is open.
  static HWND GetOpenDialogWindow();
  static HWND GetOpenDialogToolTip();

 protected:
  // Reading and writing the palette file of the two buttons, once a path has been chosen.
  void SavePaletteFileTo(const wchar_t* path);
  void LoadPaletteFileFrom(const wchar_t* path);

  CCustomColorPalette m_palette;
  CString m_descriptions[kPaletteEntryCount];
  int m_selectedIndex = 0;
  uint32_t m_colorWithAlpha;

 private:
  static UINT_PTR CALLBACK HookProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam);

  void OnInitDialog(HWND dialog);
  void OnDestroy();
  void OnCommand(HWND dialog, WORD id, WORD code);
  void OnPickColor(HWND dialog, const uint32_t* color);
  void OnAccept(HWND dialog);
  void ShowSelectedDescription(HWND dialog);
  uint32_t ReadEditedColor(HWND dialog, int maxChars) const;

  HICON m_loadIcon = nullptr;
  HICON m_saveIcon = nullptr;
  bool m_accepted = false;
};
