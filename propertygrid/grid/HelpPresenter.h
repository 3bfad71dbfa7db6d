// The grid's side of the help pane: the page template loaded from the library's resources with
// the status font filled in, and the pages shown in the attached pane. Registered with the grid
// as its help presenter; the two template operations are also available to hosts and tests.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <framework/Framework.h>

// Sets `text` to the whole HTML resource `id` of the library (byte-order mark included). False,
// with `text` unchanged, when the resource cannot be found or loaded.
TXPG_API bool LoadHTMLTemplate(unsigned id, CString& text);

// Replaces every "<%STATUSFONT%>" in `text` with the style of the system's status-bar font,
// "font:<points>pt <face>;".
TXPG_API void ReplaceUserValues(CString& text);
