// The display model behind the Display page: renderers (one per game executable found), their
// displays (one per adapter with a usable mode) and each display's resolutions, with one current
// selection per level. Each level owns the level below; selections never own. No window code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AdapterSource.h"
#include "SettingsTokens.h"

class CResolution {
 public:
  CResolution(int width, int height, int bitDepth);

  const int width;
  const int height;
  const int bitDepth;
  const std::wstring label;  // "W x H x D"
};

class CDisplay {
 public:
  CDisplay(std::wstring deviceName, std::wstring description, int kindFlag);

  // "description (device name)"
  std::wstring Label() const;
  // Selects the first resolution equal in all three values; false leaves the selection alone.
  bool SelectResolution(int width, int height, int bitDepth);
  CResolution* FindResolution(int width, int height, int bitDepth) const;
  CResolution* AddResolution(int width, int height, int bitDepth);

  const std::wstring deviceName;
  const std::wstring description;
  const int kindFlag;
  std::vector<std::unique_ptr<CResolution>> resolutions;
  CResolution* selectedResolution = nullptr;
};

class CRenderer {
 public:
  // Every renderer carries this label.
  static const wchar_t* Label() { return L"DX9 Renderer"; }

  // The first display whose device name equals name exactly; it also becomes the selected one.
  CDisplay* FindDisplayByName(const std::wstring& name);
  CDisplay* FirstDisplay() const { return displays.empty() ? nullptr : displays.front().get(); }

  std::vector<std::unique_ptr<CDisplay>> displays;
  CDisplay* selectedDisplay = nullptr;
};

class CRendererList {
 public:
  // source is not owned and must outlive the enumeration; null gives no renderers.
  explicit CRendererList(IAdapterSource* source = nullptr) : m_source(source) {}
  void SetAdapterSource(IAdapterSource* source) { m_source = source; }

  // Discovery, defaults, then the install folder's file (a path relative to the current
  // directory). Always true.
  bool LoadDisplayModel(const std::wstring& directory, const std::wstring& installSettingsName);
  // One renderer per VORN.exe found in directory whose displays could be enumerated.
  int DiscoverRenderers(const std::wstring& directory);
  // False when the graphics system could not be created.
  bool EnumerateDisplays(CRenderer& renderer);
  // First renderer, and the first display of every renderer; resolutions stay as they are.
  void ChooseDefaults();
  // Selects the install file's resolution on the first display of the first renderer.
  void ApplyInstallSettings(const std::wstring& name);
  // Takes DeviceName, Renderer, ScreenWidth, ScreenHeight and BitDepth and selects accordingly.
  // False when there are no renderers (nothing changed).
  bool ApplyStoredDisplaySettings(SettingsTokenList& tokens);
  // The Display lines of the settings file; empty without a selected display.
  std::wstring BuildDisplaySettingsText() const;
  // The first renderer whenever a name is given: every renderer carries the same label.
  CRenderer* FindRenderer(const wchar_t* name) const;

  const std::wstring& SearchDirectory() const { return m_searchDirectory; }

  std::vector<std::unique_ptr<CRenderer>> renderers;
  CRenderer* selectedRenderer = nullptr;

 private:
  std::wstring m_searchDirectory;
  IAdapterSource* m_source;
};
