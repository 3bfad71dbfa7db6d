/*
 * Keeps three list boxes, renderers, the chosen renderer's displays and the chosen display's
 * resolutions, in step with the display model, each row carrying its model object's pointer as
 * item data. OnInitDialog loads the model and fills all three; every selection change runs
 * SyncSelection, which records the newly chosen object in the model's selected pointer for that
 * level and refills the levels below it. Each fill reselects the model's remembered object or
 * falls back to a default row.
 */
#include "PropertyPage_Display.h"

CPropertyPage_Display::CPropertyPage_Display(const CStringDatabase* database)
    : CLauncherPage(IDD_DISPLAY, database) {}

void CPropertyPage_Display::DoDataExchange(CDataExchange* dx) {
  CLauncherPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_DISPLAYS, m_displays);
  DDX_Control(dx, IDC_RENDERERS, m_renderers);
  DDX_Control(dx, IDC_RESOLUTIONS, m_resolutions);
  DDX_Control(dx, IDC_GROUP_DISPLAYS, m_groupDisplays);
  DDX_Control(dx, IDC_GROUP_RENDERERS, m_groupRenderers);
  DDX_Control(dx, IDC_GROUP_RESOLUTIONS, m_groupResolutions);
}

BOOL CPropertyPage_Display::OnInitDialog() {
  CLauncherPage::OnInitDialog();

  // Enumerating adapters can take a moment.
  BeginWaitCursor();
  m_model.LoadDisplayModel(L"", L"settings.cfg");
  EndWaitCursor();

  FillAll();
  SetCaption(IDC_GROUP_DISPLAYS, "StaticDisplays");
  SetCaption(IDC_GROUP_RENDERERS, "StaticRenderers");
  SetCaption(IDC_GROUP_RESOLUTIONS, "StaticResolutions");
  return FALSE;  // the dialog manager leaves the focus alone
}

void CPropertyPage_Display::ApplyStoredDisplaySettings(SettingsTokenList& tokens) {
  // Refills only when the model reports a change and the page window exists; without a window, the
  // lists are first filled by OnInitDialog.
  if (m_model.ApplyStoredDisplaySettings(tokens) && m_hWnd) FillAll();
}

bool CPropertyPage_Display::ListsExist() const {
  // The control handles are attached by DoDataExchange during OnInitDialog and are null before
  // that.
  return m_hWnd && m_renderers.m_hWnd && m_displays.m_hWnd && m_resolutions.m_hWnd;
}

void CPropertyPage_Display::FillAll() {
  if (!ListsExist()) return;
  FillRenderers(m_renderers);
  auto* renderer = static_cast<CRenderer*>(CurrentObject(m_renderers));
  // Each level is filled only when the level above has a selected row.
  if (!renderer) return;
  FillDisplays(renderer, m_displays);
  auto* display = static_cast<CDisplay*>(CurrentObject(m_displays));
  if (!display) return;
  FillResolutions(display, m_resolutions);
}

void CPropertyPage_Display::OnListSelectionChange() {
  SyncSelection();
  SetModified(TRUE);  // any selection change enables Apply
}

void CPropertyPage_Display::SyncSelection() {
  if (!ListsExist()) return;
  // Set once a level changes, so every level below is reassigned and refilled even if its current
  // row is the same object.
  bool levelChanged = false;

  auto* renderer = static_cast<CRenderer*>(CurrentObject(m_renderers));
  if (renderer != m_model.selectedRenderer) {
    m_model.selectedRenderer = renderer;
    // A null renderer fails this, so a cleared selection is recorded and the rest is left as it
    // is.
    if (!SelectByItemData(m_renderers, renderer)) return;
    if (renderer) FillDisplays(renderer, m_displays);
    levelChanged = true;
  }
  if (!renderer) return;

  auto* display = static_cast<CDisplay*>(CurrentObject(m_displays));
  if (display != renderer->selectedDisplay || levelChanged) {
    renderer->selectedDisplay = display;
    if (!SelectByItemData(m_displays, display)) return;
    if (display) FillResolutions(display, m_resolutions);
    levelChanged = true;
  }
  if (!display) return;

  auto* resolution = static_cast<CResolution*>(CurrentObject(m_resolutions));
  // Resolutions are the last level; only the pointer is stored.
  if (resolution != display->selectedResolution || levelChanged) display->selectedResolution = resolution;
}

bool CPropertyPage_Display::SelectByItemData(CListBox& list, const void* object) {
  if (!object) return false;
  const int count = list.GetCount();
  for (int index = 0; index < count; ++index) {
    const DWORD_PTR data = list.GetItemData(index);
    // Rows whose data reads LB_ERR never match.
    if (data != static_cast<DWORD_PTR>(LB_ERR) && data == reinterpret_cast<DWORD_PTR>(object)) {
      list.SetCurSel(index);
      return true;
    }
  }
  return false;
}

void* CPropertyPage_Display::CurrentObject(const CListBox& list) {
  const int index = list.GetCurSel();
  if (index == LB_ERR) return nullptr;
  const DWORD_PTR data = list.GetItemData(index);
  return data == static_cast<DWORD_PTR>(LB_ERR) ? nullptr : reinterpret_cast<void*>(data);
}

void CPropertyPage_Display::FillRenderers(CListBox& list) {
  list.ResetContent();
  for (const auto& renderer : m_model.renderers) {
    // Every renderer row gets the same text from the static CRenderer::Label(); only the item data
    // tells them apart.
    const int index = list.AddString(CRenderer::Label());
    // A failed AddString returns a negative index and its row gets no data.
    if (index >= 0) list.SetItemData(index, reinterpret_cast<DWORD_PTR>(renderer.get()));
  }
  if (!SelectByItemData(list, m_model.selectedRenderer)) list.SetCurSel(0);
}

void CPropertyPage_Display::FillDisplays(CRenderer* renderer, CListBox& list) {
  list.ResetContent();
  for (const auto& display : renderer->displays) {
    const int index = list.AddString(display->Label().c_str());
    if (index >= 0) list.SetItemData(index, reinterpret_cast<DWORD_PTR>(display.get()));
  }
  if (!SelectByItemData(list, renderer->selectedDisplay)) {
    const int count = list.GetCount();
    // Without a remembered display the last one is chosen; on an empty list or a failed selection,
    // row 0 is tried.
    if (count <= 0 || list.SetCurSel(count - 1) == LB_ERR) list.SetCurSel(0);
  }
}

void CPropertyPage_Display::FillResolutions(CDisplay* display, CListBox& list) {
  list.ResetContent();
  for (const auto& resolution : display->resolutions) {
    const int index = list.AddString(resolution->label.c_str());
    if (index >= 0) list.SetItemData(index, reinterpret_cast<DWORD_PTR>(resolution.get()));
  }
  if (!SelectByItemData(list, display->selectedResolution)) list.SetCurSel(0);
}
