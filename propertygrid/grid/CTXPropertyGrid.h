// Velmora property grid: the public header for hosts.
//
// A grid is an owner-drawn list box (LBS_OWNERDRAWVARIABLE, LBS_NOTIFY, no stored strings)
// that shows a tree of categories and typed properties as rows, with a name column and any
// number of value columns. Typical use:
//
//   InitPropertyGridCtrl();                       // once, before creating grids
//   CTXPropertyGrid grid;  grid.SubclassWindow(listBoxWindow);  grid.Initialize(0x2);
//   grid.AddColumn(120, L"Value");
//   CTXPropertyGridCategory* root = grid.AddCategory(nullptr, L"Root", L"");
//   CTXPropertyGridCategory* cat = grid.AddCategory(root, L"Camera", L"Camera settings");
//   ITXPropertyGridProperty* p = grid.AddProperty(cat, L"Height", L"", 1,
//                                                 eTXPropertyGridType_Float, nullptr);
//   grid.SetPropertyValue(cat, p, 0, &cameraHeight);   // the grid never copies or owns it
//
// Edits are written into the bound variable and reported to the message window (the parent
// when none is set) with TXPG_PROPERTYCHANGE, wParam = (id << 16) | value column,
// lParam = the cell's user data; check-box changes with TXPG_PROPERTYCHECK.
//
// Column numbers: the per-cell operations take value columns (0 = first value column); the
// grid's current column and the drawing and mouse operations take display columns (0 = the
// name column, value column k = display column k + 1).
#pragma once

#include "grid/TXPropertyGridApi.h"
#include "grid/CTXOffscreenSurface.h"
#include "grid/CTXPropertyGridCategory.h"
#include "properties/ITXPropertyGridProperty.h"
#include "properties/TXPropertyGridTypes.h"

#include <framework/Framework.h>

#include <string>
#include <vector>

class CTXPropertyGridHtmlCtrl;

// Adds the library to the host's resource chain; call once before creating grids. Exported
// as "_InitPropertyGridCtrl@0" (what GetProcAddress finds); InitPropertyGridCtrl is the
// friendlier spelling for hosts linking the import library.
extern "C" TXPG_API void __stdcall _InitPropertyGridCtrl(void);
inline void InitPropertyGridCtrl() { _InitPropertyGridCtrl(); }

// One column of the grid.
struct TXPropertyGridColumn {
  std::wstring title;
  int width = 0;            // pixels
  int preferredWidth = 0;   // lower bound when fitting (unless extended style 0x2)
  double relativeWidth = 0; // share of the sum of all widths
};

// Run-time flags (TestFlag and friends).
constexpr unsigned TXPG_FLAG_INITIALIZED = 0x1;
constexpr unsigned TXPG_FLAG_RESIZING = 0x2;
// Extended style bits (Initialize, SetExtendedPropertyGridStyle).
constexpr unsigned TXPG_EX_KEEPDRAGGEDWIDTH = 0x1;  // a dragged width becomes the preferred width
constexpr unsigned TXPG_EX_FITCLIENT = 0x2;         // columns stay inside the client width
constexpr unsigned TXPG_EX_HIGHLIGHTCELL = 0x8;     // highlight the current cell of the selection

class TXPG_API CTXPropertyGrid : public CListBox {
public:
  static constexpr int kNameColumnWidth = 100;
  static constexpr int kDividerHitLeft = 4;   // pixels left of a divider that grab it
  static constexpr int kDividerHitRight = 2;  // pixels right of a divider that grab it

  CTXPropertyGrid();
  ~CTXPropertyGrid() override;

  // Set-up and teardown.
  bool Initialize(unsigned long extendedStyle);
  bool Uninitialize();

