// Exports of the framework tests' library, an extension module with its own templates.
#pragma once

#include "framework/Framework.h"

#if defined(FW_TEST_LIBRARY_BUILD)
#define FW_TEST_LIBRARY_API extern "C" __declspec(dllexport)
#else
#define FW_TEST_LIBRARY_API extern "C" __declspec(dllimport)
#endif

// The library's start-up: joins the host's resource chain.
FW_TEST_LIBRARY_API void InitTestLibrary();
FW_TEST_LIBRARY_API HINSTANCE TestLibraryModule();
// Creates a child window object inside the library; returns its handle and the object.
FW_TEST_LIBRARY_API HWND CreateLibraryChild(HWND parent, CWnd** object);
FW_TEST_LIBRARY_API void DestroyLibraryChild();
// Window object lookup performed by library code.
FW_TEST_LIBRARY_API CWnd* FindObjectInLibrary(HWND window);
// Creates (modeless) a dialog from template `id` in library code; null when it fails.
FW_TEST_LIBRARY_API CDialog* CreateDialogInLibrary(UINT id, HWND parent);
