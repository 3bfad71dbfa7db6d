// Config.exe as the player meets it: started in a prepared install folder under Wine, driven
// through window messages, its settings file compared byte for byte.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Direct3DAdapterSource.h"
#include "DisplayModel.h"
#include "LauncherDriver.h"
#include "TextConversion.h"
#include "resource.h"

using namespace launcher_test;

// The property sheet's Apply button.
constexpr int ID_APPLY_NOW = 0x3021;

namespace {

// What Direct3D 9 reports to this process, through the same model the launcher uses.
struct ExpectedDisplays {
  std::vector<std::wstring> displayLabels;  // sorted, as the sorted list shows them
  std::wstring firstDevice, firstDescription;
  std::vector<std::wstring> firstResolutions;  // in reported order
  std::vector<const CResolution*> resolutions;

  // Loads the model the launcher builds, with the real Direct3D source, from a temporary folder
  // that holds a game file, as an install folder does.
  ExpectedDisplays() : m_model(&m_source) {
    vorn::test::TempDir folder;
    vorn::test::WriteWholeFile(folder.File("VORN.exe"), "MZ");
    m_model.LoadDisplayModel(AnsiToWide(folder.Path()), L"");
    // With no renderer every field stays empty, and SetUp then fails on the empty label list.
    if (m_model.renderers.empty()) return;
    for (const auto& display : m_model.renderers[0]->displays) displayLabels.push_back(display->Label());
    std::sort(displayLabels.begin(), displayLabels.end());
    // The first display in model order is the launcher's initial selection, which need not be
    // first in the sorted list.
    const CDisplay& first = *m_model.renderers[0]->displays[0];
    firstDevice = first.deviceName;
    firstDescription = first.description;
    for (const auto& resolution : first.resolutions) {
      firstResolutions.push_back(resolution->label);
      // Pointers into m_model, valid as long as this object; Expected() keeps it for the whole
      // run.
      resolutions.push_back(resolution.get());
    }
  }
  // The display block as the launcher writes it: device name and description of the first model
  // display, with CR LF line ends.
  std::string DisplayLines() const {
    return "\"DeviceName\" \"" + WideToAnsi(firstDevice) + "\"\r\n\"Renderer\" \"" + WideToAnsi(firstDescription) + "\"\r\n";
  }
  // The screen block for a chosen resolution, with the bit depth written as 32.
  std::string ScreenLines(const CResolution& r) const {
    return "\"ScreenWidth\" \"" + std::to_string(r.width) + "\"\r\n\"ScreenHeight\" \"" + std::to_string(r.height) +
           "\"\r\n\"BitDepth\" \"32\"\r\n";
  }

 private:
  // Declared before m_model because its address is passed to m_model's constructor.
  CDirect3DAdapterSource m_source;
  CRendererList m_model;
};

// Built once on first use and shared by all tests; the Direct3D query runs in the test process
// itself.
const ExpectedDisplays& Expected() {
  static ExpectedDisplays expected;
  return expected;
}

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Expected().displayLabels.empty()) << "Direct3D 9 reports no usable adapter here";
    // The user settings file is removed before and after each test, so no test sees a file from
    // another.
    SetUserSettings(nullptr);
  }
  void TearDown() override { SetUserSettings(nullptr); }

  // Apply and the file it wrote (removed first, so the new one is seen arriving).
  std::string ApplyAndRead(LauncherProcess& launcher) {
    SetUserSettings(nullptr);
    launcher.PressButton(ID_APPLY_NOW);
    std::string bytes;
    // An empty file counts as written, which the no-game test relies on.
    EXPECT_TRUE(WaitForUserSettings(bytes)) << "Apply wrote no settings file";
    return bytes;
  }
};

struct Caption {
  int id;
  const char* key;
};
// Control id and string-table key pairs for the Display page, the Options page and the sheet
// buttons.
const Caption kDisplayCaptions[] = {
    {IDC_GROUP_RESOLUTIONS, "StaticResolutions"}, {IDC_GROUP_RENDERERS, "StaticRenderers"}, {IDC_GROUP_DISPLAYS, "StaticDisplays"}};