  // Flags and style.
  bool TestFlag(unsigned bits) const { return (m_flags & bits) != 0; }
  void SetFlag(unsigned bits) { m_flags |= bits; }
  void ClearFlag(unsigned bits) { m_flags &= ~bits; }
  void ToggleFlag(unsigned bits) { m_flags ^= bits; }
  unsigned long GetExtendedPropertyGridStyle() const { return m_extendedStyle; }
  void SetExtendedPropertyGridStyle(unsigned long style);

  // Categories. AddCategory(null, ...) creates the invisible root once; later children need a
  // root. RemoveCategory(null, root) destroys the root.
  CTXPropertyGridCategory* AddCategory(CTXPropertyGridCategory* parent, const wchar_t* name,
                                       const wchar_t* help);
  bool RemoveCategory(CTXPropertyGridCategory* parent, CTXPropertyGridCategory* category);
  bool ToggleExpand(CTXPropertyGridCategory* category);
  bool SetCategoryValue(CTXPropertyGridCategory* category, int column, const wchar_t* text);
  bool GetCategoryValue(CTXPropertyGridCategory* category, int column, CString& text);
  CTXPropertyGridCategory* GetRootCategory() const { return m_root; }

  // Columns. AddColumn returns the display column without a root, the value column with one.
  // RemoveColumn takes a value column; the name column cannot be removed.
  int AddColumn(int width, const wchar_t* title);
  bool RemoveColumn(int valueColumn);
  void SetMinimumWidth(int width);
  int GetMinimumWidth() const { return m_minimumWidth; }
  const std::vector<TXPropertyGridColumn>& GetColumns() const { return m_columns; }
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }

  // Properties.
  ITXPropertyGridProperty* AddProperty(CTXPropertyGridCategory* category, const wchar_t* name,
                                       const wchar_t* help, unsigned id, eTXPropertyGridType type,
                                       const wchar_t* options);
  // Unlinks the property from its category, deletes its row, forgets it as active or capture
  // property and destroys it. False when it is not one of the category's own properties.
  bool RemoveProperty(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property);
  unsigned GetPropertyCount(CTXPropertyGridCategory* category);
  ITXPropertyGridProperty* GetPropertyFromIndex(CTXPropertyGridCategory* category, unsigned index);
  ITXPropertyGridProperty* GetPropertyFromID(CTXPropertyGridCategory* category, unsigned id);
  bool GetPropertyType(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                       eTXPropertyGridType& type);
  bool SetPropertyValue(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                        int valueColumn, void* value);
  bool GetPropertyValue(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                        int valueColumn, void** value);
  bool GetPropertyValueAsString(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                                int valueColumn, CString& text);
  bool SetPropertyCheckBoxState(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                                int valueColumn, unsigned state);
  bool GetPropertyCheckBoxState(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                                int valueColumn, unsigned& state);
  bool IsPropertyCheckBoxChecked(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                                 int valueColumn);
  bool SetPropertyCheckBoxTooltip(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                                  int valueColumn, const wchar_t* text);
  bool SetPropertyUserData(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                           int valueColumn, void* data);
  void* GetPropertyUserData(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                            int valueColumn);
  void EnableProperty(CTXPropertyGridCategory* category, ITXPropertyGridProperty* property,
                      int valueColumn, bool enable);

  // Host connections.
  void SetMessageWindow(CWnd* window) { m_messageWindow = window; }
  CWnd* GetMessageWindow() const { return m_messageWindow; }
  void SetBasePath(const wchar_t* path) { m_basePath = path ? path : L""; }
  const wchar_t* GetBasePath() const { return m_basePath.c_str(); }

  // Help pane (not owned; null detaches).
  void AttachHTMLHelp(CTXPropertyGridHtmlCtrl* pane);
  CTXPropertyGridHtmlCtrl* GetHTMLHelp() const { return m_helpPane; }
  const CString& GetHelpTemplate() const { return m_helpTemplate; }
  void SetHelp(ITXPropertyGridProperty* property);
  void SetHelp(CTXPropertyGridCategory* category);

  // Editing.
  ITXPropertyGridProperty* GetActiveProperty() const { return m_activeProperty; }
  ITXPropertyGridProperty* GetCaptureProperty() const { return m_captureProperty; }
  int GetCurrentColumn() const { return m_currentColumn; }
  void DeactivateProperty();
  bool SetCaptureProperty(ITXPropertyGridProperty* property);
  bool ReleaseCaptureProperty();
  void HandleReturnEvent(eReturnEvent event, CTXPropertyGridItem* item);
  bool GetNextEnabledCell(int row, int column, int& outRow, int& outColumn);
  bool GetPrevEnabledCell(int row, int column, int& outRow, int& outColumn);

  // Edit commands.
  void OnCut();
  void OnCopy();
  void OnPaste();
  void OnUpdateCut(CCmdUI* cmdUI);
  void OnUpdateCopy(CCmdUI* cmdUI);
  void OnUpdatePaste(CCmdUI* cmdUI);
  void ForwardCommandMessage(unsigned id);
  void ForwardUpdateMessage(CCmdUI* cmdUI);

  // Rows.
  int ComputeListIndex(CTXPropertyGridCategory* start, void* target, int& counter);
  int ComputeListIndex(CTXPropertyGridCategory* category);
  int ComputeListIndex(ITXPropertyGridProperty* property);
  void PopulateList(CTXPropertyGridCategory* category, int& index);
  CTXPropertyGridItem* GetRowItem(int row) const;  // null outside the list or without a record
  // Deletes one row (its record is freed by the list's delete notification).
  bool DeleteRow(int row);
  int GetRowCount() const;
  int RowFromPoint(POINT clientPoint) const;  // -1 when outside every row

  // True while the whole tree is being destroyed after the rows were cleared at once.
  bool IsTearingDown() const { return m_tearingDown; }

  // Column layout.
  void NormalizeColumns();
  using CListBox::SetHorizontalExtent;
  void SetHorizontalExtent();
  int ColumnFromPoint(POINT clientPoint) const;
  bool ColumnRect(int row, int column, RECT* rect) const;
  bool UpdateSiblingColumns(int column);
  bool FlushLastColumn(int* width);
  void UpdateColumnPosition();
  bool UpdateRelativePosition();
  int GetResizeColumn() const { return m_resizeColumn; }
  POINT GetScrollOrigin() const { return m_scrollOrigin; }

  // Painting.
  CTXOffscreenSurface& GetBackBuffer() { return m_backBuffer; }
  HFONT GetNormalFont() const { return m_normalFont; }
  HFONT GetBoldFont() const { return m_boldFont; }
  int GetRowHeight() const { return m_rowHeight; }
  int GetTextIndent() const { return m_textIndent; }

  // Tooltips: the row and column under the point (see the tool id in the source).
  INT_PTR OnToolHitTest(POINT point, TOOLINFOW* info) const override;

