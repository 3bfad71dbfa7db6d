// Message maps: a class lists the messages it handles, each with a typed handler.
//
//   class CMyList : public CListBox {
//   public:
//       FW_BEGIN_MESSAGE_MAP(CListBox)
//           FW_ON_WM_LBUTTONDOWN(OnLButtonDown)          // void OnLButtonDown(UINT keys, POINT pt)
//           FW_ON_REFLECT_COMMAND(LBN_SELCHANGE, OnSel)  // the list's own notification, reflected
//       FW_END_MESSAGE_MAP()
//   };
//
// The map expands to an override of CWnd::ProcessWindowMessage. Entries are tried in order;
// the first that matches handles the message and the map returns true. Messages that no
// entry matches go to the base class's map (the argument of FW_BEGIN_MESSAGE_MAP) and
// finally to default processing. Inside a handler, Default() runs default processing of
// the current message. Handlers are ordinary (optionally virtual) member functions.
#pragma once

#include <windows.h>

// Child notifications that a parent reflects to the child's own object arrive in the
// child's map as FW_REFLECTED(original message) with the original parameters.
#define FW_REFLECT_BASE 0xB000u
#define FW_REFLECTED(message) (FW_REFLECT_BASE + (message))
// Update request of a command (wParam = command id, lParam = CCmdUI*); never posted,
// only passed to maps by the command routing.
#define FWM_UPDATECOMMANDUI 0xAFFFu

#define FW_BEGIN_MESSAGE_MAP(BaseClass)                                                         \
    bool ProcessWindowMessage(UINT fwMessage, WPARAM wParam, LPARAM lParam, LRESULT& fwResult) \
        override {                                                                              \
        typedef BaseClass FwBaseClass;                                                          \
        (void)fwResult;

#define FW_END_MESSAGE_MAP()                                                    \
    return FwBaseClass::ProcessWindowMessage(fwMessage, wParam, lParam, fwResult); \
    }

#define FW_POINT_FROM_LPARAM(lp) POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}

// ---- any message ----
// LRESULT f(WPARAM, LPARAM)
#define FW_ON_MESSAGE(message, f)                        \
    if (fwMessage == static_cast<UINT>(message)) {       \
        fwResult = f(wParam, lParam);                    \
        return true;                                     \
    }
// LRESULT f(UINT message, WPARAM, LPARAM) for first..last inclusive
#define FW_ON_MESSAGE_RANGE(first, last, f)                                                  \
    if (fwMessage >= static_cast<UINT>(first) && fwMessage <= static_cast<UINT>(last)) {   \
        fwResult = f(fwMessage, wParam, lParam);                                             \
        return true;                                                                         \
    }

// ---- typed window messages ----
#define FW_ON_WM_CREATE(f)  /* int f(CREATESTRUCTW*) : 0 continue, -1 fail */ \
    if (fwMessage == WM_CREATE) { fwResult = f(reinterpret_cast<CREATESTRUCTW*>(lParam)); return true; }
#define FW_ON_WM_DESTROY(f) /* void f() */ \
    if (fwMessage == WM_DESTROY) { f(); fwResult = 0; return true; }
#define FW_ON_WM_CLOSE(f) /* void f() */ \
    if (fwMessage == WM_CLOSE) { f(); fwResult = 0; return true; }
#define FW_ON_WM_PAINT(f) /* void f(HDC dcOrNull): wParam may carry a DC to paint into */ \
    if (fwMessage == WM_PAINT) { f(reinterpret_cast<HDC>(wParam)); fwResult = 0; return true; }
#define FW_ON_WM_ERASEBKGND(f) /* BOOL f(HDC) */ \
    if (fwMessage == WM_ERASEBKGND) { fwResult = f(reinterpret_cast<HDC>(wParam)); return true; }
#define FW_ON_WM_SIZE(f) /* void f(UINT type, int cx, int cy) */ \
    if (fwMessage == WM_SIZE) { f(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); fwResult = 0; return true; }
