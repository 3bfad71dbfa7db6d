/*
 * Appends one description per Direct3D 9 adapter, with its device name, description and every
 * display mode listed for the X8R8G8B8 format, to the caller's vector without clearing it first.
 * Returns false, adding nothing, only when Direct3D can't be created.
 */
#include "Direct3DAdapterSource.h"

#include <windows.h>
#include <d3d9.h>

bool CDirect3DAdapterSource::ReadAdapters(std::vector<SAdapterDescription>& adapters) {
  IDirect3D9* direct3d = Direct3DCreate9(D3D_SDK_VERSION);
  if (!direct3d) return false;
  const UINT count = direct3d->GetAdapterCount();
  for (UINT adapter = 0; adapter < count; ++adapter) {
    D3DADAPTER_IDENTIFIER9 identifier = {};
    direct3d->GetAdapterIdentifier(adapter, 0, &identifier);
    SAdapterDescription description;
    // Both fields are fixed arrays; stop at their end even without a terminator.
    description.deviceName.assign(identifier.DeviceName, strnlen(identifier.DeviceName, sizeof identifier.DeviceName));
    description.description.assign(identifier.Description, strnlen(identifier.Description, sizeof identifier.Description));
    // Only X8R8G8B8 modes are counted and listed, so each recorded format is that one.
    const UINT modes = direct3d->GetAdapterModeCount(adapter, D3DFMT_X8R8G8B8);
    for (UINT index = 0; index < modes; ++index) {
      D3DDISPLAYMODE mode = {};
      direct3d->EnumAdapterModes(adapter, D3DFMT_X8R8G8B8, index, &mode);
      description.modes.push_back({mode.Width, mode.Height, static_cast<uint32_t>(mode.Format)});
    }
    adapters.push_back(std::move(description));
  }
  direct3d->Release();
  return true;
}
