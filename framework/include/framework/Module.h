// Resource modules and extension modules.
//
// Resources (dialog templates, cursors, icons, HTML) are looked up through a chain:
// first the current resource source, then the program's own module, then every
// extension module that has been added to the chain, in the order they were added.
// A library registers itself on process attach (FwRegisterExtensionModule), joins the
// host's chain from its start-up export (FwAddToResourceChain) and unregisters on
// process detach. With the shared build there is one chain per process.
#pragma once

#include "framework/Export.h"

#include <windows.h>

// Records `module` as an extension module. Call from DllMain on process attach.
FW_API bool FwRegisterExtensionModule(HINSTANCE module);
// Forgets the module and takes it out of the chain. Call from DllMain on process detach.
FW_API void FwUnregisterExtensionModule(HINSTANCE module);
// Appends a registered (or any loaded) module to the resource chain; false for null or
// when it is already in the chain.
FW_API bool FwAddToResourceChain(HINSTANCE module);
FW_API bool FwIsInResourceChain(HINSTANCE module);

// The program's own module (the .exe).
FW_API HINSTANCE FwGetInstanceHandle();
// The current resource source: the module searched first. Defaults to the program.
FW_API HINSTANCE FwGetResourceHandle();
// Makes `module` the current source (null restores the default); returns the previous one.
FW_API HINSTANCE FwSetResourceHandle(HINSTANCE module);

// First module of the chain that holds the resource, or null.
FW_API HINSTANCE FwFindResourceModule(LPCWSTR name, LPCWSTR type);
// Dialog template through the chain; null when missing. `module` receives its module.
FW_API const DLGTEMPLATE* FwLoadDialogTemplate(LPCWSTR name, HINSTANCE* module = nullptr);
// Cursor and icon through the chain (icon at the given size, 0 = default size); null when missing.
FW_API HCURSOR FwLoadCursor(LPCWSTR name);
FW_API HICON FwLoadIcon(LPCWSTR name, int width = 0, int height = 0);

// Makes a module the resource source for a scope and restores the previous one.
class FW_API CResourceSourceScope {
public:
    explicit CResourceSourceScope(HINSTANCE module) : m_previous(FwSetResourceHandle(module)) {}
    ~CResourceSourceScope() { FwSetResourceHandle(m_previous); }
    CResourceSourceScope(const CResourceSourceScope&) = delete;
    CResourceSourceScope& operator=(const CResourceSourceScope&) = delete;

private:
    HINSTANCE m_previous;
};
