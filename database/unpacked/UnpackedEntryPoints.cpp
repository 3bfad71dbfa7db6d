#include "unpacked/UnpackedEntryPoints.h"

#include <new>

#include "unpacked/UnpackedCreatorMgr.h"
#include "unpacked/UnpackedLoader.h"

DatabaseNode* LoadUnpackedImage(IDatabaseInStream* text, IDatabaseInStream* schema) {
  // The schema's entries and the value texts grow in standard containers; running out of memory
  // there is a failed load for the caller, never an exception through the library's interface.
  // Everything allocated up to then is owned by the loader's locals and freed on the way out.
  try {
    return tabulon::unpacked::LoadUnpacked(text, schema);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

extern "C" TABULON_API IDatabaseCreatorUnpackedMgr* GetIDatabaseCreatorUnpackedMgr() {
  static tabulon::unpacked::CUnpackedCreatorMgr manager;
  return &manager;
}
