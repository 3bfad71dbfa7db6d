/*
 * Creates standard system controls by class name through CreateEx and turns each member call into
 * the matching control message sent to m_hWnd. Many wrappers check m_hWnd first and return LB_ERR,
 * 0, false or an empty result when there is no window; the rest send without that check. The
 * tooltip wrapper keys a tool either by a window handle registered under that window's parent, or
 * by an owner window plus a numeric id with a rectangle. Its delete, update and text calls rebuild
 * the same key from the window and id they receive.
 */
#include "framework/Controls.h"

#include "Internal.h"

namespace {
RECT Rect(const RECT& r) { return r; }
}  // namespace

// ---- CListBox ----
bool CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, L"LISTBOX", nullptr, style, Rect(rect), parent, id);
}
int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return m_hWnd ? static_cast<int>(SendMessage(LB_GETCURSEL)) : LB_ERR; }
int CListBox::SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
int CListBox::AddString(LPCWSTR text) {
    return m_hWnd ? static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))) : LB_ERR;
}
int CListBox::InsertString(int index, LPCWSTR text) {
    return m_hWnd ? static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)))
                  : LB_ERR;
}
int CListBox::DeleteString(int index) {
    return m_hWnd ? static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index))) : LB_ERR;
}
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetTextLen(int index) const {
    return m_hWnd ? static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))) : LB_ERR;
}
// The length is asked for first so the buffer holds the text plus its terminator; if LB_GETTEXT
// fails, the buffer is released at length 0 and the text stays empty.
int CListBox::GetText(int index, CString& text) const {
    text.Empty();
    int length = GetTextLen(index);
    if (length == LB_ERR) return LB_ERR;
    int copied = static_cast<int>(
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length + 1))));
    text.ReleaseBuffer(copied == LB_ERR ? 0 : copied);
    return copied;
}
// The search starts with the item after startAfter; -1 searches from the first item.
int CListBox::FindStringExact(int startAfter, LPCWSTR text) const {
    return m_hWnd ? static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)))
                  : LB_ERR;
}
DWORD_PTR CListBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
    return m_hWnd ? static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))) : LB_ERR;
}
void* CListBox::GetItemDataPtr(int index) const {
    LRESULT data = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
    // An LB_ERR result becomes a null pointer.
    return data == LB_ERR ? nullptr : reinterpret_cast<void*>(data);
}
int CListBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
int CListBox::GetItemRect(int index, RECT* rect) const {
    if (!rect) return LB_ERR;
    if (!m_hWnd) {
        SetRectEmpty(rect);
        return LB_ERR;
    }
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
int CListBox::GetItemHeight(int index) const {
    return m_hWnd ? static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index))) : LB_ERR;
}
int CListBox::SetItemHeight(int index, UINT height) {
    // The height travels in the low word of lParam, so only its low 16 bits reach the control.
    return m_hWnd ? static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0))) : LB_ERR;
}
UINT CListBox::ItemFromPoint(POINT point, bool& outside) const {
    outside = true;
    if (!m_hWnd) return 0;
    // The point is packed into two 16-bit halves; the result's low word is the nearest item and a
    // non-zero high word means the point lies outside the client area.
    DWORD result = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    outside = HIWORD(result) != 0;
    return LOWORD(result);
}
int CListBox::GetCaretIndex() const { return m_hWnd ? static_cast<int>(SendMessage(LB_GETCARETINDEX)) : LB_ERR; }
int CListBox::SetCaretIndex(int index, bool scroll) {
    return m_hWnd ? static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll ? FALSE : TRUE)) : LB_ERR;
}
int CListBox::GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT)); }
void CListBox::SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }

// ---- CButton ----
bool CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, L"BUTTON", caption, style, Rect(rect), parent, id);
}
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int state) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(bool highlight) { SendMessage(BM_SETSTATE, highlight); }
// Keeps the low 16 bits of the window style, where the button-specific style bits live.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT style, bool redraw) { SendMessage(BM_SETSTYLE, style, redraw); }
HICON CButton::SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

// ---- CEdit ----
bool CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, L"EDIT", nullptr, style, Rect(rect), parent, id);
}
void CEdit::GetSel(int& start, int& end) const {
    DWORD first = 0, last = 0;
    // EM_GETSEL fills the two DWORDs; without a window both come back 0.
    if (m_hWnd) SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}
void CEdit::SetSel(int start, int end, bool noScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    if (!noScroll) SendMessage(EM_SCROLLCARET);
}
void CEdit::ReplaceSel(LPCWSTR text, bool canUndo) {
    // A null text becomes an empty string, so the call deletes the selection.
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text ? text : L""));
}
void CEdit::LimitText(int maxChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars)); }
bool CEdit::SetReadOnly(bool readOnly) { return SendMessage(EM_SETREADONLY, readOnly) != 0; }
bool CEdit::IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
bool CEdit::Undo() { return SendMessage(EM_UNDO) != 0; }
void CEdit::ScrollCaret() { SendMessage(EM_SCROLLCARET); }
int CEdit::LineScroll(int lines, int chars) {
    // EM_LINESCROLL takes characters in wParam and lines in lParam, the reverse of this method's
    // argument order.
    return static_cast<int>(SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), static_cast<LPARAM>(lines)));
}
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }

// ---- CStatic ----
bool CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, L"STATIC", text, style, Rect(rect), parent, id);
}
HICON CStatic::SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

