// What a property needs to draw its row: built by the grid for every row it paints.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <windows.h>
#include <vector>

class CTXOffscreenSurface;
struct TXPropertyGridColumn;

struct TXPG_API TXPropertyGridDrawContext {
  DRAWITEMSTRUCT item = {};                // item rectangle, state (ODS_SELECTED), list window
  DWORD extendedStyle = 0;                 // the grid's extended style bits
  HFONT normalFont = nullptr;
  HFONT boldFont = nullptr;
  const std::vector<TXPropertyGridColumn>* columns = nullptr;  // the grid's column list
  CTXOffscreenSurface* backBuffer = nullptr;                   // null when painting directly
  HDC dc = nullptr;                        // where to draw (the back buffer's context normally)
  const wchar_t* basePath = L"";           // the grid's base path (file properties)
  int currentColumn = 1;                   // the grid's current display column
  int textIndent = 2;                      // gap between a cell's left edge and its text
  int rowHeight = 18;                      // also the width of the gutter

  bool IsSelected() const { return (item.itemState & ODS_SELECTED) != 0; }
  int ColumnCount() const;

  // Display column c of this row: left = item left + gutter + widths of columns 0..c-1.
  // False when c is out of range.
  bool GetColumnRect(int column, RECT& rect) const;
  // The column rectangle with its right edge limited to the client area, in the coordinates
  // of the context's window origin (what text drawing uses).
  bool GetVisibleColumnRect(int column, RECT& rect) const;
  // The column rectangle intersected with the client area, translated the same way.
  bool GetClippedColumnRect(int column, RECT& rect) const;

  // Single-line, vertically centred text with an end ellipsis (the grid's common text form).
  void DrawText(const wchar_t* text, RECT rect, UINT extraFormat = DT_END_ELLIPSIS) const;
  void FillRect(const RECT& rect, COLORREF colour) const;
};
