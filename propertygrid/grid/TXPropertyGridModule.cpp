/*
 * Records the library's module handle at process attach and registers it with the framework's
 * extension modules, then unregisters it at detach.
 */
#include "grid/TXPropertyGridModule.h"
#include "grid/CTXPropertyGrid.h"

namespace {
HINSTANCE g_module = nullptr;
}

HINSTANCE TXPropertyGridModule() { return g_module; }

// This uses g_module, so it adds a real module to the resource chain only after DllMain has run
// the attach branch.
extern "C" void __stdcall _InitPropertyGridCtrl(void) { FwAddToResourceChain(g_module); }

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_module = module;
    ::DisableThreadLibraryCalls(module);
    FwRegisterExtensionModule(module);
  } else if (reason == DLL_PROCESS_DETACH) {
    FwUnregisterExtensionModule(module);
  }
  return TRUE;
}
