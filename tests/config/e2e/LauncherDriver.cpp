/*
 * Runs the launcher as a separate process and drives it from outside. The constructor copies the
 * staged program files into a temporary folder, and Start launches the program there. Start then
 * finds its property sheet by enumerating the visible top-level dialogs of that process and stores
 * the sheet and process handles that every later method uses. The methods send or post window
 * messages to the sheet, its active page and any message box. Each wait goes through WaitUntil,
 * which polls while it keeps dispatching this thread's messages. Free helpers read the English
 * string table and prepare or read the user's settings file.
 */
#include "LauncherDriver.h"

#include <commctrl.h>
#include <prsht.h>

#include <fstream>

#include "SettingsPaths.h"
#include "TextConversion.h"

namespace launcher_test {

// The condition is checked once more after the timeout, so a state reached during the last wait
// still counts. The unsigned tick difference stays correct when the tick count wraps.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > timeoutMs) return condition();
    // Wait for our own messages or a short while, then look again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

std::string StagePath(const char* name) { return std::string(VORN_TEST_STAGE_DIR) + "\\" + name; }

// Parsed once, on first use, into a function-local static. Each line is key = text. A CR left from
// CR LF is dropped first, so a line of only CR counts as empty. Comment lines starting with '#'
// and lines without '=' are skipped.
const std::map<std::string, std::wstring>& EnglishTexts() {
  static const std::map<std::string, std::wstring> texts = [] {
    std::map<std::string, std::wstring> table;
    std::ifstream file(VORN_TEST_ENGLISH_TABLE);
    std::string line;
    while (std::getline(file, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t equals = line.find('=');
      if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
      // Trims spaces only, not tabs; an all-space string is cleared by the first erase.
      auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
      };
      const std::string text = trim(line.substr(equals + 1));
      // The first call measures the length including the terminator, the second converts the text,
      // and pop_back then removes the terminator.
      std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0), L'\0');
      MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], int(wide.size()));
      wide.pop_back();
      // A later line with the same key replaces the earlier text.
      table[trim(line.substr(0, equals))] = wide;
    }
    return table;
  }();
  return texts;
}

// Window text is cut to at most 511 characters.
std::wstring WindowText(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

// Config.exe is copied every time; the other three files follow the folder flags. settings.cfg is
// written only for non-empty text, so an empty file cannot be staged this way.
LauncherProcess::LauncherProcess(const InstallFolder& folder) {
  CopyFileA(StagePath("Config.exe").c_str(), m_dir.File("Config.exe").c_str(), FALSE);
  if (folder.runtime) CopyFileA(StagePath("LexivoRuntime.dll").c_str(), m_dir.File("LexivoRuntime.dll").c_str(), FALSE);
  if (folder.database) CopyFileA(StagePath("Config.Strdb00p").c_str(), m_dir.File("Config.Strdb00p").c_str(), FALSE);
  if (folder.game) CopyFileA(StagePath("VORN.exe").c_str(), m_dir.File("VORN.exe").c_str(), FALSE);
  if (!folder.installSettings.empty()) vorn::test::WriteWholeFile(m_dir.File("settings.cfg"), folder.installSettings);
}

// A launcher still running is terminated and waited on for up to 5 seconds before both handles
// close.
LauncherProcess::~LauncherProcess() {
  if (m_process.hProcess) {
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(m_process.hProcess, 1);
      WaitForSingleObject(m_process.hProcess, 5000);
    }
    CloseHandle(m_process.hProcess);
    CloseHandle(m_process.hThread);
  }
  // The game window is looked up even when Start never ran; it is asked to close and its process
  // is waited on for up to 5 seconds.
  if (HWND game = FindGameWindow()) {
    DWORD gameProcessId = 0;
    GetWindowThreadProcessId(game, &gameProcessId);
    PostMessageW(game, WM_CLOSE, 0, 0);
    HANDLE gameProcess = OpenProcess(SYNCHRONIZE, FALSE, gameProcessId);
    if (gameProcess) {
      WaitForSingleObject(gameProcess, 5000);
      CloseHandle(gameProcess);
    }
  }
}

