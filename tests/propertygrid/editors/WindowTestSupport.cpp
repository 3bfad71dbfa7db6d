/*
 * Message-pump and input helpers for the editor tests, plus the RecordingWindow that hosts the
 * grid. Each pump offers every message to PreTranslate first and dispatches it only when
 * PreTranslate declines. MoveMouseTo, ClickAt and PressKey feed real input through SendInput and
 * then pump until it has been handled. RecordingWindow logs each application message it receives
 * and answers with its `answer` field.
 */
#include "WindowTestSupport.h"

namespace editors_test {

// Null when no grid is alive; GridHost sets and clears it.
bool (*PreTranslate)(MSG* message) = nullptr;

static void DispatchOne(MSG& msg) {
  // A true result means the message was consumed and is neither translated nor dispatched.
  if (PreTranslate && PreTranslate(&msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

// Drains the queue, then checks `done`; after the timeout it returns one last check rather than
// false outright. Unsigned subtraction keeps the elapsed time right across a tick-count wrap.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchOne(msg);
    }
    if (done()) return true;
    if (GetTickCount() - start > timeoutMs) return done();
    // Waits up to 10 ms but wakes as soon as any input arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpPending() {
  // Input sent through the system queue arrives asynchronously under Wine: give the queue a
  // few rounds, ending as soon as a round finds nothing.
  for (int idle = 0; idle < 3;) {
    MSG msg;
    // A round that dispatched anything resets the count, so pumping ends only after three empty
    // rounds in a row, each waiting up to 20 ms for late input.
    bool any = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      DispatchOne(msg);
    }
    if (any)
      idle = 0;
    else {
      ++idle;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }
}

static INPUT MouseInput(POINT screen, DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute coordinates are scaled to 0..65535 across the screen: x 0 maps to 0 and the last
  // pixel column maps to 65535.
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  return input;
}

void MoveMouseTo(POINT screen) {
  INPUT move = MouseInput(screen, MOUSEEVENTF_MOVE);
  SendInput(1, &move, sizeof(INPUT));
  // SendInput returns before the cursor moves, so this waits up to a second for it to arrive.
  PumpUntil(
      [&] {
        POINT p;
        GetCursorPos(&p);
        return p.x == screen.x && p.y == screen.y;
      },
      1000);
  PumpPending();
}

void ClickAt(POINT screen) {
  MoveMouseTo(screen);
  // Down and up go in one SendInput call, so no other input lands between them.
  INPUT inputs[2] = {MouseInput(screen, MOUSEEVENTF_LEFTDOWN), MouseInput(screen, MOUSEEVENTF_LEFTUP)};
  SendInput(2, inputs, sizeof(INPUT));
  PumpPending();
}

void PressKey(WORD virtualKey) {
  // Both events go to whichever window has keyboard focus.
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = virtualKey;
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
  PumpPending();
}

RecordingWindow::RecordingWindow(int x, int y, int width, int height) {
  // The class is registered once, on the first construction.
  static const wchar_t* className = [] {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &RecordingWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"VornEditorsTestHost";
    RegisterClassW(&wc);
    return L"VornEditorsTestHost";
  }();
  // `this` travels as the create parameter so Proc can find the object.
  m_hwnd = CreateWindowExW(0, className, L"host", WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | WS_VISIBLE, x, y, width,
                           height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  // Makes the host the foreground window so keyboard input sent later reaches this thread.
  SetForegroundWindow(m_hwnd);
  PumpPending();
}

RecordingWindow::~RecordingWindow() {
  DestroyWindow(m_hwnd);
  PumpPending();
}

int RecordingWindow::Count(UINT message) const {
  int n = 0;
  for (const RecordedMessage& m : messages) n += m.message == message;
  return n;
}

LRESULT CALLBACK RecordingWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stored at WM_NCCREATE; messages arriving before it find no object and fall through to
  // DefWindowProcW.
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Only messages from WM_USER up to just below the registered-message range are recorded; each is
  // logged, handed to onMessage and answered with `answer`, without default processing.
  if (self && message >= WM_USER && message < 0xC000) {
    const RecordedMessage m{message, wParam, lParam};
    self->messages.push_back(m);
    if (self->onMessage) self->onMessage(m);
    return self->answer;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace editors_test
