/*
 * Drives framework dialogs through real windows. It covers data exchange between members and
 * controls, refused exchanges reported per control, and owner-draw and command notifications
 * reflected to child objects. It also covers a registered dialog class, Enter and Escape in a
 * modeless child, and a modal run that ends on a posted key. Effects that arrive through the
 * message queue are awaited with PumpUntil and a condition rather than checked straight away.
 */
#include "TestResources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using fwtest::PumpUntil;

namespace {

// Owner-drawn button that draws and handles its own click through reflection.
class CDrawnButton : public CButton {
public:
    int draws = 0;
    int clicks = 0;
    // The map reflects the parent's draw and BN_CLICKED notifications back to this button, so the
    // button counts its own paints and clicks.
    FW_BEGIN_MESSAGE_MAP(CButton)
        FW_ON_REFLECT_DRAWITEM(DrawItem)
        FW_ON_REFLECT_COMMAND(BN_CLICKED, OnClicked)
    FW_END_MESSAGE_MAP()
    void DrawItem(DRAWITEMSTRUCT* item) {
        ++draws;
        FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    }
    void OnClicked() { ++clicks; }
};

// Owner-drawn list that measures, draws and frees its own items.
class CDrawnList : public CListBox {
public:
    std::vector<UINT> measured;
    std::vector<ULONG_PTR> deleted;
    int selectionChanges = 0;
    FW_BEGIN_MESSAGE_MAP(CListBox)
        FW_ON_REFLECT_MEASUREITEM(MeasureItem)
        FW_ON_REFLECT_DRAWITEM(DrawItem)
        FW_ON_REFLECT_DELETEITEM(DeleteItem)
        FW_ON_REFLECT_COMMAND(LBN_SELCHANGE, OnSelChange)
    FW_END_MESSAGE_MAP()
    void MeasureItem(MEASUREITEMSTRUCT* item) {
        measured.push_back(item->itemID);
        // Every item is measured at 20 pixels high, which the list test reads back from the item
        // rectangle.
        item->itemHeight = 20;
    }
    void DrawItem(DRAWITEMSTRUCT*) {}
    // Records each item's data so the test can check that every item is freed.
    void DeleteItem(DELETEITEMSTRUCT* item) { deleted.push_back(item->itemData); }
    void OnSelChange() { ++selectionChanges; }
};

class CExchangeDialog : public CDialog {
public:
    CExchangeDialog() : CDialog(IDD_EXCHANGE) {}
    int m_check = BST_CHECKED;
    CString m_name = L"Gr\u00fc\u00dfe";
    int m_number = 42;
    CDrawnButton m_button;
    CDrawnList m_list;
    int parentClicks = 0;
    std::vector<int> failures;

    FW_BEGIN_MESSAGE_MAP(CDialog)
        FW_ON_BN_CLICKED(IDC_DRAWN_BUTTON, OnParentClick)
    FW_END_MESSAGE_MAP()
    void OnParentClick() { ++parentClicks; }

protected:
    // Binds the two owner-drawn controls, then moves the check state, name and number in or out
    // according to the exchange's direction.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, IDC_DRAWN_BUTTON, m_button);
        DDX_Control(dx, IDC_DRAWN_LIST, m_list);
        DDX_Check(dx, IDC_CHECK, m_check);
        DDX_Text(dx, IDC_NAME, m_name);
        DDX_Text(dx, IDC_NUMBER, m_number);
    }
    // Receives the id of the control whose exchange failed; the list lets tests count refusals per
    // control.
    void OnDataExchangeFailed(int controlId) override { failures.push_back(controlId); }
};

}  // namespace

TEST(DialogTest, DataExchangeRoundTripsCheckBoxesAndTexts) {
    CExchangeDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_EXCHANGE, static_cast<HWND>(nullptr)));
    // OnInitDialog moved the members into the controls.
    EXPECT_EQ(BST_CHECKED, dialog.IsDlgButtonChecked(IDC_CHECK));
    EXPECT_STREQ(L"Gr\u00fc\u00dfe", dialog.GetDlgItemText(IDC_NAME));
    EXPECT_STREQ(L"42", dialog.GetDlgItemText(IDC_NUMBER));

    dialog.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    dialog.SetDlgItemText(IDC_NAME, L"\u00e9t\u00e9 2");
    // Surrounding blanks are accepted, and the field reads back as -17.
    dialog.SetDlgItemText(IDC_NUMBER, L" -17 ");
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(BST_UNCHECKED, dialog.m_check);
    EXPECT_STREQ(L"\u00e9t\u00e9 2", dialog.m_name);
    EXPECT_EQ(-17, dialog.m_number);
    EXPECT_TRUE(dialog.failures.empty());
}

