// The Display page in this process with adapters of our own: list order, selection that follows
// the object rather than the index, and the model kept in step with the clicks.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "PropertyPage_Display.h"
#include "StringDatabase.h"
#include "TempDir.h"
#include "TextConversion.h"

namespace {

class FakeAdapters : public IAdapterSource {
 public:
  // Two adapters whose descriptions and first modes are out of order, so list order and model
  // order can be told apart.
  bool ReadAdapters(std::vector<SAdapterDescription>& out) override {
    out = {
        {"\\\\.\\DISPLAY1", "Zeta Adapter", {{800, 600, kAdapterFormatX8R8G8B8}, {640, 480, kAdapterFormatX8R8G8B8}}},
        {"\\\\.\\DISPLAY2", "Alpha Adapter", {{1024, 768, kAdapterFormatX8R8G8B8}, {1600, 1200, kAdapterFormatX8R8G8B8}}},
    };
    return true;
  }
};

class DisplayPageTest : public ::testing::Test {
 protected:
  // The game file is written before the directory change, and the adapter source is set before
  // Create, since the lists are already filled when SetUp returns.
  void SetUp() override {
    // The page looks for the game in the current directory.
    ASSERT_TRUE(vorn::test::WriteWholeFile(folder.File("VORN.exe"), "MZ"));
    // The current directory belongs to the whole process, so the previous one is kept for TearDown
    // to restore.
    GetCurrentDirectoryA(MAX_PATH, previousDirectory);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    // A plain STATIC window only serves as parent for the page.
    host = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, host);
    page.UseAdapterSource(&adapters);
    ASSERT_TRUE(page.Create(IDD_DISPLAY, host));
  }
  void TearDown() override {
    page.DestroyWindow();
    DestroyWindow(host);
    SetCurrentDirectoryA(previousDirectory);
  }

