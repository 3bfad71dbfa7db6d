/*
 * Routes commands and command-UI update requests as map messages: first to an optional target
 * object, then from the focus window's object up through its parents until one handles it, a stop
 * window is reached, or a top-level window has been tried. A CCmdUI carries one command id plus
 * the menu or control that a handler's Enable call changes. FwUpdateMenuItems builds one for each
 * plain command item of a popup and routes it from the owner.
 */
#include "framework/CmdUI.h"

#include "framework/Wnd.h"

namespace {

bool IsChild(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0; }

// Offers one map message to the focus window's object and its ancestors' objects.
bool RouteFromFocus(UINT message, WPARAM wParam, LPARAM lParam, HWND stopAt) {
    // The stop window itself is never offered the message, and the climb ends after the first
    // window without WS_CHILD, so at most one top-level window is asked.
    for (HWND window = GetFocus(); window && window != stopAt;) {
        if (CWnd* object = CWnd::FromHandle(window)) {
            LRESULT result = 0;
            if (object->ProcessWindowMessage(message, wParam, lParam, result)) return true;
        }
        if (!IsChild(window)) break;
        window = GetParent(window);
    }
    return false;
}

}  // namespace

void CCmdUI::Enable(BOOL on) {
    m_enabled = on != FALSE;
    // Records that a handler answered, whether it enabled or disabled the command.
    m_handled = true;
    if (m_menu) EnableMenuItem(m_menu, m_nID, MF_BYCOMMAND | (m_enabled ? MF_ENABLED : MF_GRAYED));
    if (m_control && IsWindow(m_control)) EnableWindow(m_control, m_enabled);
}

bool FwRouteCommand(UINT id, HWND stopAt) { return RouteFromFocus(WM_COMMAND, MAKEWPARAM(id, 0), 0, stopAt); }

bool FwRouteCommandUpdate(CCmdUI* commandUI, HWND stopAt) {
    if (!commandUI) return false;
    return RouteFromFocus(FWM_UPDATECOMMANDUI, commandUI->m_nID, reinterpret_cast<LPARAM>(commandUI), stopAt);
}

bool FwUpdateCommand(CWnd* target, CCmdUI* commandUI) {
    if (!commandUI) return false;
    if (target) {
        LRESULT result = 0;
        if (target->ProcessWindowMessage(FWM_UPDATECOMMANDUI, commandUI->m_nID, reinterpret_cast<LPARAM>(commandUI),
                                         result))
            return true;
    }
    // The target's own window is the stop point, so it is not asked a second time when it lies in
    // the focus chain.
    return FwRouteCommandUpdate(commandUI, target ? target->m_hWnd : nullptr);
}

void FwUpdateMenuItems(CWnd* owner, HMENU popup) {
    if (!popup) return;
    int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        if (!GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info)) continue;
        // Submenus, separators and items with id 0 get no update request.
        if (info.hSubMenu || (info.fType & MFT_SEPARATOR) || info.wID == 0) continue;
        CCmdUI commandUI(info.wID);
        commandUI.m_menu = popup;
        FwUpdateCommand(owner, &commandUI);
    }
}
