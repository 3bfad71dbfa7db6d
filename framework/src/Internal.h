// Framework internals shared between its source files; not part of the API.
#pragma once

#include "framework/Wnd.h"

#include <commctrl.h>

#include <vector>

// Binds the next window the calling thread creates to `window` (from its first message)
// for the lifetime of this object.
class FwCreationHook {
public:
    explicit FwCreationHook(CWnd* window);
    ~FwCreationHook();
    FwCreationHook(const FwCreationHook&) = delete;
    FwCreationHook& operator=(const FwCreationHook&) = delete;

private:
    CWnd* m_previousPending;
    HHOOK m_hook;
};

// Gives framework files access to CWnd's binding.
struct FwWindowAccess {
    static bool Bind(CWnd* object, HWND window) { return object->BindAndSubclass(window); }
};

// Resource modules in search order (current source, program, chain).
std::vector<HINSTANCE> FwModuleSearchOrder();

// Tooltip support of the pre-translate chain.
void FwRelayToolTipMessage(const MSG* message);
void FwForgetToolWindow(HWND window);
// The tool record of (window, id), sized as TTTOOLINFOW_V2_SIZE.
TOOLINFOW FwToolInfo(HWND window, UINT_PTR id);

// A copy of `source` with its window class replaced by `className`; empty on a malformed
// template.
std::vector<unsigned char> FwReplaceDialogClass(const DLGTEMPLATE* source, const wchar_t* className);