const Caption kOptionsCaptions[] = {
    {IDC_GROUP_FLAGS, "StaticCommandLineFlags"},       {IDC_GROUP_COMMAND_LINE, "StaticAdvancedCommandLine"},
    {IDC_DISABLE_SOUND, "CheckDisableSound"},          {IDC_DISABLE_MUSIC, "CheckDisableMusic"},
    {IDC_DISABLE_JOYSTICKS, "CheckDisableJoysticks"},  {IDC_DISABLE_MOVIES, "CheckDisableMovies"},
    {IDC_DISABLE_SOUND_FILTERS, "CheckDisableSoundFilters"}, {IDC_DISABLE_HARDWARE_SOUND, "CheckDisableHardwareSound"},
    {IDC_RESTORE_DEFAULTS, "CheckRestoreDefaults"}};
const Caption kSheetCaptions[] = {{IDOK, "ButtonOK"}, {ID_APPLY_NOW, "ButtonApply"}, {IDCANCEL, "ButtonCancel"}};

// Every caption of the sheet and both pages, each compared with expected(key).
template <typename Expect>
void CheckAllCaptions(LauncherProcess& launcher, Expect expected) {
  EXPECT_EQ(expected("WindowTitle"), WindowText(launcher.Sheet()));
  EXPECT_EQ(expected("TabDisplay"), launcher.TabText(0));
  EXPECT_EQ(expected("TabOptions"), launcher.TabText(1));
  for (const Caption& c : kSheetCaptions) EXPECT_EQ(expected(c.key), WindowText(launcher.SheetItem(c.id))) << c.key;
  EXPECT_FALSE(IsWindowVisible(launcher.SheetItem(IDHELP))) << "no Help button is shown";
  for (const Caption& c : kDisplayCaptions) EXPECT_EQ(expected(c.key), WindowText(launcher.PageItem(c.id))) << c.key;
  // The Options captions are read only after the tab switch, because PageItem looks in the active
  // page.
  launcher.SelectTab(1);
  for (const Caption& c : kOptionsCaptions) EXPECT_EQ(expected(c.key), WindowText(launcher.PageItem(c.id))) << c.key;
}

TEST_F(LauncherTest, CaptionsComeFromTheStringRuntimeOrItsFallbacks) {
  {
    LauncherProcess launcher({});
    ASSERT_TRUE(launcher.Start());
    // Each caption must equal the English table's text for its key; at() throws for a key missing
    // from the table.
    CheckAllCaptions(launcher, [](const char* key) { return EnglishTexts().at(key); });
  }
  {
    InstallFolder noRuntime;
    noRuntime.runtime = false;
    LauncherProcess launcher(noRuntime);
    ASSERT_TRUE(launcher.Start());
    // Without the runtime every caption is one fallback text; without the database, a different
    // one.
    CheckAllCaptions(launcher, [](const char*) { return std::wstring(L"[Manager Invalid]"); });
  }
  {
    InstallFolder noDatabase;
    noDatabase.database = false;
    LauncherProcess launcher(noDatabase);
    ASSERT_TRUE(launcher.Start());
    CheckAllCaptions(launcher, [](const char*) { return std::wstring(L"[Database Invalid]"); });
  }
}

TEST_F(LauncherTest, OkButtonIsWidenedToTheLeft) {
  LauncherProcess launcher({});
  ASSERT_TRUE(launcher.Start());
  RECT ok, cancel;
  GetWindowRect(launcher.SheetItem(IDOK), &ok);
  GetWindowRect(launcher.SheetItem(IDCANCEL), &cancel);
  const int width = cancel.right - cancel.left;  // every sheet button starts with this width
  // The extra width is width * 0.4f cut to an int: a 75-pixel Cancel gives 30 more, so OK is 105
  // wide.
  EXPECT_EQ(width + int(width * 0.4f), ok.right - ok.left);
  EXPECT_LT(ok.right, cancel.left) << "the right edge stays where it was";

  // SetUp removed the file, so after Cancel alone none must exist.
  launcher.PressButton(IDCANCEL);
  ASSERT_TRUE(launcher.WaitForExit());
  std::string bytes;
  EXPECT_FALSE(ReadUserSettings(bytes)) << "Cancel alone writes nothing";
}

