/*
 * Tests CRendererList against a fake adapter source. They check which adapters become displays,
 * which modes become resolutions and in what order, and how an install file or stored settings
 * tokens choose the selection that BuildDisplaySettingsText writes. Each model loads from a
 * temporary game folder. Cases that must not share a selection each build a fresh CRendererList
 * over the same source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayModel.h"
#include "SettingsText.h"
#include "TempDir.h"
#include "TextConversion.h"

using vorn::test::TempDir;
using vorn::test::WriteWholeFile;

namespace {

class FakeAdapters : public IAdapterSource {
 public:
  // The configured adapters are copied even when the source reports itself unavailable, and every
  // call is counted.
  bool ReadAdapters(std::vector<SAdapterDescription>& out) override {
    ++calls;
    out = adapters;
    return available;
  }
  std::vector<SAdapterDescription> adapters;
  bool available = true;
  int calls = 0;
};

// The format defaults to X8R8G8B8; the format-23 mode below shows that another format is dropped.
SAdapterMode Mode(uint32_t w, uint32_t h, uint32_t format = kAdapterFormatX8R8G8B8) { return {w, h, format}; }

std::vector<std::wstring> Labels(const CDisplay& display) {
  std::vector<std::wstring> labels;
  for (const auto& r : display.resolutions) labels.push_back(r->label);
  return labels;
}

// A game folder with VORN.exe, entered as the current directory is not needed: the model takes
// the folder and the install file path.
class DisplayModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The model needs a game folder; the elsewhere case, which has none, yields no renderers.
    ASSERT_TRUE(WriteWholeFile(dir.File("VORN.exe"), "MZ"));
    // DISPLAY1 comes first, so it is the default display; DISPLAY2 alone offers 1280 x 960 and
    // 1600 x 1200, which the stored-settings cases select.
    source.adapters = {
        {"\\\\.\\DISPLAY1", "Primary Adapter", {Mode(800, 600), Mode(1024, 768), Mode(640, 480), Mode(800, 600)}},
        {"\\\\.\\DISPLAY2", "Second Adapter", {Mode(1280, 960), Mode(1600, 1200)}},
    };
  }
  void Load(const std::string& installText = "") {
    // Without text the install path names a file that is never written.
    std::string install = dir.File("install-none.cfg");
    if (!installText.empty()) {
      install = dir.File("install.cfg");
      ASSERT_TRUE(WriteWholeFile(install, installText));
    }
    EXPECT_TRUE(model.LoadDisplayModel(AnsiToWide(dir.Path()), AnsiToWide(install)));
  }
  std::string Saved() { return WideToAnsi(model.BuildDisplaySettingsText()); }

  TempDir dir;
  FakeAdapters source;
  CRendererList model{&source};
};

TEST_F(DisplayModelTest, KeepsOnlyUsableModesOnceEachInReportedOrder) {
  source.adapters = {{"DEV", "Adapter",
                      {Mode(800, 600), Mode(800, 600), Mode(800, 600), Mode(1280, 1024), Mode(1280, 720),
                       Mode(640, 480), Mode(512, 384), Mode(1024, 768, 23), Mode(1024, 768), Mode(1152, 864),
                       Mode(1280, 960), Mode(1600, 1200), Mode(700, 480)}}};
  Load();
  ASSERT_EQ(1u, model.renderers.size());
  ASSERT_EQ(1u, model.renderers[0]->displays.size());
  const CDisplay& display = *model.renderers[0]->displays[0];
  // Of the thirteen reported modes, only the first 800 x 600, 640 x 480, the X8R8G8B8 1024 x 768,
  // 1152 x 864, 1280 x 960 and 1600 x 1200 remain, in the order first reported. 1280 x 1024, 1280
  // x 720, 512 x 384, 700 x 480 and the format-23 mode are dropped.
  EXPECT_EQ((std::vector<std::wstring>{L"800 x 600 x 32", L"640 x 480 x 32", L"1024 x 768 x 32", L"1152 x 864 x 32",
                                       L"1280 x 960 x 32", L"1600 x 1200 x 32"}),
            Labels(display));
  EXPECT_EQ(L"Adapter (DEV)", display.Label());
  EXPECT_EQ(1, display.kindFlag);
  EXPECT_EQ(L"DX9 Renderer", std::wstring(CRenderer::Label()));
}

TEST_F(DisplayModelTest, AdaptersWithoutDescriptionOrModesGiveNoDisplayAndNamesAreShared) {
  source.adapters = {
      {"A", "", {Mode(800, 600)}},
      {"B", "No usable modes", {Mode(1280, 1024)}},
      {"C", "First C", {Mode(800, 600)}},
      {"C", "Second C", {Mode(1024, 768), Mode(800, 600)}},
      {"", "Nameless", {Mode(800, 600)}},
  };
  Load();
  const CRenderer& renderer = *model.renderers[0];
  // A has no description, B has only an unusable mode and the last adapter has an empty device
  // name, so only C gives a display.
  ASSERT_EQ(1u, renderer.displays.size());
  EXPECT_EQ(L"First C", renderer.displays[0]->description);
  // The second C adapter's modes join the first one's display: 800 x 600 is already there, so only
  // 1024 x 768 is added after it.
  EXPECT_EQ((std::vector<std::wstring>{L"800 x 600 x 32", L"1024 x 768 x 32"}), Labels(*renderer.displays[0]));
}

TEST_F(DisplayModelTest, NoGameOrNoGraphicsMeansNoRenderersAndAnEmptyBlock) {
  source.available = false;
  // An install file is present, yet nothing is selected or saved when no adapters are available.
  Load("ScreenWidth 800\nScreenHeight 600\nBitDepth 32\n");
  EXPECT_TRUE(model.renderers.empty());
  EXPECT_EQ(nullptr, model.selectedRenderer);
  EXPECT_EQ("", Saved());

  CRendererList noGame(&source);
  source.available = true;
  noGame.LoadDisplayModel(AnsiToWide(dir.File("elsewhere")), L"");
  EXPECT_TRUE(noGame.renderers.empty());
  SettingsTokenList tokens = {"DeviceName", "x", "Other", "y"};
  // The call returns false without renderers but still removes the DeviceName pair.
  EXPECT_FALSE(noGame.ApplyStoredDisplaySettings(tokens));
  EXPECT_EQ((SettingsTokenList{"Other", "y"}), tokens) << "keys are taken even without renderers";

  // An install path too long for the search pattern finds no game rather than overrunning.
  CRendererList longPath(&source);
  longPath.LoadDisplayModel(std::wstring(300, L'a'), L"");
  EXPECT_TRUE(longPath.renderers.empty());
}

TEST_F(DisplayModelTest, DefaultsSelectFirstRendererAndDisplayButNoResolution) {
  Load();
  ASSERT_NE(nullptr, model.selectedRenderer);
  EXPECT_EQ(model.renderers[0].get(), model.selectedRenderer);
  EXPECT_EQ(model.selectedRenderer->displays[0].get(), model.selectedRenderer->selectedDisplay);
  EXPECT_EQ(nullptr, model.selectedRenderer->selectedDisplay->selectedResolution);
  // With no resolution selected, the saved block holds only the device name and the first
  // display's description.
  EXPECT_EQ("\"DeviceName\" \"\\\\.\\DISPLAY1\"\n\"Renderer\" \"Primary Adapter\"\n", Saved());
}

TEST_F(DisplayModelTest, InstallFileSelectsItsResolutionOnTheFirstDisplay) {
  const struct {
    const char* text;
    const wchar_t* selected;  // null: none
  } cases[] = {
      {"\"ScreenWidth\" \"1024\"\n\"ScreenHeight\" \"768\"\n\"BitDepth\" \"32\"\n", L"1024 x 768 x 32"},
      {"ScreenWidth 1024\nScreenHeight 768\n", nullptr},  // default depth 16 never matches
      {"Unrelated 1\n", nullptr},                          // 640x480x16 tried, no match
  };
  // Each case loads a fresh model, so one case's selection cannot carry into the next.
  for (const auto& c : cases) {
    CRendererList fresh(&source);
    const std::string install = dir.File("install.cfg");
    ASSERT_TRUE(WriteWholeFile(install, c.text));
    fresh.LoadDisplayModel(AnsiToWide(dir.Path()), AnsiToWide(install));
    // Only the first display is checked; the unquoted case has no BitDepth, and the last case
    // falls back to 640 x 480, as the case comments say.
    const CResolution* selected = fresh.renderers[0]->displays[0]->selectedResolution;
    if (c.selected) {
      ASSERT_NE(nullptr, selected) << c.text;
      EXPECT_EQ(c.selected, selected->label);
    } else {
      EXPECT_EQ(nullptr, selected) << c.text;
    }
  }
}

TEST_F(DisplayModelTest, StoredSettingsSelectDisplayAndResolution) {
  const struct {
    const char* name;
    const char* stored;
    const char* saved;
  } cases[] = {
      {"second display with its mode",
       "DeviceName \\\\.\\DISPLAY2 Renderer \"any text\" ScreenWidth 1600 ScreenHeight 1200 BitDepth 32",
       "\"DeviceName\" \"\\\\.\\DISPLAY2\"\n\"Renderer\" \"Second Adapter\"\n\"ScreenWidth\" \"1600\"\n"
       "\"ScreenHeight\" \"1200\"\n\"BitDepth\" \"32\"\n"},
      {"vanished device: first display gets the mode",
       "DeviceName \\\\.\\GONE Renderer x ScreenWidth 1024 ScreenHeight 768 BitDepth 32",
       "\"DeviceName\" \"\\\\.\\DISPLAY1\"\n\"Renderer\" \"Primary Adapter\"\n\"ScreenWidth\" \"1024\"\n"
       "\"ScreenHeight\" \"768\"\n\"BitDepth\" \"32\"\n"},
      {"depth 16 never matches", "DeviceName \\\\.\\DISPLAY1 ScreenWidth 800 ScreenHeight 600 BitDepth 16",
       "\"DeviceName\" \"\\\\.\\DISPLAY1\"\n\"Renderer\" \"Primary Adapter\"\n"},
      {"no device name: first display", "ScreenWidth 800 ScreenHeight 600 BitDepth 32",
       "\"DeviceName\" \"\\\\.\\DISPLAY1\"\n\"Renderer\" \"Primary Adapter\"\n\"ScreenWidth\" \"800\"\n"
       "\"ScreenHeight\" \"600\"\n\"BitDepth\" \"32\"\n"},
  };
  for (const auto& c : cases) {
    CRendererList fresh(&source);
    fresh.LoadDisplayModel(AnsiToWide(dir.Path()), L"");
    SettingsTokenList tokens = TokenizeSettingsText(c.stored);
    // Every stored key is consumed, and the Renderer value is never used: "any text" and x still
    // save the matched display's description.
    EXPECT_TRUE(fresh.ApplyStoredDisplaySettings(tokens)) << c.name;
    EXPECT_TRUE(tokens.empty()) << c.name;
    // In the depth-16 case no resolution lines are written; in the vanished-device case DISPLAY1
    // takes the 1024 x 768 mode.
    EXPECT_EQ(c.saved, WideToAnsi(fresh.BuildDisplaySettingsText())) << c.name;
  }
}

TEST_F(DisplayModelTest, FindRendererIgnoresTheNameButNotItsAbsence) {
  Load();
  // Any non-null name returns the first renderer, even a name that matches an adapter description;
  // only null finds nothing.
  EXPECT_EQ(model.renderers[0].get(), model.FindRenderer(L""));
  EXPECT_EQ(model.renderers[0].get(), model.FindRenderer(L"Second Adapter"));
  EXPECT_EQ(nullptr, model.FindRenderer(nullptr));
  CRenderer& renderer = *model.renderers[0];
  EXPECT_EQ(nullptr, renderer.FindDisplayByName(L"\\\\.\\display2")) << "device names are case-sensitive";
  EXPECT_EQ(renderer.displays[0].get(), renderer.selectedDisplay);
  CDisplay& display = *renderer.displays[0];
  EXPECT_TRUE(display.SelectResolution(640, 480, 32));
  // A failed match returns false and keeps the 640 x 480 x 32 selection made just before.
  EXPECT_FALSE(display.SelectResolution(640, 480, 16));
  EXPECT_EQ(L"640 x 480 x 32", display.selectedResolution->label);
}

}  // namespace
