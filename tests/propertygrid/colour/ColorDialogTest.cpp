// The colour dialog driven inside its own modal loop: alpha, the palette, Add, OK and Cancel,
// the profile, palette files and the single open dialog.
#include "ColourWindowTestSupport.h"

#include "ColourResourceIds.h"
#include "colour/TXColorDialog.h"
#include "TempDir.h"

#include <framework/App.h>
#include <gtest/gtest.h>

#include <colordlg.h>
#include <commctrl.h>

#include <string>

namespace {

using colourtest::ClickButton;
using colourtest::DialogStep;
using colourtest::EditInt;
using colourtest::RunColorDialog;
using colourtest::SetEditText;

// Standard colour-dialog flags: start from the colour given to the constructor and show the
// custom-colour part open.
constexpr DWORD kFlags = CC_RGBINIT | CC_FULLOPEN;

// Takes the centre of a cell from the palette state's own cell geometry, so a click lands inside
// entry index.
POINT CellCentre(int index) {
  const PaletteCellRect c = CCustomColorPaletteState::CellRect(index);
  return {(c.left + c.right) / 2, (c.top + c.bottom) / 2};
}

// Press and release are sent directly to the palette, in the order a real click delivers them, so
// the click has been handled when this returns.
void ClickPalette(HWND dialog, int index) {
  HWND palette = GetDlgItem(dialog, IDC_CUSTOM_PALETTE);
  const POINT p = CellCentre(index);
  SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  SendMessageW(palette, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

// Exposes the palette-file operations behind the two file dialogs.
class TestColorDialog : public CTXColorDialog {
 public:
  using CTXColorDialog::CTXColorDialog;
  using CTXColorDialog::LoadPaletteFileFrom;
  using CTXColorDialog::SavePaletteFileTo;
  // These overrides replace the file dialogs with counters, so the load and save buttons can be
  // clicked without opening anything; the tests call LoadPaletteFileFrom and SavePaletteFileTo
  // directly instead.
  void LoadPaletteFile() override { ++loadCalls; }
  void SavePaletteFile() override { ++saveCalls; }
  int loadCalls = 0, saveCalls = 0;
};

// Copies each char into a wchar_t unchanged.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST(ColorDialog, InitialAlphaComesFromClrInitOnlyWithBit31) {
  // 0x12345678 holds alpha 0x12 in its top byte. Without TXCC_ALPHAINIT that byte is ignored and
  // alpha starts at 255, giving 0xFF345678; with the flag, 0x12 is kept. Red is the low byte 0x78
  // in both cases.
  struct Case { DWORD flags; int alphaShown; uint32_t result; } cases[] = {
      {kFlags, 255, 0xFF345678u},
      {kFlags | TXCC_ALPHAINIT, 0x12, 0x12345678u},
  };
  for (const Case& c : cases) {
    CTXColorDialog dialog(0x12345678u, c.flags);
    // The alpha rule already holds for the object before it runs, and OK without edits leaves the
    // colour unchanged.
    EXPECT_EQ(dialog.GetColorWithAlpha(), c.result);
    int alphaShown = -1, red = -1;
    const INT_PTR result = RunColorDialog(dialog, {[&](HWND d) {
      alphaShown = EditInt(d, IDC_ALPHA);
      red = EditInt(d, COLOR_RED);
      ClickButton(d, IDOK);
    }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(alphaShown, c.alphaShown);
    EXPECT_EQ(red, 0x78);
    EXPECT_EQ(dialog.GetColorWithAlpha(), c.result);
  }
}

TEST(ColorDialog, LayoutIconsAndToolTipsAreSetUp) {
  CTXColorDialog dialog(0, kFlags);
  RECT description = {}, window = {};
  LRESULT loadIcon = 0, saveIcon = 0, tools = 0, alphaLimit = 0, descriptionLimit = 0;
  LRESULT descriptionBrush = 0;
  COLORREF descriptionBack = CLR_INVALID;
  RunColorDialog(dialog, {[&](HWND d) {
    GetWindowRect(d, &window);
    HWND edit = GetDlgItem(d, IDC_COLOR_DESCRIPTION);
    GetWindowRect(edit, &description);
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&description), 2);
    loadIcon = SendDlgItemMessageW(d, IDC_LOAD_PALETTE, BM_GETIMAGE, IMAGE_ICON, 0);
    saveIcon = SendDlgItemMessageW(d, IDC_SAVE_PALETTE, BM_GETIMAGE, IMAGE_ICON, 0);
    // The open dialog's tooltip is expected to hold exactly two tools.
    tools = SendMessageW(CTXColorDialog::GetOpenDialogToolTip(), TTM_GETTOOLCOUNT, 0, 0);
    alphaLimit = SendDlgItemMessageW(d, IDC_ALPHA, EM_GETLIMITTEXT, 0, 0);
    descriptionLimit = SendDlgItemMessageW(d, IDC_COLOR_DESCRIPTION, EM_GETLIMITTEXT, 0, 0);
    // The description edit is painted in tooltip colours; other edits are left to the system.
    HDC dc = GetDC(d);
    // Sending WM_CTLCOLOREDIT directly returns the brush the dialog picks for the description edit
    // and sets the DC's background colour, both checked below.
    descriptionBrush = SendMessageW(d, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                    reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_COLOR_DESCRIPTION)));
    descriptionBack = GetBkColor(dc);
    ReleaseDC(d, dc);
    ClickButton(d, IDCANCEL);
  }});
  // Expected layout: the description edit starts 9 pixels into the client area and is 195 wide.
  EXPECT_EQ(description.left, 9);
  EXPECT_EQ(description.right - description.left, 195);
  EXPECT_NE(loadIcon, 0);
  EXPECT_NE(saveIcon, 0);
  EXPECT_EQ(tools, 2);
  // The alpha edit takes 3 digits, enough for 0 to 255, and the description takes 255 characters.
  EXPECT_EQ(alphaLimit, 3);
  EXPECT_EQ(descriptionLimit, 255);
  EXPECT_EQ(descriptionBrush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK)));
  EXPECT_EQ(descriptionBack, GetSysColor(COLOR_INFOBK));
  // Without a parent the dialog is centred on the desktop.
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  // Centred means left = (desktop width - dialog width) / 2; for example, a 400-wide dialog on a
  // 1920-wide desktop sits at 760.
  EXPECT_EQ(window.left, (desktop.right - (window.right - window.left)) / 2);
  EXPECT_EQ(window.top, (desktop.bottom - (window.bottom - window.top)) / 2);
  // After the modal run ends, no dialog is recorded as open.
  EXPECT_EQ(CTXColorDialog::GetOpenDialogWindow(), nullptr);
}

