#pragma once
// The drop-down choice list of the Enum editor: a top-most pop-up with a one-pixel frame and a
// drop shadow that slides open below the owner's cell, shows the choices with hot tracking and
// reports the choice to its owner. It closes on a choice, on Esc, on a click outside it and
// whenever a window of the thread is activated or deactivated.

#include "CTXPropertyGridDropListBox.h"

#include <windows.h>

#include <string>
#include <vector>

class CTXPropertyGridPropertyEnumDroplistDlg {
public:
    CTXPropertyGridPropertyEnumDroplistDlg() = default;
    ~CTXPropertyGridPropertyEnumDroplistDlg();

    // Creates and shows the list below `requested` (screen coordinates) with `choices` (null
    // shows the single entry "[none]") and selects the entry equal to `text` ignoring case.
    // A list still open from an earlier call is destroyed first. False when the window cannot
    // be created.
    bool Open(HWND owner, const std::vector<std::wstring>* choices, const RECT& requested, const wchar_t* text);
    // Hides the list, tells the owner (TXPG_DROPLIST_CLOSED) and posts its own destruction.
    void Close();

    bool IsOpen() const { return (state & kOpen) != 0; }
    // The current text: after a choice, the chosen entry.
    const std::wstring& GetText() const { return text; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetListBox() const { return list.GetSafeHwnd(); }

    CTXPropertyGridPropertyEnumDroplistDlg(const CTXPropertyGridPropertyEnumDroplistDlg&) = delete;
    CTXPropertyGridPropertyEnumDroplistDlg& operator=(const CTXPropertyGridPropertyEnumDroplistDlg&) = delete;

    static constexpr int kMinTrackWidth = 200;
    static constexpr int kMinTrackHeight = 40;
    static constexpr DWORD kSlideMilliseconds = 150;

private:
    static constexpr unsigned kOpen = 0x1;

    static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);
    static INT_PTR CALLBACK HiddenDialogProc(HWND, UINT, WPARAM, LPARAM);
    static bool CloseOnOutsideClick(int code, WPARAM wParam, LPARAM lParam, void* context);
    static bool CloseOnActivation(int code, WPARAM wParam, LPARAM lParam, void* context);

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnInitDialog();
    void ShowList();
    void Layout();
    void OnNcPaint();
    void OnSizing(WPARAM edge, RECT* rect);
    LRESULT OnChoiceDone(WPARAM how);
    LRESULT OnEditKey(WPARAM key, LPARAM lParam);
    void OnDestroy();
    void DestroyWindowNow();

    unsigned state = 0;
    HBRUSH frameBrush = nullptr;
    HWND owner = nullptr;
    const std::vector<std::wstring>* choices = nullptr;
    RECT requested = {0, 0, 0, 0};
    DWORD savedClassStyle = 0;
    HWND shadowHelper = nullptr; // hidden dialog of the system dialog class, never shown
    CTXPropertyGridDropListBox list;
    HWND sizeGrip = nullptr;
    std::wstring text;

    HWND m_hWnd = nullptr;
};
