/*
 * Implements the test library's exports. DllMain registers the module with the framework on load
 * and unregisters it on unload, and InitTestLibrary adds it to the resource chain. The remaining
 * functions create and look up windows from library code, with one child control kept in g_child
 * between CreateLibraryChild and DestroyLibraryChild.
 */
#define FW_TEST_LIBRARY_BUILD
#include "TestLibrary.h"

#include <memory>

namespace {

HINSTANCE g_module = nullptr;
std::unique_ptr<CStatic> g_child;

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        FwRegisterExtensionModule(module);
    } else if (reason == DLL_PROCESS_DETACH) {
        FwUnregisterExtensionModule(module);
    }
    return TRUE;
}

void InitTestLibrary() { FwAddToResourceChain(g_module); }

HINSTANCE TestLibraryModule() { return g_module; }

HWND CreateLibraryChild(HWND parent, CWnd** object) {
    g_child = std::make_unique<CStatic>();
    RECT rect{0, 0, 40, 20};
    if (!g_child->CreateEx(0, L"STATIC", L"lib", WS_CHILD | WS_VISIBLE, rect, parent, 77)) return nullptr;
    if (object) *object = g_child.get();
    return g_child->m_hWnd;
}

// Resetting the pointer destroys the child object together with its window.
void DestroyLibraryChild() { g_child.reset(); }

CWnd* FindObjectInLibrary(HWND window) { return CWnd::FromHandle(window); }

CDialog* CreateDialogInLibrary(UINT id, HWND parent) {
    auto dialog = std::make_unique<CDialog>();
    if (!dialog->Create(id, parent)) return nullptr;
    // The caller owns the returned dialog; on failure the unique_ptr frees it here.
    return dialog.release();
}
