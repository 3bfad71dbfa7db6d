// Where the display model gets its adapters from: Direct3D 9 in the program, a fixed list in
// tests. A source only reports; the model decides what to keep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pixel format value of 32-bit XRGB modes (the only format the model keeps).
constexpr uint32_t kAdapterFormatX8R8G8B8 = 22;

struct SAdapterMode {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t format = kAdapterFormatX8R8G8B8;
};

struct SAdapterDescription {
  std::string deviceName;   // in the ANSI code page, as the graphics system reports it
  std::string description;
  std::vector<SAdapterMode> modes;  // in the order the graphics system reports them
};

class IAdapterSource {
 public:
  virtual ~IAdapterSource() = default;
  // Every adapter with its XRGB modes. False when the graphics system cannot be created.
  virtual bool ReadAdapters(std::vector<SAdapterDescription>& adapters) = 0;
};