#define FW_ON_WM_SHOWWINDOW(f) /* void f(BOOL show, UINT status) */ \
    if (fwMessage == WM_SHOWWINDOW) { f(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); fwResult = 0; return true; }
#define FW_ON_WM_ACTIVATE(f) /* void f(UINT state, HWND other, BOOL minimized) */ \
    if (fwMessage == WM_ACTIVATE) { f(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam) != 0); fwResult = 0; return true; }
#define FW_ON_WM_SETFOCUS(f) /* void f(HWND lostFocus) */ \
    if (fwMessage == WM_SETFOCUS) { f(reinterpret_cast<HWND>(wParam)); fwResult = 0; return true; }
#define FW_ON_WM_KILLFOCUS(f) /* void f(HWND gainsFocus) */ \
    if (fwMessage == WM_KILLFOCUS) { f(reinterpret_cast<HWND>(wParam)); fwResult = 0; return true; }
#define FW_FW_KEY_ENTRY(msg, f) \
    if (fwMessage == msg) { f(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); fwResult = 0; return true; }
#define FW_ON_WM_KEYDOWN(f) FW_FW_KEY_ENTRY(WM_KEYDOWN, f) /* void f(UINT key, UINT repeat, UINT flags) */
#define FW_ON_WM_KEYUP(f) FW_FW_KEY_ENTRY(WM_KEYUP, f)
#define FW_ON_WM_CHAR(f) FW_FW_KEY_ENTRY(WM_CHAR, f)
#define FW_ON_WM_SYSKEYDOWN(f) FW_FW_KEY_ENTRY(WM_SYSKEYDOWN, f)
#define FW_ON_WM_GETDLGCODE(f) /* UINT f(MSG* messageOrNull) */ \
    if (fwMessage == WM_GETDLGCODE) { fwResult = f(reinterpret_cast<MSG*>(lParam)); return true; }
#define FW_FW_MOUSE_ENTRY(msg, f) \
    if (fwMessage == msg) { f(static_cast<UINT>(wParam), FW_POINT_FROM_LPARAM(lParam)); fwResult = 0; return true; }
#define FW_ON_WM_MOUSEMOVE(f) FW_FW_MOUSE_ENTRY(WM_MOUSEMOVE, f) /* void f(UINT keys, POINT client) */
#define FW_ON_WM_LBUTTONDOWN(f) FW_FW_MOUSE_ENTRY(WM_LBUTTONDOWN, f)
#define FW_ON_WM_LBUTTONUP(f) FW_FW_MOUSE_ENTRY(WM_LBUTTONUP, f)
#define FW_ON_WM_LBUTTONDBLCLK(f) FW_FW_MOUSE_ENTRY(WM_LBUTTONDBLCLK, f)
#define FW_ON_WM_RBUTTONDOWN(f) FW_FW_MOUSE_ENTRY(WM_RBUTTONDOWN, f)
#define FW_ON_WM_RBUTTONUP(f) FW_FW_MOUSE_ENTRY(WM_RBUTTONUP, f)
#define FW_ON_WM_MOUSEWHEEL(f) /* BOOL f(UINT keys, short delta, POINT screen) */ \
    if (fwMessage == WM_MOUSEWHEEL) { fwResult = f(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), FW_POINT_FROM_LPARAM(lParam)); return true; }
#define FW_ON_WM_SETCURSOR(f) /* BOOL f(HWND, UINT hitTest, UINT mouseMessage) */ \
    if (fwMessage == WM_SETCURSOR) { fwResult = f(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam)); return true; }
#define FW_ON_WM_NCHITTEST(f) /* LRESULT f(POINT screen) */ \
    if (fwMessage == WM_NCHITTEST) { fwResult = f(FW_POINT_FROM_LPARAM(lParam)); return true; }
#define FW_ON_WM_CONTEXTMENU(f) /* void f(HWND, POINT screen) */ \
    if (fwMessage == WM_CONTEXTMENU) { f(reinterpret_cast<HWND>(wParam), FW_POINT_FROM_LPARAM(lParam)); fwResult = 0; return true; }