  // Reads each item as wide text into a 256-character buffer.
  std::vector<std::wstring> Items(int id) {
    HWND list = GetDlgItem(page.m_hWnd, id);
    std::vector<std::wstring> items;
    for (int i = 0; i < int(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
      wchar_t text[256] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
  int Selection(int id) { return int(SendMessageW(GetDlgItem(page.m_hWnd, id), LB_GETCURSEL, 0, 0)); }
  // LB_SETCURSEL alone sends no notification, so LBN_SELCHANGE is sent to the page by hand with
  // the list's handle, as a click would produce it.
  void Click(int id, int index) {
    HWND list = GetDlgItem(page.m_hWnd, id);
    SendMessageW(list, LB_SETCURSEL, index, 0);
    SendMessageW(page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  // The page's display block as narrow text, the form it takes in the settings file.
  std::string Saved() { return WideToAnsi(page.BuildDisplaySettingsText()); }
  // Valid only while the model has both a selected renderer and a selected display.
  const CDisplay* SelectedDisplay() { return page.Model().selectedRenderer->selectedDisplay; }

  vorn::test::TempDir folder;
  char previousDirectory[MAX_PATH] = {};
  FakeAdapters adapters;
  CStringDatabase strings{"no-such-database"};
  // strings and adapters are declared before page, so they are built before it and destroyed after
  // it.
  CPropertyPage_Display page{&strings};
  HWND host = nullptr;
};

TEST_F(DisplayPageTest, ListsFollowTheModelWhileTheDisplayListIsSorted) {
  EXPECT_EQ(std::vector<std::wstring>{L"DX9 Renderer"}, Items(IDC_RENDERERS));
  // Labels read "description (device)" and are sorted, so Alpha comes first although the source
  // reports Zeta first.
  EXPECT_EQ((std::vector<std::wstring>{L"Alpha Adapter (\\\\.\\DISPLAY2)", L"Zeta Adapter (\\\\.\\DISPLAY1)"}), Items(IDC_DISPLAYS));
  // The model's first display is Zeta: the highlight follows it to its sorted place.
  EXPECT_EQ(1, Selection(IDC_DISPLAYS));
  EXPECT_EQ(L"Zeta Adapter", SelectedDisplay()->description);
  // Resolutions keep the order the adapter source reports: 800 x 600 before 640 x 480.
  EXPECT_EQ((std::vector<std::wstring>{L"800 x 600 x 32", L"640 x 480 x 32"}), Items(IDC_RESOLUTIONS)) << "not sorted";
  EXPECT_EQ(0, Selection(IDC_RESOLUTIONS));
  EXPECT_EQ(nullptr, SelectedDisplay()->selectedResolution) << "a highlight is not a choice";
  // With no resolution chosen, only the device name and the description are saved.
  EXPECT_EQ("\"DeviceName\" \"\\\\.\\DISPLAY1\"\n\"Renderer\" \"Zeta Adapter\"\n", Saved());
}

TEST_F(DisplayPageTest, ClicksCopyTheVisibleSelectionsIntoTheModel) {
  Click(IDC_DISPLAYS, 0);
  EXPECT_EQ(L"Alpha Adapter", SelectedDisplay()->description);
  // Choosing Alpha refills the resolution list with Alpha's modes in reported order.
  EXPECT_EQ((std::vector<std::wstring>{L"1024 x 768 x 32", L"1600 x 1200 x 32"}), Items(IDC_RESOLUTIONS));
  // The display changed, so the refilled list's highlight becomes the display's resolution.
  EXPECT_EQ("\"DeviceName\" \"\\\\.\\DISPLAY2\"\n\"Renderer\" \"Alpha Adapter\"\n\"ScreenWidth\" \"1024\"\n"
            "\"ScreenHeight\" \"768\"\n\"BitDepth\" \"32\"\n",
            Saved());

  // Index 1 of Alpha's unsorted list is 1600 x 1200.
  Click(IDC_RESOLUTIONS, 1);
  EXPECT_EQ(L"1600 x 1200 x 32", SelectedDisplay()->selectedResolution->label);

  // Back to Zeta and to Alpha again: Alpha keeps its own choice.
  Click(IDC_DISPLAYS, 1);
  Click(IDC_RESOLUTIONS, 1);
  // For Zeta, index 1 is 640 x 480, a choice kept separately from Alpha's.
  EXPECT_EQ(L"640 x 480 x 32", SelectedDisplay()->selectedResolution->label);
  Click(IDC_DISPLAYS, 0);
  // Returning to Alpha highlights index 1 again, because the highlight is taken from that
  // display's stored resolution.
  EXPECT_EQ(1, Selection(IDC_RESOLUTIONS));
  EXPECT_EQ(L"1600 x 1200 x 32", SelectedDisplay()->selectedResolution->label);
}

TEST_F(DisplayPageTest, StoredSettingsRefillTheLists) {
  SettingsTokenList tokens = TokenizeSettingsText(
      "DeviceName \\\\.\\DISPLAY2 Renderer x ScreenWidth 1600 ScreenHeight 1200 BitDepth 32 Other 1");
  // The five display keys are taken and only Other is left. DeviceName picks DISPLAY2, which sorts
  // to index 0, although the Renderer value "x" matches no description. Width 1600, height 1200
  // and depth 32 match Alpha's second mode, so index 1 is highlighted.
  page.ApplyStoredDisplaySettings(tokens);
  EXPECT_EQ((SettingsTokenList{"Other", "1"}), tokens);
  EXPECT_EQ(0, Selection(IDC_DISPLAYS));
  EXPECT_EQ((std::vector<std::wstring>{L"1024 x 768 x 32", L"1600 x 1200 x 32"}), Items(IDC_RESOLUTIONS));
  EXPECT_EQ(1, Selection(IDC_RESOLUTIONS));
  // Without a runtime every caption is the fallback text.
  wchar_t caption[64] = {};
  GetDlgItemTextW(page.m_hWnd, IDC_GROUP_DISPLAYS, caption, 64);
  EXPECT_STREQ(L"[Manager Invalid]", caption);
}

}  // namespace
