/*
 * Wraps the system colour and file dialogs. The constructors fill the request structures and point
 * them at buffers held by the object. DoModal picks the owner window at call time and maps the
 * system result to IDOK or IDCANCEL. Path results are read back from the file buffer and split
 * into name and extension.
 */
#include "framework/CommonDialogs.h"

#include <cwchar>

// ---- CColorDialog ----
CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_parent(parent) {
    // Every custom colour slot starts white.
    for (COLORREF& colour : m_customColors) colour = RGB(255, 255, 255);
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = initial;
    // CC_RGBINIT makes the dialog start from rgbResult; an initial colour of 0 (black) leaves it
    // off.
    m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
    m_cc.lpCustColors = m_customColors;
}

INT_PTR CColorDialog::DoModal() {
    // The owner is taken at DoModal time, so a parent window created after construction still
    // counts; an owner set beforehand wins.
    if (!m_cc.hwndOwner && m_parent) m_cc.hwndOwner = m_parent->m_hWnd;
    if (!m_cc.lpCustColors) m_cc.lpCustColors = m_customColors;
    return ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

// ---- CFileDialog ----
std::wstring CFileDialog::ConvertFilter(const wchar_t* filter) {
    std::wstring converted;
    if (!filter || !*filter) return converted;
    converted = filter;
    // "Text|*.txt|" becomes "Text\0*.txt\0", and the loop below appends one more zero so the list
    // ends in two.
    for (wchar_t& ch : converted) {
        if (ch == L'|') ch = L'\0';
    }
    // The system list ends with an empty description: two zeros in a row.
    while (converted.size() < 2 || converted[converted.size() - 1] != L'\0' || converted[converted.size() - 2] != L'\0')
        converted.push_back(L'\0');
    return converted;
}

CFileDialog::CFileDialog(BOOL openDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parent)
    : m_open(openDialog != FALSE), m_parent(parent) {
    Init(openDialog, defaultExtension, fileName, flags, filter);
}

CFileDialog::CFileDialog(BOOL openDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         HWND parent)
    : m_open(openDialog != FALSE), m_parentWindow(parent) {
    Init(openDialog, defaultExtension, fileName, flags, filter);
}

void CFileDialog::Init(BOOL, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter) {
    m_fileBuffer[0] = L'\0';
    m_fileTitle[0] = L'\0';
    if (fileName) {
        // A name longer than the buffer is cut to its capacity minus one.
        wcsncpy(m_fileBuffer, fileName, sizeof(m_fileBuffer) / sizeof(m_fileBuffer[0]) - 1);
        m_fileBuffer[sizeof(m_fileBuffer) / sizeof(m_fileBuffer[0]) - 1] = L'\0';
    }
    // The system dialog wants the extension without its dot.
    if (defaultExtension) {
        m_defaultExtension = defaultExtension;
        if (!m_defaultExtension.empty() && m_defaultExtension[0] == L'.') m_defaultExtension.erase(0, 1);
    }
    m_filter = ConvertFilter(filter);

    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_fileBuffer;
    m_ofn.nMaxFile = sizeof(m_fileBuffer) / sizeof(m_fileBuffer[0]);
    m_ofn.lpstrFileTitle = m_fileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_fileTitle) / sizeof(m_fileTitle[0]);
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    // Filter indexes start at 1, so the first filter is preselected; 0 is used when there is no
    // filter.
    m_ofn.nFilterIndex = m_filter.empty() ? 0 : 1;
}

INT_PTR CFileDialog::DoModal() {
    // A CWnd parent is preferred over a raw window handle.
    if (!m_ofn.hwndOwner) m_ofn.hwndOwner = m_parent ? m_parent->m_hWnd : m_parentWindow;
    BOOL ok = m_open ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const {
    CString path = GetPathName();
    int slash = path.ReverseFind(L'\\');
    int forward = path.ReverseFind(L'/');
    // The later of a backslash or slash ends the folder: "C:\docs/a.txt" gives "a.txt", and a path
    // with neither stays whole.
    if (forward > slash) slash = forward;
    return path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    // Only the text after the last dot: "archive.tar.gz" gives "gz", and a name with no dot gives
    // an empty string.
    return dot < 0 ? CString() : name.Mid(dot + 1);
}
