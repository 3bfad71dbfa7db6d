// The shell calls of the File editor's execute button, behind a seam so that tests can see what
// would be opened without starting programs.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <windows.h>

struct TXShellCalls {
  // ShellExecuteW with the default verb, no parameters and no working folder.
  HINSTANCE (*openWithShell)(HWND owner, const wchar_t* file);
  BOOL (*messageBeep)(UINT type);
};

// The calls in use (the system's unless replaced).
TXPG_API const TXShellCalls& TXGetShellCalls();
// Replaces the calls; null restores the system's. Returns the previous calls.
TXPG_API const TXShellCalls* TXReplaceShellCalls(const TXShellCalls* calls);
