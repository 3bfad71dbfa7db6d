// Export/import switch of Velmora.PropertyGrid.dll. The library's own sources are compiled with
// VELMORA_PROPERTYGRID_BUILD defined; hosts and tests see the same declarations as imports.
#pragma once

#if defined(VELMORA_PROPERTYGRID_BUILD)
#define TXPG_API __declspec(dllexport)
#else
#define TXPG_API __declspec(dllimport)
#endif
