#pragma once
// The list box inside the drop-down choice list: hot tracking, choosing by click or key, and
// keyboard forwarding while another window of the thread holds the focus.

#include <windows.h>

class CTXPropertyGridDropListBox {
public:
    CTXPropertyGridDropListBox() = default;
    ~CTXPropertyGridDropListBox();

    // Takes over an existing list box control (subclasses it). False when already attached or
    // when `listBox` is not a window.
    bool Attach(HWND listBox);
    HWND GetSafeHwnd() const { return m_hWnd; }

    CTXPropertyGridDropListBox(const CTXPropertyGridDropListBox&) = delete;
    CTXPropertyGridDropListBox& operator=(const CTXPropertyGridDropListBox&) = delete;

private:
    static LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
    static bool ForwardKeys(int code, WPARAM removed, LPARAM message, void* context);

    LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(UINT message, WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    // Selects the item under a client point when that item is fully visible.
    void SelectFullyVisibleItemAt(POINT client);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    WNDPROC m_previousProc = nullptr;
    POINT lastPoint = {0, 0};
};
