/*
 * Runs the launcher's two pages in one sheet without Help. Once the sheet window exists, it sets
 * tab, button and icon texts, reads the settings file once into m_tokens and lets each page take
 * its stored values. Apply and OK both ask the active page to accept leaving, press Apply, then
 * compose the settings text from both pages and the leftover tokens and write it; OK then starts
 * the game and closes the sheet, but only when the write succeeded.
 */
#include "PropertySheet_ConfigApp.h"

#include "SettingsPaths.h"
#include "SettingsText.h"
#include "TextConversion.h"

CPropertySheet_ConfigApp::CPropertySheet_ConfigApp(const wchar_t* caption, const CStringDatabase* database)
    : CPropertySheet(caption, static_cast<CWnd*>(nullptr), 0),
      m_displayPage(database),
      m_optionsPage(database),
      m_database(database) {
  m_psh.dwFlags &= ~PSH_HASHELP;
  AddPage(&m_displayPage);
  AddPage(&m_optionsPage);
}

CPropertySheet_ConfigApp::~CPropertySheet_ConfigApp() { m_tokens.clear(); }

BOOL CPropertySheet_ConfigApp::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();  // creates the Display page's window
  SetControlTexts();
  if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))) {
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }

  // The stored settings are read once; each page takes its keys, the rest is carried over.
  const std::string path = GetSettingsFilePath();
  // Read after the base call so the Display page has a window and can refill its lists.
  m_tokens = ReadSettingsTokens(path.c_str());
  m_displayPage.ApplyStoredDisplaySettings(m_tokens);
  m_optionsPage.ApplyStoredOptions(m_tokens);
  return result;
}

void CPropertySheet_ConfigApp::SetControlTexts() {
  if (HWND tabs = GetTabControl()) {
    const char* const keys[] = {"TabDisplay", "TabOptions"};
    for (int item = 0; item < 2; ++item) {
      // Tabs are numbered in AddPage order: Display, then Options.
      CTextHolder text(m_database, keys[item]);
      TCITEMW tab = {};
      tab.mask = TCIF_TEXT;
      tab.pszText = const_cast<wchar_t*>(text.Text());
      ::SendMessageW(tabs, TCM_SETITEMW, item, reinterpret_cast<LPARAM>(&tab));
    }
  }

  if (HWND ok = GetDlgItem(IDOK)) {
    SetButtonText(IDOK, "ButtonOK");
    // The OK caption is longer than the others: widen the button by 40 % to the left.
    RECT rect;
    ::GetWindowRect(ok, &rect);
    ScreenToClient(&rect);
    const int width = rect.right - rect.left;
    // width × -0.4 is cut toward zero: an 80-pixel button moves its left edge 32 pixels left and
    // becomes 112 wide, keeping its right edge.
    const int left = rect.left + static_cast<int>(static_cast<float>(width) * -0.4f);
    ::MoveWindow(ok, left, rect.top, rect.right - left, rect.bottom - rect.top, TRUE);
  }
  SetButtonText(ID_APPLY_NOW, "ButtonApply");
  SetButtonText(IDCANCEL, "ButtonCancel");
  // SetButtonText skips ids the sheet has no button for.
  SetButtonText(IDHELP, "ButtonHelp");
}

void CPropertySheet_ConfigApp::SetButtonText(int id, const char* key) {
  HWND button = GetDlgItem(id);
  if (!button) return;
  CTextHolder text(m_database, key);
  ::SetWindowTextW(button, text.Text());
}

std::string CPropertySheet_ConfigApp::BuildSettingsText() const {
  // The display text is converted from wide to ANSI before both are combined with the carried-over
  // tokens.
  return ComposeSettingsText(m_optionsPage.BuildOptionsSettingsText(),
                             WideToAnsi(m_displayPage.BuildDisplaySettingsText()), m_tokens);
}

void CPropertySheet_ConfigApp::ShowError(const char* key) {
  // Two separate copies: the runtime's text is only valid until the next lookup.
  CTextHolder text(m_database, key);
  CTextHolder caption(m_database, "ErrorDialogTitle");
  ::MessageBoxW(m_hWnd, text.Text(), caption.Text(), MB_OK);
}

bool CPropertySheet_ConfigApp::SaveSettingsFile() {
  const std::string path = GetSettingsFilePath();
  switch (WriteSettingsFile(path, BuildSettingsText())) {
    case eSettingsWrite_Ok:
      return true;
    case eSettingsWrite_OpenFailed:
      ShowError("ErrorFileOpenFailed");
      return false;
    case eSettingsWrite_WriteFailed:
    // Any other result is reported as a write failure.
    default:
      ShowError("ErrorFileWriteFailed");
      return false;
  }
}

bool CPropertySheet_ConfigApp::ApplyActivePage() {
  CPropertyPage* page = m_hWnd ? GetActivePage() : nullptr;
  if (!page || !page->m_hWnd) return false;
  // A page that refuses to be left stops the save.
  if (!page->OnKillActive()) return false;
  PressButton(PSBTN_APPLYNOW);
  return true;
}

void CPropertySheet_ConfigApp::OnButtonApply() {
  if (ApplyActivePage()) SaveSettingsFile();
}

void CPropertySheet_ConfigApp::OnButtonOK() {
  if (ApplyActivePage() && SaveSettingsFile()) LaunchGame();
}

void CPropertySheet_ConfigApp::LaunchGame() {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  wchar_t commandLine[128] = {};  // empty, writable: the game reads everything from the settings file

  // The process starts suspended and is resumed at once; both handles are then closed without
  // waiting for the game.
  if (!CreateProcessW(L"VORN.exe", commandLine, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &process)) {
    ShowError("ErrorExecutableLaunchLowResources");
    return;
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  // The sheet closes only after the game started; on failure it stays open with the error shown.
  PressButton(PSBTN_OK);
}
