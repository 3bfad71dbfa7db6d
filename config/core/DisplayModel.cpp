/*
 * Builds the display model from an adapter source. LoadDisplayModel finds one renderer per
 * executable and enumerates each renderer's displays and resolutions from the same source. It then
 * selects defaults and applies the install file. Stored settings can later override the selection,
 * and BuildDisplaySettingsText writes it back out. The order matters because the defaults and both
 * setting readers work on renderers that are already enumerated.
 */
#include "DisplayModel.h"

#include "GameExecutable.h"
#include "InstallSettings.h"
#include "TextConversion.h"

namespace {

constexpr uint32_t kMinimumWidth = 640;
constexpr uint32_t kMinimumHeight = 480;
constexpr int kRecordedDepth = 32;

std::wstring ResolutionLabel(int width, int height, int depth) {
  // 800, 600 and 32 give "800 x 600 x 32".
  return std::to_wstring(width) + L" x " + std::to_wstring(height) + L" x " + std::to_wstring(depth);
}

// 4:3 modes of at least 640x480 in XRGB, the ratio checked in unsigned 32-bit arithmetic.
bool IsUsableMode(const SAdapterMode& mode) {
  // 800x600 passes because 600*4/3 = 800; 1280x1024 fails because 1024*4/3 = 1365.
  return mode.width >= kMinimumWidth && mode.height >= kMinimumHeight &&
         uint32_t(mode.height * 4u) / 3u == mode.width && mode.format == kAdapterFormatX8R8G8B8;
}

}  // namespace

CResolution::CResolution(int width_, int height_, int bitDepth_)
    : width(width_), height(height_), bitDepth(bitDepth_), label(ResolutionLabel(width_, height_, bitDepth_)) {}

CDisplay::CDisplay(std::wstring deviceName_, std::wstring description_, int kindFlag_)
    : deviceName(std::move(deviceName_)), description(std::move(description_)), kindFlag(kindFlag_) {}

std::wstring CDisplay::Label() const { return description + L" (" + deviceName + L")"; }

CResolution* CDisplay::FindResolution(int width, int height, int bitDepth) const {
  for (const auto& resolution : resolutions)
    if (resolution->width == width && resolution->height == height && resolution->bitDepth == bitDepth)
      return resolution.get();
  return nullptr;
}

bool CDisplay::SelectResolution(int width, int height, int bitDepth) {
  CResolution* found = FindResolution(width, height, bitDepth);
  if (!found) return false;
  selectedResolution = found;
  return true;
}

CResolution* CDisplay::AddResolution(int width, int height, int bitDepth) {
  resolutions.push_back(std::make_unique<CResolution>(width, height, bitDepth));
  return resolutions.back().get();
}

CDisplay* CRenderer::FindDisplayByName(const std::wstring& name) {
  for (const auto& display : displays) {
    if (display->deviceName == name) {
      selectedDisplay = display.get();
      return selectedDisplay;
    }
  }
  return nullptr;
}

bool CRendererList::LoadDisplayModel(const std::wstring& directory, const std::wstring& installSettingsName) {
  m_searchDirectory = directory;
  DiscoverRenderers(directory);
  ChooseDefaults();
  ApplyInstallSettings(installSettingsName);
  return true;
}

int CRendererList::DiscoverRenderers(const std::wstring& directory) {
  const int found = CountGameExecutables(directory);
  int created = 0;
  // Every executable is enumerated from the same source, so two executables give two renderers
  // with the same displays. A failed enumeration drops that renderer.
  for (int i = 0; i < found; ++i) {
    auto renderer = std::make_unique<CRenderer>();
    if (!EnumerateDisplays(*renderer)) continue;
    renderers.push_back(std::move(renderer));
    ++created;
  }
  return created;
}