protected:
  FW_BEGIN_MESSAGE_MAP(CListBox)
    FW_ON_WM_DESTROY(OnDestroy)
    FW_ON_WM_SIZE(OnSize)
    FW_ON_WM_PAINT(OnPaint)
    FW_ON_WM_ERASEBKGND(OnEraseBkgnd)
    FW_ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    FW_ON_MESSAGE(WM_NCPAINT, OnNcPaint)
    FW_ON_REFLECT_MEASUREITEM(MeasureItem)
    FW_ON_REFLECT_DRAWITEM(DrawItem)
    FW_ON_REFLECT_DELETEITEM(DeleteItem)
    FW_ON_REFLECT_COMMAND(LBN_SELCHANGE, OnLbnSelchange)
    FW_ON_WM_KEYDOWN(OnKeyDown)
    FW_ON_WM_GETDLGCODE(OnGetDlgCode)
    FW_ON_WM_LBUTTONDOWN(OnLButtonDown)
    FW_ON_WM_LBUTTONUP(OnLButtonUp)
    FW_ON_WM_LBUTTONDBLCLK(OnLButtonDblClk)
    FW_ON_WM_MOUSEMOVE(OnMouseMove)
    FW_ON_WM_MOUSEWHEEL(OnMouseWheel)
    FW_ON_WM_SETCURSOR(OnSetCursor)
    FW_ON_WM_HSCROLL(OnHScroll)
    FW_ON_WM_VSCROLL(OnVScroll)
    FW_ON_MESSAGE(TXPG_PROPERTYCHANGE, OnPropertyChange)
    FW_ON_MESSAGE(TXPG_PROPERTYCHECK, OnPropertyCheck)
    FW_ON_MESSAGE(TXPG_PROPERTYDEACTIVATE, OnPropertyDeactivate)
    FW_ON_MESSAGE(TXPG_REQUESTREPAINT, OnRequestRepaint)
    FW_ON_MESSAGE(TXPG_NAVIGATETOBLANK, OnNavigateToBlank)
    FW_ON_COMMAND(ID_EDIT_CUT, OnCut)
    FW_ON_COMMAND(ID_EDIT_COPY, OnCopy)
    FW_ON_COMMAND(ID_EDIT_PASTE, OnPaste)
    FW_ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateCut)
    FW_ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateCopy)
    FW_ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
  FW_END_MESSAGE_MAP()

  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnPaint(HDC dc);
  BOOL OnEraseBkgnd(HDC dc);
  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
  void MeasureItem(MEASUREITEMSTRUCT* measure);
  void DrawItem(DRAWITEMSTRUCT* draw);
  void DeleteItem(DELETEITEMSTRUCT* item);
  void OnLbnSelchange();
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  UINT OnGetDlgCode(MSG* message);
  void OnLButtonDown(UINT keys, POINT point);
  void OnLButtonUp(UINT keys, POINT point);
  void OnLButtonDblClk(UINT keys, POINT point);
  void OnMouseMove(UINT keys, POINT point);
  BOOL OnMouseWheel(UINT keys, short delta, POINT screenPoint);
  BOOL OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage);
  void OnHScroll(UINT code, UINT position, HWND scrollBar);
  void OnVScroll(UINT code, UINT position, HWND scrollBar);
  LRESULT OnPropertyChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnPropertyCheck(WPARAM wParam, LPARAM lParam);
  LRESULT OnPropertyDeactivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnRequestRepaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnNavigateToBlank(WPARAM wParam, LPARAM lParam);

