// Entry points of the unpacked (text + schema) form used by the rest of the library.
#pragma once

#include "Tabulon.h"

// Builds an unreferenced database from an unpacked text stream and its schema stream; null on
// failure. Freed like every other database, by freeing its storage block.
DatabaseNode* LoadUnpackedImage(IDatabaseInStream* text, IDatabaseInStream* schema);
