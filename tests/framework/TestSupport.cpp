/*
 * Implements the test helpers: a message pump with a deadline, a plain host window class
 * registered once per process, and posted key presses.
 */
#include "TestSupport.h"

namespace fwtest {

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        FwPumpMessages();
        if (condition()) return true;
        // Unsigned subtraction keeps the elapsed time correct even when the tick count wraps.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs) return false;
        // Wait for the next message (or the deadline), never a fixed sleep.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
    }
}

bool CreateHostWindow(CWnd& window, int width, int height) {
    static const wchar_t kClass[] = L"FwTestHostWindow";
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // The class is registered only on the first call; later calls find it and reuse it.
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), kClass, &wc)) {
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClass;
        if (!RegisterClassExW(&wc)) return false;
    }
    RECT rect{50, 50, 50 + width, 50 + height};
    if (!window.CreateEx(0, kClass, L"Host", WS_POPUP | WS_BORDER | WS_VISIBLE, rect, static_cast<HWND>(nullptr), 0))
        return false;
    SetForegroundWindow(window.m_hWnd);
    return true;
}

void PostKey(HWND target, UINT virtualKey) {
    UINT scan = MapVirtualKeyW(virtualKey, 0);
    PostMessageW(target, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    // The key-up lParam keeps repeat count 1 and the scan code in bits 16 to 23, and sets bits 30
    // and 31, the previous-state and transition flags.
    PostMessageW(target, WM_KEYUP, virtualKey, 1 | (scan << 16) | 0xC0000000u);
}

}  // namespace fwtest
