/*
 * Model of the custom colour palette with no window calls: it holds 24 colours, the selected entry
 * and the focus entry, computes cell rectangles from a fixed origin, pitch and size, and turns
 * clicks and keys into a PaletteInputResult. Each input handler updates its entries first and then
 * lists notifications in the order the parent receives them, together with flags for taking focus
 * and repainting.
 */
#include "CustomColorPaletteState.h"

namespace {

// Windows virtual-key codes for the keys KeyDown handles, written out as numbers so this file
// needs no Windows header.
constexpr unsigned kKeySpace = 0x20, kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27,
                   kKeyDown = 0x28, kKeyDelete = 0x2E;

}  // namespace

CCustomColorPaletteState::CCustomColorPaletteState() {
  // Every entry starts opaque white; the selected and focus entries both start at 0.
  for (uint32_t& color : colors_) color = kPaletteOpaqueWhite;
}

PaletteCellRect CCustomColorPaletteState::CellRect(int index) {
  // Entry 9 lies in column 1, row 1: left 3 + 25 = 28, top 3 + 22 = 25, so its rectangle is 28,25
  // to 48,42, and the pitch leaves a 5-pixel gap after each cell.
  const int left = kOriginX + kPitchX * (index % kColumns);
  const int top = kOriginY + kPitchY * (index / kColumns);
  return {left, top, left + kCellWidth, top + kCellHeight};
}

int CCustomColorPaletteState::HitTest(int x, int y) {
  for (int i = 0; i < kCount; ++i) {
    const PaletteCellRect cell = CellRect(i);
    // Right and bottom are exclusive, so x = 23 on row 0 falls in the gap and the loop moves on.
    if (x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom) return i;
  }
  return -1;
}

uint32_t CCustomColorPaletteState::Color(int index) const {
  return (index >= 0 && index < kCount) ? colors_[index] : kPaletteOpaqueWhite;
}

const uint32_t* CCustomColorPaletteState::ColorPointer(int index) const {
  return (index >= 0 && index < kCount) ? &colors_[index] : nullptr;
}

bool CCustomColorPaletteState::SetColor(int index, uint32_t color) {
  if (index < 0 || index >= kCount) return false;
  colors_[index] = color;
  return true;
}

PaletteInputResult CCustomColorPaletteState::LeftButtonDown(int x, int y, bool ctrlDown) {
  PaletteInputResult result;
  const int entry = HitTest(x, y);
  // A click in a gap or outside the cells changes nothing and does not take focus.
  if (entry < 0) return result;
  result.takeFocus = true;
  if (entry != focus_) {
    focus_ = entry;
    result.notifications.push_back({ePaletteNotification_FocusChange, entry});
    result.repaint = true;
  }
  if (entry != selected_) {
    selected_ = entry;
    result.notifications.push_back({ePaletteNotification_SelChange, entry});
    result.repaint = true;
  }
  // A click always offers the colour again, unless Ctrl asks to select without picking.
  if (!ctrlDown) result.notifications.push_back({ePaletteNotification_PickColor, selected_});
  return result;
}

PaletteInputResult CCustomColorPaletteState::KeyDown(unsigned virtualKey, bool ctrlDown) {
  PaletteInputResult result;
  int moved = -1;
  switch (virtualKey) {
    case kKeyLeft:
      // Arrow keys stop at the edges without wrapping: Left from entry 8 (column 0) does nothing.
      if (focus_ % kColumns > 0) moved = focus_ - 1;
      break;
    case kKeyUp:
      if (focus_ / kColumns > 0) moved = focus_ - kColumns;
      break;
    case kKeyRight:
      if (focus_ % kColumns + 1 < kColumns) moved = focus_ + 1;
      break;
    case kKeyDown:
      // With 3 rows, Down from entry 17 (row 2) leaves the focus where it is.
      if (focus_ / kColumns + 1 < kRows) moved = focus_ + kColumns;
      break;
    case kKeySpace:
      // Space acts only when the focus entry is not already selected; Ctrl then selects it without
      // a pick.
      if (focus_ != selected_) {
        selected_ = focus_;
        result.notifications.push_back({ePaletteNotification_SelChange, selected_});
        result.repaint = true;
        if (!ctrlDown) result.notifications.push_back({ePaletteNotification_PickColor, selected_});
      }
      break;
    case kKeyDelete:
      // Delete clears the focus entry even when Ctrl is down; a pick goes first only when that
      // entry is the selected one, so the parent receives the new white before the clear notice.
      colors_[focus_] = kPaletteOpaqueWhite;
      if (focus_ == selected_) {
        result.notifications.push_back({ePaletteNotification_PickColor, focus_});
      }
      result.notifications.push_back({ePaletteNotification_ClearColor, focus_});
      result.repaint = true;
      break;
    default:
      break;
  }
  // Only the arrow keys set `moved`, so a focus change is the only notification a move produces.
  if (moved >= 0) {
    focus_ = moved;
    result.notifications.push_back({ePaletteNotification_FocusChange, focus_});
    result.repaint = true;
  }
  return result;
}
