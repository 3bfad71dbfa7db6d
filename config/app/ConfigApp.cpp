// The launcher's application object: opens the string database, runs the sheet and ends.
#include <windows.h>
#include <commctrl.h>

#include "PropertySheet_ConfigApp.h"
#include "StringDatabase.h"
#include "framework/Framework.h"

class CWinApp_ConfigApp : public CWinApp {
 public:
  BOOL InitInstance() override;
};

BOOL CWinApp_ConfigApp::InitInstance() {
  InitCommonControls();
  CWinApp::InitInstance();
  SetRegistryKey(L"Velmora\\VORN\\ConfigApp");

  CStringDatabase database("Config.Strdb00p");
  {
    CPropertySheet_ConfigApp* sheet;
    {
      CTextHolder caption(&database, "WindowTitle");
      sheet = new CPropertySheet_ConfigApp(caption.Text(), &database);
    }
    m_pMainWnd = sheet;
    sheet->DoModal();
    m_pMainWnd = nullptr;
    delete sheet;
  }
  // The database closes here, before the process ends; no message loop runs.
  return FALSE;
}

CWinApp_ConfigApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) { return FwRunApplication(instance, show); }
