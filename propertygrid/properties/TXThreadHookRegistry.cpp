/*
 * Keeps one callback-context list and one thread hook per hook kind; Add installs the hook with
 * the first pair and Remove unhooks it with the last. Each static hook procedure reaches the
 * single instance and calls Dispatch, which runs the callbacks before forwarding to
 * CallNextHookEx.
 */
#include "properties/TXThreadHookRegistry.h"

#include <algorithm>

namespace {

// Order matches eTXHookKind and the procs table in Add.
const int kSystemHookIds[eTXHookKind_Count] = {WH_CALLWNDPROC, WH_GETMESSAGE, WH_MOUSE};

bool ValidKind(eTXHookKind kind) {
  return kind >= 0 && kind < eTXHookKind_Count;
}

}  // namespace

TXThreadHookRegistry& TXThreadHookRegistry::Instance() {
  static TXThreadHookRegistry registry;
  return registry;
}

bool TXThreadHookRegistry::Add(eTXHookKind kind, TXHookCallback callback, void* context) {
  if (!ValidKind(kind) || !callback) return false;
  Chain& chain = m_chains[kind];
  const auto same = [&](const Entry& e) { return e.callback == callback && e.context == context; };
  // Duplicate pairs are rejected, so Remove, which erases one match, clears a pair completely.
  if (std::any_of(chain.entries.begin(), chain.entries.end(), same)) return false;
  // Only the first pair of an empty chain installs the hook, so each kind has at most one hook for
  // its list.
  if (chain.entries.empty() && !chain.hook) {
    static const HOOKPROC procs[eTXHookKind_Count] = {&CallWndProcHook, &GetMessageHook, &MouseHook};
    chain.hook = SetWindowsHookExW(kSystemHookIds[kind], procs[kind], nullptr, GetCurrentThreadId());
  }
  chain.entries.push_back(Entry{callback, context});
  return true;
}

bool TXThreadHookRegistry::Remove(eTXHookKind kind, TXHookCallback callback, void* context) {
  if (!ValidKind(kind)) return false;
  Chain& chain = m_chains[kind];
  const auto it = std::find_if(chain.entries.begin(), chain.entries.end(),
                               [&](const Entry& e) { return e.callback == callback && e.context == context; });
  if (it == chain.entries.end()) return false;
  chain.entries.erase(it);
  if (chain.entries.empty() && chain.hook) {
    UnhookWindowsHookEx(chain.hook);
    chain.hook = nullptr;
  }
  return true;
}

HHOOK TXThreadHookRegistry::SystemHook(eTXHookKind kind) const {
  return ValidKind(kind) ? m_chains[kind].hook : nullptr;
}

size_t TXThreadHookRegistry::CallbackCount(eTXHookKind kind) const {
  return ValidKind(kind) ? m_chains[kind].entries.size() : 0;
}

LRESULT TXThreadHookRegistry::Dispatch(eTXHookKind kind, int code, WPARAM wParam, LPARAM lParam) {
  Chain& chain = m_chains[kind];
  const HHOOK hook = chain.hook;
  if (code >= 0) {
    // A callback may add or remove pairs (a list closing itself): walk a snapshot, and skip
    // pairs that were removed by an earlier callback of the same message.
    const std::vector<Entry> snapshot = chain.entries;
    // For the call-window-procedure kind, wParam is reduced to 0 or 1 before it reaches callbacks,
    // while CallNextHookEx still receives the original value.
    const WPARAM passed = kind == eTXHookKind_CallWndProc ? (wParam ? 1 : 0) : wParam;
    for (const Entry& entry : snapshot) {
      const bool stillRegistered = std::any_of(chain.entries.begin(), chain.entries.end(), [&](const Entry& e) {
        return e.callback == entry.callback && e.context == entry.context;
      });
      // A true result returns 0 at once, skipping later callbacks and the next hook; with pairs A,
      // B and C where A removes B, only A and C run.
      if (stillRegistered && entry.callback(code, passed, lParam, entry.context)) return 0;
    }
  }
  // Negative codes bypass the callbacks entirely and go straight to the next hook.
  return CallNextHookEx(hook, code, wParam, lParam);
}

LRESULT CALLBACK TXThreadHookRegistry::CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) {
  return Instance().Dispatch(eTXHookKind_CallWndProc, code, wParam, lParam);
}

LRESULT CALLBACK TXThreadHookRegistry::GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  return Instance().Dispatch(eTXHookKind_GetMessage, code, wParam, lParam);
}

LRESULT CALLBACK TXThreadHookRegistry::MouseHook(int code, WPARAM wParam, LPARAM lParam) {
  return Instance().Dispatch(eTXHookKind_Mouse, code, wParam, lParam);
}
