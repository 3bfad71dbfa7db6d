/*
 * Binds C++ window objects to Win32 window handles and routes each handle's messages to its
 * object. The object lives in a window property and FwWindowProc replaces the window procedure; it
 * finds the object from the handle and runs DispatchFromProc, then WindowProc, where a notifying
 * child's reflected handler, ProcessWindowMessage, command routing, menu update and wait cursor
 * come before the replaced procedure. Windows made through CreateEx are bound by a thread-wide CBT
 * hook before their first message, so creation messages reach the object as well. At WM_NCDESTROY
 * the object is unbound and PostNcDestroy runs last. The message loops pass each message through
 * tooltip relay and the PreTranslateMessage chain up to the top-level window before dispatching
 * it.
 */
#include "framework/Wnd.h"

#include "framework/App.h"
#include "framework/CmdUI.h"
#include "framework/Module.h"

#include "Internal.h"

#include <cstdlib>

namespace {

// The object of a bound window and the procedure it replaced live in window properties,
// so any module of the process finds them from the handle.
const wchar_t kObjectProperty[] = L"VornFw.Object";
// Keeps the replaced procedure on the window itself, so FwWindowProc can still forward messages
// once the object has unbound.
const wchar_t kPreviousProcProperty[] = L"VornFw.PreviousProc";

// The object that the next window created on this thread binds to. The hook clears it on first
// use, so windows created during that window's own creation messages are not bound to it.
thread_local CWnd* t_pendingCreation = nullptr;
// One hook per thread; a nested FwCreationHook finds it already set and installs none.
thread_local HHOOK t_creationHook = nullptr;
// The message each nesting level of FwWindowProc is handling (for Default()).
thread_local const MSG* t_currentMessage = nullptr;

// HCBT_CREATEWND comes before the new window receives any message, so the bound object sees the
// whole creation sequence. The hook always passes on to the next hook.
LRESULT CALLBACK CreationHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && t_pendingCreation) {
        CWnd* object = t_pendingCreation;
        t_pendingCreation = nullptr;
        FwWindowAccess::Bind(object, reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool IsChildWindow(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0; }

// The child window a notification message comes from, or null.
HWND NotifyingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return lParam ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom : nullptr;
    // ODT_MENU items have no child control behind them, so they give null.
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        return (item && item->CtlType != ODT_MENU) ? item->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // WM_MEASUREITEM carries no handle, so the control is found by its id.
        return (item && item->CtlType != ODT_MENU) ? GetDlgItem(parent, static_cast<int>(item->CtlID)) : nullptr;
    }
    case WM_DELETEITEM: {
        auto* item = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        if (!item) return nullptr;
        // A deleted item may carry no handle; the control id in wParam is the fallback.
        return item->hwndItem ? item->hwndItem : GetDlgItem(parent, static_cast<int>(wParam));
    }
    case WM_COMPAREITEM: {
        auto* item = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        return item ? item->hwndItem : nullptr;
    }
    default:
        // Each WM_CTLCOLOR* message in this range carries the child's handle in lParam.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return reinterpret_cast<HWND>(lParam);
        return nullptr;
    }
}

}  // namespace

// Saves the outer pending object, so a creation nested inside another restores it when this scope
// ends. Only the instance that installed the hook has m_hook set, and so only it removes the hook.
FwCreationHook::FwCreationHook(CWnd* window) : m_previousPending(t_pendingCreation), m_hook(nullptr) {
    t_pendingCreation = window;
    if (!t_creationHook) {
        m_hook = SetWindowsHookExW(WH_CBT, CreationHookProc, nullptr, GetCurrentThreadId());
        t_creationHook = m_hook;
    }
}

FwCreationHook::~FwCreationHook() {
    t_pendingCreation = m_previousPending;
    if (m_hook) {
        UnhookWindowsHookEx(m_hook);
        t_creationHook = nullptr;
    }
}

CWnd::CWnd() = default;

// A window this object created is destroyed; its WM_NCDESTROY normally unbinds it. An attached or
// subclassed window is left alive and only unbound.
CWnd::~CWnd() {
    if (!m_hWnd) return;
    if (m_createdHere) {
        ::DestroyWindow(m_hWnd);
        if (m_hWnd) Detach();   // destruction failed (another thread's window): just unbind
    } else {
        Detach();
    }
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window) return nullptr;
    // Null for any window never bound, since the property is the only link from handle to object.
    return static_cast<CWnd*>(::GetPropW(window, kObjectProperty));
}

