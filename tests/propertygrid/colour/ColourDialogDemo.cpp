// Shows the colour dialog with a filled palette for the README picture
// (scripts/screenshot-colour.sh). Closes itself after the number of seconds given (default 20).
#include "colour/TXColorDialog.h"

#include <windows.h>

#include <cstdlib>

namespace {

const uint32_t kPalette[24] = {
    0xFF2B39C0, 0xFF3C7FE6, 0xFF0FC4F1, 0xFF71CC2E, 0xFF9CBC1A, 0xFFDB9834, 0xFFB6599B, 0xFF5E4934,
    0x80FFFFFF, 0xC0ECF0F1, 0xFFC6C3BD, 0xFF8D8C7F, 0x40000000, 0xFF202020, 0xFF000080, 0xFF008000,
    0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
};

void CALLBACK CloseDialog(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND dialog = CTXColorDialog::GetOpenDialogWindow()) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  CTXColorDialog dialog(0xC03C7FE6u, CC_RGBINIT | CC_FULLOPEN | TXCC_ALPHAINIT);
  for (int i = 0; i < 24; ++i) dialog.GetPalette().SetColor(i, kPalette[i]);
  SetTimer(nullptr, 0, seconds * 1000, CloseDialog);
  dialog.DoModal();
  return 0;
}
