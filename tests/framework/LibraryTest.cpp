/*
 * Checks that a loaded extension library takes part in the framework's resource lookup and
 * window-object map. The first test chains the library and shows three things: host code finds a
 * dialog template that only the library has; a template both modules have comes from the program
 * unless a resource-source scope or FwSetResourceHandle points at the library; missing templates
 * yield null. The second test shows that window objects created on either side of the library
 * boundary are found from the other side and forgotten once destroyed.
 */
#include "TestLibrary.h"
#include "TestResources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ExtensionModuleTest, LibraryTemplatesAreFoundThroughTheChain) {
    HINSTANCE library = TestLibraryModule();
    ASSERT_NE(nullptr, library);
    // DllMain already registered the module on process attach, so a second registration reports
    // false.
    EXPECT_FALSE(FwRegisterExtensionModule(library)) << "registered on process attach already";

    InitTestLibrary();
    EXPECT_TRUE(FwIsInResourceChain(library));
    // InitTestLibrary has just chained the module, so adding it again is refused.
    EXPECT_FALSE(FwAddToResourceChain(library));
    // Type 5 is the standard dialog resource type (RT_DIALOG), so the lookup walks the chain for a
    // dialog template that only the library holds.
    EXPECT_EQ(library, FwFindResourceModule(MAKEINTRESOURCEW(IDD_LIBRARY_ONLY), MAKEINTRESOURCEW(5)));

    // Host code creates a dialog that only the library has.
    CDialog fromHost;
    ASSERT_TRUE(fromHost.Create(IDD_LIBRARY_ONLY, static_cast<HWND>(nullptr)));
    EXPECT_NE(nullptr, fromHost.GetDlgItem(IDC_LIBRARY_EDIT));

    // A template both have: the program wins unless the library is made the source.
    CDialog shared;
    ASSERT_TRUE(shared.Create(IDD_SHARED, static_cast<HWND>(nullptr)));
    EXPECT_STREQ(L"Host", shared.GetWindowText());
    {
        CResourceSourceScope scope(library);
        EXPECT_EQ(library, FwGetResourceHandle());
        std::unique_ptr<CDialog> fromLibrary(CreateDialogInLibrary(IDD_SHARED, nullptr));
        ASSERT_NE(nullptr, fromLibrary);
        EXPECT_STREQ(L"Library", fromLibrary->GetWindowText());
    }
    // The scope has ended, so the resource handle is back at the program's own instance.
    EXPECT_EQ(FwGetInstanceHandle(), FwGetResourceHandle());
    HINSTANCE previous = FwSetResourceHandle(library);
    EXPECT_EQ(FwGetInstanceHandle(), previous);
    EXPECT_EQ(library, FwSetResourceHandle(previous));

    EXPECT_EQ(nullptr, CreateDialogInLibrary(IDD_MISSING, nullptr));
    EXPECT_EQ(nullptr, FwLoadDialogTemplate(MAKEINTRESOURCEW(IDD_MISSING)));
}

TEST(ExtensionModuleTest, WindowObjectsAreFoundAcrossTheBoundary) {
    CWnd host;
    ASSERT_TRUE(fwtest::CreateHostWindow(host));
    EXPECT_EQ(&host, FindObjectInLibrary(host.m_hWnd));

    CWnd* libraryObject = nullptr;
    HWND child = CreateLibraryChild(host.m_hWnd, &libraryObject);
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(libraryObject, CWnd::FromHandle(child));
    EXPECT_EQ(&host, libraryObject->GetParentWnd());
    DestroyLibraryChild();
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(nullptr, FindObjectInLibrary(child));
}
