// Where the player's settings file lives: <shared documents>\Velmora\VORN\settings.cfg.
#pragma once

#include <cstddef>
#include <string>

// Creates every missing folder of path (separated by backslashes; slashes are accepted too).
// True when the whole path exists afterwards. Any kind of entry counts as existing.
bool EnsureDirectoryExists(const char* path);

// Composes base\Velmora\VORN\ into out (size bytes) and creates the folders. Returns false and
// leaves out untouched when base is null or the result would not fit in 260 bytes.
bool ComposeUserDataFolder(const char* base, char* out, size_t size);

// The folder of the settings file, with a final backslash, created on every call. Empty (the
// current directory) when the shared documents folder is unknown or too long, and always in
// the native build, which has no such folder.
std::string GetUserDataFolder();

// GetUserDataFolder() + "settings.cfg".
std::string GetSettingsFilePath();
