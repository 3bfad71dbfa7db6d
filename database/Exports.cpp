// The library's factory functions until the manager and creator arrive.
#include "Tabulon.h"

extern "C" TABULON_API IDatabaseMgr* GetIDatabaseMgr() { return nullptr; }
extern "C" TABULON_API IDatabaseCreatorMgr* GetIDatabaseCreatorMgr() { return nullptr; }