TEST(ColorDialog, AlphaOutOfRangeIsClampedWhenTheEditLosesTheFocus) {
  CTXColorDialog dialog(0, kFlags);
  int high = -1, low = -1, kept = -1;
  RunColorDialog(dialog, {[&](HWND d) {
    auto typeAndLeave = [d](const wchar_t* text) {
      SetFocus(GetDlgItem(d, IDC_ALPHA));
      SetEditText(d, IDC_ALPHA, text);
      SetFocus(GetDlgItem(d, COLOR_RED));
      // Reading after the focus has moved away shows the value left by the clamp on focus loss.
      return EditInt(d, IDC_ALPHA);
    };
    high = typeAndLeave(L"300");
    low = typeAndLeave(L"-5");
    kept = typeAndLeave(L"77");
    ClickButton(d, IDOK);
  }});
  // 300 clamps to 255, -5 to 0, and 77 passes unchanged; the accepted alpha is the top byte of the
  // result.
  EXPECT_EQ(high, 255);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(kept, 77);
  EXPECT_EQ(dialog.GetColorWithAlpha() >> 24, 77u);

  // Accepted while the edit still has the focus: clamped too, not cut to its low byte (44).
  CTXColorDialog accepted(0, kFlags);
  RunColorDialog(accepted, {[&](HWND d) {
    SetFocus(GetDlgItem(d, IDC_ALPHA));
    SetEditText(d, IDC_ALPHA, L"300");
    ClickButton(d, IDOK);
  }});
  EXPECT_EQ(accepted.GetColorWithAlpha() >> 24, 255u);
}

