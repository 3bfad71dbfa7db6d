// Placeholder for the creator until it arrives.
#include "PackedSerializer.h"

namespace tabulon {
bool WritePackedDatabase(CreatorDatabase*, IDatabaseOutStream*) { return false; }
DatabaseNode* BuildPackedImage(CreatorDatabase*, const char*) { return nullptr; }
}  // namespace tabulon

extern "C" TABULON_API IDatabaseCreatorMgr* GetIDatabaseCreatorMgr() { return nullptr; }
