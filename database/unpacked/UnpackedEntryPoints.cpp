#include "unpacked/UnpackedEntryPoints.h"

#include "unpacked/UnpackedCreatorMgr.h"
#include "unpacked/UnpackedLoader.h"

DatabaseNode* LoadUnpackedImage(IDatabaseInStream* text, IDatabaseInStream* schema) {
  return tabulon::unpacked::LoadUnpacked(text, schema);
}

extern "C" TABULON_API IDatabaseCreatorUnpackedMgr* GetIDatabaseCreatorUnpackedMgr() {
  static tabulon::unpacked::CUnpackedCreatorMgr manager;
  return &manager;
}