// The property is set before the procedure is replaced, so FwWindowProc finds the object on the
// first message. If SetPropW fails, nothing has been changed. The replaced procedure is also
// stored as a property for pass-through after unbinding.
bool CWnd::BindAndSubclass(HWND window) {
    if (!window || m_hWnd) return false;
    if (!::SetPropW(window, kObjectProperty, this)) return false;
    m_hWnd = window;
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::FwWindowProc)));
    m_previousProc = previous;
    ::SetPropW(window, kPreviousProcProperty, reinterpret_cast<HANDLE>(previous));
    return true;
}

static HINSTANCE ModuleOfClass(LPCWSTR className) {
    // Classes registered by a library belong to that library's module.
    if (IS_INTRESOURCE(className)) return FwGetInstanceHandle();
    // An atom name skips the search; a named class goes to the first module in FwModuleSearchOrder
    // that has it registered, else to the application instance.
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    for (HINSTANCE module : FwModuleSearchOrder()) {
        if (GetClassInfoExW(module, className, &info)) return module;
    }
    return FwGetInstanceHandle();
}

bool CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    HWND parent, UINT id, void* createParam) {
    // An object binds only one window, so a bound object refuses a second creation.
    if (m_hWnd || !className) return false;
    HWND window;
    {
        // The scope limits the pending object and hook to this one CreateWindowExW; they are
        // restored before any later creation.
        FwCreationHook hook(this);
        window = CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ModuleOfClass(className),
                                 createParam);
    }
    if (!window) return false;
    // When the hook has bound the window, m_hWnd already equals it. Otherwise the window is bound
    // by subclassing, and if that fails it is destroyed rather than left without an object.
    if (m_hWnd != window && !m_hWnd && !BindAndSubclass(window)) {
        ::DestroyWindow(window);
        return false;
    }
    // Makes the destructor destroy the window as well.
    m_createdHere = true;
    return true;
}

bool CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* createParam) {
    return CreateEx(exStyle, className, windowName, style, rect, parent ? parent->m_hWnd : nullptr, id,
                    createParam);
}

bool CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, className, windowName, style, rect, parent, id, nullptr);
}

bool CWnd::SubclassWindow(HWND window) {
    // Refuses a window already bound to some object, and an object already bound to a window.
    if (!window || !::IsWindow(window) || m_hWnd || FromHandle(window)) return false;
    return BindAndSubclass(window);
}

bool CWnd::SubclassDlgItem(UINT id, HWND parent) {
    if (!parent) return false;
    return SubclassWindow(::GetDlgItem(parent, static_cast<int>(id)));
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent) { return parent && SubclassDlgItem(id, parent->m_hWnd); }

// Leaves the window alive and returns its handle. When the procedure is not restored, the stored
// previous procedure stays so FwWindowProc can still forward.
HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    if (!window) return nullptr;
    if (m_previousProc) {
        // Only restore when nobody subclassed after us; otherwise our procedure stays in
        // their chain and passes everything on through the stored previous procedure.
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CWnd::FwWindowProc)) {
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
            ::RemovePropW(window, kPreviousProcProperty);
        }
    }
    ::RemovePropW(window, kObjectProperty);
    m_hWnd = nullptr;
    m_previousProc = nullptr;
    // Reset so the destructor never destroys a window this object no longer holds.
    m_createdHere = false;
    return window;
}

// Binds without replacing the procedure: FromHandle finds the object, but messages do not go to
// it, and m_previousProc stays null.
bool CWnd::Attach(HWND window) {
    if (!window || !::IsWindow(window) || m_hWnd || FromHandle(window)) return false;
    if (!::SetPropW(window, kObjectProperty, this)) return false;
    m_hWnd = window;
    return true;
}

// For an attached window m_previousProc is null, so only the object property is removed.
HWND CWnd::Detach() { return UnsubclassWindow(); }

bool CWnd::DestroyWindow() {
    HWND window = m_hWnd;
    if (!window) return false;
    // Recorded before destruction, because the WM_NCDESTROY path clears m_previousProc for routed
    // windows.
    bool routed = m_previousProc != nullptr;
    bool ok = ::DestroyWindow(window) != FALSE;
    // A window that was only attached never tells us about its end.
    if (ok && !routed && m_hWnd == window) {
        m_hWnd = nullptr;
        m_createdHere = false;
    }
    return ok;
}