TEST(DialogTest, RefusedExchangeKeepsMembersAndReportsTheControl) {
    CExchangeDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_EXCHANGE, static_cast<HWND>(nullptr)));
    // Trailing junk, an empty field and a value beyond int range are all refused, and each must
    // leave the member at 42.
    for (const wchar_t* bad : {L"12x", L"", L"99999999999"}) {
        dialog.SetDlgItemText(IDC_NUMBER, bad);
        EXPECT_FALSE(dialog.UpdateData(TRUE)) << bad;
        EXPECT_EQ(42, dialog.m_number) << bad;
    }
    EXPECT_EQ(std::vector<int>({IDC_NUMBER, IDC_NUMBER, IDC_NUMBER}), dialog.failures);
    // OnOK refuses to close on a failed exchange.
    dialog.OnOK();
    EXPECT_EQ(4u, dialog.failures.size());
}

TEST(DialogTest, MissingTemplatesAndControlsFailCleanly) {
    CDialog missing(IDD_MISSING);
    EXPECT_FALSE(missing.Create(IDD_MISSING, static_cast<HWND>(nullptr)));
    EXPECT_EQ(-1, missing.DoModal());
    EXPECT_EQ(nullptr, missing.m_hWnd);

    CDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SHARED, static_cast<HWND>(nullptr)));
    CDataExchange dx(&dialog, true);
    CString text;
    CButton button;
    DDX_Text(&dx, IDC_NAME, text);   // no such control here
    EXPECT_TRUE(dx.Failed());
    // Binding to a missing control leaves the object without a window.
    DDX_Control(&dx, IDC_NAME, button);
    EXPECT_EQ(nullptr, button.m_hWnd);
    EXPECT_FALSE(button.SubclassDlgItem(IDC_NAME, &dialog));
    EXPECT_FALSE(button.SubclassWindow(nullptr));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
    CListBox unbound;
    EXPECT_EQ(LB_ERR, unbound.GetCurSel());
    EXPECT_EQ(LB_ERR, unbound.AddString(L"x"));
}

TEST(DialogTest, ReflectedNotificationsReachTheChildObject) {
    CExchangeDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_EXCHANGE, static_cast<HWND>(nullptr)));
    dialog.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return dialog.m_button.draws > 0; }));

    // The child handles its click; the parent's own entry for it does not run.
    SendMessageW(dialog.m_button.m_hWnd, BM_CLICK, 0, 0);
    // The click was sent, so the reflected handler has already run by the time SendMessageW
    // returns.
    EXPECT_EQ(1, dialog.m_button.clicks);
    EXPECT_EQ(0, dialog.parentClicks);

    CDrawnList& list = dialog.m_list;
    // The list draws its own items, so the values passed as text are kept as item data; 0x11 is
    // also set explicitly with SetItemData.
    list.SetItemData(list.AddString(reinterpret_cast<LPCWSTR>(0x11)), 0x11);
    list.AddString(reinterpret_cast<LPCWSTR>(0x22));
    // One measure arrives for each added item.
    EXPECT_EQ(2u, list.measured.size());
    RECT item{};
    list.GetItemRect(1, &item);
    EXPECT_EQ(20, item.bottom - item.top);

    // A click on the second row: selection change, reflected.
    LPARAM at = MAKELPARAM(5, item.top + 5);
    // Press and release are posted so the list handles them through the queue like a real click;
    // the reflected LBN_SELCHANGE arrives later, hence the pump.
    PostMessageW(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list.m_hWnd, WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(PumpUntil([&] { return list.selectionChanges == 1; }));
    EXPECT_EQ(1, list.GetCurSel());

    list.ResetContent();
    // Sorted so the check does not depend on the order in which items are deleted.
    std::sort(list.deleted.begin(), list.deleted.end());
    EXPECT_EQ(std::vector<ULONG_PTR>({0x11, 0x22}), list.deleted);
}