TEST(ColorDialog, PaletteClickMakesItsColourCurrentCtrlClickOnlySelects) {
  CTXColorDialog dialog(0x00FFFFFFu, kFlags);
  // Entry 3 holds alpha 0x80, blue 0x10, green 0x20 and red 0x30, red being the lowest byte; the
  // edits show exactly these after the click.
  dialog.GetPalette().SetColor(3, 0x80102030u);
  dialog.GetPalette().SetColor(4, 0x40AABBCCu);
  int afterClick[4] = {}, afterCtrlClick[4] = {};
  int selectedAfterCtrl = -1;
  auto read = [](HWND d, int* out) {
    out[0] = EditInt(d, COLOR_RED);
    out[1] = EditInt(d, COLOR_GREEN);
    out[2] = EditInt(d, COLOR_BLUE);
    out[3] = EditInt(d, IDC_ALPHA);
  };
  // Two steps: a plain click, then a Ctrl-click with the key state faked through SetCtrlDown and
  // released before reading.
  const INT_PTR result = RunColorDialog(dialog, {
      [&](HWND d) { ClickPalette(d, 3); read(d, afterClick); },
      [&](HWND d) {
        colourtest::SetCtrlDown(true);
        ClickPalette(d, 4);
        colourtest::SetCtrlDown(false);
        read(d, afterCtrlClick);
        selectedAfterCtrl = dialog.GetSelectedIndex();
        ClickButton(d, IDOK);
      }});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(afterClick[0], 0x30);
  EXPECT_EQ(afterClick[1], 0x20);
  EXPECT_EQ(afterClick[2], 0x10);
  EXPECT_EQ(afterClick[3], 0x80);
  // Ctrl-clicking entry 4 selects it but leaves the edits at entry 3's colour, and OK then returns
  // that colour, not entry 4's.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(afterCtrlClick[i], afterClick[i]) << i;
  EXPECT_EQ(selectedAfterCtrl, 4);
  EXPECT_EQ(dialog.GetColorWithAlpha(), 0x80102030u);
}

TEST(ColorDialog, AddToCustomColorsStoresTheCurrentColourInTheSelectedEntry) {
  CTXColorDialog dialog(0x00000000u, kFlags);
  RunColorDialog(dialog, {
      [&](HWND d) {
        ClickPalette(d, 6);
        SetEditText(d, COLOR_RED, L"200");
        SetEditText(d, COLOR_GREEN, L"100");
        SetEditText(d, COLOR_BLUE, L"50");
        SetEditText(d, IDC_ALPHA, L"64");
      },
      [&](HWND d) {
        ClickButton(d, COLOR_ADD);
        ClickButton(d, IDCANCEL);
      }});
  // Red 200, green 100, blue 50 and alpha 64 pack as 0x40, 0x32, 0x64, 0xC8 from the top byte
  // down. Cancel does not undo Add, and neighbouring entry 5 keeps its white opaque value, so only
  // the selected entry was written.
  EXPECT_EQ(dialog.GetPalette().GetColor(6), 0x403264C8u);
  EXPECT_EQ(dialog.GetPalette().GetColor(5), 0xFFFFFFFFu);
}

TEST(ColorDialog, ArrowKeysReachThePaletteOncePerPress) {
  CTXColorDialog dialog(0, kFlags);
  int focusAfterRight = -1, focusAfterDown = -1;
  RunColorDialog(dialog, {
      [&](HWND d) {
        HWND palette = GetDlgItem(d, IDC_CUSTOM_PALETTE);
        SetFocus(palette);
        // The posted presses are handled between steps. One Right moves the focus entry from 0 to
        // 1, and one Down from 1 to 9, so a row is 8 entries and each press moves exactly once.
        PostMessageW(palette, WM_KEYDOWN, VK_RIGHT, 1);
      },
      [&](HWND d) {
        focusAfterRight = dialog.GetPalette().GetFocusEntry();
        PostMessageW(GetDlgItem(d, IDC_CUSTOM_PALETTE), WM_KEYDOWN, VK_DOWN, 1);
      },
      [&](HWND d) {
        focusAfterDown = dialog.GetPalette().GetFocusEntry();
        ClickButton(d, IDCANCEL);
      }});
  EXPECT_EQ(focusAfterRight, 1);
  EXPECT_EQ(focusAfterDown, 9);
}

