// Velmora property grid gallery: hosts a grid with samples of every property type.
#include "GalleryWindow.h"

#include <commctrl.h>
#include <objbase.h>

namespace {

class CGalleryApp : public CWinApp {
public:
  CGalleryApp() : CWinApp(L"Velmora Gallery") {}

  BOOL InitInstance() override {
    // Common controls, OLE and the property grid control are all set up before the main window is
    // created.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::OleInitialize(nullptr);
    InitPropertyGridCtrl();
    // Returning FALSE ends the application without entering the message loop.
    if (!m_window.CreateMain()) return FALSE;
    m_pMainWnd = &m_window;
    m_window.ShowWindow(m_nCmdShow);
    m_window.UpdateWindow();
    return TRUE;
  }

  int ExitInstance() override {
    ::OleUninitialize();
    return CWinApp::ExitInstance();
  }

private:
  CGalleryWindow m_window;
};

// The single global application object, constructed before `wWinMain` runs.
CGalleryApp theApp;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) { return FwRunApplication(instance, show); }
