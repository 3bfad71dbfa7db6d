// The simple reader of the settings file in the game's install folder, which gives the launcher
// its initial resolution. Each text is held in a 64-byte field: longer values are cut to 63.
#pragma once

#include <cstdio>
#include <string>

struct CInstallSettings {
  static constexpr size_t kFieldLength = 63;

  std::string width = "640";
  std::string height = "480";
  std::string bitDepth = "16";

  // Reads an open text file line by line (511 bytes at a time) until all four keys were seen.
  void ReadFrom(std::FILE* file);
  // Applies one line; returns true once DeviceName, width, height and depth were all seen.
  bool ApplyLine(const char* line);

 private:
  unsigned m_seen = 0;  // one bit per key
};

// Opens path in text mode and reads it. False (and defaults kept) when it cannot be opened.
bool ReadInstallSettingsFile(const std::wstring& path, CInstallSettings& settings);