TEST_F(LauncherTest, ListsShowWhatDirect3DReports) {
  LauncherProcess launcher({});
  ASSERT_TRUE(launcher.Start());
  EXPECT_EQ(std::vector<std::wstring>{L"DX9 Renderer"}, launcher.ListItems(IDC_RENDERERS));
  EXPECT_EQ(Expected().displayLabels, launcher.ListItems(IDC_DISPLAYS));
  // The resolution list shows the first model display's modes in reported order, even though the
  // sorted display list may put another display first.
  EXPECT_EQ(Expected().firstResolutions, launcher.ListItems(IDC_RESOLUTIONS));
  EXPECT_EQ(0, launcher.ListSelection(IDC_RESOLUTIONS)) << "the first resolution is highlighted";
  EXPECT_EQ(0, launcher.ListSelection(IDC_RENDERERS));
}

TEST_F(LauncherTest, WithoutTheGameTheListsStayEmptyAndNoDisplayIsSaved) {
  InstallFolder noGame;
  noGame.game = false;
  LauncherProcess launcher(noGame);
  ASSERT_TRUE(launcher.Start());
  EXPECT_TRUE(launcher.ListItems(IDC_RENDERERS).empty());
  EXPECT_TRUE(launcher.ListItems(IDC_DISPLAYS).empty());
  // Without the game the model stays empty, so Apply writes an empty file.
  EXPECT_EQ("", ApplyAndRead(launcher));
}

TEST_F(LauncherTest, ResolutionIsSavedOnlyOnceChosen) {
  LauncherProcess launcher({});
  ASSERT_TRUE(launcher.Start());
  // Before any click the highlighted resolution is not a choice.
  EXPECT_EQ(Expected().DisplayLines(), ApplyAndRead(launcher));

  const size_t last = Expected().resolutions.size() - 1;
  // Apply starts disabled, and the Apply just made leaves it disabled again.
  EXPECT_FALSE(IsWindowEnabled(launcher.SheetItem(ID_APPLY_NOW)));
  // Choosing the last resolution enables Apply and adds its screen lines to the saved text.
  launcher.SelectListItem(IDC_RESOLUTIONS, int(last));
  EXPECT_TRUE(IsWindowEnabled(launcher.SheetItem(ID_APPLY_NOW))) << "a selection change enables Apply";
  const std::string expected = Expected().DisplayLines() + Expected().ScreenLines(*Expected().resolutions[last]);
  EXPECT_EQ(expected, ApplyAndRead(launcher));
  EXPECT_EQ(expected, ApplyAndRead(launcher)) << "Apply twice writes the same file";

  // A later choice that is cancelled leaves the file as Apply wrote it.
  launcher.SelectListItem(IDC_RESOLUTIONS, 0);
  // The switch to index 0 is never applied, so the file still holds the last Apply's bytes.
  launcher.PressButton(IDCANCEL);
  ASSERT_TRUE(launcher.WaitForExit());
  std::string bytes;
  ASSERT_TRUE(ReadUserSettings(bytes));
  EXPECT_EQ(expected, bytes);
}