LRESULT CALLBACK CWnd::FwWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = FromHandle(window);
    // A stale property, an object now bound elsewhere or an attached-only object all count as
    // unbound.
    if (!object || object->m_hWnd != window || !object->m_previousProc) {
        // Unbound but still in someone's chain: pass through.
        auto previous = reinterpret_cast<WNDPROC>(::GetPropW(window, kPreviousProcProperty));
        // FwWindowProc as its own stored predecessor is skipped, so forwarding can never call
        // itself endlessly.
        if (previous && previous != &CWnd::FwWindowProc) return CallWindowProcW(previous, window, message, wParam, lParam);
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return object->DispatchFromProc(message, wParam, lParam);
}

LRESULT CWnd::DispatchFromProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = m_hWnd;
    MSG current{};
    current.hwnd = window;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    // Saved and restored so nested messages work: a handler that sends another message to the
    // window sets its own entry, and the outer one is back after it returns.
    const MSG* outer = t_currentMessage;
    t_currentMessage = &current;

    LRESULT result = WindowProc(message, wParam, lParam);

    if (message == WM_NCDESTROY) {
        // The window is gone: unbind, then let the object clean up (it may delete itself,
        // so nothing touches it afterwards).
        FwForgetToolWindow(window);
        // The check skips unbinding when a handler has already detached the window.
        if (m_hWnd == window) UnsubclassWindow();
        ::RemovePropW(window, kPreviousProcProperty);
        // Restored before PostNcDestroy, as the object may delete itself there.
        t_currentMessage = outer;
        PostNcDestroy();
        return result;
    }
    t_currentMessage = outer;
    return result;
}

// Handles nothing by default; false sends the message on to the default path.
bool CWnd::ProcessWindowMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

bool CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    HWND child = NotifyingChild(m_hWnd, message, wParam, lParam);
    // Only this window's own children; a notification from elsewhere (a property sheet
    // talking to its page, a control's owner) is not a child's to handle.
    if (!child || child == m_hWnd || ::GetParent(child) != m_hWnd) return false;
    CWnd* object = FromHandle(child);
    // A child bound to this same object is not asked again.
    if (!object || object == this) return false;
    return object->OnChildNotify(message, wParam, lParam, result);
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT local = 0;
    // FW_REFLECTED marks the message, so the child's handler tells a reflected notification apart
    // from its own. result is written only when handled.
    bool handled = ProcessWindowMessage(FW_REFLECTED(message), wParam, lParam, local);
    if (handled && result) *result = local;
    return handled;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Reflection comes first, so a child's handler takes precedence over the parent's
    // ProcessWindowMessage.
    if (ReflectToChild(message, wParam, lParam, &result)) return result;
    if (ProcessWindowMessage(message, wParam, lParam, result)) return result;

    switch (message) {
    case WM_COMMAND:
        // Menu and accelerator commands nobody here handled go to the focused object.
        if (lParam == 0 && FwRouteCommand(LOWORD(wParam), m_hWnd)) return 0;
        break;
    case WM_INITMENUPOPUP:
        // A nonzero HIWORD means the window menu, which is not updated.
        if (!HIWORD(lParam)) FwUpdateMenuItems(this, reinterpret_cast<HMENU>(wParam));
        break;
    case WM_SETCURSOR:
        if (FwIsWaitCursorShown()) {
            ::SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            // Returning TRUE keeps the default handling from setting the class cursor afterwards.
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return 0;
    // Calls the replaced procedure, so the window class's own behaviour survives subclassing; an
    // attached window goes to the system default.
    if (m_previousProc) return CallWindowProcW(m_previousProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    const MSG* current = t_currentMessage;
    // Replays only the message this window is handling now; outside a handler, or when the
    // innermost message belongs to another window, it does nothing and returns 0.
    if (!current || current->hwnd != m_hWnd) return 0;
    return DefWindowProc(current->message, current->wParam, current->lParam);
}

bool CWnd::PreTranslateMessage(MSG*) { return false; }

void CWnd::PostNcDestroy() {}

void CWnd::EnableToolTips(bool enable) { m_toolTipsEnabled = enable; }

// -1 means no tool, so enabling tooltips without overriding this shows nothing.
INT_PTR CWnd::OnToolHitTest(POINT, TOOLINFOW*) const { return -1; }

// ---- named-message wrappers ----
DWORD CWnd::GetStyle() const { return m_hWnd ? static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE)) : 0; }
DWORD CWnd::GetExStyle() const { return m_hWnd ? static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE)) : 0; }

