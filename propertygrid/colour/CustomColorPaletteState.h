#pragma once
// The model of the custom colour palette: 24 colours in 8 columns, the selected entry and the
// keyboard focus entry, the cell geometry and what a click or a key does. Portable; the window
// class CCustomColorPalette turns the results into window messages and paint.

#include "PaletteColorText.h"

#include <cstdint>
#include <vector>

struct PaletteCellRect {
  int left, top, right, bottom;  // right and bottom exclusive, client pixels of the control
};

// A notification the control sends to its parent, in the order the model produced them.
enum ePaletteNotification {
  ePaletteNotification_PickColor,    // the colour of `index` becomes the dialog's colour
  ePaletteNotification_SelChange,    // `index` is the new selected entry
  ePaletteNotification_FocusChange,  // `index` is the new focus entry
  ePaletteNotification_ClearColor,   // entry `index` was cleared to opaque white
};

struct PaletteNotification {
  ePaletteNotification kind;
  int index;
};

struct PaletteInputResult {
  std::vector<PaletteNotification> notifications;
  bool takeFocus = false;
  bool repaint = false;
};

class CCustomColorPaletteState {
 public:
  static constexpr int kCount = kPaletteEntryCount;
  static constexpr int kColumns = kPaletteColumnCount;
  static constexpr int kRows = kCount / kColumns;
  // Cell pitch and size in pixels.
  static constexpr int kOriginX = 3, kOriginY = 3, kPitchX = 25, kPitchY = 22;
  static constexpr int kCellWidth = 20, kCellHeight = 17;

  CCustomColorPaletteState();

  static PaletteCellRect CellRect(int index);
  // First entry (in index order) whose cell contains the point, or -1 (gaps, outside).
  static int HitTest(int x, int y);

  uint32_t Color(int index) const;  // opaque white outside 0..23
  const uint32_t* ColorPointer(int index) const;
  bool SetColor(int index, uint32_t color);
  int Selected() const { return selected_; }
  int Focus() const { return focus_; }

  // The selected entry takes `color`.
  void SetSelectedColor(uint32_t color) { colors_[selected_] = color; }

  PaletteInputResult LeftButtonDown(int x, int y, bool ctrlDown);
  // `virtualKey` is a Windows virtual-key code (arrows 37..40, space 32, delete 46).
  PaletteInputResult KeyDown(unsigned virtualKey, bool ctrlDown);

 private:
  uint32_t colors_[kCount];
  int selected_ = 0;
  int focus_ = 0;
};
