/*
 * Window test helpers. They pump the message queue, provide a shared host window that records
 * palette notifications into a vector, paint a window into a DIB and read its pixels as COLORREFs,
 * and set the thread's Ctrl key state. They also drive a modal colour dialog with a thread timer.
 * DialogScript stores its steps in one global state, so only one script can run at a time, and its
 * step vector must outlive it.
 */
#include "ColourWindowTestSupport.h"

#include "colour/CustomColorPalette.h"
#include "colour/TXColorDialog.h"

#include <string>

namespace colourtest {

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap. On timeout the
    // condition is checked one last time.
    if (GetTickCount() - start > timeoutMs) return done();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Sleeps for at most 10 ms or until input arrives, instead of spinning between drains.
    if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

HWND SharedTopLevel(const wchar_t* className, int width, int height) {
  // An existing window of the class is reused, so the first caller's size stays in effect.
  HWND window = FindWindowW(className, nullptr);
  if (!window) {
    window = CreateWindowExW(0, className, L"Colour test host", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 40,
                             width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  return window;
}

PaletteHost::PaletteHost() {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"ColourTestPaletteHost";
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassW(&windowClass);
  m_window = SharedTopLevel(windowClass.lpszClassName, 260, 120);
  // Procedure finds this recorder through the window's user data.
  SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_control = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY | WS_TABSTOP, 6, 6, 202, 68,
                              m_window, reinterpret_cast<HMENU>(9039), windowClass.hInstance, nullptr);
  SetForegroundWindow(m_window);
}

PaletteHost::~PaletteHost() {
  // The shared window outlives this object. Clearing the pointer first stops later palette
  // messages from being written into a destroyed recorder.
  SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
  if (m_control) DestroyWindow(m_control);
}

LRESULT CALLBACK PaletteHost::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<PaletteHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Only the palette message range is recorded, and only while a PaletteHost is attached.
  if (self && message >= WM_PALETTE_PICKCOLOR && message <= WM_PALETTE_CLEARCOLOR) {
    const auto* color = reinterpret_cast<const uint32_t*>(lParam);
    // lParam is read as a pointer to the colour word; null is recorded as no colour.
    self->messages.push_back({message, wParam, color != nullptr, color ? *color : 0});
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

Rendering::Rendering(HWND window, int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top, so At can index rows directly.
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The window must paint into the device context passed in wParam; a window that ignores it
  // leaves the bitmap unpainted.
  SendMessageW(window, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  // GDI may batch drawing, so it is flushed before the DIB bits are read.
  GdiFlush();
  const auto* source = static_cast<const uint32_t*>(bits);
  for (size_t i = 0; i < m_pixels.size(); ++i) {
    const uint32_t bgra = source[i];
    // Memory holds blue, green, red, then an unused byte. Swapping the outer two gives 0x00BBGGRR,
    // so a red pixel 0x00FF0000 becomes 0x000000FF.
    m_pixels[i] = ((bgra >> 16) & 0xFF) | (bgra & 0xFF00) | ((bgra & 0xFF) << 16);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

COLORREF Rendering::At(int x, int y) const {
  // Points outside the bitmap return CLR_INVALID instead of indexing out of range.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
  return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void SetCtrlDown(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit marks the key as down, for both the generic and the left Ctrl entry.
  keys[VK_CONTROL] = down ? 0x80 : 0;
  keys[VK_LCONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

namespace {

struct ScriptState {
  const std::vector<DialogStep>* steps = nullptr;
  size_t next = 0;
  int idleTicks = 0;
  DWORD start = 0;
};
ScriptState g_script;

void CALLBACK ScriptTick(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = CTXColorDialog::GetOpenDialogWindow();
  // Ticks before the dialog is open and visible do nothing.
  if (!dialog || !IsWindowVisible(dialog)) return;
  // Exactly one step runs per tick.
  if (g_script.next < g_script.steps->size()) {
    // A step may run a nested modal loop; the next tick must not start the next step inside it.
    const size_t step = g_script.next++;
    (*g_script.steps)[step](dialog);
    return;
  }
  // Once all steps have run, a dialog still open after 20 more ticks (about 300 ms at 15 ms each)
  // is cancelled, so a test cannot hang.
  if (++g_script.idleTicks > 20) ClickButton(dialog, IDCANCEL);
}

}  // namespace

DialogScript::DialogScript(const std::vector<DialogStep>& steps) {
  g_script = ScriptState();
  // Only a pointer is kept, so the vector must outlive this object.
  g_script.steps = &steps;
  g_script.start = GetTickCount();
  // A thread timer with no window fires in any message loop on this thread, including the modal
  // dialog's.
  m_timer = SetTimer(nullptr, 0, 15, ScriptTick);
}

DialogScript::~DialogScript() {
  // Stops the timer and resets the shared state, so a later script starts clean.
  KillTimer(nullptr, m_timer);
  g_script = ScriptState();
}

size_t DialogScript::StepsRun() const { return g_script.next; }

INT_PTR RunColorDialog(CTXColorDialog& dialog, const std::vector<DialogStep>& steps) {
  // The script lives for the whole DoModal, and its timer drives the dialog from inside the modal
  // loop.
  DialogScript script(steps);
  return dialog.DoModal();
}

void ClickButton(HWND dialog, int id) {
  // The control's handle goes with BN_CLICKED, as a real click would send it.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int EditInt(HWND dialog, int id) {
  wchar_t text[64] = L"";
  GetDlgItemTextW(dialog, id, text, 64);
  // Base-10 parse; text that does not start with a number gives 0.
  return static_cast<int>(wcstol(text, nullptr, 10));
}

void SetEditText(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }

}  // namespace colourtest
