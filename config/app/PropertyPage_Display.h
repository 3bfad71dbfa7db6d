// The first page of the launcher: renderers, displays and resolutions in three list boxes, kept
// in step with the display model it owns.
#pragma once

#include <string>

#include "DisplayModel.h"
#include "Direct3DAdapterSource.h"
#include "LauncherPage.h"
#include "resource.h"

class CPropertyPage_Display : public CLauncherPage {
 public:
  explicit CPropertyPage_Display(const CStringDatabase* database);

  BOOL OnInitDialog() override;

  // The sheet hands over the stored settings once its window is up; the lists are refilled.
  void ApplyStoredDisplaySettings(SettingsTokenList& tokens);
  std::wstring BuildDisplaySettingsText() const { return m_model.BuildDisplaySettingsText(); }
  const CRendererList& Model() const { return m_model; }
  // Replaces Direct3D as the source of adapters (tests); call before the window is created.
  void UseAdapterSource(IAdapterSource* source) { m_model.SetAdapterSource(source); }

  FW_BEGIN_MESSAGE_MAP(CLauncherPage)
    FW_ON_LBN_SELCHANGE(IDC_RESOLUTIONS, OnListSelectionChange)
    FW_ON_LBN_SELCHANGE(IDC_DISPLAYS, OnListSelectionChange)
    FW_ON_LBN_SELCHANGE(IDC_RENDERERS, OnListSelectionChange)
  FW_END_MESSAGE_MAP()

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnListSelectionChange();
  bool ListsExist() const;
  void FillAll();
  void SyncSelection();
  void FillRenderers(CListBox& list);
  void FillDisplays(CRenderer* renderer, CListBox& list);
  void FillResolutions(CDisplay* display, CListBox& list);

  static bool SelectByItemData(CListBox& list, const void* object);
  static void* CurrentObject(const CListBox& list);

  CDirect3DAdapterSource m_adapters;
  CRendererList m_model{&m_adapters};
  CListBox m_displays;
  CListBox m_renderers;
  CListBox m_resolutions;
  CStatic m_groupDisplays;
  CStatic m_groupRenderers;
  CStatic m_groupResolutions;
};