namespace {

// Search state passed through the LPARAM of EnumWindows; found stays null when no window matches.
struct FindTopLevel {
  DWORD processId;
  HWND exclude;
  HWND found;
};

// Matches a visible window of the process with the standard dialog class "#32770", other than
// exclude; returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindDialogOfProcess(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<FindTopLevel*>(param);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  wchar_t className[32] = {};
  GetClassNameW(window, className, 32);
  if (processId == search->processId && window != search->exclude && IsWindowVisible(window) &&
      wcscmp(className, L"#32770") == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// With exclude set to the sheet, this finds a message box the launcher shows over it.
HWND FindDialog(DWORD processId, HWND exclude) {
  FindTopLevel search = {processId, exclude, nullptr};
  EnumWindows(FindDialogOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

bool LauncherProcess::Start() {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  std::string program = m_dir.File("Config.exe");
  // The launcher gets no command line, and its current directory is the install folder.
  if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, m_dir.Path().c_str(), &startup,
                      &m_process))
    return false;
  // The sheet is up once its Display page has filled its lists and the stored settings are in.
  return WaitUntil([&] {
    // The lookup repeats on every poll because the sheet may not exist yet; it counts as ready
    // once it has an active page and an OK button.
    m_sheet = FindDialog(m_process.dwProcessId, nullptr);
    return m_sheet && PropSheet_GetCurrentPageHwnd(m_sheet) && GetDlgItem(m_sheet, IDOK);
  });
}

void LauncherProcess::SelectTab(int index) {
  SendMessageW(m_sheet, PSM_SETCURSEL, index, 0);
}

HWND LauncherProcess::Page() const { return PropSheet_GetCurrentPageHwnd(m_sheet); }

std::vector<std::wstring> LauncherProcess::ListItems(int id) const {
  HWND list = PageItem(id);
  std::vector<std::wstring> items;
  const int count = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    // An item of 255 characters or more is pushed as empty text, since it would not fit the
    // buffer.
    if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 255) SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

int LauncherProcess::ListSelection(int id) const { return int(SendMessageW(PageItem(id), LB_GETCURSEL, 0, 0)); }

// Same pattern as a click: set the selection, then send LBN_SELCHANGE with the list's handle, here
// to the active page.
void LauncherProcess::SelectListItem(int id, int index) {
  HWND list = PageItem(id);
  SendMessageW(list, LB_SETCURSEL, index, 0);
  SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// BM_CLICK makes the box behave as if clicked, so its state changes and the page is notified.
void LauncherProcess::ClickCheckBox(int id) { SendMessageW(PageItem(id), BM_CLICK, 0, 0); }

bool LauncherProcess::IsChecked(int id) const { return SendMessageW(PageItem(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void LauncherProcess::PressButton(int id) {
  PostMessageW(m_sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(m_sheet, id)));
}

// Returns null when no second dialog of the launcher appears within the default timeout.
HWND LauncherProcess::WaitForMessageBox() {
  HWND box = nullptr;
  WaitUntil([&] { return (box = FindDialog(m_process.dwProcessId, m_sheet)) != nullptr; });
  return box;
}

std::wstring LauncherProcess::MessageBoxText(HWND box) {
  // The message text is the box's static control with id 0xFFFF.
  return WindowText(GetDlgItem(box, 0xFFFF));
}

void LauncherProcess::CloseMessageBox(HWND box) {
  // The box's OK command is posted, then the wait runs until the box window is gone.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  WaitUntil([&] { return !IsWindow(box); });
  PostMessageW(m_sheet, WM_NULL, 0, 0);  // lets the sheet's modal loop look again
}

// Each poll checks the process handle without blocking, so messages keep being dispatched while
// waiting.
bool LauncherProcess::WaitForExit(DWORD timeoutMs) {
  return WaitUntil([&] { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
}

std::wstring LauncherProcess::TabText(int index) const {
  HWND tabs = PropSheet_GetTabControl(m_sheet);
  if (!tabs) return L"(no tabs)";
  // The item structure and its text buffer must live in the launcher's memory.
  HANDLE process = m_process.hProcess;
  const SIZE_T bufferChars = 256;
  // One block holds the TCITEMW followed by room for 256 wide characters.
  auto* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, sizeof(TCITEMW) + bufferChars * sizeof(wchar_t),
                                                   MEM_COMMIT, PAGE_READWRITE));
  if (!remote) return L"(no memory)";
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  // pszText holds the remote address inside that block, which is only meaningful in the launcher's
  // address space.
  item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TCITEMW));
  item.cchTextMax = bufferChars;
  WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
  SendMessageW(tabs, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(remote));
  wchar_t text[256] = {};
  // One character less than the buffer is read, so the zeroed last character stays the terminator.
  ReadProcessMemory(process, remote + sizeof(TCITEMW), text, sizeof text - sizeof(wchar_t), nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return text;
}

std::string UserSettingsPath() { return GetSettingsFilePath(); }

bool ReadUserSettings(std::string& bytes) { return vorn::test::ReadWholeFile(UserSettingsPath(), bytes); }

// Whatever sits at the path is removed first, a folder only if it is empty, or a file; then the
// bytes are written if given.
void SetUserSettings(const std::string* bytes) {
  const std::string path = UserSettingsPath();
  RemoveDirectoryA(path.c_str());
  DeleteFileA(path.c_str());
  if (bytes) vorn::test::WriteWholeFile(path, *bytes);
}

bool WaitForUserSettings(std::string& bytes) {
  return WaitUntil([&] { return ReadUserSettings(bytes); });
}

// Matched by window class alone, in any process.
HWND FindGameWindow() { return FindWindowW(L"VornStandInGame", nullptr); }

}  // namespace launcher_test
