/*
 * Keeps one process-wide application object, runs its message loop, and stores settings in a
 * private INI file named after the application or, once SetRegistryKey is given a key, under
 * HKEY_CURRENT_USER\Software\<key>\<application>\<section>. FwRunApplication drives the lifecycle:
 * it calls InitInstance, calls Run only if that succeeds, and returns ExitInstance's result either
 * way. Run saves the exit code that ExitInstance returns by default. Wait-cursor calls nest
 * through a shared counter, and the cursor from before the outermost call comes back when the last
 * matching end call runs.
 */
#include "framework/App.h"

#include <vector>

namespace {

// The first CWinApp constructed; later ones don't replace it, and it is cleared only when that
// same object is destroyed.
CWinApp* g_application = nullptr;
// Nesting depth of wait-cursor calls; g_cursorBeforeWait is captured only when it goes from 0 to
// 1.
int g_waitCursorCount = 0;
HCURSOR g_cursorBeforeWait = nullptr;

// Gives the executable's file name without folder or last extension: C:\Tools\Editor.exe gives
// "Editor". A name whose only dot is its first character keeps the dot, since the test needs dot >
// 0.
CString ProgramName() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString name(path);
    int slash = name.ReverseFind(L'\\');
    name = name.Mid(slash + 1);
    int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}

// The registry key of one profile section, or null. `create` makes missing keys.
HKEY OpenSectionKey(const CString& registryKey, const CString& application, LPCWSTR section, bool create) {
    // Key "Acme", application "Editor" and section "Window" give Software\Acme\Editor\Window; a
    // null or empty section gives the application key itself. A non-null result must be closed
    // with RegCloseKey.
    CString path = L"Software\\" + registryKey + L"\\" + application;
    if (section && *section) path += CString(L"\\") + section;
    HKEY key = nullptr;
    LONG status = create ? RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                         : RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &key);
    return status == ERROR_SUCCESS ? key : nullptr;
}

}  // namespace

CWinApp::CWinApp(LPCWSTR applicationName) {
    // A null or empty name falls back to the program name, and the INI file is named after the
    // result, such as "Editor.ini".
    m_applicationName = (applicationName && *applicationName) ? CString(applicationName) : ProgramName();
    m_profileName = m_applicationName + L".ini";
    m_hInstance = GetModuleHandleW(nullptr);
    if (!g_application) g_application = this;
}

