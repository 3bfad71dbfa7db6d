/*
 * Drives a modal property sheet with two pages from inside its own message loop. CScriptedSheet
 * adds both pages and handles Apply and OK itself, ahead of the sheet's own processing. After
 * OnInitDialog it posts WM_APP + 5, whose handler runs a test script against the open sheet and
 * then ends the dialog with -2. Page one and the sheet write their calls to a shared log, so the
 * tests can compare the order of sheet and page handlers. The tests cover Apply and OK, Cancel, a
 * page that refuses its data, and sheets that cannot open.
 */
#include "TestResources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class CPageOne : public CPropertyPage {
public:
    // m_number starts at 5 and m_flag unchecked; DoDataExchange moves them to and from the page's
    // edit and check box.
    explicit CPageOne(Log& log) : CPropertyPage(IDD_PAGE_ONE), m_log(log) {}
    int m_number = 5;
    int m_flag = BST_UNCHECKED;
    BOOL OnApply() override {
        m_log.push_back("page-apply");
        // Logging before delegating puts "page-apply" after whatever the sheet handler logged.
        return CPropertyPage::OnApply();
    }
    void OnReset() override { m_log.push_back("page-reset"); }

protected:
    // Text that is not a number, such as "abc", makes this exchange fail, and the refusal test
    // relies on that to keep page one active.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_PAGE_NUMBER, m_number);
        DDX_Check(dx, IDC_PAGE_CHECK, m_flag);
    }

private:
    Log& m_log;
};

class CPageTwo : public CPropertyPage {
public:
    CPageTwo() : CPropertyPage(IDD_PAGE_TWO) {}
    CString m_text = L"two";

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_PAGE_TWO_TEXT, m_text); }
};

// A sheet that sees the Apply and OK buttons first, like an application's sheet does,
// and runs a test script once it is open.
class CScriptedSheet : public CPropertySheet {
public:
    CScriptedSheet(Log& log, std::function<void(CScriptedSheet&)> script)
        : CPropertySheet(L"Sheet"), one(log), m_log(log), m_script(std::move(script)) {
        // Pages are added in this order, so index 0 is one and index 1 is two.
        AddPage(&one);
        AddPage(&two);
    }
    CPageOne one;
    CPageTwo two;

    FW_BEGIN_MESSAGE_MAP(CPropertySheet)
        FW_ON_BN_CLICKED(ID_APPLY_NOW, OnButtonApply)
        FW_ON_BN_CLICKED(IDOK, OnButtonOK)
        FW_ON_MESSAGE(WM_APP + 5, OnRunScript)
    FW_END_MESSAGE_MAP()

    BOOL OnInitDialog() override {
        BOOL result = CPropertySheet::OnInitDialog();
        m_log.push_back(GetActivePage() == &one && one.m_hWnd ? "init:first-page-ready" : "init:no-page");
        // Posting instead of calling lets the script run only after initialisation has finished
        // and the modal loop is pumping messages.
        PostMessage(WM_APP + 5);
        return result;
    }
    bool ApplyButtonEnabled() const { return IsWindowEnabledSafe(GetDlgItem(ID_APPLY_NOW)); }
    bool HelpButtonShown() const {
        HWND help = GetDlgItem(IDHELP);
        return help && ::IsWindowVisible(help);
    }
    void Click(int id) { ::SendMessageW(GetDlgItem(id), BM_CLICK, 0, 0); }

private:
    static bool IsWindowEnabledSafe(HWND window) { return window && ::IsWindowEnabled(window); }
    // Asks the active page to check and take its data; false when there is no page or the page
    // refuses.
    bool KillActivePage() {
        CPropertyPage* page = GetActivePage();
        return page && page->OnKillActive();
    }
    void OnButtonApply() {
        m_log.push_back("sheet-apply");
        // Apply is pressed only when the page accepted its data, so a refusal leaves just
        // "sheet-apply" in the log.
        if (KillActivePage()) PressButton(PSBTN_APPLYNOW);
    }
    void OnButtonOK() {
        m_log.push_back("sheet-ok");
        // After the checked Apply, the OK press applies again through the sheet's own processing,
        // which gives the two further "page-apply" entries seen in the first test.
        if (KillActivePage()) PressButton(PSBTN_APPLYNOW);
        PressButton(PSBTN_OK);
    }
    LRESULT OnRunScript(WPARAM, LPARAM) {
        m_script(*this);
        EndDialog(-2);   // a script that forgot to close fails instead of hanging
        return 0;
    }

    Log& m_log;
    std::function<void(CScriptedSheet&)> m_script;
};

}  // namespace

