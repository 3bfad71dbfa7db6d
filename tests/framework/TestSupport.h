// Helpers of the framework tests: message pumping with a timeout and a plain host window.
#pragma once

#include "framework/Framework.h"

#include <functional>

namespace fwtest {

// Pumps messages through the framework's pre-translate chain until `condition` holds;
// false after `timeoutMs` without it.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

// A visible top-level window of a plain class, bound to `window` (or any CWnd subclass).
// A popup without caption: Wine hides such windows at once, without waiting for a window manager.
bool CreateHostWindow(CWnd& window, int width = 400, int height = 300);

// Posts a key press (down and up) to `target` as the keyboard would.
void PostKey(HWND target, UINT virtualKey);

}  // namespace fwtest
