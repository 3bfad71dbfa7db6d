// The application framework layer: thin classes over Win32 windows, dialogs, property
// sheets, controls and common dialogs, plus the application object, strings and
// resource/extension modules. Built as a static library (vorn_framework_static) and as a
// shared library (VornFramework.dll, target VornFramework) from the same sources.
//
// ---- A dialog class ----
//
//   class CMyDialog : public CDialog {
//   public:
//       CMyDialog() : CDialog(IDD_MY) {}
//       CString m_name;
//       int m_enabled = 0;
//       CListBox m_list;
//
//       FW_BEGIN_MESSAGE_MAP(CDialog)                  // base class: unhandled messages go there
//           FW_ON_BN_CLICKED(IDC_RESET, OnReset)       // void OnReset()
//           FW_ON_LBN_SELCHANGE(IDC_LIST, OnPick)      // void OnPick()
//           FW_ON_WM_SIZE(OnSize)                      // void OnSize(UINT, int cx, int cy)
//           FW_ON_MESSAGE(WM_APP + 1, OnMine)          // LRESULT OnMine(WPARAM, LPARAM)
//       FW_END_MESSAGE_MAP()
//
//   protected:
//       void DoDataExchange(CDataExchange* dx) override {
//           DDX_Control(dx, IDC_LIST, m_list);         // subclasses the control once
//           DDX_Text(dx, IDC_NAME, m_name);
//           DDX_Check(dx, IDC_ENABLED, m_enabled);
//       }
//       BOOL OnInitDialog() override { CDialog::OnInitDialog(); /* UpdateData(FALSE) done */ return TRUE; }
//       void OnOK() override { if (UpdateData(TRUE)) EndDialog(IDOK); }   // same as the default
//   };
//
//   CMyDialog dialog; if (dialog.DoModal() == IDOK) use(dialog.m_name);
//   // Modeless: dialog.Create(IDD_MY, parent); Enter/Escape reach OnOK/OnCancel as long as
//   // the host's loop calls FwPreTranslateMessage (framework loops always do).
//
// A control class handles its own notifications through reflection:
//       FW_BEGIN_MESSAGE_MAP(CListBox)
//           FW_ON_REFLECT_COMMAND(LBN_SELCHANGE, OnSelChange)
//           FW_ON_REFLECT_DRAWITEM(DrawItem)           // void DrawItem(DRAWITEMSTRUCT*)
//       FW_END_MESSAGE_MAP()
//
// ---- A library as an extension module ----
//
//   static HINSTANCE g_module;
//   BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
//       if (reason == DLL_PROCESS_ATTACH) { g_module = module; FwRegisterExtensionModule(module); }
//       if (reason == DLL_PROCESS_DETACH) FwUnregisterExtensionModule(module);
//       return TRUE;
//   }
//   extern "C" __declspec(dllexport) void __stdcall InitMyLibrary() { FwAddToResourceChain(g_module); }
//
// After the host called the start-up export, templates of the library are found by id
// from anywhere. To prefer the library's own resources for a while:
//
//   { CResourceSourceScope scope(g_module); CMyLibDialog d; d.DoModal(); }   // restored at scope end
//   // or: HINSTANCE previous = FwSetResourceHandle(g_module); ...; FwSetResourceHandle(previous);
//
// ---- Program entry ----
//
//   class CMyApp : public CWinApp { BOOL InitInstance() override; };
//   CMyApp theApp;
//   int WINAPI wWinMain(HINSTANCE i, HINSTANCE, LPWSTR, int show) { return FwRunApplication(i, show); }
//
// ---- Linking ----
// Config.exe links vorn_framework_static. The grid library and its hosts link VornFramework
// (which defines VORN_FRAMEWORK_USE_DLL for them); call vorn_copy_framework_dll(target) in
// CMake so the DLL lands next to an executable that uses it.
#pragma once

#include "framework/App.h"
#include "framework/CmdUI.h"
#include "framework/CommonDialogs.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/Module.h"
#include "framework/PropertySheet.h"
#include "framework/String.h"
#include "framework/Wnd.h"

#include <memory>
#include <vector>

// Pointer lists: a list of owned objects.
template <typename T>
using CTypedPtrOwningList = std::vector<std::unique_ptr<T>>;