// ---- CScrollBar ----
bool CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, L"SCROLLBAR", nullptr, style, Rect(rect), parent, id);
}
// Without a window the position is 0, and GetScrollRange below gives 0 to 0.
int CScrollBar::GetScrollPos() const { return m_hWnd ? ::GetScrollPos(m_hWnd, SB_CTL) : 0; }
int CScrollBar::SetScrollPos(int position, bool redraw) { return m_hWnd ? ::SetScrollPos(m_hWnd, SB_CTL, position, redraw) : 0; }
void CScrollBar::GetScrollRange(int* minimum, int* maximum) const {
    int low = 0, high = 0;
    if (m_hWnd) ::GetScrollRange(m_hWnd, SB_CTL, &low, &high);
    if (minimum) *minimum = low;
    if (maximum) *maximum = high;
}
void CScrollBar::SetScrollRange(int minimum, int maximum, bool redraw) {
    if (m_hWnd) ::SetScrollRange(m_hWnd, SB_CTL, minimum, maximum, redraw);
}
bool CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
    if (!m_hWnd || !info) return false;
    // cbSize and fMask are filled in here, so callers only choose which fields the mask asks for.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, info) != FALSE;
}
bool CScrollBar::SetScrollInfo(SCROLLINFO* info, bool redraw) {
    if (!m_hWnd || !info) return false;
    info->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
    // The result of ::SetScrollInfo is not checked; true only means a window and a structure were
    // present.
    return true;
}

// ---- CToolTipCtrl ----
bool CToolTipCtrl::Create(HWND owner, DWORD style) {
    // Every coordinate is CW_USEDEFAULT, leaving position and size to the system.
    RECT none{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, none, owner, 0)) return false;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}
bool CToolTipCtrl::Create(CWnd* owner, DWORD style) { return Create(owner ? owner->m_hWnd : nullptr, style); }
bool CToolTipCtrl::AddTool(HWND toolWindow, LPCWSTR text) {
    if (!m_hWnd || !toolWindow) return false;
    // A child tool is registered under its parent with its own handle as the id (TTF_IDISHWND); a
    // window without a parent is registered under itself. TTF_SUBCLASS lets the tooltip watch the
    // tool's mouse messages itself.
    TOOLINFOW info = FwToolInfo(::GetParent(toolWindow) ? ::GetParent(toolWindow) : toolWindow,
                              reinterpret_cast<UINT_PTR>(toolWindow));
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.lpszText = const_cast<LPWSTR>(text ? text : L"");
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}
bool CToolTipCtrl::AddTool(HWND window, LPCWSTR text, const RECT& rect, UINT_PTR toolId) {
    if (!m_hWnd || !window) return false;
    TOOLINFOW info = FwToolInfo(window, toolId);
    // A rectangle tool uses the caller's id, and rect marks its area in the window.
    info.uFlags = TTF_SUBCLASS;
    info.rect = rect;
    info.lpszText = const_cast<LPWSTR>(text ? text : L"");
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}
void CToolTipCtrl::DelTool(HWND window, UINT_PTR toolId) {
    TOOLINFOW info = FwToolInfo(window, toolId);
    // Id 0 with a child window rebuilds the key AddTool(HWND, text) used: for button B in dialog
    // D, hwnd D with uId B.
    if (toolId == 0 && window && ::GetParent(window)) {
        info.hwnd = ::GetParent(window);
        info.uId = reinterpret_cast<UINT_PTR>(window);
    }
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}
void CToolTipCtrl::UpdateTipText(LPCWSTR text, HWND window, UINT_PTR toolId) {
    TOOLINFOW info = FwToolInfo(window, toolId);
    if (toolId == 0 && window && ::GetParent(window)) {
        info.hwnd = ::GetParent(window);
        info.uId = reinterpret_cast<UINT_PTR>(window);
    }
    info.lpszText = const_cast<LPWSTR>(text ? text : L"");
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}
bool CToolTipCtrl::GetText(CString& text, HWND window, UINT_PTR toolId) const {
    text.Empty();
    if (!m_hWnd) return false;
    TOOLINFOW info = FwToolInfo(window, toolId);
    if (toolId == 0 && window && ::GetParent(window)) {
        info.hwnd = ::GetParent(window);
        info.uId = reinterpret_cast<UINT_PTR>(window);
    }
    // The tool must be registered; otherwise the call returns false with the text left empty.
    if (!SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) return false;
    // TTM_GETTEXTW has no length argument: use a generous buffer.
    const int capacity = 1024;
    info.lpszText = text.GetBuffer(capacity);
    SendMessage(TTM_GETTEXTW, capacity, reinterpret_cast<LPARAM>(&info));
    // With no length given, ReleaseBuffer measures the text up to its first zero.
    text.ReleaseBuffer();
    return true;
}
int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
void CToolTipCtrl::Activate(bool activate) { SendMessage(TTM_ACTIVATE, activate); }
void CToolTipCtrl::RelayEvent(const MSG* message) {
    // Forwards a mouse message to the tooltip; a null message is ignored.
    if (message) SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
}
// The delay travels in the low word of lParam.
void CToolTipCtrl::SetDelayTime(DWORD which, int milliseconds) { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(milliseconds, 0)); }
int CToolTipCtrl::GetDelayTime(DWORD which) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which)); }
void CToolTipCtrl::SetMaxTipWidth(int width) { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }
