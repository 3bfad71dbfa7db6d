#pragma once
// Helpers of the editor window tests: pumping messages until a condition holds, real mouse and
// keyboard input, and a plain top-level window that records the messages it is sent.

#include <windows.h>

#include <functional>
#include <vector>

namespace editors_test {

// When set, every pumped message is first offered here and dispatched only when it returns
// false (a host's pre-translate chain: dialog keys of modeless dialogs, tooltips).
extern bool (*PreTranslate)(MSG* message);

// Dispatches the thread's messages until `done` holds or the timeout passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000);
// Dispatches whatever is queued now (and what that produces) without waiting for more.
void PumpPending();

// Real input through the system's input queue, so hooks and focus routing take part.
void ClickAt(POINT screen);
void MoveMouseTo(POINT screen);
void PressKey(WORD virtualKey);

struct RecordedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A visible top-level window that records every message at or above WM_USER, answering each
// with `answer` (0 by default).
class RecordingWindow {
 public:
  RecordingWindow(int x, int y, int width, int height);
  ~RecordingWindow();
  HWND hwnd() const { return m_hwnd; }
  std::vector<RecordedMessage> messages;
  LRESULT answer = 0;
  // Called for every recorded message before the answer is returned.
  std::function<void(const RecordedMessage&)> onMessage;
  int Count(UINT message) const;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND m_hwnd = nullptr;
};

}  // namespace editors_test
