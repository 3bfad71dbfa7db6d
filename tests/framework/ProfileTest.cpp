/*
 * Exercises the application object and its profile storage. FwGetApp should track only the first
 * live CWinApp. FwRunApplication should return -1 with no application, the posted quit code, or 0
 * when InitInstance declines. The profile tests write and read strings and integers in the
 * registry, under a key built from the process id, and in an ini file when a profile name is set
 * instead. A last test checks the wait cursor's nesting count.
 */
#include "framework/Framework.h"

#include <gtest/gtest.h>

namespace {

CString UniqueKey() {
    CString key;
    // The process id gives each test process its own key; the registry test deletes the whole tree
    // at its end.
    key.Format(L"VornFrameworkTest%lu", GetCurrentProcessId());
    return key;
}

}  // namespace

TEST(ApplicationTest, ProcessKnowsWhetherThereIsAnApplicationObject) {
    ASSERT_EQ(nullptr, FwGetApp());
    {
        CWinApp app(L"ProbeApp");
        EXPECT_EQ(&app, FwGetApp());
        EXPECT_STREQ(L"ProbeApp", app.GetApplicationName());
        CWinApp second(L"Second");   // a second object does not replace the first
        EXPECT_EQ(&app, FwGetApp());
    }
    EXPECT_EQ(nullptr, FwGetApp());
    // With the application object destroyed there is nothing to run, and the call reports -1.
    EXPECT_EQ(-1, FwRunApplication(GetModuleHandleW(nullptr), SW_SHOW));
}

TEST(ApplicationTest, RunReturnsTheQuitCodeAndInitFalseSkipsTheLoop) {
    struct QuittingApp : CWinApp {
        BOOL InitInstance() override {
            PostQuitMessage(42);
            return TRUE;
        }
    };
    struct DialogOnlyApp : CWinApp {
        bool ran = false;
        BOOL InitInstance() override {
            ran = true;
            return FALSE;
        }
    };
    {
        QuittingApp app;
        // InitInstance posts WM_QUIT with 42 before the loop starts, so the loop ends at once and
        // returns that exit code.
        EXPECT_EQ(42, FwRunApplication(GetModuleHandleW(nullptr), SW_SHOW));
    }
    {
        DialogOnlyApp app;
        // InitInstance returning FALSE skips the message loop, and the run then returns 0.
        EXPECT_EQ(0, FwRunApplication(GetModuleHandleW(nullptr), SW_SHOW));
        EXPECT_TRUE(app.ran);
    }
}

TEST(ProfileTest, RegistryValuesSurviveARoundTrip) {
    CWinApp app(L"ConfigApp");
    const CString key = UniqueKey();
    app.SetRegistryKey(key + L"\\VORN");

    EXPECT_STREQ(L"fallback", app.GetProfileString(L"Custom Colors", L"Color00", L"fallback"));
    // Without a default, a missing value reads as an empty string.
    EXPECT_STREQ(L"", app.GetProfileString(L"Custom Colors", L"Color00"));
    EXPECT_EQ(7u, app.GetProfileInt(L"Custom Colors", L"Count", 7));

    ASSERT_TRUE(app.WriteProfileString(L"Custom Colors", L"Color00", L"255,   0,   0, 255"));
    ASSERT_TRUE(app.WriteProfileString(L"Custom Colors", L"DescriptionColor00", L"Gr\u00fcn \u00e9t\u00e9"));
    ASSERT_TRUE(app.WriteProfileInt(L"Custom Colors", L"Count", -3));
    EXPECT_STREQ(L"255,   0,   0, 255", app.GetProfileString(L"Custom Colors", L"Color00", L"x"));
    EXPECT_STREQ(L"Gr\u00fcn \u00e9t\u00e9", app.GetProfileString(L"Custom Colors", L"DescriptionColor00"));
    // The negative int is stored and read back through the unsigned return type, so -3 comes back
    // as its UINT wrap-around.
    EXPECT_EQ(static_cast<UINT>(-3), app.GetProfileInt(L"Custom Colors", L"Count", 0));

    // Stored where the key says.
    HKEY raw = nullptr;
    // The key is built from Software, the key given to SetRegistryKey, the application name and
    // the section, in that order.
    CString path = L"Software\\" + key + L"\\VORN\\ConfigApp\\Custom Colors";
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &raw));
    RegCloseKey(raw);

    // A null value deletes the entry, so the default is returned afterwards.
    EXPECT_TRUE(app.WriteProfileString(L"Custom Colors", L"Color00", nullptr));
    EXPECT_STREQ(L"gone", app.GetProfileString(L"Custom Colors", L"Color00", L"gone"));
    // A null entry name deletes the whole section, taking DescriptionColor00 with it.
    EXPECT_TRUE(app.WriteProfileString(L"Custom Colors", nullptr, nullptr));
    EXPECT_STREQ(L"", app.GetProfileString(L"Custom Colors", L"DescriptionColor00"));

    RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"Software\\") + key);
}

TEST(ProfileTest, WithoutRegistryKeyAProfileFileIsUsed) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    CString file;
    file.Format(L"%sfwtest%lu.ini", folder, GetCurrentProcessId());
    // Starting without the file makes the first read fall back to its default.
    DeleteFileW(file);

    CWinApp app(L"IniApp");
    app.SetProfileName(file);
    EXPECT_STREQ(L"none", app.GetProfileString(L"Section", L"Entry", L"none"));
    ASSERT_TRUE(app.WriteProfileString(L"Section", L"Entry", L"value with spaces"));
    ASSERT_TRUE(app.WriteProfileInt(L"Section", L"Number", 1234));
    EXPECT_STREQ(L"value with spaces", app.GetProfileString(L"Section", L"Entry"));
    EXPECT_EQ(1234u, app.GetProfileInt(L"Section", L"Number", 0));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(file));
    DeleteFileW(file);
}

TEST(WaitCursorTest, NestsAndEnds) {
    EXPECT_FALSE(FwIsWaitCursorShown());
    FwBeginWaitCursor();
    FwBeginWaitCursor();
    FwEndWaitCursor();
    // Two begins and one end leave the count at one, so the cursor is still shown.
    EXPECT_TRUE(FwIsWaitCursorShown());
    FwEndWaitCursor();
    EXPECT_FALSE(FwIsWaitCursorShown());
    FwEndWaitCursor();   // unbalanced end is ignored
    EXPECT_FALSE(FwIsWaitCursorShown());
}
