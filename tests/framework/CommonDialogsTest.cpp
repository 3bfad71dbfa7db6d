/*
 * Checks the file and colour dialog wrappers. The file dialog turns a bar-separated filter into
 * the system's NUL-separated list ending in a double NUL, and fills its system block and path
 * accessors from the constructor arguments. The colour dialog runs modally with a hook that
 * records the dialog handle and presses OK at once.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(FileDialogFilterTest, ConvertsBarSyntaxToTheSystemList) {
    struct Case {
        const wchar_t* filter;
        std::wstring expected;
    };
    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs, which a plain literal would cut at the first one. A
    // trailing "||" yields exactly one closing pair, a filter without a trailing bar still gets
    // "\0\0", and empty or null input gives an empty string.
    const Case cases[] = {
        {L"Custom Color Palettes (*.ccp)|*.ccp|All Files (*.*)|*.*||",
         L"Custom Color Palettes (*.ccp)\0*.ccp\0All Files (*.*)\0*.*\0\0"s},
        {L"All Files (*.*)|*.*|", L"All Files (*.*)\0*.*\0\0"s},
        {L"Text|*.txt;*.log", L"Text\0*.txt;*.log\0\0"s},
        {L"", L""s},
        {nullptr, L""s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, CFileDialog::ConvertFilter(c.filter)) << (c.filter ? c.filter : L"(null)");
    }
}

TEST(FileDialogTest, FillsTheSystemBlock) {
    CFileDialog dialog(FALSE, L".ccp", L"C:\\palettes\\warm.ccp", OFN_HIDEREADONLY, L"P (*.ccp)|*.ccp||");
    // The leading dot of ".ccp" is dropped from the default extension.
    EXPECT_STREQ(L"ccp", dialog.m_ofn.lpstrDefExt);
    EXPECT_STREQ(L"C:\\palettes\\warm.ccp", dialog.m_ofn.lpstrFile);
    // 17 characters cover "P (*.ccp)" (9) and its NUL, "*.ccp" (5) and its NUL, and the final NUL.
    EXPECT_EQ(0, memcmp(L"P (*.ccp)\0*.ccp\0\0", dialog.m_ofn.lpstrFilter, 17 * sizeof(wchar_t)));
    EXPECT_TRUE(dialog.m_ofn.Flags & OFN_HIDEREADONLY);
    EXPECT_STREQ(L"C:\\palettes\\warm.ccp", dialog.GetPathName());
    EXPECT_STREQ(L"warm.ccp", dialog.GetFileName());
    EXPECT_STREQ(L"ccp", dialog.GetFileExt());
}

namespace {

// For WM_INITDIALOG, lParam carries the CHOOSECOLORW block, whose lCustData the test set to the
// address of an HWND. The OK click is posted rather than sent, so it arrives through the dialog's
// own loop after initialisation, and returning 0 leaves default processing to the system.
UINT_PTR CALLBACK AcceptAtOnce(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* block = reinterpret_cast<CHOOSECOLORW*>(lParam);
        *reinterpret_cast<HWND*>(block->lCustData) = dialog;
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    }
    return 0;
}

}  // namespace

TEST(ColorDialogTest, RunsModallyWithTheCallersChooserBlock) {
    CWnd host;
    ASSERT_TRUE(fwtest::CreateHostWindow(host));
    CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN | CC_ENABLEHOOK, &host);
    // Given a colour, the constructor sets CC_RGBINIT, points the block at the object's custom
    // colour array, and starts the last of its slots as white.
    EXPECT_TRUE(dialog.m_cc.Flags & CC_RGBINIT);
    EXPECT_EQ(dialog.m_customColors, dialog.m_cc.lpCustColors);
    EXPECT_EQ(RGB(255, 255, 255), dialog.m_customColors[15]);
    HWND seen = nullptr;
    dialog.m_cc.lpfnHook = AcceptAtOnce;
    dialog.m_cc.lCustData = reinterpret_cast<LPARAM>(&seen);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_NE(nullptr, seen);
    EXPECT_EQ(host.m_hWnd, dialog.m_cc.hwndOwner);
    // OK was pressed without any change, so the initial colour comes back.
    EXPECT_EQ(RGB(10, 20, 30), dialog.GetColor());
}
