// Resource ids of the grid core. Other parts of the library keep their own ids headers.
#pragma once

#define IDD_TXPG_VALUE_EDIT 10002     // one-line value dialog (Text, Integer, Float, vectors)
#define IDC_TXPG_VALUE_EDIT 10000     // its edit control
#define IDC_TXPG_RESIZE_COLUMN 7001   // west-east cursor over column dividers