static bool ModifyLong(HWND window, int index, DWORD remove, DWORD add, UINT swpFlags) {
    if (!window) return false;
    DWORD old = static_cast<DWORD>(GetWindowLongW(window, index));
    DWORD updated = (old & ~remove) | add;
    // No change means no write and no SetWindowPos. E.g. old 0x30, remove 0x10, add 0 gives 0x20,
    // which is written.
    if (old == updated) return false;
    SetWindowLongW(window, index, static_cast<LONG>(updated));
    // swpFlags such as SWP_FRAMECHANGED let frame-related style changes take effect; 0 skips the
    // call.
    if (swpFlags)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return true;
}

bool CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) { return ModifyLong(m_hWnd, GWL_STYLE, remove, add, swpFlags); }
bool CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}
int CWnd::GetDlgCtrlID() const { return m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0; }
HWND CWnd::GetDlgItem(int id) const { return m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr; }
HWND CWnd::GetParent() const { return m_hWnd ? ::GetParent(m_hWnd) : nullptr; }
CWnd* CWnd::GetParentWnd() const { return FromHandle(GetParent()); }
HWND CWnd::SetParent(HWND newParent) { return m_hWnd ? ::SetParent(m_hWnd, newParent) : nullptr; }
HWND CWnd::GetOwner() const { return m_hWnd ? ::GetWindow(m_hWnd, GW_OWNER) : nullptr; }
HWND CWnd::GetTopLevelParent() const { return m_hWnd ? GetAncestor(m_hWnd, GA_ROOT) : nullptr; }
bool CWnd::IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
bool CWnd::IsWindowVisible() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }
bool CWnd::IsWindowEnabled() const { return m_hWnd && ::IsWindowEnabled(m_hWnd); }
bool CWnd::EnableWindow(bool enable) { return m_hWnd && ::EnableWindow(m_hWnd, enable) != FALSE; }
bool CWnd::ShowWindow(int command) { return m_hWnd && ::ShowWindow(m_hWnd, command) != FALSE; }
bool CWnd::MoveWindow(int x, int y, int width, int height, bool repaint) {
    return m_hWnd && ::MoveWindow(m_hWnd, x, y, width, height, repaint) != FALSE;
}
bool CWnd::MoveWindow(const RECT& r, bool repaint) { return MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, repaint); }
bool CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return m_hWnd && ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags) != FALSE;
}
void CWnd::GetWindowRect(RECT* rect) const {
    if (!rect) return;
    // Failure leaves an empty rectangle instead of unset memory.
    if (!m_hWnd || !::GetWindowRect(m_hWnd, rect)) SetRectEmpty(rect);
}
void CWnd::GetClientRect(RECT* rect) const {
    if (!rect) return;
    if (!m_hWnd || !::GetClientRect(m_hWnd, rect)) SetRectEmpty(rect);
}
void CWnd::ClientToScreen(POINT* point) const {
    if (m_hWnd && point) ::ClientToScreen(m_hWnd, point);
}
void CWnd::ClientToScreen(RECT* rect) const {
    // A RECT is mapped as its two corner points.
    if (m_hWnd && rect) MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}
void CWnd::ScreenToClient(POINT* point) const {
    if (m_hWnd && point) ::ScreenToClient(m_hWnd, point);
}
void CWnd::ScreenToClient(RECT* rect) const {
    if (m_hWnd && rect) MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}
