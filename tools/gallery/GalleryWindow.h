// The gallery's main window: the grid on the left (with the help pane under it when a sample
// provides one) and the notification log on the right.
#pragma once

#include "GallerySamples.h"

class CGalleryWindow : public CWnd {
public:
  static constexpr int kGridId = 100;
  static constexpr int kLogId = 101;
  static constexpr int kHelpPaneHeight = 110;

  bool CreateMain();
  CTXPropertyGrid& Grid() { return m_grid; }

  FW_BEGIN_MESSAGE_MAP(CWnd)
    FW_ON_WM_SIZE(OnSize)
    FW_ON_WM_DESTROY(OnDestroy)
    FW_ON_MESSAGE(TXPG_PROPERTYCHANGE, OnPropertyChange)
    FW_ON_MESSAGE(TXPG_PROPERTYCHECK, OnPropertyCheck)
    FW_ON_MESSAGE(TXPG_PROPERTYEXECUTE, OnPropertyExecute)
  FW_END_MESSAGE_MAP()

private:
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  LRESULT OnPropertyChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnPropertyCheck(WPARAM wParam, LPARAM lParam);
  LRESULT OnPropertyExecute(WPARAM wParam, LPARAM lParam);
  void Log(const CString& line);
  // Finds a property by id anywhere in the tree (samples keep their ids unique).
  ITXPropertyGridProperty* FindProperty(CTXPropertyGridCategory* category, unsigned id,
                                        CTXPropertyGridCategory*& owner);

  CTXPropertyGrid m_grid;
  CListBox m_log;
  HFONT m_font = nullptr;
  GallerySampleContext m_context;
};
