// The binding to the outside string runtime, LexivoRuntime.dll in the launcher's own folder.
#pragma once

#include "ILexivoMgr.h"

// The runtime's manager, or null. Loads the library on first need (and again after a failed
// load); the export is resolved on every request. The library stays loaded until process exit.
ILexivoMgr* RequestLexivoManager();
