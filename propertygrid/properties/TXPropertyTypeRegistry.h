// Creation of properties by type. Each type's source file registers its creator with a static
// registration object, so a category creates any registered type without knowing it:
//
//   static TXPropertyTypeRegistration s_register(eTXPropertyGridType_Text,
//       [](CTXPropertyGridCategory* c, const wchar_t* name, const wchar_t* help, unsigned id,
//          const wchar_t* options) -> CTXPropertyGridProperty* {
//         return new CTXPropertyGridPropertyText(c, name, help, id, options);
//       });
#pragma once

#include "properties/TXPropertyGridTypes.h"
#include "grid/TXPropertyGridApi.h"

class CTXPropertyGridCategory;
class CTXPropertyGridProperty;

// Creates a property of one type; `options` is the type-specific option text (may be null).
// Returns null when the property cannot be created.
using TXPropertyCreator = CTXPropertyGridProperty* (*)(CTXPropertyGridCategory* category,
                                                       const wchar_t* name, const wchar_t* help,
                                                       unsigned id, const wchar_t* options);

class TXPG_API TXPropertyTypeRegistry {
public:
  // Registers (or replaces) the creator of a type in 0..7; false for other values.
  static bool Register(eTXPropertyGridType type, TXPropertyCreator creator);
  // The creator of a type, or null when the type is out of range or not registered.
  static TXPropertyCreator Find(eTXPropertyGridType type);
  // Creates a property of `type`; null for unknown types or when the creator fails.
  static CTXPropertyGridProperty* Create(eTXPropertyGridType type, CTXPropertyGridCategory* category,
                                         const wchar_t* name, const wchar_t* help, unsigned id,
                                         const wchar_t* options);
};

// Registers a creator during static initialisation of the library.
struct TXPropertyTypeRegistration {
  TXPropertyTypeRegistration(eTXPropertyGridType type, TXPropertyCreator creator) {
    TXPropertyTypeRegistry::Register(type, creator);
  }
};
