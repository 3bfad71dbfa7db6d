#include "grid/CTXPropertyGridHtmlCtrl.h"

#include "grid/HelpBrowserSite.h"
#include "grid/HelpHtmlLoader.h"

#include <ole2.h>

namespace {

constexpr const wchar_t* kWindowClass = L"TXPropertyGridHtmlCtrl";

// One class for the whole process, so hosts of any module can create panes.
bool RegisterPaneClass() {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kWindowClass, &existing)) return true;
  WNDCLASSEXW paneClass{};
  paneClass.cbSize = sizeof paneClass;
  paneClass.style = CS_GLOBALCLASS;
  paneClass.lpfnWndProc = &DefWindowProcW;
  paneClass.hInstance = GetModuleHandleW(nullptr);
  paneClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // The help page's own background, so an empty pane looks like a blank page.
  paneClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  paneClass.lpszClassName = kWindowClass;
  return RegisterClassExW(&paneClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

CTXPropertyGridHtmlCtrl::CTXPropertyGridHtmlCtrl() = default;

CTXPropertyGridHtmlCtrl::~CTXPropertyGridHtmlCtrl() {
  StopBrowser();
  SetBrowser(nullptr);
}

bool CTXPropertyGridHtmlCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return Create(style, rect, parent ? parent->GetSafeHwnd() : nullptr, id);
}

bool CTXPropertyGridHtmlCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  if (!RegisterPaneClass()) return false;
  if (!CreateEx(0, kWindowClass, L"", style | WS_CHILD | WS_CLIPCHILDREN, rect, parent, id)) return false;
  StartBrowser();
  return true;
}

void CTXPropertyGridHtmlCtrl::SetBrowser(IWebBrowser2* browser) {
  if (browser) browser->AddRef();
  if (m_browser) m_browser->Release();
  m_browser = browser;
}

HRESULT CTXPropertyGridHtmlCtrl::LoadHTMLText(const wchar_t* text) {
  return vorn::LoadHtmlTextIntoBrowser(m_browser, text);
}

void CTXPropertyGridHtmlCtrl::OnSize(UINT, int, int) {
  if (m_site) m_site->Resize();
}

void CTXPropertyGridHtmlCtrl::OnDestroy() {
  StopBrowser();
  SetBrowser(nullptr);
  Default();
}

void CTXPropertyGridHtmlCtrl::OnBrowserReady(void* context, IWebBrowser2* browser) {
  static_cast<CTXPropertyGridHtmlCtrl*>(context)->SetBrowser(browser);
}

void CTXPropertyGridHtmlCtrl::StartBrowser() {
  // S_FALSE (already initialised on this thread) also needs its matching uninitialise.
  m_oleInitialized = SUCCEEDED(OleInitialize(nullptr));
  m_site = vorn::HelpBrowserSite::Create(m_hWnd, &OnBrowserReady, this);
}

void CTXPropertyGridHtmlCtrl::StopBrowser() {
  if (m_site) {
    // The site's browser is the pane's browser: let it go before the object closes.
    SetBrowser(nullptr);
    m_site->Close();
    m_site = nullptr;
  }
  if (m_oleInitialized) {
    OleUninitialize();
    m_oleInitialized = false;
  }
}