TEST_F(LauncherTest, StoredSettingsAreTakenAndTheRestCarriedOver) {
  const CResolution& stored = *Expected().resolutions.back();
  // A stored file mixing quoted and unquoted pairs, a duplicate DisableSound, switch values other
  // than "1" and a lone last token.
  const std::string file = "\"Foreign\" \"a b\"\r\n\"DisableSound\" \"1\"\r\n\"MusicEnable\" \"no\"\r\n"
                           "\"DisableMovies\" \"yes\"\r\n\"DeviceName\" \"" + WideToAnsi(Expected().firstDevice) +
                           "\"\r\n\"Renderer\" \"Other\"\r\nScreenWidth " + std::to_string(stored.width) +
                           " ScreenHeight " + std::to_string(stored.height) + " BitDepth 32\r\n"
                           "\"DisableSound\" \"0\"\r\nLonely\r\n";
  SetUserSettings(&file);
  LauncherProcess launcher({});
  ASSERT_TRUE(launcher.Start());
  // The Options page is never opened: its switches are saved as they were read.
  const std::string expected = "\"DisableSound\" \"1\"\r\n\"MusicEnable\" \"0\"\r\n" + Expected().DisplayLines() +
                               Expected().ScreenLines(stored) + "\"Foreign\" \"a b\"\r\n\"DisableSound\" \"0\"\r\n";
  // Traced: DisableSound 1 is taken, MusicEnable "no" becomes 0, and DisableMovies "yes" is
  // dropped. DeviceName picks the first display, while Renderer "Other" gives way to the model's
  // description. The stored resolution is chosen. Foreign and the second DisableSound are carried
  // over, and Lonely has no value and is lost.
  EXPECT_EQ(expected, ApplyAndRead(launcher));
  // The stored resolution is the last one, so the last index is highlighted.
  EXPECT_EQ(int(Expected().resolutions.size()) - 1, launcher.ListSelection(IDC_RESOLUTIONS));

  // The check boxes show the stored switches; a click changes the saved block.
  launcher.SelectTab(1);
  EXPECT_FALSE(IsWindowEnabled(launcher.SheetItem(ID_APPLY_NOW))) << "opening the page is not a change";
  EXPECT_TRUE(launcher.IsChecked(IDC_DISABLE_SOUND));
  EXPECT_TRUE(launcher.IsChecked(IDC_DISABLE_MUSIC));
  EXPECT_FALSE(launcher.IsChecked(IDC_DISABLE_MOVIES));
  EXPECT_FALSE(IsWindowVisible(launcher.PageItem(IDC_COMMAND_LINE)));
  // Clicking music back on removes the MusicEnable line, since enabled music writes nothing.
  // RestoreDefaults is then written ahead of DisableSound.
  launcher.ClickCheckBox(IDC_DISABLE_MUSIC);
  launcher.ClickCheckBox(IDC_RESTORE_DEFAULTS);
  EXPECT_TRUE(IsWindowEnabled(launcher.SheetItem(ID_APPLY_NOW)));
  EXPECT_EQ("\"RestoreDefaults\" \"1\"\r\n\"DisableSound\" \"1\"\r\n" + Expected().DisplayLines() +
                Expected().ScreenLines(stored) + "\"Foreign\" \"a b\"\r\n\"DisableSound\" \"0\"\r\n",
            ApplyAndRead(launcher));

  // A box clicked and clicked back is still a change for Apply.
  EXPECT_FALSE(IsWindowEnabled(launcher.SheetItem(ID_APPLY_NOW)));
  launcher.ClickCheckBox(IDC_DISABLE_MOVIES);
  launcher.ClickCheckBox(IDC_DISABLE_MOVIES);
  EXPECT_TRUE(IsWindowEnabled(launcher.SheetItem(ID_APPLY_NOW)));
}

TEST_F(LauncherTest, InstallFolderSettingsGiveTheInitialResolution) {
  const CResolution& first = *Expected().resolutions.front();
  InstallFolder folder;
  folder.installSettings = "\"ScreenWidth\" \"" + std::to_string(first.width) + "\"\n\"ScreenHeight\" \"" +
                           std::to_string(first.height) + "\"\n\"BitDepth\" \"32\"\n";
  LauncherProcess launcher(folder);
  ASSERT_TRUE(launcher.Start());
  // Width and height from the install folder select the matching first resolution, so the screen
  // lines are saved although no click chose it.
  EXPECT_EQ(Expected().DisplayLines() + Expected().ScreenLines(first), ApplyAndRead(launcher));
}

