// The display model's adapters as Direct3D 9 reports them.
#pragma once

#include "AdapterSource.h"

class CDirect3DAdapterSource : public IAdapterSource {
 public:
  bool ReadAdapters(std::vector<SAdapterDescription>& adapters) override;
};