bool CRendererList::EnumerateDisplays(CRenderer& renderer) {
  std::vector<SAdapterDescription> adapters;
  if (!m_source || !m_source->ReadAdapters(adapters)) return false;
  for (const SAdapterDescription& adapter : adapters) {
    for (const SAdapterMode& mode : adapter.modes) {
      // A display is made only on its adapter's first usable mode, so an adapter without one gets
      // no display.
      if (!IsUsableMode(mode)) continue;
      const std::wstring deviceName = AnsiToWide(adapter.deviceName);
      CDisplay* display = nullptr;
      // Adapters that report the same device name merge into one display.
      for (const auto& existing : renderer.displays)
        if (existing->deviceName == deviceName) display = existing.get();
      if (!display) {
        const std::wstring description = AnsiToWide(adapter.description);
        // Adapters with an empty name or description are skipped, mode by mode.
        if (deviceName.empty() || description.empty()) continue;
        renderer.displays.push_back(std::make_unique<CDisplay>(deviceName, description, 1));
        display = renderer.displays.back().get();
      }
      const int width = int(mode.width), height = int(mode.height);
      // Every mode is recorded at depth 32, and each size only once.
      if (!display->FindResolution(width, height, kRecordedDepth)) display->AddResolution(width, height, kRecordedDepth);
    }
  }
  return true;
}

void CRendererList::ChooseDefaults() {
  selectedRenderer = renderers.empty() ? nullptr : renderers.front().get();
  // No resolution is selected here.
  for (const auto& renderer : renderers) renderer->selectedDisplay = renderer->FirstDisplay();
}

void CRendererList::ApplyInstallSettings(const std::wstring& name) {
  CInstallSettings settings;
  if (!ReadInstallSettingsFile(name, settings)) return;
  // This gives the first renderer whenever any exist, because a name is always passed.
  selectedRenderer = FindRenderer(CRenderer::Label());
  if (!selectedRenderer) return;
  // Every recorded resolution has depth 32, so only a bit depth that converts to 32 can match.
  // Otherwise the selection stays as it was.
  if (CDisplay* first = selectedRenderer->FirstDisplay())
    first->SelectResolution(SettingsTextToInt(settings.width.c_str()), SettingsTextToInt(settings.height.c_str()),
                            SettingsTextToInt(settings.bitDepth.c_str()));
}

bool CRendererList::ApplyStoredDisplaySettings(SettingsTokenList& tokens) {
  // All five keys are taken before the renderer check, so they are taken even when false is
  // returned.
  const std::string deviceName = TakeString(tokens, "DeviceName", "");
  const std::string rendererName = TakeString(tokens, "Renderer", "");
  const int width = TakeInt(tokens, "ScreenWidth", 0);
  const int height = TakeInt(tokens, "ScreenHeight", 0);
  const int depth = TakeInt(tokens, "BitDepth", 0);

  // c_str is never null, so the first renderer is found whenever there is one. The name's content
  // is not compared.
  CRenderer* renderer = FindRenderer(AnsiToWide(rendererName).c_str());
  if (!renderer) return false;
  selectedRenderer = renderer;

  // When no display matches, the earlier selection stays and the resolution goes to it. An empty
  // name applies the resolution to the first display without changing which display is selected.
  if (!deviceName.empty()) renderer->FindDisplayByName(AnsiToWide(deviceName));
  if (!deviceName.empty() && renderer->selectedDisplay) {
    renderer->selectedDisplay->SelectResolution(width, height, depth);
  } else if (CDisplay* first = renderer->FirstDisplay()) {
    first->SelectResolution(width, height, depth);
  }
  return true;
}

std::wstring CRendererList::BuildDisplaySettingsText() const {
  const CDisplay* display = selectedRenderer ? selectedRenderer->selectedDisplay : nullptr;
  if (!display || display->description.empty()) return std::wstring();
  // The Renderer line holds the display's description, which ApplyStoredDisplaySettings reads back
  // but does not compare.
  std::wstring text = L"\"DeviceName\" \"" + display->deviceName + L"\"\n" + L"\"Renderer\" \"" +
                      display->description + L"\"\n";
  // Without a selected resolution, only the two name lines are written.
  if (const CResolution* resolution = display->selectedResolution) {
    text += L"\"ScreenWidth\" \"" + std::to_wstring(resolution->width) + L"\"\n";
    text += L"\"ScreenHeight\" \"" + std::to_wstring(resolution->height) + L"\"\n";
    text += L"\"BitDepth\" \"" + std::to_wstring(resolution->bitDepth) + L"\"\n";
  }
  return text;
}

CRenderer* CRendererList::FindRenderer(const wchar_t* name) const {
  if (!name || renderers.empty()) return nullptr;
  return renderers.front().get();
}
