// Command update requests and routing of commands to the focused window object.
#pragma once

#include "framework/Export.h"

#include <windows.h>

// Standard edit command ids.
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125

class CWnd;

// One update request: a handler calls Enable to enable or disable command m_nID.
// The base class records the answer; with m_menu or m_control set it also applies it to
// the menu item (by command id) or the control window.
class FW_API CCmdUI {
public:
    explicit CCmdUI(UINT id = 0) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    UINT m_nID;
    HMENU m_menu = nullptr;
    HWND m_control = nullptr;

    UINT GetID() const { return m_nID; }
    virtual void Enable(BOOL on = TRUE);
    bool IsEnabled() const { return m_enabled; }
    // True once a handler answered.
    bool WasHandled() const { return m_handled; }

private:
    bool m_enabled = true;
    bool m_handled = false;
};

// Offers command `id` (as a menu command) to the window object with the keyboard focus and
// then to its ancestors' objects, up to and excluding `stopAt` (null: up to the top-level
// window). True when one of them handled it.
FW_API bool FwRouteCommand(UINT id, HWND stopAt = nullptr);
// The same for an update request (FW_ON_UPDATE_COMMAND_UI entries). True when answered.
FW_API bool FwRouteCommandUpdate(CCmdUI* commandUI, HWND stopAt = nullptr);
// Sends the update request to `target`'s own map first, then routes it to the focus.
FW_API bool FwUpdateCommand(CWnd* target, CCmdUI* commandUI);
// Runs update requests for every command item of a popup menu owned by `owner`
// (done for unhandled WM_INITMENUPOPUP); items nobody answers keep their state.
FW_API void FwUpdateMenuItems(CWnd* owner, HMENU popup);