#define FW_ON_WM_HSCROLL(f) /* void f(UINT code, UINT position, HWND scrollBarOrNull) */ \
    if (fwMessage == WM_HSCROLL) { f(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); fwResult = 0; return true; }
#define FW_ON_WM_VSCROLL(f) \
    if (fwMessage == WM_VSCROLL) { f(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); fwResult = 0; return true; }
#define FW_ON_WM_TIMER(f) /* void f(UINT_PTR id) */ \
    if (fwMessage == WM_TIMER) { f(static_cast<UINT_PTR>(wParam)); fwResult = 0; return true; }
#define FW_ON_WM_CAPTURECHANGED(f) /* void f(HWND newCapture) */ \
    if (fwMessage == WM_CAPTURECHANGED) { f(reinterpret_cast<HWND>(lParam)); fwResult = 0; return true; }
#define FW_ON_WM_CANCELMODE(f) /* void f() */ \
    if (fwMessage == WM_CANCELMODE) { f(); fwResult = 0; return true; }
#define FW_ON_WM_CTLCOLOR(f) /* HBRUSH f(HDC, HWND control, UINT ctlType CTLCOLOR_*) for every WM_CTLCOLOR* */ \
    if (fwMessage >= WM_CTLCOLORMSGBOX && fwMessage <= WM_CTLCOLORSTATIC) {                                  \
        fwResult = reinterpret_cast<LRESULT>(f(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), \
                                               fwMessage - WM_CTLCOLORMSGBOX));                               \
        return true;                                                                                           \
    }