TEST(DialogTest, OwnWindowClassWithoutCursor) {
    ASSERT_TRUE(CDialog::RegisterDialogClass(L"FwTestValueDialog", nullptr, GetSysColorBrush(COLOR_WINDOW)));
    // Registering the same name a second time must succeed too.
    ASSERT_TRUE(CDialog::RegisterDialogClass(L"FwTestValueDialog", nullptr, GetSysColorBrush(COLOR_WINDOW)));
    CWnd host;
    ASSERT_TRUE(fwtest::CreateHostWindow(host));
    CExchangeDialog classic;   // classic template, five controls
    CDialog extended;          // extended template, child style
    classic.SetDialogClass(L"FwTestValueDialog");
    extended.SetDialogClass(L"FwTestValueDialog");
    ASSERT_TRUE(classic.Create(IDD_EXCHANGE, static_cast<HWND>(nullptr)));
    ASSERT_TRUE(extended.Create(IDD_PAGE_ONE, host.m_hWnd));
    for (CDialog* dialog : {static_cast<CDialog*>(&classic), &extended}) {
        wchar_t className[64] = {};
        GetClassNameW(dialog->m_hWnd, className, 64);
        EXPECT_STREQ(L"FwTestValueDialog", className);
        // A null cursor at registration stays null in the class.
        EXPECT_EQ(0, GetClassLongPtrW(dialog->m_hWnd, GCLP_HCURSOR));
    }
    // Every control of the rewritten templates is still there and works.
    for (int control : {IDC_CHECK, IDC_NAME, IDC_NUMBER, IDC_DRAWN_BUTTON, IDC_DRAWN_LIST})
        EXPECT_NE(nullptr, classic.GetDlgItem(control)) << control;
    EXPECT_STREQ(L"42", classic.GetDlgItemText(IDC_NUMBER));
    EXPECT_NE(nullptr, extended.GetDlgItem(IDC_PAGE_NUMBER));
    EXPECT_NE(nullptr, extended.GetDlgItem(IDC_PAGE_CHECK));
}

namespace {

class CChildDialog : public CDialog {
public:
    std::vector<std::string> calls;
    // Recording visibility when OnOK runs shows the override is called while the dialog is still
    // shown, giving "ok:1".
    void OnOK() override { calls.push_back("ok:" + std::to_string(IsWindowVisible())); }
    void OnCancel() override { calls.push_back("cancel"); }
};

}  // namespace

TEST(DialogTest, EnterAndEscapeInAModelessChildReachOkAndCancel) {
    CWnd host;
    ASSERT_TRUE(fwtest::CreateHostWindow(host));
    CChildDialog child;
    ASSERT_TRUE(child.Create(IDD_CHILD, &host));
    HWND edit = child.GetDlgItem(IDC_CHILD_EDIT);
    ASSERT_NE(nullptr, edit);
    SetFocus(edit);

    // Enter on the edit reaches OnOK and Escape reaches OnCancel, even though the dialog is a
    // modeless child.
    fwtest::PostKey(edit, VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return child.calls.size() == 1; }));
    fwtest::PostKey(edit, VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return child.calls.size() == 2; }));
    EXPECT_EQ(std::vector<std::string>({"ok:1", "cancel"}), child.calls);

    // The default OnOK of a modeless dialog hides it.
    CDialog plain;
    ASSERT_TRUE(plain.Create(IDD_CHILD, &host));
    SetFocus(plain.GetDlgItem(IDC_CHILD_EDIT));
    fwtest::PostKey(plain.GetDlgItem(IDC_CHILD_EDIT), VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !plain.IsWindowVisible(); }));
    // Still a window: the default OnOK hid the dialog but did not destroy it.
    EXPECT_TRUE(plain.IsWindow());
}

TEST(DialogTest, ModalRunEndsWithTheGivenResult) {
    class CSelfClosing : public CExchangeDialog {
    public:
        BOOL OnInitDialog() override {
            // The base exchange runs first; setting the text afterwards keeps the member's old
            // value from overwriting "typed".
            CExchangeDialog::OnInitDialog();
            SetDlgItemText(IDC_NAME, L"typed");
            fwtest::PostKey(GetDlgItem(IDC_NAME), VK_RETURN);
            return TRUE;
        }
    };
    CSelfClosing dialog;
    // The posted Enter runs OnOK inside the modal loop, which reads the field into m_name, ends
    // with IDOK and destroys the window.
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_STREQ(L"typed", dialog.m_name);
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}
