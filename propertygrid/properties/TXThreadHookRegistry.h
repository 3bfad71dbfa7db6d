#pragma once
// Process-wide registry of thread message hooks shared by the pop-up windows of the library.
//
// Each hook kind (call-window-procedure, get-message, mouse) keeps an ordered list of
// (callback, context) pairs. The system hook of a kind is installed for the calling thread when
// the first pair of that kind is added and removed when the last one goes. The hook procedure
// calls the callbacks in registration order; a callback returning true ends the chain (the
// message is not passed to the next system hook), false lets the next one run.

#include "grid/TXPropertyGridApi.h"

#include <windows.h>

#include <vector>

using TXHookCallback = bool (*)(int code, WPARAM wParam, LPARAM lParam, void* context);

enum eTXHookKind {
  eTXHookKind_CallWndProc = 0,
  eTXHookKind_GetMessage = 1,
  eTXHookKind_Mouse = 2,
  eTXHookKind_Count = 3
};

class TXPG_API TXThreadHookRegistry {
 public:
  static TXThreadHookRegistry& Instance();

  // False when that exact pair is already registered for the kind.
  bool Add(eTXHookKind kind, TXHookCallback callback, void* context);
  // False when the pair is not registered for the kind.
  bool Remove(eTXHookKind kind, TXHookCallback callback, void* context);

  bool AddCallWndProc(TXHookCallback cb, void* ctx) { return Add(eTXHookKind_CallWndProc, cb, ctx); }
  bool RemoveCallWndProc(TXHookCallback cb, void* ctx) { return Remove(eTXHookKind_CallWndProc, cb, ctx); }
  bool AddGetMessage(TXHookCallback cb, void* ctx) { return Add(eTXHookKind_GetMessage, cb, ctx); }
  bool RemoveGetMessage(TXHookCallback cb, void* ctx) { return Remove(eTXHookKind_GetMessage, cb, ctx); }
  bool AddMouse(TXHookCallback cb, void* ctx) { return Add(eTXHookKind_Mouse, cb, ctx); }
  bool RemoveMouse(TXHookCallback cb, void* ctx) { return Remove(eTXHookKind_Mouse, cb, ctx); }

  // The installed system hook of a kind, null while its list is empty (or installing failed).
  HHOOK SystemHook(eTXHookKind kind) const;
  size_t CallbackCount(eTXHookKind kind) const;

  TXThreadHookRegistry(const TXThreadHookRegistry&) = delete;
  TXThreadHookRegistry& operator=(const TXThreadHookRegistry&) = delete;

 private:
  struct Entry {
    TXHookCallback callback;
    void* context;
  };
  struct Chain {
    std::vector<Entry> entries;
    HHOOK hook = nullptr;
  };

  TXThreadHookRegistry() = default;

  LRESULT Dispatch(eTXHookKind kind, int code, WPARAM wParam, LPARAM lParam);

  static LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);

  Chain m_chains[eTXHookKind_Count];
};
