/*
 * Maps each of the eight property types to a creator function in a fixed table, so Create looks up
 * the type's creator and calls it, returning null when the type is out of range or has none
 * registered.
 */
#include "properties/TXPropertyTypeRegistry.h"

#include "properties/CTXPropertyGridProperty.h"


namespace {

constexpr int kTypeCount = 8;

// A function-local table, so registrations from any translation unit's static initialisers
// find it ready whatever the initialisation order.
TXPropertyCreator* Table() {
  static TXPropertyCreator creators[kTypeCount] = {};
  return creators;
}

// Checked through int so that values outside the enum, such as -1 or 8, are refused before
// indexing the table.
bool InRange(eTXPropertyGridType type) {
  return static_cast<int>(type) >= 0 && static_cast<int>(type) < kTypeCount;
}

}  // namespace

bool TXPropertyTypeRegistry::Register(eTXPropertyGridType type, TXPropertyCreator creator) {
  if (!InRange(type)) return false;
  Table()[type] = creator;
  return true;
}

TXPropertyCreator TXPropertyTypeRegistry::Find(eTXPropertyGridType type) {
  return InRange(type) ? Table()[type] : nullptr;
}

CTXPropertyGridProperty* TXPropertyTypeRegistry::Create(eTXPropertyGridType type,
                                                        CTXPropertyGridCategory* category,
                                                        const wchar_t* name, const wchar_t* help,
                                                        unsigned id, const wchar_t* options) {
  TXPropertyCreator creator = Find(type);
  return creator ? creator(category, name, help, id, options) : nullptr;
}
