// The system colour and file dialogs. Each class owns its Win32 block, fills defaults in
// its constructor (callers may change the block before DoModal) and returns IDOK or
// IDCANCEL from DoModal.
#pragma once

#include "framework/Wnd.h"

#include <commdlg.h>
#include <string>

class FW_API CColorDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;

    // The chooser block: Flags, rgbResult, lpCustColors (points at m_customColors),
    // lpfnHook, lpTemplateName, hInstance, lCustData. hwndOwner is taken from the parent
    // at DoModal when not set. CC_RGBINIT is added when an initial colour is given.
    CHOOSECOLORW m_cc{};
    COLORREF m_customColors[16];

    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF colour) { m_cc.rgbResult = colour; }

private:
    CWnd* m_parent;
};

class FW_API CFileDialog {
public:
    // `filter` uses the "description|patterns|description|patterns||" syntax.
    CFileDialog(BOOL openDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                CWnd* parent = nullptr);
    CFileDialog(BOOL openDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                HWND parent);
    virtual ~CFileDialog() = default;

    // lpstrFile points at an internal buffer of MAX_PATH * 4 characters.
    OPENFILENAMEW m_ofn{};

    virtual INT_PTR DoModal();
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;

    // "a|b|c|d||" -> "a\0b\0c\0d\0\0" (the result always ends in two zeros); null or empty
    // gives an empty result. A last pair without its closing bar is kept.
    static std::wstring ConvertFilter(const wchar_t* filter);

private:
    void Init(BOOL openDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter);
    bool m_open;
    CWnd* m_parent = nullptr;
    HWND m_parentWindow = nullptr;
    std::wstring m_filter;
    std::wstring m_defaultExtension;
    wchar_t m_fileBuffer[MAX_PATH * 4];
    wchar_t m_fileTitle[MAX_PATH];
};
