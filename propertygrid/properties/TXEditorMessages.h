#pragma once
// Window messages between the Enum editor, its drop edit and the drop-down choice list.

#include <windows.h>

// List -> owner: wParam 0 = a choice was made (the owner reads the list's text), -1 = cancelled.
// Also list box -> list dialog with the same meaning.
#define TXPG_DROPLIST_DONE (WM_USER + 55)
// Drop edit -> editor (and editor -> list): wParam = virtual key, lParam = repeat count and flags.
#define TXPG_DROPEDIT_KEY (WM_USER + 56)
// Drop edit -> editor (and editor -> list): wParam and lParam of the wheel message.
#define TXPG_DROPEDIT_WHEEL (WM_USER + 57)
// List -> owner: the list has closed (after a choice, a cancel, an outside click or activation).
#define TXPG_DROPLIST_CLOSED (WM_USER + 58)
// List -> itself (posted): destroy the hidden window outside the handler that closed it.
#define TXPG_DROPLIST_DESTROY (WM_USER + 100)
