// Starts Config.exe as its own process in a prepared install folder and drives its sheet from
// outside with window messages, as a player's clicks would.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"

namespace launcher_test {

// Pumps this thread's messages until condition holds or timeoutMs passes.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 15000);

// The built program files, found in the stage folder.
std::string StagePath(const char* name);

// The English table, key -> text, read from the string table source.
const std::map<std::string, std::wstring>& EnglishTexts();

struct InstallFolder {
  bool runtime = true;   // LexivoRuntime.dll next to Config.exe
  bool database = true;  // Config.Strdb00p in the folder
  bool game = true;      // VORN.exe in the folder
  std::string installSettings;  // settings.cfg of the install folder; empty: none
};

class LauncherProcess {
 public:
  explicit LauncherProcess(const InstallFolder& folder);
  ~LauncherProcess();  // ends a launcher still running and closes any game it started

  // Starts Config.exe and waits for its sheet. False when it did not appear.
  bool Start();
  HWND Sheet() const { return m_sheet; }
  const std::string& Folder() const { return m_dir.Path(); }

  void SelectTab(int index);
  HWND Page() const;  // the active page
  HWND PageItem(int id) const { return GetDlgItem(Page(), id); }
  HWND SheetItem(int id) const { return GetDlgItem(m_sheet, id); }

  // List boxes of the active page.
  std::vector<std::wstring> ListItems(int id) const;
  int ListSelection(int id) const;
  // Selects an item and sends the selection-change notification, as a click does.
  void SelectListItem(int id, int index);
  // Clicks a check box of the active page.
  void ClickCheckBox(int id);
  bool IsChecked(int id) const;

  // Sheet buttons, posted so an error box does not block the test.
  void PressButton(int id);
  // The error box the launcher shows, or null after the wait.
  HWND WaitForMessageBox();
  static std::wstring MessageBoxText(HWND box);
  void CloseMessageBox(HWND box);

  bool WaitForExit(DWORD timeoutMs = 15000);
  // The text of tab item index, read from the launcher's memory.
  std::wstring TabText(int index) const;

 private:
  vorn::test::TempDir m_dir;
  PROCESS_INFORMATION m_process = {};
  HWND m_sheet = nullptr;
};

std::wstring WindowText(HWND window);

// The player's settings file of this prefix, its bytes, and preparation helpers.
std::string UserSettingsPath();
bool ReadUserSettings(std::string& bytes);
void SetUserSettings(const std::string* bytes);  // null: no file
// Waits until the user settings file exists (it is replaced atomically, so it is complete).
bool WaitForUserSettings(std::string& bytes);

// A game window started by the launcher, or null.
HWND FindGameWindow();

}  // namespace launcher_test
