// The help pane for hosts: a child window that hosts the system's web-browser object and shows
// the HTML text the grid gives it. Attach it to a grid with CTXPropertyGrid::AttachHTMLHelp.
//
//   CTXPropertyGridHtmlCtrl help;
//   help.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, paneRect, mainWindow, kHelpPaneId);
//   grid.AttachHTMLHelp(&help);
//
// The browser counts as ready once it shows its first (blank) document; until then GetBrowser()
// is null and the grid drops help updates. Where the system has no HTML engine the browser
// never becomes ready and the pane stays an empty button-face area. The thread must have COM
// initialised for OLE (OleInitialize) for the browser to start; Create does it when needed.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <framework/Framework.h>

#include <windows.h>

struct IWebBrowser2;

namespace vorn {
class HelpBrowserSite;
}

class TXPG_API CTXPropertyGridHtmlCtrl : public CWnd {
public:
  CTXPropertyGridHtmlCtrl();
  ~CTXPropertyGridHtmlCtrl() override;

  // Creates the pane window and starts the browser in it. False when the window cannot be
  // created; a browser that cannot be started only leaves the pane empty.
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  // The browser object once it is ready, else null. The pane keeps its own reference; callers
  // that keep the pointer AddRef it.
  IWebBrowser2* GetBrowser() const { return m_browser; }

  // Makes `browser` the pane's ready browser (null: not ready). Used when the browser reports
  // its first document, and by hosts that run a browser object of their own.
  void SetBrowser(IWebBrowser2* browser);

  // Loads `text` as the browser's new document. Returns S_OK or the failure of the first step
  // that failed: E_OUTOFMEMORY (no memory for the copy), E_NOINTERFACE (no ready browser or no
  // document), or what the browser, the stream or the document reported. Nothing leaks on any
  // path.
  HRESULT LoadHTMLText(const wchar_t* text);

  FW_BEGIN_MESSAGE_MAP(CWnd)
    FW_ON_WM_SIZE(OnSize)
    FW_ON_WM_DESTROY(OnDestroy)
  FW_END_MESSAGE_MAP()

protected:
  void OnSize(UINT type, int width, int height);
  void OnDestroy();

private:
  static void OnBrowserReady(void* context, IWebBrowser2* browser);
  void StartBrowser();
  void StopBrowser();

  vorn::HelpBrowserSite* m_site = nullptr;
  IWebBrowser2* m_browser = nullptr;
  bool m_oleInitialized = false;
};
