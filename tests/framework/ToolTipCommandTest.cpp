/*
 * Checks two framework services that act through the thread's message handling. The tooltip test
 * feeds synthetic WM_MOUSEMOVE messages to FwPreTranslateMessage and checks which tool the
 * thread's shared tooltip holds as a window's hit test changes. The routing test sends menu
 * commands and update queries to a host window and checks that they reach only the focused edit
 * control's handlers, also when menu items are updated.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A window whose left half is tool 42 and right half tool 43; no tool below y = 100.
class CTipWindow : public CWnd {
public:
    INT_PTR OnToolHitTest(POINT point, TOOLINFOW* info) const override {
        // Returning -1 means there is no tool at this point, which empties the tooltip.
        if (point.y >= 100) return -1;
        bool left = point.x < 100;
        info->rect = RECT{left ? 0 : 100, 0, left ? 100 : 200, 100};
        info->lpszText = FwAllocToolText(left ? L"Left cell" : L"Right cell");
        // The returned value is the tool id the test queries afterwards: 42 for x below 100, 43
        // otherwise.
        return left ? 42 : 43;
    }
};

bool MouseAt(HWND window, int x, int y) {
    MSG message{};
    message.hwnd = window;
    message.message = WM_MOUSEMOVE;
    message.lParam = MAKELPARAM(x, y);
    // Only the pre-translate result is returned; the message itself is never dispatched.
    return FwPreTranslateMessage(&message);
}

}  // namespace

TEST(ToolTipTest, HitTestTextReachesTheThreadsToolTip) {
    CTipWindow window;
    ASSERT_TRUE(fwtest::CreateHostWindow(window));
    MouseAt(window.m_hWnd, 10, 10);
    // Before EnableToolTips, the mouse move creates no tooltip.
    EXPECT_EQ(nullptr, FwGetThreadToolTip()) << "tooltips are off until enabled";

    window.EnableToolTips();
    EXPECT_FALSE(MouseAt(window.m_hWnd, 10, 10)) << "the message still goes on to its window";
    CToolTipCtrl* tip = FwGetThreadToolTip();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(1, tip->GetToolCount());
    CString text;
    ASSERT_TRUE(tip->GetText(text, window.m_hWnd, 42));
    EXPECT_STREQ(L"Left cell", text);

    MouseAt(window.m_hWnd, 150, 10);
    // Moving to the other cell replaces the tool instead of adding one, so the count stays 1.
    EXPECT_EQ(1, tip->GetToolCount());
    ASSERT_TRUE(tip->GetText(text, window.m_hWnd, 43));
    EXPECT_STREQ(L"Right cell", text);
    EXPECT_FALSE(tip->GetText(text, window.m_hWnd, 42));

    // y = 150 is below the tool area, so the hit test returns -1 and the tool is removed.
    MouseAt(window.m_hWnd, 10, 150);
    EXPECT_EQ(0, tip->GetToolCount());

    // The tool goes with its window.
    MouseAt(window.m_hWnd, 10, 10);
    EXPECT_EQ(1, tip->GetToolCount());
    window.DestroyWindow();
    // The tooltip may go away with the window, so the count is checked only when one remains.
    if (CToolTipCtrl* remaining = FwGetThreadToolTip()) {
        EXPECT_EQ(0, remaining->GetToolCount());
    }
}

namespace {

class CEditTarget : public CEdit {
public:
    int copies = 0;
    bool allowPaste = false;
    FW_BEGIN_MESSAGE_MAP(CEdit)
        FW_ON_COMMAND(ID_EDIT_COPY, OnCopy)
        FW_ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateCopy)
        FW_ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
    FW_END_MESSAGE_MAP()
    void OnCopy() { ++copies; }
    void OnUpdateCopy(CCmdUI* ui) { ui->Enable(TRUE); }
    void OnUpdatePaste(CCmdUI* ui) { ui->Enable(allowPaste); }
};

}  // namespace

TEST(CommandRoutingTest, EditCommandsReachTheFocusedObject) {
    CWnd host;
    ASSERT_TRUE(fwtest::CreateHostWindow(host));
    CEditTarget edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 200, 30}, &host, 5));
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 40, 200, 60}, &host, 6));

    edit.SetFocus();
    ASSERT_EQ(edit.m_hWnd, GetFocus());
    // The command goes to the host, not the edit, and still reaches the edit because the edit has
    // the focus.
    host.SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY, 0), 0);   // a menu command
    EXPECT_EQ(1, edit.copies);

    CCmdUI copy(ID_EDIT_COPY), paste(ID_EDIT_PASTE), cut(ID_EDIT_CUT);
    EXPECT_TRUE(FwUpdateCommand(&host, &copy));
    EXPECT_TRUE(copy.IsEnabled());
    EXPECT_TRUE(FwUpdateCommand(&host, &paste));
    EXPECT_FALSE(paste.IsEnabled());
    // No handler exists for cut, so the update is reported as not handled.
    EXPECT_FALSE(FwUpdateCommand(&host, &cut));
    EXPECT_FALSE(cut.WasHandled());

    // A menu item follows the answer.
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, ID_EDIT_PASTE, L"Paste");
    // Each menu item is updated through the same routing, so Paste is grayed while allowPaste is
    // false and enabled once it is true.
    FwUpdateMenuItems(&host, menu);
    EXPECT_TRUE(GetMenuState(menu, ID_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED);
    edit.allowPaste = true;
    FwUpdateMenuItems(&host, menu);
    EXPECT_FALSE(GetMenuState(menu, ID_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED);
    DestroyMenu(menu);

    other.SetFocus();
    host.SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY, 0), 0);
    EXPECT_EQ(1, edit.copies) << "only the focused object gets it";
}
