// The colour-vector property in a real grid: options and texts, the swatch in the back buffer,
// the in-place editor and its pick button with the colour dialog.
#include "ColourWindowTestSupport.h"

#include "ColourResourceIds.h"
#include "colour/TXColorDialog.h"
#include "grid/CTXPropertyGrid.h"
#include "properties/CTXPropertyGridPropertyColorVector4.h"

#include <gtest/gtest.h>

#include <colordlg.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using colourtest::ClickButton;
using colourtest::DialogScript;
using colourtest::EditInt;
using colourtest::SetEditText;

// The factor the tests expect a typed or picked byte to be multiplied by when it is stored as a
// float component, so 128 becomes 128 * k.
constexpr float k = 0.003921569f;
// Name passed to TXFindValueDialog to find the in-place editor that the grid opens for this
// property.
const wchar_t kDialogName[] = L"PropertyGridPropertyColorVector4";

// One TXPG_PROPERTYCHANGE notification as the host received it.
struct Change {
  WPARAM wParam;
  LPARAM lParam;
};
// Every TXPG_PROPERTYCHANGE the host gets is collected here. SetUp clears it, and the tests count
// entries to check whether an edit notified the owner.
std::vector<Change> g_changes;

// A plain window hosting the grid, so it reflects the owner-draw requests of its list box the
// way a framework window does.
LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Property-change notifications are recorded and swallowed, so tests can assert on how many
  // arrived and on their wParam.
  if (message == TXPG_PROPERTYCHANGE) {
    g_changes.push_back({wParam, lParam});
    return 0;
  }
  HWND child = nullptr;
  // The draw and delete structures carry the list box handle directly.
  if (message == WM_DRAWITEM) child = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
  if (message == WM_DELETEITEM) child = reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem;
  // MEASUREITEMSTRUCT has no window handle, so the child is looked up by its control id (100 for
  // the grid's list box).
  if (message == WM_MEASUREITEM) child = GetDlgItem(window, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID);
  if (CWnd* object = child ? CWnd::FromHandle(child) : nullptr) {
    LRESULT result = 0;
    // The MFC object behind the list box gets the message as a child notification. Without this,
    // the grid would never measure or paint its rows, and the back-buffer pixel checks would fail.
    if (object->OnChildNotify(message, wParam, lParam, &result)) return result;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Fixture with a real grid: a host window, an owner-draw list box subclassed by CTXPropertyGrid,
// and the category Root/Colours that every test adds its property to.
class ColorVector4Grid : public ::testing::Test {
 protected:
  void SetUp() override {
    InitPropertyGridCtrl();
    g_changes.clear();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = HostProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ColorVector4TestHost";
    // RegisterClassW runs before every test. Only the first call registers the class; later calls
    // fail and leave that class in place for SharedTopLevel.
    RegisterClassW(&windowClass);
    // The host is found by class name, so all tests share one top-level window. Only the list box
    // is created and destroyed per test.
    host = colourtest::SharedTopLevel(windowClass.lpszClassName, 640, 240);
    // LBS_OWNERDRAWVARIABLE makes the list box ask its parent for each item's height and drawing,
    // which HostProcedure forwards back to the grid.
    HWND list = CreateWindowExW(0, L"LISTBOX", L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY |
                                    LBS_NOINTEGRALHEIGHT,
                                0, 0, 620, 220, host, reinterpret_cast<HMENU>(100), windowClass.hInstance, nullptr);
    // The grid must subclass the list box before Initialize and AddColumn act on it.
    ASSERT_TRUE(grid.SubclassWindow(list));
    ASSERT_TRUE(grid.Initialize(0x2));
    grid.AddColumn(300, L"Value");
    root = grid.AddCategory(nullptr, L"Root", L"");
    // Properties go into a nested category; Add relies on category being non-null.
    category = grid.AddCategory(root, L"Colours", L"");
    ASSERT_NE(category, nullptr);
  }
  void TearDown() override {
    // Uninitialize runs while the list box is still subclassed. The list box is then detached and
    // destroyed, but the shared host window stays.
    grid.Uninitialize();
    HWND list = grid.UnsubclassWindow();
    DestroyWindow(list);
  }

  // The id defaults to 7. Tests that add several properties pass distinct ids, and one test checks
  // the id in the notification.
  CTXPropertyGridPropertyColorVector4* Add(const wchar_t* options, float* value, unsigned id = 7) {
    ITXPropertyGridProperty* p =
        grid.AddProperty(category, L"Tint", L"", id, eTXPropertyGridType_ColorVector4, options);
    // The property is bound to the caller's float array. Edits in the editor are written back into
    // that array, which is why the tests read value[] after clicking OK.
    if (p && value) grid.SetPropertyValue(category, p, 0, value);
    // Null if AddProperty failed or returned another property class.
    return dynamic_cast<CTXPropertyGridPropertyColorVector4*>(p);
  }

  // The value cell of the property's row in client coordinates.
  RECT ValueCell(ITXPropertyGridProperty* property) {
    RECT cell = {};
    // Column 1 is the value column. ComputeListIndex maps the property to its list row.
    grid.ColumnRect(grid.ComputeListIndex(property), 1, &cell);
    return cell;
  }

  CTXPropertyGridPropertyColorVector4ValueDlg* OpenEditor(ITXPropertyGridProperty* property) {
    const RECT cell = ValueCell(property);
    // A left click in the middle of the value cell is what opens the in-place editor.
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    auto* dialog = dynamic_cast<CTXPropertyGridPropertyColorVector4ValueDlg*>(
        TXFindValueDialog(grid.GetSafeHwnd(), kDialogName));
    // The editor may appear only after queued messages run, so messages are pumped for up to 3
    // seconds. The result can still be null or hidden, and callers assert on null.
    colourtest::PumpUntil([&] { return dialog && dialog->IsWindowVisible(); }, 3000);
    return dialog;
  }

  static CString EditText(CTXPropertyGridPropertyColorVector4ValueDlg* dialog) {
    return dialog->GetEdit().GetWindowText();
  }

  HWND host = nullptr;
  CTXPropertyGrid grid;
  CTXPropertyGridCategory* root = nullptr;
  CTXPropertyGridCategory* category = nullptr;
};

TEST_F(ColorVector4Grid, OptionsChooseTheTextForm) {
  // Each option string selects a text form. The last case has a space before ';': "noalpha " is
  // not a whole option, so only showasbyte applies and alpha is still shown.
  struct Case { const wchar_t* options; const wchar_t* text; } cases[] = {
      {nullptr, L"1.000000, 0.500000, 0.000000, 1.000000"},
      {L"showasbyte", L"255, 127, 0, 255"},
      {L"NOALPHA", L"1.000000, 0.500000, 0.000000"},
      {L"noalpha;showasbyte", L"255, 127, 0"},
      {L"noalpha ;showasbyte", L"255, 127, 0, 255"},
  };
  float value[4] = {1.0f, 0.5f, 0.0f, 1.0f};
  unsigned id = 1;
  for (const Case& c : cases) {
    CTXPropertyGridPropertyColorVector4* p = Add(c.options, value, id++);
    ASSERT_NE(p, nullptr);
    CString tip;
    unsigned toolId = 0;
    // The point is far outside the cell, yet the tooltip still carries the full value text.
    EXPECT_TRUE(p->GetToolTipText(1, ValueCell(p), POINT{-100, -100}, toolId, tip));
    EXPECT_EQ(tip, CString(c.text)) << (c.options ? c.options : L"(none)");
    CString formatted;
    // FormatValue must give exactly the same text as the tooltip for the same options.
    p->FormatValue(value[0], value[1], value[2], value[3], formatted);
    EXPECT_EQ(formatted, CString(c.text));
  }
}

TEST_F(ColorVector4Grid, RedAboveOneDrawsFullRedAndKeepsItsByteInTheValueString) {
  float value[4] = {1.5f, 0.0f, 0.0f, 1.0f};
  CTXPropertyGridPropertyColorVector4* p = Add(nullptr, value);
  ASSERT_NE(p, nullptr);
  CString text;
  EXPECT_TRUE(p->GetValueAsString(0, text));
  // The value string shows unclamped truncated bytes without alpha: 1.5 * 255 = 382.5 gives 382.
  // The tooltip below clamps red to 1.000000.
  EXPECT_EQ(text, CString(L"382, 0, 0"));
  CString tip;
  unsigned toolId = 0;
  p->GetToolTipText(1, ValueCell(p), POINT{-100, -100}, toolId, tip);
  EXPECT_EQ(tip, CString(L"1.000000, 0.000000, 0.000000, 1.000000"));

  // Forces a synchronous paint, so the back buffer holds the swatch before its pixels are read.
  grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const RECT cell = ValueCell(p);
  const int height = cell.bottom - cell.top;
  const int swatchLeft = cell.left + 2;  // the grid's text indent
  // The swatch is 2/3 of the row high and centred vertically. For an 18-pixel row, 2*18/3 = 12, so
  // its top is cell.top + (18-12)/2 = cell.top + 3.
  const int swatchTop = cell.top + (height - 2 * height / 3) / 2;
  CTXOffscreenSurface& buffer = grid.GetBackBuffer();
  // A point inside the swatch shows clamped full red, not a byte of 382.
  EXPECT_EQ(buffer.GetPixel(swatchLeft + height / 2, swatchTop + height / 3), RGB(255, 0, 0));
  EXPECT_EQ(buffer.GetPixel(swatchLeft, swatchTop + 2), RGB(0, 0, 0));  // its black frame
  EXPECT_EQ(buffer.GetPixel(swatchLeft + height / 2, swatchTop), RGB(0, 0, 0));
}

TEST_F(ColorVector4Grid, EditedBytesAreScaledClampedAndNotified) {
  float value[4] = {0.0f, 0.0f, 0.0f, 0.25f};
  CTXPropertyGridPropertyColorVector4* p = Add(L"noalpha;showasbyte", value, 9);
  ASSERT_NE(p, nullptr);
  auto* editor = OpenEditor(p);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(EditText(editor), CString(L"0, 0, 0"));
  RECT editorRect, cell = ValueCell(p);
  editor->GetWindowRect(&editorRect);
  grid.ScreenToClient(&editorRect);
  // The editor starts 22 pixels right of the value cell's left edge.
  EXPECT_EQ(editorRect.left, cell.left + 22);
  HWND tip = editor->GetToolTipWindow();
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  wchar_t tipText[32] = L"";
  TOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = editor->GetSafeHwnd();
  info.uId = reinterpret_cast<UINT_PTR>(editor->GetPickButtonWindow());
  info.lpszText = tipText;
  SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(tipText, L"Pick");

  // 300 clamps to 1.0, -5 clamps to 0.0 and 128 scales by k. With noalpha, alpha becomes 1.0 even
  // though it was 0.25 before.
  editor->GetEdit().SetWindowText(L"300, -5, 128");
  SendMessageW(editor->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_EQ(value[0], 1.0f);
  EXPECT_EQ(value[1], 0.0f);
  EXPECT_EQ(value[2], 128 * k);
  EXPECT_EQ(value[3], 1.0f);
  ASSERT_EQ(g_changes.size(), 1u);
  // The property id 9 sits in the high word of wParam and zero in the low word.
  EXPECT_EQ(g_changes[0].wParam, (9u << 16) | 0u);

  // Opening and closing again without typing changes nothing.
  g_changes.clear();
  editor = OpenEditor(p);
  ASSERT_NE(editor, nullptr);
  // The reopened editor shows the clamped bytes. Confirming without typing sends no notification.
  EXPECT_EQ(EditText(editor), CString(L"255, 0, 128"));
  SendMessageW(editor->GetSafeHwnd(), WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(g_changes.empty());
}

TEST_F(ColorVector4Grid, PickStoresThePickedColourAndCancelChangesNothing) {
  float value[4] = {0.5f, 0.25f, 1.0f, 0.2f};
  CTXPropertyGridPropertyColorVector4* p = Add(nullptr, value, 3);
  ASSERT_NE(p, nullptr);
  auto* editor = OpenEditor(p);
  ASSERT_NE(editor, nullptr);
  const CString before = EditText(editor);

  int initialAlpha = -1, initialRed = -1;
  {
    // The dialog's initial fields are read before anything is typed. Red is then changed and the
    // dialog cancelled, so the cancel path is exercised with an edit pending.
    std::vector<colourtest::DialogStep> steps = {[&](HWND d) {
      initialAlpha = EditInt(d, IDC_ALPHA);
      initialRed = EditInt(d, COLOR_RED);
      SetEditText(d, COLOR_RED, L"1");
      ClickButton(d, IDCANCEL);
    }};
    DialogScript script(steps);
    // The pick button opens the colour dialog modally; the DialogScript timer drives it from
    // inside that loop.
    ClickButton(editor->GetSafeHwnd(), IDC_COLORVECTOR4_PICK);
  }
  // The dialog starts from truncated bytes: 0.2 * 255 = 51, and 0.5 * 255 = 127.5 gives 127.
  EXPECT_EQ(initialAlpha, 51);  // byte(0.2)
  EXPECT_EQ(initialRed, 127);   // byte(0.5)
  EXPECT_EQ(EditText(editor), before);
  EXPECT_EQ(value[0], 0.5f);
  EXPECT_TRUE(g_changes.empty());

  {
    std::vector<colourtest::DialogStep> steps = {[&](HWND d) {
      SetEditText(d, COLOR_RED, L"10");
      SetEditText(d, COLOR_GREEN, L"127");
      SetEditText(d, COLOR_BLUE, L"255");
      SetEditText(d, IDC_ALPHA, L"40");
      ClickButton(d, IDOK);
    }};
    DialogScript script(steps);
    ClickButton(editor->GetSafeHwnd(), IDC_COLORVECTOR4_PICK);
  }
  // After a pick the editor shows six-decimal floats, since no showasbyte option was given.
  EXPECT_EQ(EditText(editor), CString(L"0.039216, 0.498039, 1.000000, 0.156863"));
  EXPECT_EQ(value[0], 10 * k);
  EXPECT_EQ(value[1], 127 * k);  // the picked byte, not its six-decimal text
  EXPECT_EQ(value[2], 1.0f);
  EXPECT_EQ(value[3], 40 * k);
  ASSERT_EQ(g_changes.size(), 1u);
  // The editor stays open after a pick; only its text and the bound value change.
  EXPECT_TRUE(editor->IsWindowVisible());
}

TEST_F(ColorVector4Grid, WithoutAlphaTheDialogStartsOpaqueAndAlphaStaysOne) {
  float value[4] = {0.0f, 0.0f, 0.0f, 0.2f};
  CTXPropertyGridPropertyColorVector4* p = Add(L"noalpha", value);
  auto* editor = OpenEditor(p);
  ASSERT_NE(editor, nullptr);
  int initialAlpha = -1;
  {
    std::vector<colourtest::DialogStep> steps = {[&](HWND d) {
      initialAlpha = EditInt(d, IDC_ALPHA);
      SetEditText(d, IDC_ALPHA, L"10");
      ClickButton(d, IDOK);
    }};
    DialogScript script(steps);
    ClickButton(editor->GetSafeHwnd(), IDC_COLORVECTOR4_PICK);
  }
  // With noalpha, the dialog starts at alpha 255 although the stored alpha is 0.2. The alpha typed
  // in the dialog is ignored and 1.0 is stored.
  EXPECT_EQ(initialAlpha, 255);
  EXPECT_EQ(value[3], 1.0f);
  EXPECT_EQ(EditText(editor), CString(L"0.000000, 0.000000, 0.000000"));
}

}  // namespace
