// The unpacked form is not available yet: its loader reports failure and its creator is absent.
#include "unpacked/UnpackedEntryPoints.h"

DatabaseNode* LoadUnpackedImage(IDatabaseInStream*, IDatabaseInStream*) { return nullptr; }

extern "C" TABULON_API IDatabaseCreatorUnpackedMgr* GetIDatabaseCreatorUnpackedMgr() { return nullptr; }