#define FW_ON_WM_DRAWITEM(f) /* void f(int controlId, DRAWITEMSTRUCT*) */ \
    if (fwMessage == WM_DRAWITEM) { f(static_cast<int>(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); fwResult = TRUE; return true; }
#define FW_ON_WM_MEASUREITEM(f) /* void f(int controlId, MEASUREITEMSTRUCT*) */ \
    if (fwMessage == WM_MEASUREITEM) { f(static_cast<int>(wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); fwResult = TRUE; return true; }

// ---- commands and notifications sent to the parent ----
// void f(): a menu item, accelerator or button click with this id.
#define FW_ON_COMMAND(id, f)                                                                       \
    if (fwMessage == WM_COMMAND && LOWORD(wParam) == static_cast<WORD>(id) &&                     \
        (lParam == 0 || HIWORD(wParam) == BN_CLICKED)) {                                          \
        f();                                                                                       \
        fwResult = 0;                                                                              \
        return true;                                                                               \
    }
// void f(UINT id) for ids first..last inclusive.
#define FW_ON_COMMAND_RANGE(first, last, f)                                                       \
    if (fwMessage == WM_COMMAND && LOWORD(wParam) >= (first) && LOWORD(wParam) <= (last) &&       \
        (lParam == 0 || HIWORD(wParam) == BN_CLICKED)) {                                          \
        f(LOWORD(wParam));                                                                         \
        fwResult = 0;                                                                              \
        return true;                                                                               \
    }
// void f(): a control's notification code from control `id`.
#define FW_ON_CONTROL(code, id, f)                                                                 \
    if (fwMessage == WM_COMMAND && lParam != 0 && HIWORD(wParam) == static_cast<WORD>(code) &&    \
        LOWORD(wParam) == static_cast<WORD>(id)) {                                                \
        f();                                                                                       \
        fwResult = 0;                                                                              \
        return true;                                                                               \
    }
#define FW_ON_BN_CLICKED(id, f) FW_ON_CONTROL(BN_CLICKED, id, f)
#define FW_ON_EN_CHANGE(id, f) FW_ON_CONTROL(EN_CHANGE, id, f)
#define FW_ON_EN_SETFOCUS(id, f) FW_ON_CONTROL(EN_SETFOCUS, id, f)
#define FW_ON_EN_KILLFOCUS(id, f) FW_ON_CONTROL(EN_KILLFOCUS, id, f)
#define FW_ON_LBN_SELCHANGE(id, f) FW_ON_CONTROL(LBN_SELCHANGE, id, f)
#define FW_ON_LBN_DBLCLK(id, f) FW_ON_CONTROL(LBN_DBLCLK, id, f)
// void f(NMHDR*, LRESULT* result): WM_NOTIFY with this code from control `id`.
#define FW_ON_NOTIFY(code, id, f)                                                                 \
    if (fwMessage == WM_NOTIFY &&                                                                  \
        reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(code) &&                      \
        reinterpret_cast<NMHDR*>(lParam)->idFrom == static_cast<UINT_PTR>(id)) {                  \
        fwResult = 0;                                                                              \
        f(reinterpret_cast<NMHDR*>(lParam), &fwResult);                                           \
        return true;                                                                               \
    }
// void f(CCmdUI*): update request for command `id` (enable or disable it).
#define FW_ON_UPDATE_COMMAND_UI(id, f)                                                            \
    if (fwMessage == FWM_UPDATECOMMANDUI && wParam == static_cast<WPARAM>(id)) {                 \
        f(reinterpret_cast<CCmdUI*>(lParam));                                                     \
        fwResult = 0;                                                                              \
        return true;                                                                               \
    }

// ---- reflected notifications, handled in the child control's own map ----
// void f(): the control's WM_COMMAND notification `code` (e.g. LBN_SELCHANGE).
#define FW_ON_REFLECT_COMMAND(code, f)                                                            \
    if (fwMessage == FW_REFLECTED(WM_COMMAND) && HIWORD(wParam) == static_cast<WORD>(code)) {     \
        f();                                                                                       \
        fwResult = 0;                                                                              \
        return true;                                                                               \
    }
// void f(NMHDR*, LRESULT* result)
#define FW_ON_REFLECT_NOTIFY(code, f)                                                              \
    if (fwMessage == FW_REFLECTED(WM_NOTIFY) &&                                                    \
        reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(code)) {                      \
        fwResult = 0;                                                                              \
        f(reinterpret_cast<NMHDR*>(lParam), &fwResult);                                           \
        return true;                                                                               \
    }
#define FW_ON_REFLECT_DRAWITEM(f) /* void f(DRAWITEMSTRUCT*) */ \
    if (fwMessage == FW_REFLECTED(WM_DRAWITEM)) { f(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); fwResult = TRUE; return true; }
#define FW_ON_REFLECT_MEASUREITEM(f) /* void f(MEASUREITEMSTRUCT*) */ \
    if (fwMessage == FW_REFLECTED(WM_MEASUREITEM)) { f(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); fwResult = TRUE; return true; }
#define FW_ON_REFLECT_DELETEITEM(f) /* void f(DELETEITEMSTRUCT*) */ \
    if (fwMessage == FW_REFLECTED(WM_DELETEITEM)) { f(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)); fwResult = TRUE; return true; }
#define FW_ON_REFLECT_COMPAREITEM(f) /* int f(COMPAREITEMSTRUCT*) */ \
    if (fwMessage == FW_REFLECTED(WM_COMPAREITEM)) { fwResult = f(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)); return true; }
// HBRUSH f(HDC, UINT ctlType): a null brush leaves the request to the parent.
#define FW_ON_REFLECT_CTLCOLOR(f)                                                                  \
    if (fwMessage >= FW_REFLECTED(WM_CTLCOLORMSGBOX) && fwMessage <= FW_REFLECTED(WM_CTLCOLORSTATIC)) { \
        HBRUSH fwBrush = f(reinterpret_cast<HDC>(wParam), fwMessage - FW_REFLECTED(WM_CTLCOLORMSGBOX)); \
        if (fwBrush) {                                                                             \
            fwResult = reinterpret_cast<LRESULT>(fwBrush);                                         \
            return true;                                                                           \
        }                                                                                          \
    }
