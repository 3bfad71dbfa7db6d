// CWinApp: the application object. One per process: the constructor makes it the process's
// application object (FwGetApp) and the destructor withdraws it.
//
// Program entry: wWinMain (or WinMain) calls FwRunApplication, which runs InitInstance and,
// when it returns TRUE, the message loop (Run); then ExitInstance. A dialog program that
// does all its work in InitInstance returns FALSE from it.
//
// Profile: after SetRegistryKey(key) the profile lives in the registry under
// HKEY_CURRENT_USER\Software\<key>\<application name>\<section>; before, in the private
// profile file m_profileName (default "<application name>.ini" in the Windows folder).
#pragma once

#include "framework/Wnd.h"

class FW_API CWinApp {
public:
    // `applicationName` null: the program file's name without extension.
    explicit CWinApp(LPCWSTR applicationName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    virtual BOOL InitInstance();   // default: TRUE
    virtual int Run();             // message loop with the pre-translate chain; WM_QUIT code
    virtual int ExitInstance();    // default: the WM_QUIT code (0 when no loop ran)

    const CString& GetApplicationName() const { return m_applicationName; }
    void SetRegistryKey(LPCWSTR key);
    const CString& GetRegistryKey() const { return m_registryKey; }
    void SetProfileName(LPCWSTR fileName) { m_profileName = fileName; }
    const CString& GetProfileName() const { return m_profileName; }

    // `defaultValue` (null = empty) when the entry is missing.
    CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
    // A null `value` deletes the entry; a null `entry` deletes the whole section.
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
    UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);

    // Nested wait cursor: shown while the count is above zero.
    void BeginWaitCursor();
    void EndWaitCursor();

protected:
    int m_exitCode = 0;

private:
    CString m_applicationName;
    CString m_registryKey;
    CString m_profileName;
};

// The process's application object, or null when there is none.
FW_API CWinApp* FwGetApp();

// Runs the application object: InitInstance, Run when it returned TRUE, ExitInstance.
// Returns the process exit code; -1 when there is no application object.
FW_API int FwRunApplication(HINSTANCE instance, int showCommand);

// Process-wide wait cursor, usable without an application object.
FW_API void FwBeginWaitCursor();
FW_API void FwEndWaitCursor();
FW_API bool FwIsWaitCursorShown();
