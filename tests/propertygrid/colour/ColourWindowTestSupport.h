#pragma once
// Helpers of the colour window tests: pumping, a parent window that records the palette's
// notifications, rendering a control into pixels, the Ctrl key, and a driver for the modal
// colour dialog (its steps run one per timer tick inside the dialog's own message loop).

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

class CTXColorDialog;

namespace colourtest {

// Pumps messages until `done` holds or `timeoutMs` passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

struct PaletteMessage {
  UINT message;
  WPARAM wParam;
  bool hasColor;
  uint32_t color;  // *lParam of WM_PALETTE_PICKCOLOR
};

// A static control (SS_NOTIFY, id 9039) of the palette's size in a visible top-level window.
// The top-level window is shared by all tests and never destroyed: closing a top-level window
// costs seconds under Wine without a window manager.
class PaletteHost {
 public:
  PaletteHost();
  ~PaletteHost();
  HWND Window() const { return m_window; }
  HWND Control() const { return m_control; }
  std::vector<PaletteMessage> messages;

 private:
  static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
  HWND m_window = nullptr;
  HWND m_control = nullptr;
};

// A shared visible top-level window of the given class (registered by the caller), never destroyed.
HWND SharedTopLevel(const wchar_t* className, int width, int height);

// Paints `window` (its WM_PAINT taking a device context) into a 32-bit bitmap and returns the
// pixels as 0x00BBGGRR, row by row from the top.
class Rendering {
 public:
  Rendering(HWND window, int width, int height);
  COLORREF At(int x, int y) const;

 private:
  int m_width, m_height;
  std::vector<uint32_t> m_pixels;
};

// Presses or releases Ctrl in this thread's key state (what GetKeyState reads).
void SetCtrlDown(bool down);

// Runs dialog.DoModal() and, once its window is open, one step per timer tick. A dialog still
// open after the last step is cancelled. Returns DoModal's result.
using DialogStep = std::function<void(HWND dialog)>;
INT_PTR RunColorDialog(CTXColorDialog& dialog, const std::vector<DialogStep>& steps);

// The same for a colour dialog that something else opens while this object lives.
class DialogScript {
 public:
  explicit DialogScript(const std::vector<DialogStep>& steps);
  ~DialogScript();
  size_t StepsRun() const;

 private:
  UINT_PTR m_timer;
};

// Clicks a button of the dialog the way the button itself reports a click.
void ClickButton(HWND dialog, int id);
int EditInt(HWND dialog, int id);
void SetEditText(HWND dialog, int id, const wchar_t* text);

}  // namespace colourtest