TEST_F(LauncherTest, OkWithoutTheGameSavesReportsAndStaysOpen) {
  InstallFolder noGame;
  noGame.game = false;
  LauncherProcess launcher(noGame);
  ASSERT_TRUE(launcher.Start());
  // Run twice to show the sheet still accepts OK after an error box has been closed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SetUserSettings(nullptr);
    launcher.PressButton(IDOK);
    HWND box = launcher.WaitForMessageBox();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(EnglishTexts().at("ErrorDialogTitle"), WindowText(box));
    EXPECT_EQ(EnglishTexts().at("ErrorExecutableLaunchLowResources"), LauncherProcess::MessageBoxText(box));
    std::string bytes;
    EXPECT_TRUE(ReadUserSettings(bytes)) << "saved before the launch was tried";
    launcher.CloseMessageBox(box);
    EXPECT_TRUE(IsWindow(launcher.Sheet())) << "the sheet stays open";
  }
}

TEST_F(LauncherTest, OkStartsTheGameAndEnds) {
  LauncherProcess launcher({});
  ASSERT_TRUE(launcher.Start());
  launcher.PressButton(IDOK);
  // The game window must appear, and then the launcher must exit on its own.
  ASSERT_TRUE(WaitUntil([] { return FindGameWindow() != nullptr; })) << "the game did not start";
  EXPECT_TRUE(launcher.WaitForExit());
  std::string bytes;
  ASSERT_TRUE(ReadUserSettings(bytes));
  // No resolution was chosen, so the file holds only the display lines.
  EXPECT_EQ(Expected().DisplayLines(), bytes);
}

TEST_F(LauncherTest, AFailedSaveShowsTheErrorAndKeepsTheGameFromStarting) {
  const std::string path = UserSettingsPath();
  // A folder at the settings path makes the replace step fail.
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << "settings.cfg as a folder cannot be replaced";
  LauncherProcess launcher({});
  ASSERT_TRUE(launcher.Start());
  launcher.PressButton(IDOK);
  HWND box = launcher.WaitForMessageBox();
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(EnglishTexts().at("ErrorFileWriteFailed"), LauncherProcess::MessageBoxText(box));
  launcher.CloseMessageBox(box);
  // The failed save must also keep the game from being started.
  EXPECT_EQ(nullptr, FindGameWindow());
  EXPECT_TRUE(IsWindow(launcher.Sheet()));
  const DWORD attributes = GetFileAttributesA(path.c_str());
  EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << "left as it was";
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((path + ".new").c_str())) << "temporary file removed";
}

}  // namespace

namespace {

TEST_F(LauncherTest, ASettingsFolderThatCannotBeCreatedIsReported) {
  // "Velmora" as a plain file: the settings folder cannot be made, so no file can be created.
  std::string folder = UserSettingsPath();
  // Cutting at the last folder name wrapped in separators leaves the path of the folder above it.
  folder.resize(folder.rfind("\\VORN\\"));
  const std::string vorn = folder + "\\VORN";
  // The inner folder is removed first, and its failure is ignored; the outer one must then be
  // removable, so both must be empty.
  RemoveDirectoryA(vorn.c_str());
  ASSERT_TRUE(RemoveDirectoryA(folder.c_str()));
  // A plain file now sits where the outer folder was, so neither folder level can be created.
  ASSERT_TRUE(vorn::test::WriteWholeFile(folder, "in the way"));

  LauncherProcess launcher({});
  ASSERT_TRUE(launcher.Start());
  launcher.PressButton(ID_APPLY_NOW);
  HWND box = launcher.WaitForMessageBox();
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(EnglishTexts().at("ErrorDialogTitle"), WindowText(box));
  // A folder that cannot be created surfaces as an open failure of the settings file.
  EXPECT_EQ(EnglishTexts().at("ErrorFileOpenFailed"), LauncherProcess::MessageBoxText(box));
  launcher.CloseMessageBox(box);
  EXPECT_TRUE(IsWindow(launcher.Sheet()));

  launcher.PressButton(IDCANCEL);
  EXPECT_TRUE(launcher.WaitForExit());
  // The blocking file is deleted, so the folder path is free again after this test.
  DeleteFileA(folder.c_str());
}

}  // namespace
