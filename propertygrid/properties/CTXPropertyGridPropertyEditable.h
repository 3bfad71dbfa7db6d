// Base of the property types whose cells bind a host variable and are edited in a shared value
// dialog of their type (Text, Integer, Float and the types that follow their pattern). It keeps
// one bound value pointer per value column and implements binding, activation, deactivation,
// the value text of cells and tooltips, and the clipboard commands; a type supplies its dialog
// and how a bound value is shown as text.
#pragma once

#include "properties/CTXPropertyGridProperty.h"

class CTXPropertyGridPropertyValueDlg;

// What a type tells the shared editable base. These hooks live in a secondary base so that they
// take no slots of the property interface's table: a type's own operations (the vector types'
// FormatValue and ParseValue) follow slot 40 directly.
class TXPG_API ITXPropertyGridValueHooks {
 protected:
  ~ITXPropertyGridValueHooks() = default;

  // The text of a bound value as cells, tooltips and GetValueAsString show it.
  virtual void FormatBoundValue(void* value, CString& text) = 0;
  // This grid's shared dialog of the type (may be null when it could not be created).
  virtual CTXPropertyGridPropertyValueDlg* GetValueDialog() = 0;
  // Opens the dialog over the cell for the bound value. The default calls the dialog's
  // single-edit ShowEditor; types whose editor takes more arguments override it.
  virtual bool ShowEditorFor(void* value, const RECT& cell);
  // Text drawing of a value cell (end ellipsis by default; path types use path ellipsis).
  virtual UINT ValueTextFormat() const { return DT_END_ELLIPSIS; }
};

// Types derived from this declare their own new virtual operations before their hook overrides,
// so that those operations keep their interface slots.
class TXPG_API CTXPropertyGridPropertyEditable : public CTXPropertyGridProperty, public ITXPropertyGridValueHooks {
public:
  using CTXPropertyGridProperty::CTXPropertyGridProperty;

  bool SetValue(int column, void* value) override;
  bool GetValue(int column, void** value) override;  // false also for a null out-pointer
  bool GetValueAsString(int column, CString& text) override;  // false out of range or unbound
  int AddColumn() override;                           // base, then a null value
  bool RemoveColumn(int column) override;             // base, then its value pointer
  void Draw(TXPropertyGridDrawContext& ctx) override; // base, then every value cell
  void DrawCell(TXPropertyGridDrawContext& ctx, int column, RECT& cell) override;
  bool GetToolTipText(int column, const RECT& cell, POINT pt, unsigned& toolId,
                      CString& text) override;
  bool CanActivate(int column) override;  // column >= 1 and a value bound at column - 1
  // Moves past the check box and shows the type's dialog over the cell (ShowEditorFor).
  bool Activate(int column, RECT& cell) override;
  // Hides (and so commits) the type's dialog when it is visible.
  bool Deactivate() override;
  void Cut() override;
  void UpdateCut(CCmdUI* cmdUI) override;
  void Copy() override;
  void UpdateCopy(CCmdUI* cmdUI) override;
  void Paste() override;
  void UpdatePaste(CCmdUI* cmdUI) override;

  // The bound pointer of a value column, null when unbound or out of range.
  void* GetBoundValue(int valueColumn) const;

private:

  std::vector<void*> m_values;
};
