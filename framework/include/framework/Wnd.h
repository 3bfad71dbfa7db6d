// CWnd: a window object bound to a window handle.
//
// A window object is bound to its window by Create (the window is created and hooked from
// its first message), by SubclassWindow/SubclassDlgItem (an existing window, messages go
// through the object first and then to the window's previous procedure) or by Attach (the
// object only names the window; no messages are routed). FromHandle finds the object of a
// window in the whole process, also across the host/library boundary.
//
// Messages: WindowProc reflects child notifications to the child's own object first
// (WM_COMMAND from controls, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM,
// WM_COMPAREITEM, WM_CTLCOLOR*; see MessageMap.h), then runs the class's message map, then
// default processing. Menu and accelerator commands nobody handled are routed to the
// window object that has the keyboard focus (see CmdUI.h).
//
// Lifetime: the object must outlive its window or destroy it. The destructor destroys a
// window it created and unsubclasses a subclassed one. PostNcDestroy runs after the window
// is gone (a class that lives on the heap for its window's lifetime may delete itself there).
#pragma once

#include "framework/Export.h"
#include "framework/MessageMap.h"
#include "framework/String.h"

#include <windows.h>
#include <commctrl.h>

class CCmdUI;
class CToolTipCtrl;

class FW_API CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object bound to `window` (created, subclassed or attached), or null.
    static CWnd* FromHandle(HWND window);

    // Creates a window of a registered class (system classes such as L"LISTBOX" included)
    // and binds it from its first message, so WM_CREATE/WM_MEASUREITEM reach the map.
    bool CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* createParam = nullptr);
    bool Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Same with a parent given by handle (for hosts without a parent object).
    bool CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  HWND parent, UINT id, void* createParam = nullptr);

    // Routes the messages of an existing window through this object. False for null or
    // dead windows, windows already bound to an object, or an object already bound.
    bool SubclassWindow(HWND window);
    // The control `id` of `parent`; false when the control is missing.
    bool SubclassDlgItem(UINT id, CWnd* parent);
    bool SubclassDlgItem(UINT id, HWND parent);
    // Restores the previous window procedure and unbinds; returns the window.
    HWND UnsubclassWindow();

    // Binds without routing messages; Detach unbinds (either way) and returns the window.
    bool Attach(HWND window);
    HWND Detach();

    virtual bool DestroyWindow();

    // ---- message processing ----
    // The message map (FW_BEGIN_MESSAGE_MAP); the base map handles nothing.
    virtual bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Reflection, map, default; override to see every message.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's previous procedure (subclassed or created) or the system default.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled right now.
    LRESULT Default();
    // Called on the child's object for a notification its parent received; the default
    // passes FW_REFLECTED(message) to the child's map. True when handled (result set).
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A message about to be dispatched by a framework message loop, offered from the
    // target window up to its top-level window; true consumes it.
    virtual bool PreTranslateMessage(MSG* message);
    // After WM_NCDESTROY; the object is unbound by then.
    virtual void PostNcDestroy();

    // ---- tooltips ----
    // While enabled, mouse messages for this window (and its children) that pass a
    // framework message loop ask OnToolHitTest and feed the thread's tooltip control.
    void EnableToolTips(bool enable = true);
    bool ToolTipsEnabled() const { return m_toolTipsEnabled; }
    // `point` in this window's client coordinates. Return -1 for no tool, otherwise a tool id
    // and fill `info`: hwnd (null means this window), rect (tool area in that window's client
    // coordinates), uFlags (TTF_*) and lpszText, a copy allocated with FwAllocToolText (or
    // malloc) that the framework frees.
    virtual INT_PTR OnToolHitTest(POINT point, TOOLINFOW* info) const;

    // ---- named-message wrappers ----
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    bool ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    bool ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
    int GetDlgCtrlID() const;
    HWND GetDlgItem(int id) const;
    HWND GetParent() const;
    CWnd* GetParentWnd() const;                // the parent's object, or null
    HWND SetParent(HWND newParent);
    HWND GetOwner() const;
    HWND GetTopLevelParent() const;
    bool IsWindow() const;
    bool IsWindowVisible() const;
    bool IsWindowEnabled() const;
    bool EnableWindow(bool enable = true);
    bool ShowWindow(int command);
    bool MoveWindow(int x, int y, int width, int height, bool repaint = true);
    bool MoveWindow(const RECT& rect, bool repaint = true);
    bool SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void SetWindowText(LPCWSTR text);
    CString GetWindowText() const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetFont(HFONT font, bool redraw = true);
    HFONT GetFont() const;
    void Invalidate(bool erase = true);
    void InvalidateRect(const RECT* rect, bool erase = true);
    bool UpdateWindow();
    bool RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HWND SetFocus();
    HWND SetCapture();
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds);
    bool KillTimer(UINT_PTR id);
    HDC GetDC();
    int ReleaseDC(HDC dc);
    bool SetDlgItemText(int id, LPCWSTR text);
    CString GetDlgItemText(int id) const;
    int MessageBox(LPCWSTR text, LPCWSTR caption = nullptr, UINT type = MB_OK);
    // Window properties (SetProp/GetProp/RemoveProp).
    bool SetProp(LPCWSTR name, HANDLE data);
    HANDLE GetProp(LPCWSTR name) const;
    HANDLE RemoveProp(LPCWSTR name);

    // The application's wait cursor (see CWinApp): shown until the matching End.
    void BeginWaitCursor();
    void EndWaitCursor();

    // Internal: window procedure of bound windows.
    static LRESULT CALLBACK FwWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Binds this object and installs the framework's procedure; used by Create hooks.
    bool BindAndSubclass(HWND window);
    // Handles reflection to children; true when the child took the message.
    bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    bool m_createdHere = false;         // Create made the window: the destructor destroys it

private:
    friend struct FwWindowAccess;
    LRESULT DispatchFromProc(UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC m_previousProc = nullptr;   // set while messages are routed through us
    bool m_toolTipsEnabled = false;
};

// Allocates a copy of `text` that the framework may free (for OnToolHitTest).
FW_API wchar_t* FwAllocToolText(const wchar_t* text);

// The pre-translate chain of framework message loops: tooltip relaying, then
// PreTranslateMessage from the target window up to its top-level window. A host that runs
// its own message loop calls this before TranslateMessage/DispatchMessage.
FW_API bool FwPreTranslateMessage(MSG* message);

// Runs messages until `done` becomes true or WM_QUIT arrives (re-posted); false on WM_QUIT.
FW_API bool FwRunModalLoop(const volatile bool& done);

// Pumps pending messages through the pre-translate chain without waiting.
FW_API void FwPumpMessages();

// The calling thread's shared tooltip control (created on first need by the tooltip
// support), or null while there is none.
FW_API CToolTipCtrl* FwGetThreadToolTip();
