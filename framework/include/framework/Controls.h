// Thin control wrappers: each operation is one named message to the control.
// Bind them with SubclassDlgItem, DDX_Control or Create. Owner-drawn controls add
// FW_ON_REFLECT_DRAWITEM (and measure/delete) entries to their own map.
#pragma once

#include "framework/Wnd.h"

#include <commctrl.h>

class FW_API CListBox : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(int index);
    void ResetContent();
    int GetText(int index, CString& text) const;   // LB_ERR when out of range
    int GetTextLen(int index) const;
    int FindStringExact(int startAfter, LPCWSTR text) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    void* GetItemDataPtr(int index) const;
    int SetItemDataPtr(int index, void* data);
    int GetItemRect(int index, RECT* rect) const;
    int GetItemHeight(int index) const;
    int SetItemHeight(int index, UINT height);
    // Index of the item nearest to `point` (client coordinates); `outside` tells whether
    // the point lies outside every item.
    UINT ItemFromPoint(POINT point, bool& outside) const;
    int GetCaretIndex() const;
    int SetCaretIndex(int index, bool scroll = true);
    int GetHorizontalExtent() const;
    void SetHorizontalExtent(int extent);
};

class FW_API CButton : public CWnd {
public:
    bool Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int state);
    UINT GetState() const;
    void SetState(bool highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, bool redraw = true);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
};

class FW_API CEdit : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end, bool noScroll = false);
    void ReplaceSel(LPCWSTR text, bool canUndo = false);
    void LimitText(int maxChars = 0);
    bool SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const;
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    bool Undo();
    void ScrollCaret();
    int LineScroll(int lines, int chars = 0);
    int GetLineCount() const;
};

class FW_API CStatic : public CWnd {
public:
    bool Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
};

class FW_API CScrollBar : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetScrollPos() const;
    int SetScrollPos(int position, bool redraw = true);
    void GetScrollRange(int* minimum, int* maximum) const;
    void SetScrollRange(int minimum, int maximum, bool redraw = true);
    bool GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;
    bool SetScrollInfo(SCROLLINFO* info, bool redraw = true);
};

// The system tooltip control ("tooltips_class32").
class FW_API CToolTipCtrl : public CWnd {
public:
    // A popup owned by `owner` with `style` (TTS_*) and WS_POPUP.
    bool Create(CWnd* owner, DWORD style = 0);
    bool Create(HWND owner, DWORD style = 0);
    // Tool identified by a window (TTF_IDISHWND, TTF_SUBCLASS) or by id and rectangle.
    bool AddTool(HWND toolWindow, LPCWSTR text);
    bool AddTool(HWND window, LPCWSTR text, const RECT& rect, UINT_PTR toolId);
    void DelTool(HWND window, UINT_PTR toolId = 0);
    void UpdateTipText(LPCWSTR text, HWND window, UINT_PTR toolId = 0);
    bool GetText(CString& text, HWND window, UINT_PTR toolId = 0) const;
    int GetToolCount() const;
    void Activate(bool activate);
    void RelayEvent(const MSG* message);
    void SetDelayTime(DWORD which, int milliseconds);
    int GetDelayTime(DWORD which) const;
    void SetMaxTipWidth(int width);
    void Pop();
};
