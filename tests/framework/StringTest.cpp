/*
 * Pins down the framework's CString and the file-dialog helpers built on it. It covers formatting
 * with wide and narrow arguments and field widths, and search, replace and slicing with
 * out-of-range arguments. It also covers direct buffer writes, conversion to and from the ANSI
 * code page, and the conversion of bar-separated filter strings into the system's null-separated
 * list.
 */
#include "framework/Framework.h"

#include <gtest/gtest.h>

TEST(CStringTest, FormatUsesWideStringsAndFieldWidths) {
    CString text;
    ASSERT_TRUE(text.Format(L"font:%dpt %s;", 9, L"Tahoma"));
    EXPECT_STREQ(L"font:9pt Tahoma;", text);
    // In this wide format, %hs takes a narrow string and %c a wide character; %.2d pads 7 to "07"
    // and %3d pads 0 to "  0".
    text.Format(L"Color%.2d|%3d, %3d|%hs|%c", 7, 0, 255, "narrow", L'x');
    EXPECT_STREQ(L"Color07|  0, 255|narrow|x", text);
    text.AppendFormat(L"%f", 1.5f);
    EXPECT_STREQ(L"Color07|  0, 255|narrow|x1.500000", text);
    // Long output is not truncated.
    CString longText;
    // 3000 repeated characters plus "!" must come back whole, 3001 long.
    longText.Format(L"%s%s", CString(L'a', 3000).GetString(), L"!");
    EXPECT_EQ(3001, longText.GetLength());
}

TEST(CStringTest, EditingOperations) {
    CString text(L"<%NAME%> and <%NAME%>");
    EXPECT_EQ(2, text.Replace(L"<%NAME%>", L"grid"));
    EXPECT_STREQ(L"grid and grid", text);
    // An empty or null pattern replaces nothing and returns 0.
    EXPECT_EQ(0, text.Replace(L"", L"x"));
    EXPECT_EQ(0, text.Replace(nullptr, L"x"));
    // A replacement containing the pattern is not rescanned.
    CString grow(L"aa");
    EXPECT_EQ(2, grow.Replace(L"a", L"aa"));
    EXPECT_STREQ(L"aaaa", grow);

    CString upper(L"stra\u00dfe \u00e9t\u00e9");
    upper.MakeUpper();
    // ß has no single uppercase character and is kept, while é becomes É.
    EXPECT_STREQ(L"STRA\u00dfE \u00c9T\u00c9", upper);

    EXPECT_EQ(0, CString(L"abc").Compare(L"abc"));
    EXPECT_LT(CString(L"ABC").Compare(L"abc"), 0);
    EXPECT_EQ(0, CString(L"ABC").CompareNoCase(L"abc"));
    // A null argument compares below any text.
    EXPECT_GT(CString(L"abc").Compare(nullptr), 0);

    CString joined = CString(L"a") + L"b" + CString(L"c") + L'd';
    EXPECT_STREQ(L"abcd", joined);
    EXPECT_STREQ(L"bc", joined.Mid(1, 2));
    EXPECT_STREQ(L"", joined.Mid(10));
    EXPECT_STREQ(L"cd", joined.Right(2));
    EXPECT_STREQ(L"abcd", joined.Left(99));
    // Out-of-range positions give empty results or 0 rather than failing: Mid(10) is empty,
    // Left(99) is the whole text.
    EXPECT_EQ(0, joined.GetAt(-1));
    EXPECT_EQ(2, joined.Find(L"cd"));
    EXPECT_EQ(-1, joined.Find(L'z'));
}

TEST(CStringTest, BufferAccess) {
    CString text(L"keep");
    wchar_t* buffer = text.GetBuffer(32);
    EXPECT_EQ(L'k', buffer[0]);
    wcscpy(buffer, L"written by the system");
    // Without a length, ReleaseBuffer measures up to the first null, giving 21.
    text.ReleaseBuffer();
    EXPECT_STREQ(L"written by the system", text);
    EXPECT_EQ(21, text.GetLength());
    text.GetBuffer(0);
    // An explicit length cuts the text at 7 characters, leaving "written".
    text.ReleaseBuffer(7);
    EXPECT_STREQ(L"written", text);
}

TEST(CStringTest, AnsiConversionOfNonAsciiText) {
    const wchar_t* original = L"Gr\u00fc\u00dfe \u00e9t\u00e9";
    CString text(original);
    std::string narrow = text.ToAnsi();
    // The exact bytes are only known for code page 1252; on other code pages only the round trip
    // is checked.
    if (GetACP() == 1252) {
        EXPECT_EQ(std::string("Gr\xfc\xdf" "e \xe9t\xe9"), narrow);
    }
    EXPECT_STREQ(original, CString(narrow.c_str()));
    EXPECT_STREQ(original, CString::FromAnsi(narrow.data(), static_cast<int>(narrow.size())));
    // Characters outside the code page do not break the rest of the text.
    CString mixed(L"a\u4e2db");
    std::string converted = mixed.ToAnsi();
    // The character that the code page cannot hold becomes at least one byte, and the letters on
    // both sides survive.
    ASSERT_GE(converted.size(), 3u);
    EXPECT_EQ('a', converted.front());
    EXPECT_EQ('b', converted.back());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
}

TEST(FileDialogFilterTest, ConvertsBarSyntaxToTheSystemList) {
    struct Case {
        const wchar_t* filter;
        std::wstring expected;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {L"Custom Color Palettes (*.ccp)|*.ccp|All Files (*.*)|*.*||",
         L"Custom Color Palettes (*.ccp)\0*.ccp\0All Files (*.*)\0*.*\0\0"s},
        {L"All Files (*.*)|*.*|", L"All Files (*.*)\0*.*\0\0"s},
        {L"Text|*.txt;*.log", L"Text\0*.txt;*.log\0\0"s},
        {L"", L""s},
        {nullptr, L""s},
    };
    // Each case compares the whole wide string, embedded nulls included: "||", a single "|" or no
    // trailing bar all end the list with two nulls, and empty or null input gives an empty list.
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, CFileDialog::ConvertFilter(c.filter)) << (c.filter ? c.filter : L"(null)");
    }
}

TEST(FileDialogTest, FillsTheSystemBlock) {
    CFileDialog dialog(FALSE, L".ccp", L"C:\\palettes\\warm.ccp", OFN_HIDEREADONLY, L"P (*.ccp)|*.ccp||");
    // The leading dot of the default extension is dropped.
    EXPECT_STREQ(L"ccp", dialog.m_ofn.lpstrDefExt);
    EXPECT_STREQ(L"C:\\palettes\\warm.ccp", dialog.m_ofn.lpstrFile);
    // 17 characters cover the text, its separator, the pattern and the closing double null: 9 + 1
    // + 5 + 2.
    EXPECT_EQ(0, memcmp(L"P (*.ccp)\0*.ccp\0\0", dialog.m_ofn.lpstrFilter, 17 * sizeof(wchar_t)));
    EXPECT_TRUE(dialog.m_ofn.Flags & OFN_HIDEREADONLY);
    EXPECT_STREQ(L"C:\\palettes\\warm.ccp", dialog.GetPathName());
    EXPECT_STREQ(L"warm.ccp", dialog.GetFileName());
    EXPECT_STREQ(L"ccp", dialog.GetFileExt());
}
