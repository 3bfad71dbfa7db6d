// Tooltips driven by tool hit tests: the pre-translate chain asks the window that enabled
// tooltips which tool lies under the mouse and keeps the thread's tooltip control showing it.
#include "framework/Controls.h"

#include "Internal.h"

#include <cstdlib>
#include <string>

namespace {

// Record of the one tool the thread's tooltip control currently holds. hasTool says whether
// toolWindow, toolId and text describe a registered tool; before a different tool is added, the
// current one is removed.
struct ThreadToolTipState {
    CToolTipCtrl* control = nullptr;   // lives until the thread ends
    bool hasTool = false;
    HWND toolWindow = nullptr;
    UINT_PTR toolId = 0;
    std::wstring text;
};

// thread_local because a tooltip control and the windows it describes belong to one thread, so
// each UI thread keeps its own control and current tool.
thread_local ThreadToolTipState t_toolTips;

// Only these mouse messages are relayed and hit-tested; any other message leaves the current tool
// as it is.
bool IsRelayedMouseMessage(UINT message) {
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}

// The nearest window object, from `window` up to its top-level window, with tooltips enabled.
CWnd* ToolOwner(HWND window) {
    while (window) {
        CWnd* object = CWnd::FromHandle(window);
        if (object && object->ToolTipsEnabled()) return object;
        // Stops at the first window without WS_CHILD, so the search never climbs from a top-level
        // window into its owner.
        if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) break;
        window = GetParent(window);
    }
    return nullptr;
}

// Clears hasTool first, so a second call returns at once. When the control has no window, only the
// local state is reset, because its tools went with it.
void RemoveCurrentTool() {
    ThreadToolTipState& state = t_toolTips;
    if (!state.hasTool) return;
    state.hasTool = false;
    if (state.control && state.control->m_hWnd) {
        TOOLINFOW info = FwToolInfo(state.toolWindow, state.toolId);
        SendMessageW(state.control->m_hWnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    state.toolWindow = nullptr;
    state.text.clear();
}

// The control object is made once per thread, but its window is created again whenever it has
// none. Its parent is the root of toolWindow. Returns null if Create fails, and the caller then
// drops the message.
CToolTipCtrl* EnsureControl(HWND toolWindow) {
    ThreadToolTipState& state = t_toolTips;
    if (!state.control) state.control = new CToolTipCtrl;
    if (!state.control->m_hWnd) {
        state.hasTool = false;   // tools died with the old control
        if (!state.control->Create(GetAncestor(toolWindow, GA_ROOT), TTS_ALWAYSTIP | TTS_NOPREFIX)) return nullptr;
        state.control->Activate(true);
    }
    return state.control;
}

}  // namespace

// Gives null both before any tool was shown and after the control's window is gone, so callers
// need not check m_hWnd themselves.
CToolTipCtrl* FwGetThreadToolTip() {
    CToolTipCtrl* control = t_toolTips.control;
    return (control && control->m_hWnd) ? control : nullptr;
}

// Only the tool of the named window is dropped, so the state never keeps a handle that is being
// destroyed; other windows' tools stay.
void FwForgetToolWindow(HWND window) {
    if (t_toolTips.hasTool && t_toolTips.toolWindow == window) RemoveCurrentTool();
}

void FwRelayToolTipMessage(const MSG* message) {
    if (!message || !message->hwnd || !IsRelayedMouseMessage(message->message)) return;
    CWnd* owner = ToolOwner(message->hwnd);
    if (!owner) {
        RemoveCurrentTool();
        return;
    }
    POINT point{static_cast<short>(LOWORD(message->lParam)), static_cast<short>(HIWORD(message->lParam))};
    // The hit test works in the owner's client coordinates, but the message carries coordinates of
    // message->hwnd, which may be a child of the owner.
    MapWindowPoints(message->hwnd, owner->m_hWnd, &point, 1);

    TOOLINFOW hit{};
    hit.cbSize = sizeof(hit);
    INT_PTR id = owner->OnToolHitTest(point, &hit);
    // The hit test hands over a text we own from here on.
    std::wstring text;
    // LPSTR_TEXTCALLBACKW is a marker, not an allocation, so it is neither copied nor freed; text
    // stays empty then.
    bool hasText = hit.lpszText && hit.lpszText != LPSTR_TEXTCALLBACKW;
    if (hasText) {
        text = hit.lpszText;
        // Freed before the id check, so the string is released even when the hit test reports no
        // tool.
        free(hit.lpszText);
    }
    if (id == -1) {
        RemoveCurrentTool();
        return;
    }
    // A hit test may put the tool on another window; a null hwnd means the owner itself.
    HWND toolWindow = hit.hwnd ? hit.hwnd : owner->m_hWnd;
    if (!IsWindow(toolWindow)) return;
    CToolTipCtrl* control = EnsureControl(toolWindow);
    if (!control) return;

    ThreadToolTipState& state = t_toolTips;
    UINT_PTR toolId = static_cast<UINT_PTR>(id);
    // A tool is identified by (window, id). A change in either replaces it, while the same tool
    // only gets its rectangle and, if changed, its text updated.
    if (!state.hasTool || state.toolWindow != toolWindow || state.toolId != toolId) {
        RemoveCurrentTool();
        TOOLINFOW info = FwToolInfo(toolWindow, toolId);
        // The control is fed by RelayEvent below, so subclassing the tool window is masked off.
        info.uFlags = hit.uFlags & ~(TTF_SUBCLASS);
        info.rect = hit.rect;
        info.lpszText = const_cast<wchar_t*>(text.c_str());
        // On failure the state stays without a tool, since RemoveCurrentTool already cleared it,
        // and the message is not relayed.
        if (!SendMessageW(control->m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) return;
        state.hasTool = true;
        state.toolWindow = toolWindow;
        state.toolId = toolId;
        state.text = text;
    } else {
        TOOLINFOW info = FwToolInfo(toolWindow, toolId);
        info.rect = hit.rect;
        SendMessageW(control->m_hWnd, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
        if (text != state.text) {
            info.lpszText = const_cast<wchar_t*>(text.c_str());
            SendMessageW(control->m_hWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
            state.text = text;
        }
    }

    // The control matches relayed messages against the tool's own window.
    MSG relayed = *message;
    // Mapped again from the message window into toolWindow, because the hit test may have named a
    // different window.
    POINT toolPoint{static_cast<short>(LOWORD(message->lParam)), static_cast<short>(HIWORD(message->lParam))};
    MapWindowPoints(message->hwnd, toolWindow, &toolPoint, 1);
    relayed.hwnd = toolWindow;
    relayed.lParam = MAKELPARAM(toolPoint.x, toolPoint.y);
    control->RelayEvent(&relayed);
}

// Only the size, window and id are set; callers fill flags, rectangle and text as each message
// needs them.
TOOLINFOW FwToolInfo(HWND window, UINT_PTR id) {
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = window;
    info.uId = id;
    return info;
}
