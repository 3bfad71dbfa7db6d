#include "CTXPropertyGridDropListBox.h"

#include "TXEditorMessages.h"
#include "TXThreadHookRegistry.h"

#include <windowsx.h>

namespace {

const wchar_t kObjectProperty[] = L"TXPropertyGridDropListBox";

bool IsListKey(WPARAM key)
{
    switch (key) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

CTXPropertyGridDropListBox::~CTXPropertyGridDropListBox()
{
    if (m_hWnd)
        OnDestroy();
}

bool CTXPropertyGridDropListBox::Attach(HWND listBox)
{
    if (m_hWnd || !IsWindow(listBox))
        return false;
    m_hWnd = listBox;
    SetPropW(listBox, kObjectProperty, this);
    m_previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(listBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
    TXThreadHookRegistry::Instance().AddGetMessage(&ForwardKeys, this);
    GetCursorPos(&lastPoint);
    return true;
}

void CTXPropertyGridDropListBox::OnDestroy()
{
    TXThreadHookRegistry::Instance().RemoveGetMessage(&ForwardKeys, this);
    if (IsWindow(m_hWnd)) {
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
        RemovePropW(m_hWnd, kObjectProperty);
    }
    m_hWnd = nullptr;
}

LRESULT CTXPropertyGridDropListBox::Default(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(m_previousProc, m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CTXPropertyGridDropListBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<CTXPropertyGridDropListBox*>(GetPropW(hwnd, kObjectProperty));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_MOUSEMOVE:
        return self->OnMouseMove(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        return self->OnLButtonDown(message, wParam, lParam);
    case WM_MOUSEWHEEL:
        return self->OnMouseWheel(message, wParam, lParam);
    case WM_KEYDOWN:
        return self->OnKeyDown(message, wParam, lParam);
    case WM_GETDLGCODE:
        // Enter and Esc choose or cancel here; a dialog manager must not turn them into
        // OK and Cancel of the pop-up.
        return self->Default(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_NCDESTROY: {
        const WNDPROC previous = self->m_previousProc;
        self->OnDestroy();
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
    default:
        return self->Default(message, wParam, lParam);
    }
}

bool CTXPropertyGridDropListBox::ForwardKeys(int, WPARAM removed, LPARAM message, void* context)
{
    auto* self = static_cast<CTXPropertyGridDropListBox*>(context);
    const MSG* msg = reinterpret_cast<const MSG*>(message);
    // Act once per key press: only when the message leaves the queue, and never for a message
    // that is already on its way to the list box itself.
    if (removed != PM_REMOVE || msg->message != WM_KEYDOWN || !IsListKey(msg->wParam))
        return false;
    if (!self->m_hWnd || msg->hwnd == self->m_hWnd)
        return false;
    SendMessageW(self->m_hWnd, WM_KEYDOWN, msg->wParam, msg->lParam);
    return false;
}

LRESULT CTXPropertyGridDropListBox::OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    POINT screen = client;
    ClientToScreen(m_hWnd, &screen);
    if (screen.x != lastPoint.x || screen.y != lastPoint.y) {
        const LRESULT hit = SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
        const int item = LOWORD(hit);
        if (item < SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0) &&
            SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0) != item)
            SendMessageW(m_hWnd, LB_SETCURSEL, item, 0);
    }
    lastPoint = screen;
    return Default(message, wParam, lParam);
}

void CTXPropertyGridDropListBox::SelectFullyVisibleItemAt(POINT client)
{
    const LRESULT hit = SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
    const int item = LOWORD(hit);
    if (item >= SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0))
        return;
    RECT itemRect = {}, clientRect = {};
    if (SendMessageW(m_hWnd, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&itemRect)) == LB_ERR)
        return;
    GetClientRect(m_hWnd, &clientRect);
    // A last row cut by the bottom edge is not taken.
    if (itemRect.bottom <= clientRect.bottom)
        SendMessageW(m_hWnd, LB_SETCURSEL, item, 0);
}

LRESULT CTXPropertyGridDropListBox::OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    SelectFullyVisibleItemAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    const HWND self = m_hWnd;
    SendMessageW(GetParent(self), TXPG_DROPLIST_DONE, 0, 0);
    // A choice closes (hides) the list and hands the focus back to the owner; the list box's own
    // click handling would take the focus and the mouse back into the hidden window.
    return IsWindowVisible(self) ? Default(message, wParam, lParam) : 0;
}

LRESULT CTXPropertyGridDropListBox::OnMouseWheel(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default(message, wParam, lParam);
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(m_hWnd, &cursor);
    SelectFullyVisibleItemAt(cursor);
    return result;
}

LRESULT CTXPropertyGridDropListBox::OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND self = m_hWnd;
    if (wParam == VK_RETURN)
        SendMessageW(GetParent(self), TXPG_DROPLIST_DONE, 0, 0);
    else if (wParam == VK_ESCAPE)
        SendMessageW(GetParent(self), TXPG_DROPLIST_DONE, static_cast<WPARAM>(-1), 0);
    return IsWindowVisible(self) ? Default(message, wParam, lParam) : 0;
}