TEST(ColorDialog, DescriptionsFollowTheSelectionAndClearing) {
  CTXColorDialog dialog(0, kFlags);
  std::wstring shownForTwo, shownAfterClear;
  RunColorDialog(dialog, {
      [&](HWND d) {
        ClickPalette(d, 2);
        SetFocus(GetDlgItem(d, IDC_COLOR_DESCRIPTION));
        SetEditText(d, IDC_COLOR_DESCRIPTION, L"Sky");
        ClickPalette(d, 7);  // the edit loses the focus: entry 2 keeps "Sky"
        ClickPalette(d, 2);
        wchar_t text[64];
        GetDlgItemTextW(d, IDC_COLOR_DESCRIPTION, text, 64);
        shownForTwo = text;
        // Delete on the palette clears the selected entry 2 with its description, so both the edit
        // and GetDescription show it empty.
        SendMessageW(GetDlgItem(d, IDC_CUSTOM_PALETTE), WM_KEYDOWN, VK_DELETE, 1);
        GetDlgItemTextW(d, IDC_COLOR_DESCRIPTION, text, 64);
        shownAfterClear = text;
        ClickButton(d, IDCANCEL);
      }});
  EXPECT_EQ(shownForTwo, L"Sky");
  EXPECT_EQ(shownAfterClear, L"");
  EXPECT_EQ(dialog.GetDescription(2), CString(L""));
}

TEST(ColorDialog, OkWritesTheProfileAndCancelLeavesItUntouched) {
  vorn::test::TempDir dir;
  const std::string ini = dir.File("app.ini");
  // The profile starts with entry 1 as "1, 2, 3, 4", described "Old", and the dialog reads both
  // when it opens.
  const std::string before = "[Custom Colors]\r\nColor01=1, 2, 3, 4\r\nDescriptionColor01=Old\r\n";
  ASSERT_TRUE(vorn::test::WriteWholeFile(ini, before));
  CWinApp app(L"ColourDialogTests");
  app.SetProfileName(Wide(ini).c_str());
  {
    CTXColorDialog dialog(0, kFlags);
    std::wstring description;
    int red = -1;
    RunColorDialog(dialog, {[&](HWND d) {
      ClickPalette(d, 1);  // loaded from the profile
      red = EditInt(d, COLOR_RED);
      wchar_t text[64];
      GetDlgItemTextW(d, IDC_COLOR_DESCRIPTION, text, 64);
      description = text;
      ClickButton(d, COLOR_ADD);
      ClickButton(d, IDCANCEL);
    }});
    // The first field of "1, 2, 3, 4" is red.
    EXPECT_EQ(red, 1);
    EXPECT_EQ(description, L"Old");
    std::string after;
    ASSERT_TRUE(vorn::test::ReadWholeFile(ini, after));
    // Add changed the palette, but Cancel wrote nothing, so the file is byte for byte as before.
    EXPECT_EQ(after, before);
  }
  {
    CTXColorDialog dialog(0x00000000u, kFlags);
    RunColorDialog(dialog, {[&](HWND d) {
      ClickPalette(d, 1);
      SetEditText(d, COLOR_RED, L"9");
      SetEditText(d, IDC_ALPHA, L"10");
      ClickButton(d, COLOR_ADD);
      SetFocus(GetDlgItem(d, IDC_COLOR_DESCRIPTION));
      SetEditText(d, IDC_COLOR_DESCRIPTION, L"New");
      ClickButton(d, IDOK);  // accepted with the focus still in the description
    }});
    // 0x0A030209 is alpha 10, blue 3, green 2 and red 9: red and alpha were typed, and green and
    // blue came from entry 1.
    EXPECT_EQ(dialog.GetColorWithAlpha(), 0x0A030209u);
    // A profile line holds red, green, blue and alpha; each field after the first is padded to
    // three characters.
    EXPECT_EQ(app.GetProfileString(L"Custom Colors", L"Color01"), CString(L"9,   2,   3,  10"));
    // The description typed while the edit still had the focus is committed by OK.
    EXPECT_EQ(app.GetProfileString(L"Custom Colors", L"DescriptionColor01"), CString(L"New"));
    // Entry 0 was never touched and is still written, with its white opaque value.
    EXPECT_EQ(app.GetProfileString(L"Custom Colors", L"Color00"), CString(L"255, 255, 255, 255"));
  }
}

