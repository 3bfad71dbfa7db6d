#pragma once
// Resource and control ids of the colour dialog and the colour-vector editor.
// The numbered ids of the system colour dialog (702..731, 1038) come from <colordlg.h>/<dlgs.h>.

#define IDD_TXCOLORDIALOG 151
#define IDD_TXCOLORVECTOR4_EDITOR 10008
#define IDI_LOAD_PALETTE 10009
#define IDI_SAVE_PALETTE 10010

// Controls of the colour dialog added to the system's own.
#define IDC_ALPHA_LABEL 729
#define IDC_ALPHA 1006
#define IDC_LOAD_PALETTE 9003
#define IDC_SAVE_PALETTE 9005
#define IDC_CUSTOM_PALETTE 9039
#define IDC_COLOR_DESCRIPTION 9040

// Controls of the colour-vector editor.
#define IDC_COLORVECTOR4_EDIT 10000
#define IDC_COLORVECTOR4_PICK 10002
