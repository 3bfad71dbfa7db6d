/*
 * Keeps a replaceable pointer to the open and beep functions, defaulting to direct ShellExecuteW
 * and MessageBeep calls.
 */
#include "properties/TXShellCalls.h"

#include <shellapi.h>

namespace {

HINSTANCE SystemOpen(HWND owner, const wchar_t* file) {
  return ::ShellExecuteW(owner, nullptr, file, nullptr, nullptr, SW_SHOWNORMAL);
}

BOOL SystemBeep(UINT type) {
  return ::MessageBeep(type);
}

const TXShellCalls kSystemCalls = {&SystemOpen, &SystemBeep};
const TXShellCalls* g_calls = &kSystemCalls;

}  // namespace

const TXShellCalls& TXGetShellCalls() {
  return *g_calls;
}

const TXShellCalls* TXReplaceShellCalls(const TXShellCalls* calls) {
  const TXShellCalls* previous = g_calls;
  // Mapping null to the system table keeps g_calls non-null for TXGetShellCalls.
  g_calls = calls ? calls : &kSystemCalls;
  return previous;
}
