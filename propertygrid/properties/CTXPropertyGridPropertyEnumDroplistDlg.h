// The drop-down choice list of the Enum editor: a top-most pop-up with a one-pixel frame and a
// drop shadow that slides open below the owner's cell, shows the choices with hot tracking and
// reports the choice to its owner (TXPG_DROPLIST_DONE, then TXPG_DROPLIST_CLOSED). It closes on
// a choice, on Esc, on a click outside it and whenever a window of the thread is activated or
// deactivated. The object lives as long as its owner editor and can be opened again.
#pragma once

#include "properties/CTXPropertyGridDropListBox.h"

#include <framework/Framework.h>

#include <string>
#include <vector>

// A dialog that adds nothing to the framework's dialog; the list creates one from an empty
// template, never shown, to reach the system dialog class before its own window exists.
class TXPG_API CHiddenDlg : public CDialog {
 public:
  CHiddenDlg();
};

class TXPG_API CTXPropertyGridPropertyEnumDroplistDlg : public CDialog {
 public:
  CTXPropertyGridPropertyEnumDroplistDlg();
  ~CTXPropertyGridPropertyEnumDroplistDlg() override;

  // Creates and shows the list below `requested` (screen coordinates) with `choices` (null
  // shows the single entry "[none]") and selects the entry equal to `text` ignoring case.
  // A list still waiting for its deferred destruction is destroyed first. False when the
  // window cannot be created.
  bool Open(HWND owner, const std::vector<std::wstring>* choices, const RECT& requested, const wchar_t* text);
  // Hides the list, tells the owner (TXPG_DROPLIST_CLOSED) and posts its own destruction.
  void Close();

  bool IsOpen() const { return (state & kOpen) != 0; }
  // The current text: after a choice, the chosen entry.
  const std::wstring& GetText() const { return text; }
  HWND GetListBox() const { return list.GetSafeHwnd(); }

  static constexpr int kMinTrackWidth = 200;
  static constexpr int kMinTrackHeight = 40;
  static constexpr DWORD kSlideMilliseconds = 150;

 protected:
  BOOL OnInitDialog() override;
  // Enter and Esc belong to the list box: the dialog's OK and Cancel do nothing.
  void OnOK() override {}
  void OnCancel() override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static constexpr unsigned kOpen = 0x1;

  static bool CloseOnOutsideClick(int code, WPARAM wParam, LPARAM lParam, void* context);
  static bool CloseOnActivation(int code, WPARAM wParam, LPARAM lParam, void* context);

  void DetachFromOwner();
  void FillList();
  void ShowList();
  void Layout();
  void OnNcPaint();
  void OnSizing(WPARAM edge, RECT* rect);
  LRESULT OnChoiceDone(WPARAM how);
  LRESULT OnEditKey(WPARAM key, LPARAM lParam);
  void OnDestroy();
  void DestroyNow();
  std::wstring ItemText(int index) const;

  unsigned state = 0;
  HBRUSH frameBrush = nullptr;
  HWND owner = nullptr;
  const std::vector<std::wstring>* choices = nullptr;
  RECT requested = {0, 0, 0, 0};
  ULONG_PTR savedClassStyle = 0;
  CHiddenDlg shadowHelper;
  CTXPropertyGridDropListBox list;
  CScrollBar sizeGrip;
  std::wstring text;
};