CWinApp::~CWinApp() {
    if (g_application == this) g_application = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
    MSG message;
    for (;;) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // WM_QUIT makes GetMessageW return 0 and carries the exit code in wParam; -1 means
        // GetMessageW itself failed.
        if (got == 0) return m_exitCode = static_cast<int>(message.wParam);
        if (got == -1) return m_exitCode = -1;
        // FwPreTranslateMessage gets the first look at every message; a true result means it
        // consumed it, so translation and dispatch are skipped.
        if (!FwPreTranslateMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

int CWinApp::ExitInstance() { return m_exitCode; }

// Switches every later profile call from the INI file to the registry; an empty key switches them
// back.
void CWinApp::SetRegistryKey(LPCWSTR key) { m_registryKey = key; }

CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue) {
    CString fallback(defaultValue);
    if (!section || !entry) return fallback;
    if (m_registryKey.IsEmpty()) {
        std::vector<wchar_t> buffer(256);
        for (;;) {
            DWORD copied = GetPrivateProfileStringW(section, entry, fallback, buffer.data(),
                                                    static_cast<DWORD>(buffer.size()), m_profileName);
            // A truncated value makes the call return size - 1, so the buffer doubles until the
            // value fits: a 300-character value returns 255 with 256 slots and fits with 512.
            if (copied < buffer.size() - 1) return CString(buffer.data(), static_cast<int>(copied));
            buffer.resize(buffer.size() * 2);
        }
    }
    HKEY key = OpenSectionKey(m_registryKey, m_applicationName, section, false);
    if (!key) return fallback;
    DWORD type = 0;
    DWORD bytes = 0;
    CString value = fallback;
    // The first query only asks for the size; a missing entry or a non-string value, such as a
    // REG_DWORD from WriteProfileInt, leaves the default.
    if (RegQueryValueExW(key, entry, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS && type == REG_SZ) {
        // One extra zeroed element so the string ends even if the stored data has no terminator.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) == ERROR_SUCCESS)
            value = CString(buffer.data());
    }
    RegCloseKey(key);
    return value;
}

BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value) {
    if (!section) return FALSE;
    if (m_registryKey.IsEmpty()) return WritePrivateProfileStringW(section, entry, value, m_profileName);
    // A null entry deletes the whole section with its subkeys; a section that is already missing
    // counts as success.
    if (!entry) {
        HKEY application = OpenSectionKey(m_registryKey, m_applicationName, nullptr, false);
        if (!application) return FALSE;
        LONG status = RegDeleteTreeW(application, section);
        RegCloseKey(application);
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    // Only a write creates missing keys; a delete just opens the existing section.
    HKEY key = OpenSectionKey(m_registryKey, m_applicationName, section, value != nullptr);
    if (!key) return value == nullptr;   // deleting from a missing section succeeds
    LONG status;
    if (value) {
        // The size counts the terminator: "abc" is stored as 8 bytes.
        status = RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    } else {
        status = RegDeleteValueW(key, entry);
        if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) {
    if (!section || !entry) return static_cast<UINT>(defaultValue);
    if (m_registryKey.IsEmpty()) return GetPrivateProfileIntW(section, entry, defaultValue, m_profileName);
    HKEY key = OpenSectionKey(m_registryKey, m_applicationName, section, false);
    if (!key) return static_cast<UINT>(defaultValue);
    DWORD type = 0;
    DWORD value = 0;
    DWORD bytes = sizeof(value);
    UINT result = static_cast<UINT>(defaultValue);
    // Only a REG_DWORD value is used; a string value or a failed query returns the default.
    if (RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) == ERROR_SUCCESS &&
        type == REG_DWORD)
        result = value;
    RegCloseKey(key);
    return result;
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value) {
    if (!section || !entry) return FALSE;
    if (m_registryKey.IsEmpty()) {
        CString text;
        text.Format(L"%d", value);
        return WritePrivateProfileStringW(section, entry, text, m_profileName);
    }
    HKEY key = OpenSectionKey(m_registryKey, m_applicationName, section, true);
    if (!key) return FALSE;
    // A negative value is stored as its 32-bit pattern, so -1 reads back from GetProfileInt as
    // 0xFFFFFFFF and casts back to -1 as int.
    DWORD stored = static_cast<DWORD>(value);
    LONG status = RegSetValueExW(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof(stored));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

void CWinApp::BeginWaitCursor() { FwBeginWaitCursor(); }
void CWinApp::EndWaitCursor() { FwEndWaitCursor(); }

CWinApp* FwGetApp() { return g_application; }

int FwRunApplication(HINSTANCE instance, int showCommand) {
    CWinApp* app = FwGetApp();
    if (!app) return -1;
    // A non-null instance replaces the module handle taken in the constructor.
    if (instance) app->m_hInstance = instance;
    app->m_nCmdShow = showCommand;
    if (app->InitInstance()) app->Run();
    return app->ExitInstance();
}

void FwBeginWaitCursor() {
    // The post-increment makes only the outermost call save the cursor, but every call sets the
    // wait cursor again.
    if (g_waitCursorCount++ == 0) g_cursorBeforeWait = GetCursor();
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void FwEndWaitCursor() {
    // An end call with no matching begin is ignored; at depth 0 the saved cursor returns, or the
    // arrow if none was saved.
    if (g_waitCursorCount == 0) return;
    if (--g_waitCursorCount == 0) SetCursor(g_cursorBeforeWait ? g_cursorBeforeWait : LoadCursorW(nullptr, IDC_ARROW));
}

bool FwIsWaitCursorShown() { return g_waitCursorCount > 0; }