TEST(PropertySheetTest, ApplyRunsTheSheetHandlerFirstThenTheControlsProcessing) {
    Log log;
    bool scripted = false;
    CScriptedSheet sheet(log, [&](CScriptedSheet& s) {
        scripted = true;
        EXPECT_NE(nullptr, s.GetTabControl());
        EXPECT_EQ(2, TabCtrl_GetItemCount(s.GetTabControl()));
        EXPECT_EQ(&s.one, s.GetActivePage());
        EXPECT_FALSE(s.HelpButtonShown());
        EXPECT_STREQ(L"5", s.one.GetDlgItemText(IDC_PAGE_NUMBER));
        EXPECT_FALSE(s.ApplyButtonEnabled());

        s.one.SetModified(TRUE);
        EXPECT_TRUE(s.ApplyButtonEnabled());
        s.one.SetDlgItemText(IDC_PAGE_NUMBER, L"77");
        s.Click(ID_APPLY_NOW);
        // The sheet handler logged first, then the page's OnApply ran through PSBTN_APPLYNOW.
        EXPECT_EQ(Log({"init:first-page-ready", "sheet-apply", "page-apply"}), log);
        // Applying clears the modified state, which disables Apply again.
        EXPECT_FALSE(s.ApplyButtonEnabled());
        EXPECT_FALSE(s.one.IsModified());
        EXPECT_EQ(77, s.one.m_number);

        s.one.SetDlgItemText(IDC_PAGE_NUMBER, L"78");
        s.Click(IDOK);
    });
    EXPECT_EQ(IDOK, sheet.DoModal());
    EXPECT_TRUE(scripted);
    // OK: the handler's own Apply, then the control's OK processing, which applies again.
    EXPECT_EQ(Log({"init:first-page-ready", "sheet-apply", "page-apply", "sheet-ok", "page-apply", "page-apply"}),
              log);
    // The OK path took the 78 typed just before the click.
    EXPECT_EQ(78, sheet.one.m_number);
    // By the time DoModal returns, the sheet window is destroyed.
    EXPECT_EQ(nullptr, sheet.m_hWnd);
}

TEST(PropertySheetTest, CancelKeepsTheValuesAndTellsThePages) {
    Log log;
    CScriptedSheet sheet(log, [&](CScriptedSheet& s) {
        EXPECT_TRUE(s.HelpButtonShown());
        s.one.SetDlgItemText(IDC_PAGE_NUMBER, L"9");
        s.one.SetModified(TRUE);
        s.Click(IDCANCEL);
    });
    // Setting the help flags before DoModal makes the help button visible, unlike the first test
    // where it is hidden.
    sheet.m_psh.dwFlags |= PSH_HASHELP;
    sheet.one.m_psp.dwFlags |= PSP_HASHELP;
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_EQ(5, sheet.one.m_number);
    // Cancel only calls OnReset: no apply entries appear, and m_number keeps 5 although 9 was
    // typed.
    EXPECT_EQ(Log({"init:first-page-ready", "page-reset"}), log);
}

TEST(PropertySheetTest, APageThatRefusesItsDataKeepsTheFocus) {
    Log log;
    CScriptedSheet sheet(log, [&](CScriptedSheet& s) {
        s.one.SetDlgItemText(IDC_PAGE_NUMBER, L"abc");
        s.SetActivePage(1);
        // The page refused "abc", so the switch to page 1 did not happen.
        EXPECT_EQ(0, s.GetActiveIndex());
        s.Click(ID_APPLY_NOW);   // the sheet's handler stops at the refusal
        EXPECT_EQ(Log({"init:first-page-ready", "sheet-apply"}), log);

        s.one.SetDlgItemText(IDC_PAGE_NUMBER, L"8");
        s.SetActivePage(1);
        EXPECT_EQ(1, s.GetActiveIndex());
        EXPECT_EQ(&s.two, s.GetActivePage());
        EXPECT_STREQ(L"two", s.two.GetDlgItemText(IDC_PAGE_TWO_TEXT));
        // Page one already took 8 when the switch to page 1 succeeded, so Cancel here leaves
        // m_number at 8.
        s.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_EQ(8, sheet.one.m_number);
}

TEST(PropertySheetTest, MissingPageTemplateFailsTheRun) {
    CPropertySheet sheet(L"Broken");
    CPropertyPage missing(IDD_MISSING);
    sheet.AddPage(&missing);
    // A page whose template is missing makes DoModal fail with -1, and so does a sheet with no
    // pages at all.
    EXPECT_EQ(-1, sheet.DoModal());
    CPropertySheet empty(L"Empty");
    EXPECT_EQ(-1, empty.DoModal());
    EXPECT_EQ(nullptr, empty.GetActivePage());
}