TEST(ColorDialog, PaletteFilesCarryColoursAndDescriptions) {
  vorn::test::TempDir dir;
  const std::wstring path = Wide(dir.File("mine.ccp"));
  TestColorDialog dialog(0, kFlags);
  dialog.GetPalette().SetColor(0, 0x7F0000FFu);
  int redAfterLoad = -1, alphaAfterLoad = -1;
  std::wstring descriptionAfterLoad;
  RunColorDialog(dialog, {
      [&](HWND d) {
        SetFocus(GetDlgItem(d, IDC_COLOR_DESCRIPTION));
        // The description holds a line break; the saved file keeps it on one line, with \r and \n
        // each becoming a space.
        SetEditText(d, IDC_COLOR_DESCRIPTION, L"Alarm\r\nred");
        // Moving the focus away commits the description to entry 0 before saving.
        SetFocus(GetDlgItem(d, COLOR_RED));
        dialog.SavePaletteFileTo(path.c_str());
        // Change everything, then load the file back.
        dialog.GetPalette().SetColor(0, 0xFF00FF00u);
        SetEditText(d, IDC_COLOR_DESCRIPTION, L"");
        // Focusing and leaving the emptied edit commits the empty text, so both colour and
        // description now differ from the file.
        SetFocus(GetDlgItem(d, IDC_COLOR_DESCRIPTION));
        SetFocus(GetDlgItem(d, COLOR_RED));
        // A file that is not there changes nothing.
        dialog.LoadPaletteFileFrom((path + L".missing").c_str());
        EXPECT_EQ(dialog.GetPalette().GetColor(0), 0xFF00FF00u);
        // Loading restores entry 0 to 0x7F0000FF, that is red 255 and alpha 0x7F, which the edits
        // then show.
        dialog.LoadPaletteFileFrom(path.c_str());
        redAfterLoad = EditInt(d, COLOR_RED);
        alphaAfterLoad = EditInt(d, IDC_ALPHA);
        wchar_t text[64];
        GetDlgItemTextW(d, IDC_COLOR_DESCRIPTION, text, 64);
        descriptionAfterLoad = text;
        // The buttons reach the overridden methods, so each counter ends at 1.
        ClickButton(d, IDC_LOAD_PALETTE);
        ClickButton(d, IDC_SAVE_PALETTE);
        ClickButton(d, IDCANCEL);
      }});
  EXPECT_EQ(dialog.GetPalette().GetColor(0), 0x7F0000FFu);
  EXPECT_EQ(redAfterLoad, 255);
  EXPECT_EQ(alphaAfterLoad, 0x7F);
  EXPECT_EQ(descriptionAfterLoad, L"Alarm  red");  // stored on one line
  EXPECT_EQ(dialog.loadCalls, 1);
  EXPECT_EQ(dialog.saveCalls, 1);
}

TEST(ColorDialog, ASecondDialogIsRefusedWhileOneIsOpen) {
  CTXColorDialog first(0, kFlags);
  INT_PTR second = 0;
  HWND openWindow = nullptr;
  RunColorDialog(first, {[&](HWND d) {
    CTXColorDialog another(0, kFlags);
    // Inside the first dialog's step a second DoModal is refused with -1, while
    // GetOpenDialogWindow still reports the first dialog.
    second = another.DoModal();
    openWindow = CTXColorDialog::GetOpenDialogWindow();
    ClickButton(d, IDCANCEL);
  }});
  EXPECT_EQ(second, -1);
  EXPECT_NE(openWindow, nullptr);
  // Once closed, a new one opens again, and the same object can be shown again.
  CTXColorDialog third(0, kFlags);
  // Once the first dialog has closed, a new one runs normally.
  EXPECT_EQ(RunColorDialog(third, {[](HWND d) { ClickButton(d, IDOK); }}), IDOK);
  third.GetPalette().SetColor(2, 0x01020304u);
  // The same object runs a second time; clicking entry 2 and accepting makes its colour the result
  // and entry 2 the selection.
  EXPECT_EQ(RunColorDialog(third, {[](HWND d) {
              ClickPalette(d, 2);
              ClickButton(d, IDOK);
            }}),
            IDOK);
  EXPECT_EQ(third.GetPalette().GetSelected(), 2);
  EXPECT_EQ(third.GetColorWithAlpha(), 0x01020304u);
}

}  // namespace