private:
  bool ActivateCell(int row, int column);
  void OnScroll();
  void MoveToCell(int row, int column);
  void InsertRow(int index, int kind, void* pointer);
  void DrawCategoryRow(CTXPropertyGridCategory* category, TXPropertyGridDrawContext& ctx);
  HWND MessageTarget() const;
  int AvailableWidth() const;
  int SumOfWidths(int first, int last) const;  // columns first..last-1
  void DestroyRoot();

  unsigned m_flags = 0;
  unsigned long m_extendedStyle = 0;
  CTXPropertyGridCategory* m_root = nullptr;
  std::vector<TXPropertyGridColumn> m_columns;
  HFONT m_normalFont = nullptr;
  HFONT m_boldFont = nullptr;
  int m_textIndent = 4;
  int m_rowHeight = 18;
  RECT m_nonClientRect = {};
  POINT m_scrollOrigin = {};
  POINT m_drawOrigin = {};  // window origin of the last item drawing (item coordinates)
  CTXOffscreenSurface m_backBuffer;
  int m_resizeColumn = -1;
  int m_resizeOrigin = 0;
  int m_minimumWidth = 25;
  int m_savedLastWidth = 0;
  ITXPropertyGridProperty* m_activeProperty = nullptr;
  int m_currentColumn = 1;
  ITXPropertyGridProperty* m_captureProperty = nullptr;
  CTXPropertyGridHtmlCtrl* m_helpPane = nullptr;
  CString m_helpTemplate;
  std::wstring m_basePath;
  CWnd* m_messageWindow = nullptr;
  bool m_tearingDown = false;
};
