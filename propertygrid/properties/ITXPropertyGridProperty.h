// The interface of every property row of the grid. The order of the operations is the slot
// order of the interface and is part of its contract: never reorder, only append. Types may
// append their own operations after slot 40 (the vector types add FormatValue and ParseValue).
//
// Column arguments: slots 7-20 take value columns (0 = first value column), slots 21-34 take
// display columns (0 = the name column, value column k = display column k + 1).
#pragma once

#include "grid/TXPropertyGridApi.h"
#include "properties/TXPropertyGridTypes.h"

#include <framework/Framework.h>

struct TXPropertyGridDrawContext;

class TXPG_API ITXPropertyGridProperty {
public:
  /* 0 */ virtual ~ITXPropertyGridProperty() {}
  /* 1 */ virtual void SetName(const wchar_t* name) = 0;
  /* 2 */ virtual const wchar_t* GetName() = 0;
  /* 3 */ virtual void SetHelp(const wchar_t* help) = 0;  // stored as given
  /* 4 */ virtual const wchar_t* GetHelp() = 0;
  /* 5 */ virtual unsigned GetID() = 0;
  /* 6 */ virtual int GetActiveColumn() = 0;  // display column of the last activation, -1 before

  // Per-cell operations (value columns). Results are false/null/0 for an out-of-range column.
  /* 7 */ virtual bool SetValue(int column, void* value) = 0;  // binds the host variable; not copied
  /* 8 */ virtual bool GetValue(int column, void** value) = 0;
  /* 9 */ virtual bool GetValueAsString(int column, CString& text) = 0;  // false when unbound
  /* 10 */ virtual bool SetCheckBoxState(int column, unsigned state) = 0;  // notifies a change of "checked"
  /* 11 */ virtual bool GetCheckBoxState(int column, unsigned& state) = 0;
  /* 12 */ virtual bool SetCheckBoxTooltip(int column, const wchar_t* text) = 0;
  /* 13 */ virtual bool IsCheckBoxChecked(int column) = 0;
  /* 14 */ virtual bool SetUserData(int column, void* data) = 0;
  /* 15 */ virtual void* GetUserData(int column) = 0;
  /* 16 */ virtual void SetCellFlags(int column, unsigned bits) = 0;
  /* 17 */ virtual void ClearCellFlags(int column, unsigned bits) = 0;
  /* 18 */ virtual unsigned TestCellFlags(int column, unsigned mask) = 0;
  /* 19 */ virtual int AddColumn() = 0;  // returns the new value-column index
  /* 20 */ virtual bool RemoveColumn(int column) = 0;

  // Drawing, hit testing and editing (display columns).
  /* 21 */ virtual void Draw(TXPropertyGridDrawContext& ctx) = 0;
  /* 22 */ virtual void DrawCell(TXPropertyGridDrawContext& ctx, int column, RECT& cell) = 0;
  /* 23 */ virtual void MeasureItem(MEASUREITEMSTRUCT* measure) = 0;
  /* 24 */ virtual void DrawGridLines(TXPropertyGridDrawContext& ctx) = 0;
  /* 25 */ virtual void DrawNameCell(TXPropertyGridDrawContext& ctx) = 0;
  /* 26 */ virtual bool GetToolTipText(int column, const RECT& cell, POINT pt, unsigned& toolId,
                                       CString& text) = 0;
  /* 27 */ virtual bool CanActivate(int column) = 0;
  /* 28 */ virtual eReturnEvent OnLButtonDown(unsigned flags, int x, int y) = 0;
  /* 29 */ virtual eReturnEvent OnLButtonUp(unsigned flags, int x, int y) = 0;
  /* 30 */ virtual eReturnEvent OnMouseMove(unsigned flags, int x, int y) = 0;
  /* 31 */ virtual eReturnEvent OnLButtonDblClk(unsigned flags, int x, int y) = 0;
  /* 32 */ virtual bool Activate(int column, RECT& cell) = 0;
  /* 33 */ virtual bool Deactivate() = 0;
  /* 34 */ virtual eReturnEvent OnMouseWheel(unsigned flags, short delta, int x, int y) = 0;

  // Edit commands routed from the grid to the open editor.
  /* 35 */ virtual void Cut() = 0;
  /* 36 */ virtual void UpdateCut(CCmdUI* cmdUI) = 0;
  /* 37 */ virtual void Copy() = 0;
  /* 38 */ virtual void UpdateCopy(CCmdUI* cmdUI) = 0;
  /* 39 */ virtual void Paste() = 0;
  /* 40 */ virtual void UpdatePaste(CCmdUI* cmdUI) = 0;
};