void CWnd::SetWindowText(LPCWSTR text) {
    // Null text is sent as an empty string.
    if (m_hWnd) ::SetWindowTextW(m_hWnd, text ? text : L"");
}
int CWnd::GetWindowTextLength() const { return m_hWnd ? ::GetWindowTextLengthW(m_hWnd) : 0; }
void CWnd::GetWindowText(CString& text) const {
    text.Empty();
    if (!m_hWnd) return;
    int length = ::GetWindowTextLengthW(m_hWnd);
    if (length <= 0) return;
    // length + 1 leaves room for the terminator; the copied count is used because the text can
    // shrink between the two calls.
    int copied = ::GetWindowTextW(m_hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer(copied > 0 ? copied : 0);
}
CString CWnd::GetWindowText() const {
    CString text;
    GetWindowText(text);
    return text;
}
void CWnd::SetFont(HFONT font, bool redraw) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
// An unbound object gets 0 from SendMessage, so the result is a null font.
HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
void CWnd::Invalidate(bool erase) {
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, erase);
}
void CWnd::InvalidateRect(const RECT* rect, bool erase) {
    if (m_hWnd) ::InvalidateRect(m_hWnd, rect, erase);
}
bool CWnd::UpdateWindow() { return m_hWnd && ::UpdateWindow(m_hWnd) != FALSE; }
bool CWnd::RedrawWindow(const RECT* rect, HRGN region, UINT flags) {
    return m_hWnd && ::RedrawWindow(m_hWnd, rect, region, flags) != FALSE;
}
HWND CWnd::SetFocus() { return m_hWnd ? ::SetFocus(m_hWnd) : nullptr; }
HWND CWnd::SetCapture() { return m_hWnd ? ::SetCapture(m_hWnd) : nullptr; }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return m_hWnd ? ::SendMessageW(m_hWnd, message, wParam, lParam) : 0;
}
bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return m_hWnd && ::PostMessageW(m_hWnd, message, wParam, lParam) != FALSE;
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT milliseconds) { return m_hWnd ? ::SetTimer(m_hWnd, id, milliseconds, nullptr) : 0; }
bool CWnd::KillTimer(UINT_PTR id) { return m_hWnd && ::KillTimer(m_hWnd, id) != FALSE; }
HDC CWnd::GetDC() { return m_hWnd ? ::GetDC(m_hWnd) : nullptr; }
int CWnd::ReleaseDC(HDC dc) { return m_hWnd && dc ? ::ReleaseDC(m_hWnd, dc) : 0; }
bool CWnd::SetDlgItemText(int id, LPCWSTR text) {
    return m_hWnd && ::SetDlgItemTextW(m_hWnd, id, text ? text : L"") != FALSE;
}
CString CWnd::GetDlgItemText(int id) const {
    CString text;
    HWND control = GetDlgItem(id);
    if (!control) return text;
    int length = ::GetWindowTextLengthW(control);
    if (length > 0) {
        int copied = ::GetWindowTextW(control, text.GetBuffer(length + 1), length + 1);
        text.ReleaseBuffer(copied > 0 ? copied : 0);
    }
    return text;
}
// An unbound object passes a null owner.
int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) { return ::MessageBoxW(m_hWnd, text, caption, type); }
bool CWnd::SetProp(LPCWSTR name, HANDLE data) { return m_hWnd && ::SetPropW(m_hWnd, name, data) != FALSE; }
HANDLE CWnd::GetProp(LPCWSTR name) const { return m_hWnd ? ::GetPropW(m_hWnd, name) : nullptr; }
HANDLE CWnd::RemoveProp(LPCWSTR name) { return m_hWnd ? ::RemovePropW(m_hWnd, name) : nullptr; }
void CWnd::BeginWaitCursor() { FwBeginWaitCursor(); }
void CWnd::EndWaitCursor() { FwEndWaitCursor(); }

// ---- loops ----
bool FwPreTranslateMessage(MSG* message) {
    if (!message) return false;
    // Tooltips see every message, whether or not a PreTranslateMessage handles it.
    FwRelayToolTipMessage(message);
    for (HWND window = message->hwnd; window;) {
        CWnd* object = CWnd::FromHandle(window);
        if (object && object->PreTranslateMessage(message)) return true;
        // IsWindow is checked because a PreTranslateMessage may destroy the window; the walk stops
        // at the first non-child.
        if (!::IsWindow(window) || !IsChildWindow(window)) break;
        window = ::GetParent(window);
    }
    return false;
}

// Returns true once done is set, false on a GetMessageW error or WM_QUIT.
bool FwRunModalLoop(const volatile bool& done) {
    while (!done) {
        MSG message;
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) return false;
        if (got == 0) {
            // WM_QUIT is posted again so the outer loop ends too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (!FwPreTranslateMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

void FwPumpMessages() {
    MSG message;
    // Handles only what is already queued and never waits.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!FwPreTranslateMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Allocated with malloc because FwRelayToolTipMessage takes the hit-test text and releases it with
// free. A null text becomes empty; allocation failure returns null.
wchar_t* FwAllocToolText(const wchar_t* text) {
    if (!text) text = L"";
    size_t length = wcslen(text);
    auto* copy = static_cast<wchar_t*>(malloc((length + 1) * sizeof(wchar_t)));
    if (copy) memcpy(copy, text, (length + 1) * sizeof(wchar_t));
    return copy;
}
