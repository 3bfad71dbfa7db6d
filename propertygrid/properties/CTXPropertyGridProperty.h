// The shared base of every property type: name, help, id, the per-cell words (enabled flag and
// check box), check-box tooltips and user data, grid lines and name cell drawing, and the mouse
// handling of cell check boxes. Concrete types add their bound values (see
// CTXPropertyGridPropertyEditable) and their value drawing and editing.
#pragma once

#include "properties/ITXPropertyGridProperty.h"

#include <string>
#include <vector>

class CTXPropertyGrid;
class CTXPropertyGridCategory;

class TXPG_API CTXPropertyGridProperty : public ITXPropertyGridProperty {
public:
  // The help text is stored with every "\r\n", then every remaining "\n", replaced by "<BR>".
  CTXPropertyGridProperty(CTXPropertyGridCategory* category, const wchar_t* name,
                          const wchar_t* help, unsigned id, eTXPropertyGridType type);
  ~CTXPropertyGridProperty() override;

  void SetName(const wchar_t* name) override;
  const wchar_t* GetName() override;
  void SetHelp(const wchar_t* help) override;
  const wchar_t* GetHelp() override;
  unsigned GetID() override;
  int GetActiveColumn() override;

  bool SetCheckBoxState(int column, unsigned state) override;
  bool GetCheckBoxState(int column, unsigned& state) override;
  bool SetCheckBoxTooltip(int column, const wchar_t* text) override;
  bool IsCheckBoxChecked(int column) override;
  bool SetUserData(int column, void* data) override;
  void* GetUserData(int column) override;
  void SetCellFlags(int column, unsigned bits) override;
  void ClearCellFlags(int column, unsigned bits) override;
  unsigned TestCellFlags(int column, unsigned mask) override;
  int AddColumn() override;
  bool RemoveColumn(int column) override;

  // Grid lines, then the name cell.
  void Draw(TXPropertyGridDrawContext& ctx) override;
  // Cell background (darkened when unbound, highlighted when current) and check box; moves
  // cell.left past the check box.
  void DrawCell(TXPropertyGridDrawContext& ctx, int column, RECT& cell) override;
  void MeasureItem(MEASUREITEMSTRUCT* measure) override;
  void DrawGridLines(TXPropertyGridDrawContext& ctx) override;
  void DrawNameCell(TXPropertyGridDrawContext& ctx) override;
  // Name for column 0; the check-box tooltip (tool id + 1) when pt is on the cell's box.
  bool GetToolTipText(int column, const RECT& cell, POINT pt, unsigned& toolId,
                      CString& text) override;
  eReturnEvent OnLButtonDown(unsigned flags, int x, int y) override;
  eReturnEvent OnLButtonUp(unsigned flags, int x, int y) override;
  eReturnEvent OnMouseMove(unsigned flags, int x, int y) override;
  eReturnEvent OnLButtonDblClk(unsigned flags, int x, int y) override;
  eReturnEvent OnMouseWheel(unsigned flags, short delta, int x, int y) override;
  void Cut() override;
  void UpdateCut(CCmdUI* cmdUI) override;
  void Copy() override;
  void UpdateCopy(CCmdUI* cmdUI) override;
  void Paste() override;
  void UpdatePaste(CCmdUI* cmdUI) override;

  // Not part of the interface: used by the grid and by the types.
  eTXPropertyGridType GetType() const { return m_type; }
  CTXPropertyGridCategory* GetCategory() const { return m_category; }
  CTXPropertyGrid* GetGrid() const;
  HWND GetGridWindow() const;
  int GetColumnCount() const { return static_cast<int>(m_cells.size()); }
  bool IsValidColumn(int valueColumn) const {
    return valueColumn >= 0 && valueColumn < GetColumnCount();
  }

  // The check-box square of a cell rectangle: side = cell height - 4, at (left + 2, top + 2).
  static RECT CheckBoxRect(const RECT& cell);
  // Draws a check box of the given state number (1-12), themed when visual styles are active.
  static void DrawCheckBox(HWND window, HDC dc, const RECT& box, unsigned stateNumber);

protected:
  void SetActiveColumn(int displayColumn) { m_activeColumn = displayColumn; }

private:
  // Finds the cell a mouse message is about: the captured cell while pressed or hot, else the
  // cell under (x, y). False when there is none or it is the name column.
  bool FindMouseCell(int x, int y, int& row, int& displayColumn, RECT& cell);
  void RepaintCheckBox(const RECT& cell);

  CTXPropertyGridCategory* m_category;
  std::wstring m_name;
  std::wstring m_help;
  unsigned m_id;
  int m_activeColumn = -1;
  std::vector<void*> m_userData;
  std::vector<unsigned> m_cells;
  std::vector<std::wstring> m_checkBoxTooltips;
  bool m_pressed = false;
  bool m_hot = false;
  int m_capturedRow = -1;
  int m_capturedColumn = -1;
  eTXPropertyGridType m_type;
};

// Replaces every "\r\n" and then every remaining "\n" with "<BR>" (help texts of properties and
// categories keep their line breaks in the help page).
TXPG_API std::wstring TXHelpWithLineBreaks(const wchar_t* help);
